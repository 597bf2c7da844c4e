// Frame timing of animated pictures.
#include "ui/qt/picture_animator.h"

namespace ui::qt {
namespace {

// A box holds its decoded picture only while it shows.
bool animates(const Control& c) {
    return c.kind() == Kind::picture_box && c.picture() && c.picture()->animated();
}

}  // namespace

// Can be called again at any time: a running timer whose picture is unchanged keeps its pace, and
// only idle ones are scheduled.
void PictureAnimator::refresh() {
    for (const Control& c : window_.controls()) {
        const auto it = playing_.find(&c);
        if (!animates(c)) {
            // Erasing the entry destroys its timer, which also stops it.
            if (it != playing_.end()) playing_.erase(it);
            continue;
        }
        Playing& p = playing_[&c];
        // The pending delay belongs to the old picture; stopping it lets the isActive() test below
        // schedule the new one.
        if (p.serial != c.picture_serial() && p.timer) p.timer->stop();
        p.serial = c.picture_serial();
        if (!p.timer) {
            p.timer = std::make_unique<QTimer>();
            p.timer->setSingleShot(true);
            p.timer->setTimerType(Qt::PreciseTimer);
            // The address is both map key and timer argument, so the control must not move while
            // its entry exists.
            const Control* box = &c;
            QObject::connect(p.timer.get(), &QTimer::timeout, [this, box] { advance(*box); });
        }
        if (!p.timer->isActive()) schedule(c, p);
    }
}

void PictureAnimator::schedule(const Control& box, Playing& playing) {
    const Picture& picture = *box.picture();
    const int delay = picture.delay_ms(box.frame() % picture.frame_count());
    // A delay of 10 becomes 100, while 20 is kept.
    playing.timer->start(delay >= 20 ? delay : fallback_delay_ms);
}

void PictureAnimator::advance(const Control& box) {
    const auto it = playing_.find(&box);
    if (it == playing_.end() || !animates(box)) return;
    // The frame moves on first, as schedule() reads the delay from box.frame().
    window_.advance_frame(box);
    schedule(box, it->second);
}

std::size_t PictureAnimator::running() const {
    std::size_t n = 0;
    for (const auto& [box, p] : playing_) {
        if (p.timer && p.timer->isActive()) ++n;
    }
    return n;
}

}  // namespace ui::qt

// Frame timing of animated pictures.
#include "ui/qt/picture_animator.h"

namespace ui::qt {
namespace {

// Shown is asked first: reading the picture of a box decodes it, and a box that is not
// shown need not be decoded yet.
bool animates(const Window& window, const Control& c) {
    return c.kind() == Kind::picture_box && window.shown(c) && c.picture() &&
           c.picture()->animated();
}

}  // namespace

void PictureAnimator::refresh() {
    // Until the created handler has run, nothing is decided about what shows; the window
    // asks again once it has.
    if (!window_.created()) return;
    for (const Control& c : window_.controls()) {
        const auto it = playing_.find(&c);
        if (!animates(window_, c)) {
            if (it != playing_.end() && it->second.timer) it->second.timer->stop();
            if (it != playing_.end() && it->second.serial != c.picture_serial()) {
                playing_.erase(it);
            }
            continue;
        }
        Playing& p = playing_[&c];
        if (p.serial != c.picture_serial()) {
            // A new picture starts from its first frame.
            p.serial = c.picture_serial();
            p.frame = 0;
            if (p.timer) p.timer->stop();
        }
        if (!p.timer) {
            p.timer = std::make_unique<QTimer>();
            p.timer->setSingleShot(true);
            p.timer->setTimerType(Qt::PreciseTimer);
            const Control* box = &c;
            QObject::connect(p.timer.get(), &QTimer::timeout, [this, box] { advance(*box); });
        }
        if (!p.timer->isActive()) schedule(c, p);
    }
}

void PictureAnimator::schedule(const Control& box, Playing& playing) {
    const Picture& picture = *box.picture();
    const int delay = picture.delay_ms(playing.frame % picture.frame_count());
    playing.timer->start(delay >= 20 ? delay : fallback_delay_ms);
}

void PictureAnimator::advance(const Control& box) {
    const auto it = playing_.find(&box);
    if (it == playing_.end() || !animates(window_, box)) return;
    Playing& p = it->second;
    p.frame = (p.frame + 1) % box.picture()->frame_count();
    window_.invalidate(box);
    schedule(box, p);
}

int PictureAnimator::frame_of(const Control& box) const {
    const auto it = playing_.find(&box);
    if (it == playing_.end() || it->second.serial != box.picture_serial()) return 0;
    return it->second.frame;
}

std::size_t PictureAnimator::running() const {
    std::size_t n = 0;
    for (const auto& [box, p] : playing_) {
        if (p.timer && p.timer->isActive()) ++n;
    }
    return n;
}

}  // namespace ui::qt

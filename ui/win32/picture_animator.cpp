// Frame timing of animated pictures.
#include "ui/win32/picture_animator.h"

namespace ui::win32 {
namespace {

// A box holds its decoded picture only while it shows.
bool animates(const Control& c) {
    return c.kind() == Kind::picture_box && c.picture() && c.picture()->animated();
}

}  // namespace

PictureAnimator::~PictureAnimator() {
    for (const auto& [box, p] : playing_) KillTimer(hwnd_, p.id);
}

void PictureAnimator::refresh() {
    for (const Control& c : window_.controls()) {
        const auto it = playing_.find(&c);
        if (!animates(c)) {
            if (it != playing_.end()) {
                KillTimer(hwnd_, it->second.id);
                playing_.erase(it);
            }
            continue;
        }
        if (it != playing_.end() && it->second.serial == c.picture_serial()) continue;
        Playing& p = playing_[&c];
        if (p.id == 0) p.id = next_id_++;
        p.serial = c.picture_serial();
        schedule(c, p);
    }
}

void PictureAnimator::schedule(const Control& box, const Playing& playing) {
    const Picture& picture = *box.picture();
    const int delay = picture.delay_ms(box.frame() % picture.frame_count());
    // One shot per frame: SetTimer with a running timer's id replaces it.
    SetTimer(hwnd_, playing.id, static_cast<UINT>(delay >= 20 ? delay : fallback_delay_ms),
             nullptr);
}

bool PictureAnimator::on_timer(UINT_PTR id) {
    if (id < first_id) return false;
    for (const auto& [box, p] : playing_) {
        if (p.id != id) continue;
        KillTimer(hwnd_, id);
        if (!animates(*box)) return true;
        window_.advance_frame(*box);
        schedule(*box, p);
        return true;
    }
    KillTimer(hwnd_, id);  // an animation that stopped meanwhile
    return true;
}

}  // namespace ui::win32

// The platform services of the real window: the monotonic clock, QTimers for timer
// controls, the blocking sleep, the modal Yes/No question, the queued close, and the
// canvas requests (repaint, animations, the popup list).
#pragma once

#include <QPointer>
#include <QTimer>
#include <memory>
#include <unordered_map>

#include "ui/platform.h"
#include "ui/window.h"

class QWidget;

namespace ui::qt {

class Canvas;

class QtPlatform final : public Platform {
  public:
    QtPlatform();
    ~QtPlatform() override;

    // Connects the platform to the window it serves, the canvas that shows it and the
    // top-level widget that request_close closes. Requests before this are dropped
    // (the window repaints whole when it is first shown).
    void attach(Window& window, Canvas& canvas, QWidget& top_level);

    std::int64_t clock_ms() override;
    void start_timer(Control& timer, int period_ms) override;
    void stop_timer(Control& timer) override;
    void sleep(int ms) override;
    Answer ask_yes_no(const Text& text, const Text& title) override;
    void request_close() override;
    void invalidate(const Rect& area) override;
    void pictures_changed() override;
    void list_opened(Control& combo) override;
    void list_closed() override;

    // Timers of timer controls now running.
    std::size_t running_timers() const;

  private:
    Window* window_ = nullptr;
    QPointer<Canvas> canvas_;
    QPointer<QWidget> top_level_;
    std::unordered_map<const Control*, std::unique_ptr<QTimer>> timers_;
};

}  // namespace ui::qt

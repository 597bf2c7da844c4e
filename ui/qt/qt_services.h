// The runtime services on Qt: the monotonic clock, QTimers for timer controls, the
// blocking sleep, the modal Yes/No question and the queued close of the top-level window.
#pragma once

#include <QPointer>
#include <QTimer>
#include <memory>
#include <unordered_map>

#include "ui/services.h"

class QWidget;

namespace ui::qt {

class QtServices final : public Services {
  public:
    QtServices();
    ~QtServices() override;

    // The window that request_close closes; until it is set, the request does nothing.
    void close_with(QWidget& top_level) { top_level_ = &top_level; }

    std::int64_t clock_ms() override;
    void start_timer(const Control& timer, int period_ms, std::function<void()> tick) override;
    void stop_timer(const Control& timer) override;
    void sleep(int ms) override;
    Answer ask_yes_no(const Question& question) override;
    void request_close() override;

    // Timers of timer controls now running.
    std::size_t running_timers() const;

  private:
    QPointer<QWidget> top_level_;
    std::unordered_map<const Control*, std::unique_ptr<QTimer>> timers_;
};

}  // namespace ui::qt

// Runtime services on Qt.
#include "ui/qt/qt_services.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QWidget>
#include <ctime>

#include "ui/qt/qt_convert.h"

namespace ui::qt {

QtServices::QtServices() = default;
QtServices::~QtServices() = default;

std::int64_t QtServices::clock_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void QtServices::start_timer(const Control& timer, int period_ms, std::function<void()> tick) {
    auto& slot = timers_[&timer];
    if (!slot) {
        slot = std::make_unique<QTimer>();
        slot->setTimerType(Qt::PreciseTimer);
    }
    // The timer may be restarted from its own tick: it is kept, and only what it runs
    // is replaced.
    QObject::disconnect(slot.get(), &QTimer::timeout, nullptr, nullptr);
    QObject::connect(slot.get(), &QTimer::timeout, std::move(tick));
    // start() restarts a running timer, so the next tick is one full period away.
    slot->start(period_ms);
}

void QtServices::stop_timer(const Control& timer) {
    const auto it = timers_.find(&timer);
    if (it != timers_.end()) it->second->stop();
}

std::size_t QtServices::running_timers() const {
    std::size_t n = 0;
    for (const auto& [control, timer] : timers_) {
        if (timer->isActive()) ++n;
    }
    return n;
}

void QtServices::sleep(int ms) {
    // Holds the GUI thread: input waits in the window system's queue meanwhile.
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

Answer QtServices::ask_yes_no(const Question& question) {
    // No owner window, modal to the whole program.
    QMessageBox box(QMessageBox::NoIcon, display_text(question.title), display_text(question.text),
                    QMessageBox::Yes | QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    // The game speaks Chinese; its question's buttons do too, plain, with Alt mnemonics.
    box.button(QMessageBox::Yes)->setText(display_text(question.yes));
    box.button(QMessageBox::No)->setText(display_text(question.no));
    box.button(QMessageBox::Yes)->setIcon(QIcon());
    box.button(QMessageBox::No)->setIcon(QIcon());
    box.setDefaultButton(QMessageBox::Yes);
    // Esc and the box's own Close button answer No.
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::yes : Answer::no;
}

void QtServices::request_close() {
    if (!top_level_) return;
    // Queued: the handler that asked runs to its end before the window goes.
    QWidget* top = top_level_;
    QMetaObject::invokeMethod(
        top, [top] { top->close(); }, Qt::QueuedConnection);
}

}  // namespace ui::qt

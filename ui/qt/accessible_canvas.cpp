// The canvas's accessible interface and the news it sends.
#include "ui/qt/accessible_canvas.h"

#include <QMetaObject>

#include "ui/qt/accessible_control.h"
#include "ui/qt/canvas.h"

namespace ui::qt {
namespace {

// Returning null for any other object lets Qt go on to its other factories.
QAccessibleInterface* make_interface(const QString&, QObject* object) {
    if (auto* canvas = dynamic_cast<Canvas*>(object)) {
        return new AccessibleCanvas(*canvas, canvas->model());
    }
    return nullptr;
}

// Qt takes the event by pointer; the temporary passed in lives until the call is over.
void send_event(QAccessibleEvent&& event) {
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void install_accessibility() {
    // The static's initialiser runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(make_interface);
        return true;
    }();
    (void)installed;
}

void announce_changes(Canvas& canvas) {
    // With no assistive client active, no snapshot is taken and no interface is created.
    if (!QAccessible::isActive()) return;
    auto* iface = dynamic_cast<AccessibleCanvas*>(QAccessible::queryAccessibleInterface(&canvas));
    if (iface) iface->model_changed();
}

// The snapshot taken here is the baseline for the first comparison: what changed before the
// interface existed is not announced.
AccessibleCanvas::AccessibleCanvas(Canvas& canvas, Window& window)
    : QAccessibleWidget(&canvas, QAccessible::Client),
      canvas_(canvas),
      window_(window),
      told_(snapshot(window)) {}

// The controls' interfaces were registered with Qt by this object, so it deletes them by their
// ids.
AccessibleCanvas::~AccessibleCanvas() {
    for (const auto& [control, id] : interfaces_) QAccessible::deleteAccessibleInterface(id);
}

int AccessibleCanvas::childCount() const {
    return static_cast<int>(exposed_controls(window_).size());
}

// The index counts through a list computed afresh on each call, so a control's index can shift as
// others appear or vanish.
QAccessibleInterface* AccessibleCanvas::child(int index) const {
    const auto shown = exposed_controls(window_);
    if (index < 0 || index >= static_cast<int>(shown.size())) return nullptr;
    return interface_of(*shown[static_cast<std::size_t>(index)]);
}

// Searches only interfaces already made and creates none: a child that Qt holds must have come
// from interface_of.
int AccessibleCanvas::indexOfChild(const QAccessibleInterface* child) const {
    const auto shown = exposed_controls(window_);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto it = interfaces_.find(shown[i]);
        if (it != interfaces_.end() && QAccessible::accessibleInterface(it->second) == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QAccessibleInterface* AccessibleCanvas::childAt(int x, int y) const {
    // Qt asks in screen coordinates, while the model is hit-tested in the canvas's own.
    const QPoint p = widget()->mapFromGlobal(QPoint(x, y));
    const Control* c = accessible_at(window_, exposed_controls(window_), {p.x(), p.y()});
    return c ? interface_of(*c) : nullptr;
}

QAccessibleInterface* AccessibleCanvas::focusChild() const {
    const Control* focus = focused_in(snapshot(window_));
    return focus ? interface_of(*focus) : nullptr;
}

// Makes a control's interface on first request and remembers its id, so later requests for the
// same control get the same interface.
QAccessibleInterface* AccessibleCanvas::interface_of(const Control& c) const {
    const auto it = interfaces_.find(&c);
    if (it != interfaces_.end()) return QAccessible::accessibleInterface(it->second);
    auto* iface = new AccessibleControl(window_, canvas_, c);
    interfaces_.emplace(&c, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

// Several changes before the event loop runs collapse into one comparison, as queued_ lets only
// the first of them post a call. With the canvas as context object, Qt drops the call if the
// canvas is destroyed first.
void AccessibleCanvas::model_changed() {
    if (queued_) return;
    queued_ = true;
    // The interface is looked up again when the call comes: Qt may have replaced it.
    QWidget* canvas = widget();
    QMetaObject::invokeMethod(
        canvas,
        [canvas] {
            auto* iface =
                dynamic_cast<AccessibleCanvas*>(QAccessible::queryAccessibleInterface(canvas));
            if (!iface) return;
            // Cleared before sending, so that a change reported while the events go out queues
            // another round.
            iface->queued_ = false;
            iface->send_changes();
        },
        Qt::QueuedConnection);
}

void AccessibleCanvas::send_changes() {
    AccessibleSnapshot now = snapshot(window_);
    // The comparison needs the old snapshot, so it comes before told_ is replaced; told_ is
    // replaced before anything is sent, so a nested call would not repeat the same news.
    const std::vector<AccessibleChange> news = changes(told_, now);
    told_ = std::move(now);
    for (const AccessibleChange& change : news) send(change);
}

void AccessibleCanvas::send(const AccessibleChange& change) {
    using What = AccessibleChange::What;
    // A new order concerns the canvas as the parent, so it is sent from this interface, before
    // change.control is touched.
    if (change.what == What::order) {
        send_event(QAccessibleEvent(this, QAccessible::ObjectReorder));
        return;
    }
    QAccessibleInterface* iface = interface_of(*change.control);
    switch (change.what) {
        case What::shown:
            send_event(QAccessibleEvent(iface, QAccessible::ObjectShow));
            break;
        case What::hidden:
            send_event(QAccessibleEvent(iface, QAccessible::ObjectHide));
            break;
        case What::name:
            send_event(QAccessibleEvent(iface, QAccessible::NameChanged));
            break;
        case What::value:
            // The text is read from the interface at sending time, not taken from the change.
            send_event(QAccessibleValueChangeEvent(iface, iface->text(QAccessible::Value)));
            break;
        case What::states:
            send_event(QAccessibleStateChangeEvent(iface, qt_states(change.states)));
            break;
        case What::focus:
            send_event(QAccessibleEvent(iface, QAccessible::Focus));
            break;
        case What::order:
            break;
    }
}

}  // namespace ui::qt

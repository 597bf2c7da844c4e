// What a window tells the backend that shows it. The backend's painter reads the model
// and never changes it; these calls only say what to read again.
#pragma once

#include "ui/geometry.h"

namespace ui {

class Control;

class View {
  public:
    virtual ~View() = default;

    // An area of the client (window coordinates) must be painted again.
    virtual void invalidate(const Rect& area) = 0;
    // Once after an event that changed which pictures show, or a shown picture: animations
    // may need starting or stopping, cached scalings letting go.
    virtual void pictures_changed() = 0;
    // The drop-down list of a combo box opened or closed. While it is open, its highlight
    // is the window's list_highlight(); the view forwards the list's input to the window.
    virtual void list_opened(const Control& combo) = 0;
    virtual void list_closed() = 0;
    // The open list's highlighted row changed: its rows must be painted again.
    virtual void list_highlight_changed() = 0;
    // What a screen reader is told may have changed: a control's looks or states, the
    // focus, the open list. The view compares what it told last with the model's
    // snapshot once it is free to, and tells the news; many calls may come at once.
    virtual void reader_view_changed() = 0;
};

}  // namespace ui

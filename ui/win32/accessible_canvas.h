// The canvas as screen readers see it on Windows, translating only what the model decides
// (ui/accessibility.h): it answers WM_GETOBJECT with a UI Automation fragment root (for
// UI Automation clients) or an IAccessible (for MSAA clients, and where UI Automation does
// not bridge to MSAA), both reading one snapshot of the model per query; it turns the news
// between two snapshots into both interfaces' events once the handler that made it has
// run; and it posts the actions readers ask for, which the model performs once the message
// loop is free, and drops while a handler runs.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ui/accessibility.h"
#include "ui/win32/dpi.h"
#include "ui/window.h"

struct IRawElementProviderSimple;

namespace ui::win32 {

class MsaaClient;
class UiaRoot;
class UiaElement;
class UiaItem;

// What the COM objects hold: cleared when the canvas goes, after which they answer that
// their element is no longer available.
class AccessibleCanvas {
  public:
    // The messages the canvas posts itself and hands to run_posted().
    static constexpr UINT news_message = WM_APP + 0x22;
    static constexpr UINT action_message = WM_APP + 0x23;
    // Sent, not posted: a call of a reader's from another thread (see on_thread_of).
    static constexpr UINT call_message = WM_APP + 0x24;

    AccessibleCanvas(Window& window, HWND canvas, const Scale& scale);
    ~AccessibleCanvas();
    AccessibleCanvas(const AccessibleCanvas&) = delete;
    AccessibleCanvas& operator=(const AccessibleCanvas&) = delete;

    // WM_GETOBJECT: the object asked for, or nothing (`answered` false) for the system's
    // default handling.
    LRESULT get_object(WPARAM wparam, LPARAM lparam, bool& answered);
    // The model may have changed: once a reader has asked, queues one comparison.
    void model_changed();
    // Runs `call` on the thread of `window` (a canvas's) and gives its result: at once
    // there, else through a message sent to the window (the calling thread answers
    // messages sent to it while it waits, so a call back from the window's thread cannot
    // dead-lock). Element not available once the window has gone. It needs no canvas
    // object: a reader's thread must not touch one that the window's thread may be
    // destroying.
    static HRESULT on_thread_of(HWND window, const std::function<HRESULT()>& call);
    // A posted or sent message of the canvas's own: whether it was one of these.
    bool run_posted(UINT message, WPARAM wparam, LPARAM lparam);

    // --- For the COM objects ------------------------------------------------------------
    Window& window() const { return window_; }
    HWND hwnd() const { return hwnd_; }
    // What a reader is shown now: one walk of the model per query.
    AccessibleSnapshot now() const { return snapshot(window_); }
    // A place in client coordinates as screen pixels at the window's scale.
    RECT screen_rect(const Rect& place) const;
    // Where a row of the open list lies on the screen (empty for none): told by the
    // canvas, whose popup draws the rows.
    void set_list_rows(std::function<RECT(int row)> rows) { list_rows_ = std::move(rows); }
    RECT list_row_on_screen(int row) const { return list_rows_ ? list_rows_(row) : RECT{}; }
    // A screen pixel as a point of the model's client area.
    Point client_point(POINT screen) const;
    // Posts the action, to be performed once the message loop is free.
    void post(const Control& c, AccessibleAction action);
    // Posts the pick of a list's item, as a reader selects it.
    void post_pick(const Control& combo, int item);
    // A stable number for each control: its position in the window's creation order.
    int id_of(const Control& c) const;
    const Control* control_of(int id) const;

    MsaaClient* msaa();
    UiaRoot* uia_root();
    UiaElement* uia_element(const Control& c);
    UiaItem* uia_item(const Control& combo, int item);

  private:
    struct Call {
        const std::function<HRESULT()>* call;
        HRESULT result;
    };
    void send_changes();
    void send(const AccessibleChange& change, const AccessibleSnapshot& before,
              const AccessibleSnapshot& now);
    // Starts COM on the window's thread (a single-threaded apartment, so that every call
    // of a reader's comes on this thread, between messages) the first time a reader asks.
    void start();

    Window& window_;
    HWND hwnd_;
    const Scale& scale_;
    std::function<RECT(int row)> list_rows_;
    bool started_ = false;
    bool com_started_ = false;
    bool queued_ = false;
    AccessibleSnapshot told_;
    MsaaClient* msaa_ = nullptr;
    UiaRoot* uia_root_ = nullptr;
    std::unordered_map<const Control*, UiaElement*> elements_;
    std::unordered_map<long long, UiaItem*> items_;
};

}  // namespace ui::win32

// Qt's xcb platform counts the program inactive when the window it counted
// as focused goes and no FocusIn follows within 100 ms. A window manager
// that already gave the focus back to the owner, or never moved it to the
// window that went (it was shown and closed before the manager came to
// it), sends none: Qt would stay inactive for good while the program's
// window has the focus, and the program would take the user's next click
// as an activation only. The X server knows better and is asked.
#include "plat/x_focus_native.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace plat::detail {
namespace {

xcb_connection_t* x_connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Qt hears that the window gained (FocusIn) or lost (FocusOut) the focus;
// the X server's focus stays where it is.
void tell_qt_focus(xcb_connection_t* c, xcb_window_t window, uint8_t type)
{
    // The event as the server sends it when the focus moves between
    // different clients' windows, to the program alone (no event mask: the
    // window's creator gets it); Qt's event reader takes it like any other.
    xcb_focus_in_event_t in{};
    in.response_type = type;
    in.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    in.event = window;
    in.mode = XCB_NOTIFY_MODE_NORMAL;
    char event[32] = {};
    std::memcpy(event, &in, sizeof in);
    xcb_send_event(c, 0, in.event, XCB_EVENT_MASK_NO_EVENT, event);
    xcb_flush(c);
}

// The window of the program that holds the X server's input focus, when
// it is shown; XCB_NONE otherwise.
xcb_window_t focus_holder(xcb_connection_t* c)
{
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (reply == nullptr)
        return XCB_NONE;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return XCB_NONE;
    const QWidget* holder = QWidget::find(static_cast<WId>(focus));
    return holder != nullptr && holder->isVisible() ? focus : XCB_NONE;
}

} // namespace

bool x_focus_on_program()
{
    xcb_connection_t* c = x_connection();
    return c != nullptr && focus_holder(c) != XCB_NONE;
}

bool focus_still_ours()
{
    xcb_connection_t* c = x_connection();
    const xcb_window_t holder = c != nullptr ? focus_holder(c) : XCB_NONE;
    if (holder == XCB_NONE)
        return false;
    tell_qt_focus(c, holder, XCB_FOCUS_IN);
    return true;
}

namespace {

// Counts the FocusIn events Qt reads from the X server.
class focus_in_counter final : public QAbstractNativeEventFilter {
public:
    int count = 0;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == "xcb_generic_event_t" &&
            (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_FOCUS_IN)
            ++count;
        return false;
    }
};

focus_in_counter* focus_ins = nullptr;

} // namespace

bool tell_qt_focus_lost(unsigned long window)
{
    xcb_connection_t* c = x_connection();
    if (c == nullptr || window == 0)
        return false;
    if (focus_ins == nullptr) {
        focus_ins = new focus_in_counter;  // lives with the program
        qApp->installNativeEventFilter(focus_ins);
    }
    tell_qt_focus(c, static_cast<xcb_window_t>(window), XCB_FOCUS_OUT);
    return true;
}

int focus_ins_read() { return focus_ins != nullptr ? focus_ins->count : 0; }

} // namespace plat::detail

// Controls: each control is a child window (a container widget of the window
// layer) holding the Qt widget that is the control proper. The control's
// events pass its filter first and its notifications go to the parent.
#include "plat/control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <map>

#include "plat/codepage.h"
#include "plat/input_bits_native.h"
#include "plat/control_native.h"
#include "plat/dc.h"
#include "plat/focus_origin.h"
#include "plat/font_native.h"
#include "plat/key_state.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/window_registry.h"

namespace plat {
namespace {

const char* const control_class = "plat_control";
// The text a static control was given, "&" marks included (code page 850
// bytes kept as they are).
const char* const static_source = "plat_static_source";

// One record per control, keyed by its Window. A std::map keeps references to its records valid
// while others are added or removed, so a record pointer lives until msg::destroy erases that very
// entry in control_proc.
std::map<Window, detail::control_rec>& controls()
{
    static std::map<Window, detail::control_rec> table;
    return table;
}

QString to_q(const std::string& cp850) { return QString::fromStdString(cp850_to_utf8(cp850)); }

// Check boxes and radio buttons of this kind change only when the program
// sets them; a click is reported, never applied.
class ctl_check : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};

// QAbstractButton calls nextCheckState on a click before it emits clicked, so the empty override
// leaves the mark alone while the notification still goes out. Each radio button also sits alone
// in its container, so Qt's automatic exclusion among siblings finds nothing to clear; the program
// unchecks the others itself.
class ctl_radio : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override {}
};

// A static text; "&" marks the accelerator unless the style says otherwise.
QString static_text(const std::string& cp850, unsigned style)
{
    if (style & ctl_no_prefix)
        return to_q(cp850);
    std::string shown;
    for (size_t i = 0; i < cp850.size(); ++i) {
        // Skips the mark and lets the character after it be added below. That character is not
        // examined again, which is how the second "&" of a pair survives.
        if (cp850[i] == '&' && i + 1 < cp850.size())
            ++i;
        else if (cp850[i] == '&')
            continue;
        shown += cp850[i];
    }
    return to_q(shown);
}

// Qt reads "&" in a button's text as a mnemonic mark, so with ctl_no_prefix each one is doubled to
// show literally: "R&D" is stored as "R&&D", and control_text undoes this. The shortcut must be
// cleared after setText, since setText derives a new one from the mark.
void set_button_text(QAbstractButton* b, const std::string& cp850, unsigned style)
{
    if (style & ctl_no_prefix) {
        std::string doubled;
        for (char c : cp850) {
            doubled += c;
            if (c == '&')
                doubled += '&';
        }
        b->setText(to_q(doubled));
    } else {
        b->setText(to_q(cp850));
    }
    // The mnemonic is the program's to handle (Alt keys reach the window
    // procedures), so the button keeps no shortcut of its own.
    b->setShortcut(QKeySequence());
}

using detail::mk_bits_of;
using detail::modifier_bits_of;

// true when the filter keeps the message from the control.
bool filtered(Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!rec || !rec->filter)
        return false;
    const intptr_t answer = rec->filter(w, message, wparam, lparam);
    return answer != ctl_forward;
}

// Key and mouse events of a control's widgets pass its filter first.
class control_event_filter : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (!obj->isWidgetType())
            return false;
        // The watched object may be the inner widget or one nested in it; both lead to the same
        // control record. Widgets without a record get their events untouched.
        const Window w = detail::window_of_native(obj);
        detail::control_rec* rec = detail::control_of(w);
        if (!rec)
            return false;
        switch (e->type()) {
        case QEvent::FocusIn:
            // Only records whether the focus came with window activation, then lets the event
            // through. The parent is notified from watch_focus, not from here.
            detail::note_focus_in(w, static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason);
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return key(w, static_cast<QKeyEvent*>(e));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return mouse(w, static_cast<QWidget*>(obj), static_cast<QMouseEvent*>(e));
        case QEvent::Wheel: {
            auto* we = static_cast<QWheelEvent*>(e);
            // The event's position is relative to the widget that received it, while filters
            // expect the control's client coordinates, so it is mapped to the container.
            const QPoint p = static_cast<QWidget*>(obj)->mapTo(container(w), we->position().toPoint());
            // The button and modifier bits go in the low word and the vertical angle delta in the
            // high word; one notch of a usual wheel gives 120 or -120.
            const uintptr_t wparam =
                msg::make_wparam(static_cast<int>(mk_bits_of(we->buttons(), we->modifiers())), we->angleDelta().y());
            return filtered(w, msg::mousewheel, wparam, msg::make_point(p.x(), p.y()));
        }
        default:
            return false;
        }
    }

private:
    static QWidget* container(Window w) { return static_cast<QWidget*>(detail::native_widget(w)); }

    // Turns one Qt key event into the messages a filter expects: a release gives one key-up
    // message, a press gives a key-down message and then, if the key yields a character, a
    // character message. Answering true stops Qt from delivering the event to the widget.
    bool key(Window w, QKeyEvent* e)
    {
        const bool down = e->type() == QEvent::KeyPress;
        const int vk = detail::vk_from_qt(e->key(), e->modifiers() & Qt::KeypadModifier);
        const bool alt = modifier_bits_of(e->modifiers()) & mod_alt;
        intptr_t lparam = 1;
        // Bit 30 marks an auto-repeated press or a release, bit 29 a held Alt. A first press with
        // Alt gives 0x20000001, its release 0x60000001.
        if (e->isAutoRepeat() || !down) lparam |= intptr_t(1) << 30;
        if (alt) lparam |= intptr_t(1) << 29;
        // F10 counts as a system key even without Alt, but only Alt turns the character message
        // into syschar.
        const bool sys = alt || vk == vk::f10;
        if (!down)
            return filtered(w, sys ? msg::syskeyup : msg::keyup, static_cast<uintptr_t>(vk), lparam);
        if (filtered(w, sys ? msg::syskeydown : msg::keydown, static_cast<uintptr_t>(vk), lparam))
            return true;
        // The filter may have destroyed the control while handling key-down. The event is then
        // reported as consumed, so that Qt does not hand it to a widget that is gone.
        if (!window_exists(w))
            return true;
        const int c = detail::char_of_key(*e, vk);
        if (c != 0 && filtered(w, alt ? msg::syschar : msg::char_, static_cast<uintptr_t>(c), lparam))
            return true;
        return !window_exists(w);
    }

    // Sends parent_notify first for a left or right press, then offers the message to the filter.
    // Other buttons leave message at 0 and go straight to the widget, unseen by parent and filter.
    bool mouse(Window w, QWidget* from, QMouseEvent* e)
    {
        const QPoint p = from->mapTo(container(w), e->position().toPoint());
        // buttons() is the state after the event, so a left release no longer carries the left
        // button's bit; the button that changed is read from button() instead.
        const uintptr_t mk = mk_bits_of(e->buttons(), e->modifiers());
        const intptr_t point = msg::make_point(p.x(), p.y());
        const bool left = e->button() == Qt::LeftButton;
        const bool right = e->button() == Qt::RightButton;
        unsigned message = 0;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            message = left ? msg::lbuttondown : right ? msg::rbuttondown : 0;
            break;
        case QEvent::MouseButtonDblClick:
            message = left ? msg::lbuttondblclk : right ? msg::rbuttondblclk : 0;
            break;
        case QEvent::MouseButtonRelease:
            message = left ? msg::lbuttonup : right ? msg::rbuttonup : 0;
            break;
        default:
            message = msg::mousemove;
            break;
        }
        if (message == 0)
            return false;
        if (message == msg::lbuttondown || message == msg::rbuttondown) {
            // The record is certain to exist here, because eventFilter looked it up just before
            // and no program code has run since. After send_message that no longer holds, hence
            // the check that follows.
            detail::control_rec* rec = detail::control_of(w);
            send_message(rec->parent, msg::parent_notify, msg::make_wparam(static_cast<int>(message), rec->id),
                         static_cast<intptr_t>(w));
            if (!window_exists(w))
                return true;
        }
        // The filter runs first; the existence test then catches a control destroyed by a filter
        // that still answered ctl_forward.
        return filtered(w, message, mk, point) || !window_exists(w);
    }
};

// One stateless filter object serves all controls, as the control is worked out from the watched
// widget at each event.
control_event_filter* the_filter()
{
    static control_event_filter* f = new control_event_filter;
    return f;
}

// Answers -1 for kinds that report no focus change. It cannot be 0, because 0 is notify_clicked;
// callers test for code >= 0.
int focus_code(control_kind k, bool gained)
{
    switch (k) {
    case control_kind::edit:
    case control_kind::rich_edit: return gained ? notify_edit_setfocus : notify_edit_killfocus;
    case control_kind::combo_box: return gained ? notify_combo_setfocus : notify_combo_killfocus;
    case control_kind::list_box: return gained ? notify_list_setfocus : notify_list_killfocus;
    default: return -1;
    }
}

// Focus moving between windows: the control that lost it and the one that
// gained it tell their parents.
void watch_focus()
{
    // Connecting twice would send each focus notification twice, so the flag lets only the first
    // call connect. qApp must exist by then, which is why create_control calls ensure_gui first.
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    QObject::connect(qApp, &QApplication::focusChanged, [](QWidget* old, QWidget* now) {
        const Window from = old ? detail::window_of_native(old) : no_window;
        const Window to = now ? detail::window_of_native(now) : no_window;
        // Focus moving between nested widgets of one control, or between widgets that both belong
        // to no window, is no change for the parent.
        if (from == to)
            return;
        if (detail::control_rec* rec = detail::control_of(from)) {
            const int code = focus_code(rec->kind, false);
            if (code >= 0)
                detail::control_notify(from, code);
        }
        // The gaining control is looked up only after the losing one's parent was told, because
        // that handler may have destroyed it; the lookup then gives null and nothing is sent.
        if (detail::control_rec* rec = detail::control_of(to)) {
            const int code = focus_code(rec->kind, true);
            // Must stay alive across control_notify: it covers the time in which the parent's
            // handler may ask focus_back_with_activation.
            const detail::focus_notification origin(to);
            if (code >= 0)
                detail::control_notify(to, code);
        }
    });
}

// The text colour of a widget's palette.
void apply_text_colour(QWidget* inner, colour text, bool own)
{
    QPalette pal = own ? inner->palette() : QApplication::palette(inner);
    if (own) {
        const QColor c(red_of(text), green_of(text), blue_of(text));
        pal.setColor(QPalette::WindowText, c);
        pal.setColor(QPalette::ButtonText, c);
        pal.setColor(QPalette::Text, c);
    }
    inner->setPalette(pal);
}

// The control's background, drawn into its backing image: the colours its
// parent gives (solid, or the parent's image showing through), else the
// desktop's face colour.
void erase_background(Window w, detail::control_rec& rec)
{
    pixel_image* image = backing_of(w);
    QWidget* inner = static_cast<QWidget*>(rec.inner);
    if (!image || !inner)
        return;
    ctl_colours c;
    // The parent fills c through the pointer in wparam. This works with a local variable because
    // send_message returns only after the parent's procedure has answered.
    const bool own = send_message(rec.parent, msg::ctlcolor, reinterpret_cast<uintptr_t>(&c),
                                  static_cast<intptr_t>(w)) != 0;
    // The parent's handler may have destroyed the control, and rec would then refer to an erased
    // map entry. Nothing may touch rec between the call and this test.
    if (!window_exists(w))
        return;
    Dc dc = Dc::for_window(w);
    const rect all{0, 0, image->width, image->height};
    if (own && c.mode == ctl_colours::transparent) {
        // The control's position is used as the source offset, so the piece of the parent's image
        // lying under the control is copied to its origin.
        const rect at = window_rect(w);
        if (pixel_image* under = backing_of(rec.parent))
            dc.blit(0, 0, all.width(), all.height(), *under, at.left, at.top);
    } else {
        const QColor face = QApplication::palette(inner).color(QPalette::Window);
        dc.fill_rect(all, own ? c.background_rgb : make_rgb(face.red(), face.green(), face.blue()));
    }
    if (rec.frame) {
        // A rectangle with its corners cut: the rounded focus frame.
        const int l = rec.frame_inset, t = 1, r = all.right - 1, b = all.bottom - 1;
        dc.set_pen(rec.frame_pen, 1);
        // For an 80 x 20 image and inset 0 the limits are l=0, t=1, r=79, b=19. The line runs from
        // (2,1) to (77,1), (79,3), (79,17), (77,19), (2,19), (0,17), (0,3) and back to (2,1), so
        // each corner is cut by two pixels.
        dc.move_to(l + 2, t);
        dc.line_to(r - 2, t);
        dc.line_to(r, t + 2);
        dc.line_to(r, b - 2);
        dc.line_to(r - 2, b);
        dc.line_to(l + 2, b);
        dc.line_to(l, b - 2);
        dc.line_to(l, t + 2);
        dc.line_to(l + 2, t);
    }
    const int coloured = own ? 1 : 0;
    // The palette is set only when the parent starts or stops giving colours or changes the text
    // colour. A palette change makes a Qt widget repaint, so setting it on each paint would keep
    // causing new paints.
    if (coloured != rec.coloured || (own && c.text_rgb != rec.last_text)) {
        rec.coloured = coloured;
        rec.last_text = c.text_rgb;
        apply_text_colour(inner, c.text_rgb, own);
    }
    rec.last_back = c.background_rgb;
}

// Procedure of the containers: placement of the inner widget, painting of
// the background, clean-up; mouse input sent to the container (test input)
// goes on to the widget under the point.
intptr_t control_proc(Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    detail::control_rec* rec = detail::control_of(w);
    // Messages that arrive while create_window is still running, or after msg::destroy, find no
    // record and get the default handling.
    if (!rec)
        return default_proc(w, message, wparam, lparam);
    QWidget* inner = static_cast<QWidget*>(rec->inner);
    switch (message) {
    case msg::size:
        // lparam carries the new width in its low word and the height in its high word; the inner
        // widget fills the whole container.
        if (inner)
            inner->setGeometry(0, 0, msg::point_x(lparam), msg::point_y(lparam));
        return 0;
    case msg::paint:
        // A filter that keeps msg::erasebkgnd has drawn the background itself, so erase_background
        // is skipped altogether, with the parent's msg::ctlcolor and the focus frame.
        if (!rec->filter || rec->filter(w, msg::erasebkgnd, 0, static_cast<intptr_t>(w)) == ctl_forward) {
            // Looked up again because the filter may have destroyed the control, leaving the
            // earlier pointer dangling.
            if ((rec = detail::control_of(w)))
                erase_background(w, *rec);
        }
        return 0;
    case msg::destroy:
        // From here on rec and any other pointer to this record is invalid.
        controls().erase(w);
        return 0;
    case msg::lbuttondown:
    case msg::lbuttonup:
    case msg::lbuttondblclk:
    case msg::rbuttondown:
    case msg::rbuttonup:
    case msg::mousemove: {
        if (!inner)
            return 0;
        QWidget* container = static_cast<QWidget*>(detail::native_widget(w));
        const QPoint p(msg::point_x(lparam), msg::point_y(lparam));
        // childAt finds the innermost widget at the point, such as the viewport of a list. A point
        // outside them all goes to the inner widget.
        QWidget* target = container->childAt(p);
        if (!target)
            target = inner;
        const QPoint local = target->mapFrom(container, p);
        QEvent::Type type = QEvent::MouseMove;
        Qt::MouseButton button = Qt::NoButton;
        if (message == msg::lbuttondown || message == msg::rbuttondown) type = QEvent::MouseButtonPress;
        if (message == msg::lbuttonup || message == msg::rbuttonup) type = QEvent::MouseButtonRelease;
        if (message == msg::lbuttondblclk) type = QEvent::MouseButtonDblClick;
        if (message == msg::lbuttondown || message == msg::lbuttonup || message == msg::lbuttondblclk)
            button = Qt::LeftButton;
        if (message == msg::rbuttondown || message == msg::rbuttonup)
            button = Qt::RightButton;
        // Qt expects the buttons held after the event: a press or double click includes its
        // button, a release no longer does. Moves are sent as moves with no button down.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                          ? Qt::MouseButtons(Qt::NoButton)
                                          : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(local), QPointF(local), QPointF(target->mapToGlobal(local)), button, held,
                      QApplication::keyboardModifiers());
        // Delivery is synchronous, so an event on the stack will do. The target carries
        // the_filter, so sent input also reaches parent_notify and the control's filter, just as
        // real input does.
        QApplication::sendEvent(target, &e);
        return 0;
    }
    default:
        return default_proc(w, message, wparam, lparam);
    }
}

// The flag takes the result of the registration, so a failed attempt is repeated at the next
// create_control.
void ensure_class()
{
    static bool registered = false;
    if (!registered)
        registered = register_class(control_class, control_proc, class_dblclks);
}

QWidget* make_button_widget(const control_params& p, QWidget* parent)
{
    QAbstractButton* b = nullptr;
    if (p.kind == control_kind::check_box)
        b = new ctl_check(parent);
    else if (p.kind == control_kind::radio_button)
        b = new ctl_radio(parent);
    else {
        auto* push = new QPushButton(parent);
        // Inside a dialog Qt makes push buttons auto-default and moves the default look with the
        // focus. Turning that off leaves it to ctl_default_button and button_set_default.
        push->setAutoDefault(false);
        push->setDefault(p.style & ctl_default_button);
        b = push;
    }
    if (p.kind != control_kind::push_button)
        b->setCheckable(true);
    set_button_text(b, p.text, p.style);
    return b;
}

QWidget* make_static_widget(const control_params& p, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setText(static_text(p.text, p.style));
    // The label shows the text without its marks, so the original bytes are kept as a property for
    // control_text to return. control_set_text must update both together.
    label->setProperty(static_source, QByteArray::fromStdString(p.text));
    // Otherwise QLabel guesses the format and could render a text with tags in it as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(!(p.style & ctl_no_wrap));
    Qt::Alignment align = Qt::AlignTop;
    align |= (p.style & ctl_align_centre) ? Qt::AlignHCenter : (p.style & ctl_align_right) ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(align);
    // Only one frame is drawn, the first that applies: ctl_modal_frame wins over the sunken
    // styles, and those win over ctl_border.
    if (p.style & ctl_modal_frame) {
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->setLineWidth(2);
    } else if (p.style & (ctl_sunken | ctl_client_edge)) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    } else if (p.style & ctl_border) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    return label;
}

void install_filter(QWidget* inner)
{
    inner->installEventFilter(the_filter());
    // findChildren is recursive, so nested widgets such as viewports are covered too. Only those
    // that exist now get the filter, so it must run after the inner widget is fully built.
    for (QWidget* child : inner->findChildren<QWidget*>())
        child->installEventFilter(the_filter());
}

} // namespace

namespace detail {

// Null when w is no control. The pointer must be fetched again after any call that can run program
// code, such as send_message or a filter, because the control may be gone by then.
control_rec* control_of(Window w)
{
    auto it = controls().find(w);
    return it == controls().end() ? nullptr : &it->second;
}

void control_notify(Window w, int code)
{
    control_rec* rec = control_of(w);
    if (!rec)
        return;
    send_message(rec->parent, msg::command, msg::make_wparam(rec->id, code), static_cast<intptr_t>(w));
}

} // namespace detail

Window create_control(const control_params& p)
{
    detail::ensure_gui();
    // The identifier travels in the low word of wparam, next to the notification code, so it has
    // to fit in 16 bits.
    if (!window_exists(p.parent) || p.id < 0 || p.id > 0xFFFF)
        return no_window;
    ensure_class();
    watch_focus();
    create_params cp;
    cp.class_name = control_class;
    // Only ws_disabled is passed on here. ws_visible is applied at the very end, so the control
    // first appears with its inner widget in place.
    cp.style = ws_child | (p.window_style & ws_disabled);
    cp.x = p.x;
    cp.y = p.y;
    cp.width = p.width;
    cp.height = p.height;
    cp.parent = p.parent;
    const Window w = create_window(cp);
    if (w == no_window)
        return no_window;
    auto* container = static_cast<QWidget*>(detail::native_widget(w));
    container->setAutoFillBackground(false);
    // Creates the record. Until rec.inner is set further down, control_proc sees a null inner
    // widget, which its size, paint and mouse branches allow for.
    detail::control_rec& rec = controls()[w];
    rec.kind = p.kind;
    rec.style = p.style;
    rec.id = p.id;
    rec.parent = p.parent;
    QWidget* inner = nullptr;
    switch (p.kind) {
    case control_kind::push_button:
    case control_kind::check_box:
    case control_kind::radio_button:
        inner = make_button_widget(p, container);
        // The lambda captures the Window number rather than the record, and control_notify looks
        // it up anew at each click, so a control already removed from the table is ignored.
        QObject::connect(static_cast<QAbstractButton*>(inner), &QAbstractButton::clicked,
                         [w] { detail::control_notify(w, notify_clicked); });
        break;
    case control_kind::static_text:
        inner = make_static_widget(p, container);
        inner->setFocusPolicy(Qt::NoFocus);
        break;
    case control_kind::edit:
    case control_kind::rich_edit:
        inner = static_cast<QWidget*>(detail::make_edit_widget(w, container, p));
        break;
    case control_kind::combo_box:
        inner = static_cast<QWidget*>(detail::make_combo_widget(w, container, p));
        break;
    case control_kind::list_box:
        inner = static_cast<QWidget*>(detail::make_list_widget(w, container, p));
        break;
    case control_kind::scroll_bar:
        inner = static_cast<QWidget*>(detail::make_scroll_widget(w, container, p));
        break;
    }
    rec.inner = inner;
    // Input the control leaves alone stays with it: the container's own
    // mouse input is only what the program sends it.
    inner->setAttribute(Qt::WA_NoMousePropagation);
    inner->setGeometry(0, 0, container->width(), container->height());
    // With the proxy, focus given to the container lands on the widget that takes the keys. A
    // control whose widget refuses focus must not take it through its container either.
    if (inner->focusPolicy() != Qt::NoFocus)
        container->setFocusProxy(inner);
    else
        container->setFocusPolicy(Qt::NoFocus);
    install_filter(inner);
    inner->show();
    if (p.window_style & ws_visible)
        show_window(w, show_normal);
    return w;
}

bool is_control(Window w) { return detail::control_of(w) != nullptr; }

// Answers push_button for a window that is no control, so test is_control first where the
// difference matters.
control_kind control_kind_of(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    return rec ? rec->kind : control_kind::push_button;
}

int control_id(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    return rec ? rec->id : 0;
}

unsigned control_style_bits(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    return rec ? rec->style : 0;
}

Window control_by_id(Window parent, int id)
{
    // Searches the controls of all parents in ascending order of Window; when an identifier occurs
    // twice under one parent, the lowest Window number is returned.
    for (auto& [w, rec] : controls())
        if (rec.parent == parent && rec.id == id)
            return w;
    return no_window;
}

bool control_set_text(Window w, const std::string& cp850)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!rec)
        return false;
    QWidget* inner = static_cast<QWidget*>(rec->inner);
    switch (rec->kind) {
    case control_kind::push_button:
    case control_kind::check_box:
    case control_kind::radio_button:
        set_button_text(static_cast<QAbstractButton*>(inner), cp850, rec->style);
        return true;
    case control_kind::static_text:
        static_cast<QLabel*>(inner)->setText(static_text(cp850, rec->style));
        inner->setProperty(static_source, QByteArray::fromStdString(cp850));
        return true;
    case control_kind::edit:
    case control_kind::rich_edit:
        return detail::edit_widget_set_text(*rec, cp850);
    case control_kind::combo_box:
        return detail::combo_widget_set_text(*rec, cp850);
    // List boxes and scroll bars have no text of their own here; theirs is kept as the window
    // title, and control_text reads it from there.
    default:
        return set_window_title(w, cp850);
    }
}

std::string control_text(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!rec)
        return {};
    QWidget* inner = static_cast<QWidget*>(rec->inner);
    std::string out;
    switch (rec->kind) {
    case control_kind::push_button:
    case control_kind::check_box:
    case control_kind::radio_button: {
        std::string text = utf8_to_cp850(static_cast<QAbstractButton*>(inner)->text().toStdString());
        // Undoes the doubling of set_button_text: "R&&D" in the button comes back as "R&D".
        // Without ctl_no_prefix the marks are returned as they were given.
        if (rec->style & ctl_no_prefix) {
            std::string single;
            for (size_t i = 0; i < text.size(); ++i) {
                single += text[i];
                if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&')
                    ++i;
            }
            return single;
        }
        return text;
    }
    case control_kind::static_text:
        return inner->property(static_source).toByteArray().toStdString();
    case control_kind::edit:
    case control_kind::rich_edit:
        detail::edit_widget_text(*rec, out);
        return out;
    case control_kind::combo_box:
        detail::combo_widget_text(*rec, out);
        return out;
    default:
        return window_title(w);
    }
}

bool control_set_font(Window w, Font f)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!rec)
        return false;
    QWidget* inner = static_cast<QWidget*>(rec->inner);
    const auto* native = static_cast<const QFont*>(detail::font_native(f));
    // A font that no longer resolves is recorded as no_font, and the widget gets the application's
    // font for its class.
    rec->font = native ? f : no_font;
    inner->setFont(native ? *native : QApplication::font(inner));
    return true;
}

Font control_font(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    // The font belongs to the caller and may have been deleted since it was set, so its number is
    // checked before it is returned.
    return rec && font_exists(rec->font) ? rec->font : no_font;
}

namespace {

// Null for anything but the three button kinds. The button functions rely on this: a non-null
// answer also proves that the record exists, so they use it without a further test.
QAbstractButton* button_of(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!rec || (rec->kind != control_kind::push_button && rec->kind != control_kind::check_box &&
                 rec->kind != control_kind::radio_button))
        return nullptr;
    return static_cast<QAbstractButton*>(rec->inner);
}

} // namespace

bool button_set_check(Window w, int check)
{
    QAbstractButton* b = button_of(w);
    if (!b || !b->isCheckable())
        return false;
    // setChecked emits toggled but not clicked, so the parent gets no notify_clicked for a change
    // made by the program.
    b->setChecked(check != 0);
    return true;
}

int button_check(Window w)
{
    QAbstractButton* b = button_of(w);
    return b && b->isChecked() ? 1 : 0;
}

bool button_set_pressed(Window w, bool pressed)
{
    QAbstractButton* b = button_of(w);
    if (!b)
        return false;
    // The state is kept in the record apart from the widget. button_pressed reports only what was
    // set here, not the pressed look Qt shows while the user holds the mouse button.
    detail::control_of(w)->pressed = pressed;
    b->setDown(pressed);
    return true;
}

bool button_pressed(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    return button_of(w) && rec->pressed;
}

bool button_set_default(Window w, bool is_default)
{
    QAbstractButton* b = button_of(w);
    detail::control_rec* rec = detail::control_of(w);
    if (!b || rec->kind != control_kind::push_button)
        return false;
    rec->is_default = is_default;
    static_cast<QPushButton*>(b)->setDefault(is_default);
    return true;
}

bool button_is_default(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    return button_of(w) && rec->kind == control_kind::push_button && rec->is_default;
}

int check_mark_size()
{
    detail::ensure_gui();
    return QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
}

WndProc set_control_filter(Window w, WndProc filter)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!rec)
        return nullptr;
    WndProc previous = rec->filter;
    rec->filter = filter;
    return previous;
}

WndProc control_filter(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    return rec ? rec->filter : nullptr;
}

// Only stores the settings and asks for a repaint; erase_background draws or omits the frame at
// the next paint.
bool control_set_focus_frame(Window w, bool on, colour pen, int left_inset)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!rec)
        return false;
    rec->frame = on;
    rec->frame_pen = pen;
    rec->frame_inset = left_inset;
    invalidate_window(w);
    return true;
}

bool control_focus_frame(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    return rec && rec->frame;
}

bool control_refresh(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!rec)
        return false;
    invalidate_window(w);
    // Both parts need a repaint: the container for background and frame, with a new msg::ctlcolor
    // to the parent, and the inner widget for its own content.
    static_cast<QWidget*>(rec->inner)->update();
    return true;
}

} // namespace plat

// Windows on Qt widgets: each program window is one widget whose events are
// translated into messages for the window procedure of its class.
#include "plat/window.h"


#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <clocale>
#include <map>
#include <utility>
#include <vector>

#include "plat/backing.h"
#include "plat/caret.h"
#include "plat/codepage.h"
#include "plat/focus_origin.h"
#include "plat/input_bits_native.h"
#include "plat/kept_band.h"
#include "plat/key_state.h"
#include "plat/msg.h"
#include "plat/test_seam.h"
#include "plat/window_registry.h"
#include "plat/window_view.h"
#include "plat/x_focus_native.h"

namespace plat {
namespace {

struct window_class_rec {
    WndProc proc;
    unsigned style;
};

class plat_widget;

struct window_rec {
    std::string class_name;
    WndProc proc = nullptr;
    unsigned class_style = 0;
    unsigned style = 0;
    Window parent = no_window;
    plat_widget* widget = nullptr;
};

std::map<std::string, window_class_rec>& classes()
{
    static std::map<std::string, window_class_rec> table;
    return table;
}

// Live windows by number; a destroyed window's entry is erased at once.
std::map<Window, window_rec>& windows()
{
    static std::map<Window, window_rec> table;
    return table;
}

Window next_id = 1;
Window capture = no_window;

// The owner the activation was handed back to when the program's active
// window went: until the window manager's answer arrives (under X a round
// trip later), no window of the program is active, though the program was
// and asked to stay so; it counts as active meanwhile.
QPointer<QWidget> activation_handed_to;

// Widgets of destroyed windows wait here until no event handler of theirs
// is on the stack (a procedure may destroy its own window).
std::vector<QWidget*> dead_widgets;
std::vector<QWidget*> busy_widgets;

struct busy_guard {
    explicit busy_guard(QWidget* w) : widget(w) { busy_widgets.push_back(w); }
    ~busy_guard()
    {
        auto it = std::find(busy_widgets.rbegin(), busy_widgets.rend(), widget);
        if (it != busy_widgets.rend())
            busy_widgets.erase(std::next(it).base());
    }
    QWidget* widget;
};

using detail::mk_bits_of;
using detail::modifier_bits_of;

class plat_widget : public QWidget {
public:
    plat_widget(Window id, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), id_(id)
    {
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(192, 192, 192));  // light grey, the classes' background
        setPalette(pal);
    }
    Window id() const { return id_; }

protected:
    bool event(QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    bool key_event(QKeyEvent* e, bool down);
    bool mouse_event(QMouseEvent* e);
    Window id_;
};

// Sends the message to w's procedure; with capture set, mouse input goes to
// the capture window instead (point converted).
intptr_t deliver_mouse(Window from, unsigned message, uintptr_t wparam, int x, int y)
{
    int ox = 0, oy = 0;
    detail::view_origin(from, ox, oy);
    x += ox;
    y += oy;
    Window to = from;
    if (capture != no_window && capture != from && window_exists(capture)) {
        client_to_screen(from, x, y);
        screen_to_client(capture, x, y);
        to = capture;
    }
    return detail::call_proc(to, message, wparam, msg::make_point(x, y));
}

bool plat_widget::key_event(QKeyEvent* e, bool down)
{
    const int vk = detail::vk_from_qt(e->key(), e->modifiers() & Qt::KeypadModifier);
    const unsigned mods = modifier_bits_of(e->modifiers());
    const bool alt = mods & mod_alt;
    intptr_t lparam = 1;
    if (e->isAutoRepeat() || !down) lparam |= intptr_t(1) << 30;
    if (alt) lparam |= intptr_t(1) << 29;
    // F10 and Alt combinations are system keys, as the program expects.
    const bool sys = alt || vk == vk::f10;
    if (!down) {
        detail::call_proc(id_, sys ? msg::syskeyup : msg::keyup, static_cast<uintptr_t>(vk), lparam);
        return true;
    }
    detail::call_proc(id_, sys ? msg::syskeydown : msg::keydown, static_cast<uintptr_t>(vk), lparam);
    if (!window_exists(id_))
        return true;
    const int c = detail::char_of_key(*e, vk);
    if (c != 0)
        detail::call_proc(id_, alt ? msg::syschar : msg::char_, static_cast<uintptr_t>(c), lparam);
    return true;
}

bool plat_widget::mouse_event(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    const uintptr_t mk = mk_bits_of(e->buttons(), e->modifiers());
    const bool left = e->button() == Qt::LeftButton;
    const bool right = e->button() == Qt::RightButton;
    const bool dblclks = windows()[id_].class_style & class_dblclks;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (left) deliver_mouse(id_, msg::lbuttondown, mk, p.x(), p.y());
        if (right) deliver_mouse(id_, msg::rbuttondown, mk, p.x(), p.y());
        return true;
    case QEvent::MouseButtonDblClick:
        if (left) deliver_mouse(id_, dblclks ? msg::lbuttondblclk : msg::lbuttondown, mk, p.x(), p.y());
        if (right) deliver_mouse(id_, dblclks ? msg::rbuttondblclk : msg::rbuttondown, mk, p.x(), p.y());
        return true;
    case QEvent::MouseButtonRelease:
        if (left) deliver_mouse(id_, msg::lbuttonup, mk, p.x(), p.y());
        if (right) deliver_mouse(id_, msg::rbuttonup, mk, p.x(), p.y());
        return true;
    case QEvent::MouseMove:
        deliver_mouse(id_, msg::mousemove, mk, p.x(), p.y());
        return true;
    default:
        return false;
    }
}

bool plat_widget::event(QEvent* e)
{
    if (!window_exists(id_))
        return QWidget::event(e);
    busy_guard guard(this);
    switch (e->type()) {
    case QEvent::KeyPress:
        return key_event(static_cast<QKeyEvent*>(e), true);
    case QEvent::KeyRelease:
        return key_event(static_cast<QKeyEvent*>(e), false);
    case QEvent::ShortcutOverride:
        e->accept();  // every key reaches the procedure, none becomes a shortcut
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return mouse_event(static_cast<QMouseEvent*>(e));
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(e);
        const QPoint p = we->position().toPoint();
        const int delta = we->angleDelta().y();
        const uintptr_t wparam = msg::make_wparam(
            static_cast<int>(mk_bits_of(we->buttons(), we->modifiers())), delta);
        deliver_mouse(id_, msg::mousewheel, wparam, p.x(), p.y());
        return true;
    }
    case QEvent::Resize: {
        QWidget::event(e);
        uintptr_t kind = msg::size_restored;
        if (isWindow() && isMinimized()) kind = msg::size_minimised;
        else if (isWindow() && isMaximized()) kind = msg::size_maximised;
        detail::call_proc(id_, msg::size, kind, msg::make_point(client_width(id_), client_height(id_)));
        return true;
    }
    case QEvent::Move: {
        QWidget::event(e);
        detail::call_proc(id_, msg::move, 0, msg::make_point(x(), y()));
        return true;
    }
    case QEvent::Close:
        e->ignore();  // the procedure decides (default_proc destroys)
        detail::call_proc(id_, msg::close, 0, 0);
        return true;
    case QEvent::FocusIn:
        QWidget::event(e);
        detail::call_proc(id_, msg::setfocus, 0, 0);
        return true;
    case QEvent::FocusOut:
        QWidget::event(e);
        detail::call_proc(id_, msg::killfocus, 0, 0);
        return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        QWidget::event(e);
        if (isWindow())
            detail::call_proc(id_, msg::activate, e->type() == QEvent::WindowActivate ? 1 : 0, 0);
        return true;
    case QEvent::EnabledChange:
        QWidget::event(e);
        detail::call_proc(id_, msg::enable, isEnabled() ? 1 : 0, 0);
        return true;
    case QEvent::Paint:
        // What needs repainting goes to the procedure as msg::paint (into the
        // backing image); then the image and the caret are shown.
        detail::backing_paint_event(id_, this, e);
        return true;
    default:
        return QWidget::event(e);
    }
}

void plat_widget::timerEvent(QTimerEvent* e)
{
    busy_guard guard(this);
    detail::timer_fired(id_, e->timerId());
}

plat_widget* widget_of(Window w)
{
    auto it = windows().find(w);
    return it == windows().end() ? nullptr : it->second.widget;
}

// true when a is a strict ancestor of b.
bool is_ancestor(const QObject* a, const QObject* b)
{
    for (const QObject* p = b->parent(); p; p = p->parent())
        if (p == a)
            return true;
    return false;
}

// Qt's last deactivation of the application was refused (below).
bool deactivation_refused = false;
int deactivations_refused_count = 0;

// The program's application object. Qt closes every open menu when it
// counts the application deactivated; but it counts so also when the
// window it counted as focused went and no FocusIn followed within 100 ms,
// while the X server's focus is still on a shown window of the program
// (the window manager gave it back before Qt read the FocusOut, or gives it
// late under load). Such a deactivation is refused before it closes
// anything: a menu the program had just opened again by keys, after a mask
// was left with Esc, closed at once, and the program waited for a key with
// the menu shut.
class program_application final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* e) override
    {
        if (e->type() == QEvent::ApplicationDeactivate) {
            deactivation_refused = detail::focus_still_ours();
            if (deactivation_refused) {
                ++deactivations_refused_count;
                return true;
            }
        }
        return QApplication::notify(receiver, e);
    }
};

// Program-wide filter: application activation, input state, the key filter.
class app_filter : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ApplicationStateChange: {
            const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
            // Still the active application in the window system (the
            // deactivation was refused): Qt hears of the focus again and
            // becomes active; the program never counts itself inactive
            // meanwhile.
            if (!active && std::exchange(deactivation_refused, false))
                break;
            std::vector<Window> tops;
            for (auto& [id, rec] : windows())
                if (rec.widget && rec.widget->isWindow())
                    tops.push_back(id);
            for (Window w : tops)
                detail::call_proc(w, msg::activate_app, active ? 1 : 0, 0);
            break;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(e);
            detail::note_modifiers(modifier_bits_of(ke->modifiers()));
            // A key event travels up the widget chain; the filter sees it once,
            // at the first widget that receives it.
            static const QKeyEvent* last_event = nullptr;
            static QPointer<QObject> last_receiver;
            const bool propagated = ke == last_event && last_receiver && is_ancestor(obj, last_receiver);
            last_event = ke;
            last_receiver = obj;
            if (propagated)
                break;
            if (auto filter = detail::current_key_filter()) {
                const int vk = detail::vk_from_qt(ke->key(), ke->modifiers() & Qt::KeypadModifier);
                Window target = obj->isWidgetType() ? detail::window_of_native(obj) : no_window;
                if (filter(vk, e->type() == QEvent::KeyPress, ke->isAutoRepeat(),
                           modifier_bits_of(ke->modifiers()), target))
                    return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel: {
            auto* me = static_cast<QSinglePointEvent*>(e);
            detail::note_modifiers(modifier_bits_of(me->modifiers()));
            detail::note_buttons(mk_bits_of(me->buttons(), me->modifiers()));
            const QPoint g = me->globalPosition().toPoint();
            detail::note_cursor(g.x(), g.y());
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(obj, e);
    }
};

void destroy_one(Window w)
{
    auto it = windows().find(w);
    if (it == windows().end())
        return;
    // Children and owned windows go first.
    std::vector<Window> kids;
    for (auto& [id, rec] : windows())
        if (rec.parent == w)
            kids.push_back(id);
    for (Window k : kids)
        destroy_one(k);
    it = windows().find(w);
    if (it == windows().end())
        return;
    detail::call_proc(w, msg::destroy, 0, 0);
    it = windows().find(w);
    if (it == windows().end())
        return;
    plat_widget* widget = it->second.widget;
    if (caret_current().owner == w)
        caret_destroy();
    backing_release(w);
    detail::view_release(w);
    windows().erase(it);
    if (capture == w)
        capture = no_window;
    if (widget) {
        // The owner of an active window that goes becomes active, as
        // owned windows hand the activation back (a window manager may
        // otherwise leave no window of the program active).
        QWidget* owner = widget->isWindow() && widget->isActiveWindow() && widget->parentWidget()
                             ? widget->parentWidget()->window()
                             : nullptr;
        widget->hide();
        widget->setParent(nullptr);
        dead_widgets.push_back(widget);
        if (owner && owner->isVisible()) {
            owner->activateWindow();
            activation_handed_to = owner;
        }
    }
}

// Window procedures running now, nested.
int proc_depth = 0;

} // namespace

int procedure_depth() { return proc_depth; }

namespace detail {

void ensure_gui()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "vestrana";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new program_application(argc, argv);
    // Qt takes the process locale from the environment when it starts; the
    // C library's number conversions must keep "." as the decimal point
    // whatever the user's language (LANG=de_DE.UTF-8 would read "123.45"
    // as 123), so the numeric category goes back to the C rules. Texts and
    // messages keep the user's language.
    std::setlocale(LC_NUMERIC, "C");
    app->setQuitOnLastWindowClosed(false);
    app->installEventFilter(new app_filter);
    // The program speaks German; so do Qt's own dialogs (the file dialog's
    // "Suchen in:", "Dateiname:", "Abbrechen"), whatever the user's language.
    auto* german = new QTranslator(app);
    if (german->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(german);
}

void* native_widget(Window w) { return widget_of(w); }

Window window_of_native(void* native)
{
    for (auto* obj = static_cast<QObject*>(native); obj; obj = obj->parent())
        if (auto* pw = dynamic_cast<plat_widget*>(obj))
            return window_exists(pw->id()) ? pw->id() : no_window;
    return no_window;
}

intptr_t call_proc(Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    auto it = windows().find(w);
    if (it == windows().end() || !it->second.proc)
        return 0;
    struct depth_scope {
        depth_scope() { ++proc_depth; }
        ~depth_scope() { --proc_depth; }
    } scope;
    return it->second.proc(w, message, wparam, lparam);
}

int window_count() { return static_cast<int>(windows().size()); }

Window window_at(int index)
{
    auto it = windows().begin();
    std::advance(it, index);
    return it->first;
}

void reap_destroyed()
{
    for (auto it = dead_widgets.begin(); it != dead_widgets.end();) {
        if (std::find(busy_widgets.begin(), busy_widgets.end(), *it) == busy_widgets.end()) {
            delete *it;
            it = dead_widgets.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace detail

bool register_class(const std::string& name, WndProc proc, unsigned style)
{
    if (!proc || classes().count(name))
        return false;
    classes()[name] = {proc, style};
    return true;
}

bool unregister_class(const std::string& name)
{
    return classes().erase(name) > 0;
}

Window create_window(const create_params& p)
{
    detail::ensure_gui();
    auto cls = classes().find(p.class_name);
    if (cls == classes().end())
        return no_window;
    plat_widget* parent = p.parent != no_window ? widget_of(p.parent) : nullptr;
    if ((p.style & ws_child) && !parent)
        return no_window;

    Qt::WindowFlags flags;
    if (!(p.style & ws_child)) {
        // A window with an owner stays above it, as owned windows do: the
        // window manager is told so (a transient window), or a click on the
        // main window's menu bar would raise it over the masks that wait.
        flags = (parent ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
        if (p.style & (ws_caption | ws_overlapped))
            flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
        else
            flags |= Qt::FramelessWindowHint;
        if (p.style & ws_overlapped)
            flags |= Qt::WindowMinMaxButtonsHint;
    }
    const Window id = next_id++;
    auto* widget = new plat_widget(id, parent, flags);
    window_rec rec;
    rec.class_name = p.class_name;
    rec.proc = cls->second.proc;
    rec.class_style = cls->second.style;
    rec.style = p.style;
    rec.parent = p.parent;
    rec.widget = widget;
    windows()[id] = rec;

    widget->setWindowTitle(QString::fromStdString(cp850_to_utf8(p.title)));
    int ox = 0, oy = 0;
    if (p.style & ws_child)
        detail::view_origin(p.parent, ox, oy);
    widget->setGeometry(p.x - ox, p.y - oy, std::max(1, p.width), std::max(1, p.height));
    if (p.style & ws_child)
        detail::cut_at_parent_band(id);
    if (p.style & ws_disabled)
        widget->setEnabled(false);
    if (detail::call_proc(id, msg::create, 0, 0) == -1) {
        destroy_one(id);
        return no_window;
    }
    if ((p.style & ws_visible) && window_exists(id))
        widget->show();
    return window_exists(id) ? id : no_window;
}

bool destroy_window(Window w)
{
    if (!window_exists(w))
        return false;
    destroy_one(w);
    return true;
}

bool window_exists(Window w) { return windows().count(w) > 0; }

std::string window_class(Window w)
{
    auto it = windows().find(w);
    return it == windows().end() ? std::string() : it->second.class_name;
}

unsigned window_style_bits(Window w)
{
    auto it = windows().find(w);
    return it == windows().end() ? 0u : it->second.style;
}

Window window_parent(Window w)
{
    auto it = windows().find(w);
    return it == windows().end() ? no_window : it->second.parent;
}

rect window_rect(Window w)
{
    plat_widget* widget = widget_of(w);
    if (!widget)
        return {};
    QRect g = widget->geometry();
    if (!widget->isWindow()) {
        // A child of a window that shows a part of its client: in client places.
        int ox = 0, oy = 0;
        detail::view_origin(window_parent(w), ox, oy);
        g.translate(ox, oy);
    }
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

rect frame_margins(Window w)
{
    plat_widget* widget = widget_of(w);
    if (!widget || !widget->isWindow())
        return {};
    const QRect frame = widget->frameGeometry();
    const QRect client = widget->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

int client_width(Window w)
{
    int width = 0, height = 0;
    if (detail::view_client_size(w, width, height))
        return width;
    plat_widget* widget = widget_of(w);
    return widget ? widget->width() : 0;
}

int client_height(Window w)
{
    int width = 0, height = 0;
    if (detail::view_client_size(w, width, height))
        return height;
    plat_widget* widget = widget_of(w);
    return widget ? widget->height() : 0;
}

bool move_window(Window w, int x, int y, int width, int height)
{
    plat_widget* widget = widget_of(w);
    if (!widget)
        return false;
    if (detail::view_move(w, x, y, width, height))
        return true;
    int ox = 0, oy = 0;
    if (!widget->isWindow())
        detail::view_origin(window_parent(w), ox, oy);
    widget->setGeometry(x - ox, y - oy, std::max(1, width), std::max(1, height));
    detail::cut_at_parent_band(w);
    return true;
}

void client_to_screen(Window w, int& x, int& y)
{
    if (plat_widget* widget = widget_of(w)) {
        int ox = 0, oy = 0;
        detail::view_origin(w, ox, oy);
        const QPoint g = widget->mapToGlobal(QPoint(x - ox, y - oy));
        x = g.x();
        y = g.y();
    }
}

void screen_to_client(Window w, int& x, int& y)
{
    if (plat_widget* widget = widget_of(w)) {
        int ox = 0, oy = 0;
        detail::view_origin(w, ox, oy);
        const QPoint c = widget->mapFromGlobal(QPoint(x, y));
        x = c.x() + ox;
        y = c.y() + oy;
    }
}

bool show_window(Window w, show_command cmd)
{
    plat_widget* widget = widget_of(w);
    if (!widget)
        return false;
    switch (cmd) {
    case show_hide: widget->hide(); break;
    case show_normal: widget->showNormal(); break;
    case show_minimised: widget->showMinimized(); break;
    case show_maximised: widget->showMaximized(); break;
    case show_no_activate:
        widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
        widget->show();
        widget->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    }
    return true;
}

bool is_visible(Window w)
{
    plat_widget* widget = widget_of(w);
    return widget && widget->isVisible();
}

bool is_minimised(Window w)
{
    plat_widget* widget = widget_of(w);
    return widget && widget->isWindow() && widget->isMinimized();
}

bool is_maximised(Window w)
{
    plat_widget* widget = widget_of(w);
    return widget && widget->isWindow() && widget->isMaximized();
}

bool enable_window(Window w, bool enabled)
{
    plat_widget* widget = widget_of(w);
    if (!widget)
        return false;
    widget->setEnabled(enabled);
    return true;
}

bool is_enabled(Window w)
{
    plat_widget* widget = widget_of(w);
    return widget && widget->isEnabled();
}

bool set_window_title(Window w, const std::string& cp850)
{
    plat_widget* widget = widget_of(w);
    if (!widget)
        return false;
    widget->setWindowTitle(QString::fromStdString(cp850_to_utf8(cp850)));
    return true;
}

std::string window_title(Window w)
{
    plat_widget* widget = widget_of(w);
    return widget ? utf8_to_cp850(widget->windowTitle().toStdString()) : std::string();
}

bool set_focus(Window w)
{
    plat_widget* widget = widget_of(w);
    if (!widget)
        return false;
    QWidget* top = widget->window();
    // In a window not yet active the focus arrives with its activation.
    detail::note_focus_asked(w, !top->isActiveWindow());
    if (!top->isActiveWindow())
        top->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    return true;
}

Window focus_window()
{
    QWidget* f = QApplication::focusWidget();
    return f ? detail::window_of_native(f) : no_window;
}

bool activate_window(Window w)
{
    plat_widget* widget = widget_of(w);
    if (!widget)
        return false;
    QWidget* top = widget->window();
    top->raise();
    top->activateWindow();
    return true;
}

Window active_window()
{
    QWidget* a = QApplication::activeWindow();
    return a ? detail::window_of_native(a) : no_window;
}

bool app_is_active()
{
    if (QApplication::activeWindow() != nullptr) {
        activation_handed_to = nullptr;
        return true;
    }
    // Qt may count no window active for a moment while the X server's
    // focus stays on the program's (a window that closed before the
    // window manager focused it): the window system's word holds.
    return (activation_handed_to && activation_handed_to->isVisible()) || detail::x_focus_on_program();
}

Window set_capture(Window w)
{
    const Window previous = capture;
    capture = window_exists(w) ? w : no_window;
    return previous;
}

void release_capture() { capture = no_window; }

Window capture_window() { return window_exists(capture) ? capture : no_window; }

intptr_t default_proc(Window w, unsigned message, uintptr_t, intptr_t)
{
    if (message == msg::close)
        destroy_window(w);
    return 0;
}

Window window_from_point(int sx, int sy)
{
    detail::ensure_gui();
    QWidget* hit = QApplication::widgetAt(sx, sy);
    return hit ? detail::window_of_native(hit) : no_window;
}

} // namespace plat

namespace plat::test {

bool qt_focus_lost(Window w)
{
    plat_widget* widget = widget_of(w);
    return widget && detail::tell_qt_focus_lost(widget->window()->winId());
}

int deactivations_refused() { return deactivations_refused_count; }

int focus_ins_read() { return detail::focus_ins_read(); }

} // namespace plat::test

namespace plat::detail {

int start_native_timer(Window w, int period_ms)
{
    QWidget* widget = static_cast<QWidget*>(native_widget(w));
    return widget ? widget->startTimer(period_ms) : 0;
}

void stop_native_timer(Window w, int native_timer_id)
{
    if (QWidget* widget = static_cast<QWidget*>(native_widget(w)))
        widget->killTimer(native_timer_id);
}

} // namespace plat::detail

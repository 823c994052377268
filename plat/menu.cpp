// Menu bars and popup menus over Qt's QMenuBar and QMenu.
#include "plat/menu.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcutEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QMenu>
#include <QCursor>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <map>
#include <vector>

#include "plat/codepage.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/window_registry.h"

namespace plat {

namespace {

struct menu_rec {
    bool bar = false;
    QPointer<QMenuBar> qbar;  // bars; the window it is set on may delete it
    QPointer<QMenu> qmenu;    // popups
    Menu parent = no_menu;    // the menu this one is appended to
    Window owner = no_window; // bars: the window; opened popups: the owner
    std::vector<Menu> subs;
};

std::map<Menu, menu_rec>& menus()
{
    static std::map<Menu, menu_rec> table;
    return table;
}

std::map<Window, Menu>& bars_of_windows()
{
    static std::map<Window, Menu> table;
    return table;
}

Menu next_menu = 1;
Menu open_popup = no_menu;
void (*menu_opening_call)() = nullptr;  // a test's, once

menu_rec* rec_of(Menu m)
{
    auto it = menus().find(m);
    return it == menus().end() ? nullptr : &it->second;
}

// The native widget holding the menu's actions (bar or popup), or null.
QWidget* widget_of(menu_rec* r)
{
    if (!r)
        return nullptr;
    if (r->bar)
        return r->qbar.data();
    return r->qmenu.data();
}

QString qtext(const std::string& cp850) { return QString::fromStdString(cp850_to_utf8(cp850)); }

// The window that receives the menu's commands: the owner of its root.
Window owner_of(Menu m)
{
    menu_rec* r = rec_of(m);
    while (r && r->parent != no_menu)
        r = rec_of(r->parent);
    return r ? r->owner : no_window;
}

// Keeps a bar as wide as the window it is set on.
class bar_sizer : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::Resize) {
            auto* widget = static_cast<QWidget*>(obj);
            if (auto* bar = widget->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
                bar->setGeometry(0, 0, widget->width(), bar->sizeHint().height());
        }
        return false;
    }
};

bar_sizer& sizer()
{
    static bar_sizer* s = new bar_sizer;  // lives with the program
    return *s;
}

QMenuBar* bar_of_window(Window w)
{
    auto it = bars_of_windows().find(w);
    if (it == bars_of_windows().end() || !window_exists(w))
        return nullptr;
    menu_rec* r = rec_of(it->second);
    return r ? r->qbar.data() : nullptr;
}

// Actions that are not separators, in order.
QList<QAction*> visible_items(QWidget* widget)
{
    QList<QAction*> out;
    for (QAction* a : widget->actions())
        if (!a->isSeparator())
            out.push_back(a);
    return out;
}

QAction* action_at(Menu m, int position)
{
    QWidget* widget = widget_of(rec_of(m));
    if (!widget || position < 0 || position >= widget->actions().size())
        return nullptr;
    return widget->actions().at(position);
}

// The innermost highlighted action of a chain starting at the bar's (or
// the popup's) active action.
QAction* innermost_active(QAction* a)
{
    while (a && a->menu() && a->menu()->isVisible() && a->menu()->activeAction())
        a = a->menu()->activeAction();
    return a;
}

void hide_chain(QAction* a)
{
    std::vector<QMenu*> open;
    while (a && a->menu() && a->menu()->isVisible()) {
        open.push_back(a->menu());
        a = a->menu()->activeAction();
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        (*it)->hide();
}

QAction* find_command(QWidget* widget, int command)
{
    if (!widget)
        return nullptr;
    for (QAction* a : widget->actions()) {
        if (a->menu()) {
            if (QAction* found = find_command(a->menu(), command))
                return found;
        } else if (!a->isSeparator() && a->data().isValid() && a->data().toInt() == command) {
            return a;
        }
    }
    return nullptr;
}

// Lower-case form of a code page 850 character for mnemonic comparison.
char32_t folded(char32_t u) { return QChar::toLower(u); }

char32_t mnemonic_of(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return folded(text[i + 1].unicode());
    }
    return 0;
}

// A bar hands Alt with one of its items' letters to the procedure of its
// window as a system character, the way every other key reaches the
// program: the procedure offers it to the controls' accelerators first and
// then opens the item. (The bar's own mnemonic shortcuts would be served
// before any control could see the key.)
//
// A click on the title of the menu that is open closes it only when the
// user has clicked the bar since the menus were opened, as the platform's
// menus do. While the bar was opened by keys (the program opens it again at
// the item just run), the pointer moved onto a title opens that title's
// menu before the click arrives; the click then keeps it open instead of
// closing what the user meant to open.
class program_menu_bar final : public QMenuBar {
public:
    explicit program_menu_bar(Menu id) : id_(id) {}

    // The menus were opened by keys: no click on the bar yet.
    void opened_by_keys() { clicked_ = false; }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) {
            QAction* a = actionAt(e->position().toPoint());
            const bool its_menu_open = a && a == activeAction() && a->menu() && a->menu()->isVisible();
            const bool first_click = !clicked_;
            clicked_ = true;
            if (its_menu_open && first_click) {
                e->accept();
                return;
            }
        }
        QMenuBar::mousePressEvent(e);
    }

    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut) {
            const QKeySequence keys = static_cast<QShortcutEvent*>(e)->key();
            const Window owner = owner_of(id_);
            if (owner != no_window && !keys.isEmpty()) {
                const char32_t u = QChar::toLower(static_cast<char32_t>(keys[0].key()));
                const unsigned char c = unicode_to_cp850(u);
                if (c != 0) {
                    detail::call_proc(owner, msg::syschar, c, intptr_t(1) << 29);
                    return true;
                }
            }
        }
        return QMenuBar::event(e);
    }

private:
    Menu id_;
    bool clicked_ = true;
};

// The pointer's events that reach a menu's window after the menu closed go
// to the program's menu bar under the pointer. The bar closes its open menu
// as soon as the pointer moves onto a title without a menu ("Belege"), but
// the window system may already have sent the press and release of the same
// quick click to the menu's window (the menu held the pointer until then),
// and Qt drops them there: the click was lost, the title stayed highlighted
// and nothing opened.
class closed_menu_pointer_filter final : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseMove)
            return false;
        if (static_cast<QWindow*>(obj)->isVisible())
            return false;
        const auto* pointer = static_cast<QMouseEvent*>(e);
        const QPointF global = pointer->globalPosition();
        auto* bar = dynamic_cast<program_menu_bar*>(QApplication::widgetAt(global.toPoint()));
        if (!bar)
            return false;
        QMouseEvent on_bar(t, bar->mapFromGlobal(global), global, pointer->button(), pointer->buttons(),
                           pointer->modifiers(), pointer->pointingDevice());
        QCoreApplication::sendEvent(bar, &on_bar);
        return true;
    }
};

closed_menu_pointer_filter& closed_menu_pointer()
{
    static closed_menu_pointer_filter* f = new closed_menu_pointer_filter;  // lives with the program
    return *f;
}

// A popup menu whose letter chooses as the platform's menus do: a letter
// that one item carries chooses it; a letter that several items carry
// ("Se&t-UP" and "&Test-Druck") moves to the next of them, and Enter (or
// Right for a submenu) chooses.
class program_menu final : public QMenu {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Show && windowHandle())
            windowHandle()->installEventFilter(&closed_menu_pointer());
        return QMenu::event(e);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        const QString t = e->text();
        if (t.size() == 1 && t[0].isPrint() && !(e->modifiers() & Qt::ControlModifier)) {
            const char32_t u = folded(t[0].unicode());
            std::vector<QAction*> hits;
            for (QAction* a : actions())
                if (a->isVisible() && a->isEnabled() && !a->isSeparator() && mnemonic_of(a->text()) == u)
                    hits.push_back(a);
            if (hits.size() > 1) {
                auto at = std::find(hits.begin(), hits.end(), activeAction());
                QAction* next = at == hits.end() || std::next(at) == hits.end() ? hits.front() : *std::next(at);
                setActiveAction(next);
                if (next->menu() && next->menu()->isVisible())
                    next->menu()->hide();
                e->accept();
                return;
            }
        }
        QMenu::keyPressEvent(e);
    }
};

Menu create(bool bar)
{
    detail::ensure_gui();
    const Menu m = next_menu++;
    menu_rec r;
    r.bar = bar;
    if (bar) {
        r.qbar = new program_menu_bar(m);
        r.qbar->setNativeMenuBar(false);
        r.qbar->hide();
    } else {
        r.qmenu = new program_menu;
    }
    menus()[m] = r;
    return m;
}

void unset_bar(Menu m)
{
    for (auto it = bars_of_windows().begin(); it != bars_of_windows().end(); ++it) {
        if (it->second != m)
            continue;
        if (QMenuBar* bar = rec_of(m)->qbar.data()) {
            bar->hide();
            bar->setParent(nullptr);
        }
        bars_of_windows().erase(it);
        return;
    }
}

} // namespace

Menu create_menu_bar() { return create(true); }
Menu create_popup_menu() { return create(false); }

bool menu_exists(Menu m) { return rec_of(m) != nullptr; }

bool destroy_menu(Menu m)
{
    menu_rec* r = rec_of(m);
    if (!r)
        return false;
    const std::vector<Menu> subs = r->subs;
    for (Menu sub : subs)
        destroy_menu(sub);
    r = rec_of(m);
    if (r->parent != no_menu) {
        menu_rec* p = rec_of(r->parent);
        if (p) {
            std::erase(p->subs, m);
            if (QWidget* pw = widget_of(p); pw && r->qmenu)
                pw->removeAction(r->qmenu->menuAction());
        }
    }
    if (r->bar)
        unset_bar(m);
    if (open_popup == m)
        open_popup = no_menu;
    if (QWidget* widget = widget_of(r)) {
        widget->hide();
        widget->deleteLater();
    }
    menus().erase(m);
    return true;
}

bool append_menu_command(Menu m, int command, const std::string& text_cp850)
{
    QWidget* widget = widget_of(rec_of(m));
    if (!widget || command < 0 || command > 0xFFFF)
        return false;
    auto* a = new QAction(qtext(text_cp850), widget);
    a->setData(command);
    QObject::connect(a, &QAction::triggered, [m, command] {
        const Window owner = owner_of(m);
        if (owner != no_window)
            post_message(owner, msg::command, msg::make_wparam(command, 0), 0);
    });
    widget->addAction(a);
    return true;
}

bool append_menu_submenu(Menu m, Menu sub, const std::string& text_cp850)
{
    menu_rec* r = rec_of(m);
    menu_rec* s = rec_of(sub);
    QWidget* widget = widget_of(r);
    if (!widget || !s || s->bar || !s->qmenu || s->parent != no_menu || sub == m)
        return false;
    s->qmenu->setTitle(qtext(text_cp850));
    widget->addAction(s->qmenu->menuAction());
    s->parent = m;
    r->subs.push_back(sub);
    return true;
}

bool append_menu_separator(Menu m)
{
    menu_rec* r = rec_of(m);
    QWidget* widget = widget_of(r);
    if (!widget)
        return false;
    auto* a = new QAction(widget);
    a->setSeparator(true);
    widget->addAction(a);
    return true;
}

int menu_item_count(Menu m)
{
    QWidget* widget = widget_of(rec_of(m));
    return widget ? static_cast<int>(widget->actions().size()) : 0;
}

bool enable_menu_item(Menu m, int position, bool enabled)
{
    QAction* a = action_at(m, position);
    if (!a)
        return false;
    a->setEnabled(enabled);
    return true;
}

bool menu_item_enabled(Menu m, int position)
{
    QAction* a = action_at(m, position);
    return a && a->isEnabled();
}

bool menu_item_is_separator(Menu m, int position)
{
    QAction* a = action_at(m, position);
    return a && a->isSeparator();
}

std::string menu_item_text(Menu m, int position)
{
    QAction* a = action_at(m, position);
    return a ? utf8_to_cp850(a->text().toStdString()) : std::string();
}

int menu_item_command(Menu m, int position)
{
    QAction* a = action_at(m, position);
    if (!a || a->menu() || a->isSeparator() || !a->data().isValid())
        return 0;
    return a->data().toInt();
}

Menu menu_item_submenu(Menu m, int position)
{
    QAction* a = action_at(m, position);
    if (!a || !a->menu())
        return no_menu;
    for (Menu sub : rec_of(m)->subs)
        if (rec_of(sub) && rec_of(sub)->qmenu.data() == a->menu())
            return sub;
    return no_menu;
}

namespace {

constexpr const char normal_picture[] = "plat_menu_picture";
constexpr const char ticked_picture[] = "plat_menu_picture_ticked";

QImage to_qimage(const pixel_image& image)
{
    if (image.width <= 0 || image.height <= 0)
        return QImage();
    QImage q(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            q.setPixel(x, y, 0xFF000000u | image.at(x, y));
    return q;
}

pixel_image from_qimage(const QImage& q)
{
    pixel_image image;
    image.resize(q.width(), q.height());
    for (int y = 0; y < q.height(); ++y)
        for (int x = 0; x < q.width(); ++x)
            image.pixels[static_cast<size_t>(y) * static_cast<size_t>(q.width()) + static_cast<size_t>(x)] =
                0xFF000000u | (q.pixel(x, y) & 0x00FFFFFFu);
    return image;
}

} // namespace

bool set_menu_item_pictures(Menu m, int position, const pixel_image& normal, const pixel_image& ticked)
{
    menu_rec* r = rec_of(m);
    QAction* a = action_at(m, position);
    if (!r || !a)
        return false;
    const QImage n = to_qimage(normal);
    const QImage t = to_qimage(ticked);
    a->setProperty(normal_picture, n.isNull() ? QVariant() : QVariant(n));
    a->setProperty(ticked_picture, t.isNull() ? QVariant() : QVariant(t));
    if (r->bar)
        return true;
    QIcon icon;
    if (!n.isNull())
        icon.addPixmap(QPixmap::fromImage(n), QIcon::Normal, QIcon::Off);
    if (!t.isNull())
        icon.addPixmap(QPixmap::fromImage(t), QIcon::Normal, QIcon::On);
    a->setIcon(icon);
    a->setIconVisibleInMenu(!icon.isNull());
    return true;
}

bool menu_item_picture(Menu m, int position, bool ticked, pixel_image& out)
{
    QAction* a = action_at(m, position);
    if (!a)
        return false;
    const QVariant v = a->property(ticked ? ticked_picture : normal_picture);
    if (!v.isValid())
        return false;
    const QImage q = v.value<QImage>();
    if (q.isNull())
        return false;
    out = from_qimage(q);
    return true;
}

int menu_picture_size()
{
    detail::ensure_gui();
    return QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
}

bool set_window_menu(Window w, Menu bar)
{
    auto* widget = static_cast<QWidget*>(detail::native_widget(w));
    if (!widget)
        return false;
    if (bar != no_menu) {
        menu_rec* r = rec_of(bar);
        if (!r || !r->bar || !r->qbar)
            return false;
    }
    auto old = bars_of_windows().find(w);
    if (old != bars_of_windows().end())
        unset_bar(old->second);
    if (bar == no_menu)
        return true;
    unset_bar(bar);  // a bar is shown on one window at a time
    menu_rec* r = rec_of(bar);
    r->owner = w;
    QMenuBar* q = r->qbar.data();
    q->setParent(widget);
    q->setGeometry(0, 0, widget->width(), q->sizeHint().height());
    q->show();
    q->raise();
    widget->installEventFilter(&sizer());
    bars_of_windows()[w] = bar;
    return true;
}

Menu window_menu(Window w)
{
    auto it = bars_of_windows().find(w);
    return it == bars_of_windows().end() || !window_exists(w) ? no_menu : it->second;
}

int menu_bar_height(Window w)
{
    QMenuBar* bar = bar_of_window(w);
    return bar && bar->isVisible() ? bar->height() : 0;
}

void redraw_menu_bar(Window w)
{
    if (QMenuBar* bar = bar_of_window(w))
        bar->update();
}

bool open_menu_path(Window w, const int* positions, int count)
{
    QMenuBar* bar = bar_of_window(w);
    if (!bar || count < 1 || !positions)
        return false;
    // Check the whole path before opening anything.
    std::vector<QAction*> path;
    QWidget* level = bar;
    for (int i = 0; i < count; ++i) {
        const QList<QAction*> items = visible_items(level);
        if (positions[i] < 0 || positions[i] >= items.size())
            return false;
        QAction* a = items.at(positions[i]);
        path.push_back(a);
        if (i + 1 < count) {
            if (!a->menu())
                return false;
            level = a->menu();
        }
    }
    if (auto* program_bar = dynamic_cast<program_menu_bar*>(bar))
        program_bar->opened_by_keys();
    bar->setActiveAction(path[0]);
    for (int i = 1; i < count; ++i) {
        QMenu* menu = path[i - 1]->menu();
        if (!menu->isVisible())
            menu->popup(bar->mapToGlobal(bar->actionGeometry(path[0]).bottomLeft()));
        menu->setActiveAction(path[i]);
        if (i + 1 < count) {
            QMenu* sub = path[i]->menu();
            if (!sub->isVisible())
                sub->popup(menu->mapToGlobal(menu->actionGeometry(path[i]).topRight()));
        }
    }
    if (void (*call)() = std::exchange(menu_opening_call, nullptr))
        call();
    return true;
}

int menu_bar_item_count(Window w)
{
    QMenuBar* bar = bar_of_window(w);
    return bar ? static_cast<int>(visible_items(bar).size()) : 0;
}

int highlighted_menu_path(Window w, int* positions, int max)
{
    QMenuBar* bar = bar_of_window(w);
    if (!bar || !bar->activeAction())
        return 0;
    int depth = 0;
    QWidget* level = bar;
    QAction* a = bar->activeAction();
    while (a) {
        const qsizetype pos = visible_items(level).indexOf(a);
        if (pos < 0)
            break;
        if (depth < max && positions)
            positions[depth] = static_cast<int>(pos);
        ++depth;
        QMenu* sub = a->menu();
        if (!sub || !sub->isVisible())
            break;
        level = sub;
        a = sub->activeAction();
    }
    return depth;
}

bool choose_highlighted(Window w)
{
    QAction* start = nullptr;
    if (w == no_window) {
        menu_rec* r = rec_of(open_popup);
        if (!r || !r->qmenu || !r->qmenu->isVisible())
            return false;
        start = r->qmenu->activeAction();
    } else if (QMenuBar* bar = bar_of_window(w)) {
        start = bar->activeAction();
    }
    QAction* a = innermost_active(start);
    if (!a || a->menu() || a->isSeparator() || !a->isEnabled())
        return false;
    close_menus(w);
    a->trigger();
    return true;
}

void close_menus(Window w)
{
    if (QMenuBar* bar = bar_of_window(w)) {
        hide_chain(bar->activeAction());
        bar->setActiveAction(nullptr);
    }
    if (menu_rec* r = rec_of(open_popup); r && r->qmenu) {
        hide_chain(r->qmenu->activeAction());
        r->qmenu->hide();
    }
    open_popup = no_menu;
}

bool track_popup_menu(Menu m, Window owner, int screen_x, int screen_y)
{
    menu_rec* r = rec_of(m);
    if (!r || r->bar || !r->qmenu || r->parent != no_menu || !window_exists(owner))
        return false;
    close_menus(no_window);
    r->owner = owner;
    r->qmenu->popup(QPoint(screen_x, screen_y));
    open_popup = m;
    return true;
}

Menu open_popup_menu()
{
    menu_rec* r = rec_of(open_popup);
    return r && r->qmenu && r->qmenu->isVisible() ? open_popup : no_menu;
}

namespace {

// The open popup's enabled command item with that mnemonic, or null.
QAction* popup_item_of_key(int c_cp850)
{
    const Menu m = open_popup_menu();
    if (m == no_menu || c_cp850 <= 0 || c_cp850 > 255)
        return nullptr;
    const char32_t want = folded(cp850_to_unicode(static_cast<unsigned char>(c_cp850)));
    for (QAction* a : rec_of(m)->qmenu->actions())
        if (!a->isSeparator() && !a->menu() && a->isEnabled() && mnemonic_of(a->text()) == want)
            return a;
    return nullptr;
}

} // namespace

bool popup_menu_has_key(int c_cp850) { return popup_item_of_key(c_cp850) != nullptr; }

bool popup_menu_key(int c_cp850)
{
    QAction* a = popup_item_of_key(c_cp850);
    if (!a)
        return false;
    close_menus(no_window);
    a->trigger();
    return true;
}

bool trigger_menu_command(Menu m, int command)
{
    QAction* a = find_command(widget_of(rec_of(m)), command);
    if (!a || !a->isEnabled())
        return false;
    a->trigger();
    return true;
}

bool menu_open() { return QApplication::activePopupWidget() != nullptr; }

namespace test {

namespace {

// The screen point in the middle of the visible item at position of a bar
// or a menu.
template <class Items>
bool item_centre(Items* widget, int position, int& screen_x, int& screen_y)
{
    if (!widget)
        return false;
    const QList<QAction*> items = visible_items(widget);
    if (position < 0 || position >= items.size())
        return false;
    const QPoint p = widget->mapToGlobal(widget->actionGeometry(items.at(position)).center());
    screen_x = p.x();
    screen_y = p.y();
    return true;
}

} // namespace

bool menu_bar_item_point(Window w, int position, int& screen_x, int& screen_y)
{
    return item_centre(bar_of_window(w), position, screen_x, screen_y);
}

bool open_menu_item_point(Window w, int position, int& screen_x, int& screen_y)
{
    QMenuBar* bar = bar_of_window(w);
    QAction* title = bar ? bar->activeAction() : nullptr;
    QMenu* menu = title ? title->menu() : nullptr;
    return menu && menu->isVisible() && item_centre(menu, position, screen_x, screen_y);
}

void on_next_menu_opening(void (*call)()) { menu_opening_call = call; }

} // namespace test

bool menu_in_use(Window w)
{
    if (menu_open())
        return true;
    QMenuBar* bar = bar_of_window(w);
    return bar && bar->isVisible() && bar->rect().contains(bar->mapFromGlobal(QCursor::pos()));
}

} // namespace plat

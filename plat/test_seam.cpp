// Test input takes the road of real input: events sent through the GUI's
// notification (so the program-wide filter sees them) to the window's widget.
#include "plat/test_seam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTreeView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include "plat/codepage.h"
#include "plat/control_native.h"
#include "plat/key_state.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/window_capture.h"
#include "plat/window_registry.h"
#include "plat/window_view.h"

namespace plat::test {
namespace {

Qt::KeyboardModifiers qt_modifiers(unsigned m)
{
    Qt::KeyboardModifiers q;
    if (m & mod_shift) q |= Qt::ShiftModifier;
    if (m & mod_control) q |= Qt::ControlModifier;
    if (m & mod_alt) q |= Qt::AltModifier;
    return q;
}

// Without a window the keys go to the open popup, else to the focus widget, which may be null;
// send_key then does nothing. With a window named, popups are passed over.
QWidget* key_target(Window w)
{
    detail::ensure_gui();
    // An open menu takes the keys, as on the screen.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && w == no_window)
        return popup;
    QWidget* f = QApplication::focusWidget();
    if (w != no_window) {
        auto* widget = static_cast<QWidget*>(detail::native_widget(w));
        // A focus widget that belongs to w is kept, so an inner widget of w gets the key itself.
        // Focus in another window, or none, makes w's own widget the target.
        if (!f || detail::window_of_native(f) != w)
            return widget;
    }
    return f;
}

// The text a plain key press produces when the caller gives none.
QString default_text(int vk, unsigned m)
{
    // A key held with Control gives no text here; a caller that wants some passes it to key().
    if (m & mod_control)
        return {};
    // Letter codes are the capitals, and 32 more is the small letter: 'A' is 65, and 97 is 'a'.
    if (vk >= 'A' && vk <= 'Z')
        return QString(QChar((m & mod_shift) ? vk : vk + 32));
    // A shifted digit falls through to the empty text, because its character depends on the
    // keyboard layout.
    if (vk >= '0' && vk <= '9' && !(m & mod_shift))
        return QString(QChar(vk));
    switch (vk) {
    case vk::space: return QStringLiteral(" ");
    case vk::tab: return QStringLiteral("\t");
    case vk::ret: return QStringLiteral("\r");
    case vk::escape: return QString(QChar(27));
    case vk::back: return QString(QChar(8));
    default: return {};
    }
}

// Sends one press and one release with the same key, modifiers and text. Both go out
// synchronously, so their handlers have run when this returns.
void send_key(QWidget* target, int vk, unsigned m, const QString& text)
{
    if (!target)
        return;
    int qt_key = detail::qt_from_vk(vk);
    // Qt reports Tab with Shift as a key of its own, and moving the focus backwards depends on it.
    if (vk == vk::tab && (m & mod_shift))
        qt_key = Qt::Key_Backtab;
    // A character that qt_from_vk knows no key for still needs a key event to carry its text;
    // type() relies on this for punctuation.
    if (qt_key == 0 && !text.isEmpty())
        qt_key = Qt::Key_unknown;
    Qt::KeyboardModifiers mods = qt_modifiers(m);
    // The modifier tells the minus of the number pad from the one in the main block, which has the
    // same Qt key.
    if (vk == vk::subtract)
        mods |= Qt::KeypadModifier;
    QKeyEvent down(QEvent::KeyPress, qt_key, mods, text);
    QApplication::sendEvent(target, &down);
    // The release goes where the focus is now (the press may have moved it).
    QKeyEvent up(QEvent::KeyRelease, qt_key, mods, text);
    QWidget* up_target = QApplication::focusWidget() ? QApplication::focusWidget() : target;
    QApplication::sendEvent(up_target, &up);
}

// A press from the window system gives the focus before it is delivered:
// to the widget under the point, or its nearest ancestor in the window, that
// takes the focus by a click.
void give_focus_as_a_press(QWidget* widget, int x, int y)
{
    QWidget* under = widget->childAt(x, y);
    // Climbs from the deepest child under the point. A disabled widget, or one without click
    // focus, passes the turn to its parent.
    for (QWidget* f = under ? under : widget; f; f = f->parentWidget()) {
        // StrongFocus and WheelFocus contain the ClickFocus bit and qualify; TabFocus alone does
        // not.
        if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            f->setFocus(Qt::MouseFocusReason);
            return;
        }
        // The window itself is tested above before the climb ends, so a press in a dialog cannot
        // focus a widget of the dialog's parent window.
        if (f->isWindow())
            return;
    }
}

QWidget* widget_of(Window w)
{
    detail::ensure_gui();
    return static_cast<QWidget*>(detail::native_widget(w));
}

// A client point of w as a point of its widget (a window that shows a part
// of its client shows it from the view's origin on).
void to_widget(Window w, int& x, int& y)
{
    int ox = 0, oy = 0;
    detail::view_origin(w, ox, oy);
    // With the view's origin at (0, 200), the client point (10, 230) becomes the widget point (10,
    // 30).
    x -= ox;
    y -= oy;
}

// b is the button that changed and held the buttons down after the event, as Qt defines them: a
// press names its button in both, a release passes none in held. The event goes to the given
// widget even where a child lies under the point.
void send_mouse(QWidget* widget, QEvent::Type type, int x, int y, Qt::MouseButton b, Qt::MouseButtons held,
                unsigned m)
{
    const QPointF local(x, y);
    const QPointF global = widget->mapToGlobal(local.toPoint());
    QMouseEvent e(type, local, local, global, b, held, qt_modifiers(m));
    QApplication::sendEvent(widget, &e);
}

} // namespace

void key(int vk, unsigned modifiers, const std::string& text_utf8, Window w)
{
    QWidget* target = key_target(w);
    // An empty text means the default one, so key('A', mod_shift) sends "A" and key('A', 0) sends
    // "a".
    const QString text = text_utf8.empty() ? default_text(vk, modifiers) : QString::fromStdString(text_utf8);
    send_key(target, vk, modifiers, text);
}

void type(const std::string& text_utf8, Window w)
{
    const QString all = QString::fromStdString(text_utf8);
    // Goes by whole code points, so a character that takes two UTF-16 units is still one key
    // press.
    for (char32_t u : all.toUcs4()) {
        int vk = 0;
        unsigned m = 0;
        // Finds the key that types the character on a German keyboard: 'a' (97) becomes key 65,
        // 'A' the same key with Shift. Characters not listed keep key 0 and are carried by their
        // text alone.
        if (u >= 'a' && u <= 'z') vk = static_cast<int>(u) - 32;
        else if (u >= 'A' && u <= 'Z') { vk = static_cast<int>(u); m = mod_shift; }
        else if (u >= '0' && u <= '9') vk = static_cast<int>(u);
        else if (u == ' ') vk = vk::space;
        else if (u == U'ä' || u == U'Ä') vk = vk::oem_7;
        else if (u == U'ö' || u == U'Ö') vk = vk::oem_3;
        else if (u == U'ü' || u == U'Ü') vk = vk::oem_1;
        else if (u == U'ß') vk = vk::oem_4;
        if (u == U'Ä' || u == U'Ö' || u == U'Ü') m = mod_shift;
        // The target is looked up anew for each character, since the one before may have moved the
        // focus.
        send_key(key_target(w), vk, m, QString::fromUcs4(&u, 1));
    }
}

void mouse(Window w, int x, int y, button b, click_kind kind, unsigned modifiers)
{
    QWidget* widget = widget_of(w);
    if (!widget)
        return;
    to_widget(w, x, y);
    // Any button other than right is sent as the left one.
    const Qt::MouseButton qb = b == right ? Qt::RightButton : Qt::LeftButton;
    // The focus moves before the press is sent, so the press handler already finds it in place. A
    // plain release leaves the focus alone.
    if (kind == press || kind == click || kind == double_click) {
        give_focus_as_a_press(widget, x, y);
        send_mouse(widget, QEvent::MouseButtonPress, x, y, qb, qb, modifiers);
    }
    if (kind == release || kind == click || kind == double_click)
        send_mouse(widget, QEvent::MouseButtonRelease, x, y, qb, Qt::NoButton, modifiers);
    // A double click is four events in Qt's order: press and release from the steps above, then
    // the double-click event in place of a second press, and its release.
    if (kind == double_click) {
        send_mouse(widget, QEvent::MouseButtonDblClick, x, y, qb, qb, modifiers);
        send_mouse(widget, QEvent::MouseButtonRelease, x, y, qb, Qt::NoButton, modifiers);
    }
}

void wheel(Window w, int x, int y, int notches)
{
    QWidget* widget = widget_of(w);
    if (!widget)
        return;
    to_widget(w, x, y);
    const QPointF local(x, y);
    const QPointF global = widget->mapToGlobal(local.toPoint());
    // Qt counts wheel angles in eighths of a degree and a usual notch is 15 degrees, hence 120:
    // two notches give 240. Positive values turn the wheel away from the user.
    QWheelEvent e(local, global, QPoint(), QPoint(0, notches * 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &e);
}

void move_pointer(Window w, int x, int y)
{
    to_widget(w, x, y);
    if (QWidget* widget = widget_of(w))
        send_mouse(widget, QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton, 0);
}

// Delivers the close event and drops the answer. Unlike QWidget::close(), nothing here hides the
// widget when the event is accepted.
void close_request(Window w)
{
    if (QWidget* widget = widget_of(w)) {
        QCloseEvent e;
        QApplication::sendEvent(widget, &e);
    }
}

void pump_until_idle(int max_rounds)
{
    // Handling a message may post further ones, so pumping repeats until none is queued. The limit
    // ends the loop when a handler keeps posting to itself. The first round runs even with an
    // empty queue, so Qt's own events get their turn.
    for (int i = 0; i < max_rounds; ++i) {
        plat::pump(false);
        if (posted_count() == 0)
            break;
    }
}

void pump_for(int ms)
{
    plat::pump_for_ms(ms);
}

bool save_png(Window w, const std::string& path)
{
    pixel_image image;
    // Nothing is written to path when the capture fails.
    return capture_window(w, image) && save_image_png(image, path.c_str());
}

} // namespace plat::test

namespace plat::test {

std::string qt_text(const char* context, const char* source)
{
    detail::ensure_gui();
    // translate gives back the source text itself when no installed translation has it.
    return QCoreApplication::translate(context, source).toStdString();
}

namespace {

std::string date_in(const QAbstractItemView& view, const QString& name)
{
    const QAbstractItemModel* shown = view.model();
    // Rows are counted under the view's root index, the folder on show, and read through the
    // view's own model, so the text is the one displayed. Column 3 of a file system model is the
    // modification date.
    for (int row = 0; row < shown->rowCount(view.rootIndex()); ++row)
        if (shown->index(row, 0, view.rootIndex()).data().toString() == name)
            return shown->index(row, 3, view.rootIndex()).data().toString().toStdString();
    return {};
}

} // namespace

std::string shown_file_dialog_date(const std::string& file_name)
{
    detail::ensure_gui();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        // A dialog without a tree view and a file system model of its own has no list to read and
        // is skipped.
        auto* view = dialog && dialog->isVisible() ? dialog->findChild<QTreeView*>() : nullptr;
        auto* files = view ? dialog->findChild<QFileSystemModel*>() : nullptr;
        if (files == nullptr)
            continue;
        // The folder is read by a thread of Qt's: wait until it says so.
        QEventLoop loaded;
        QObject::connect(files, &QFileSystemModel::directoryLoaded, &loaded, &QEventLoop::quit);
        const QString name = QString::fromStdString(file_name);
        // The list is read once before any waiting, so a folder that is already loaded answers at
        // once.
        std::string date = date_in(*view, name);
        while (date.empty() && !files->rootPath().isEmpty()) {
            loaded.exec();
            date = date_in(*view, name);
        }
        return date;
    }
    return {};
}

std::string shown_message_box()
{
    detail::ensure_gui();
    // A box marked WA_DontShowOnScreen counts as visible to Qt though nothing appears, so it is
    // passed over. Only the main text of the first box found is returned.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() &&
                                                         !box->testAttribute(Qt::WA_DontShowOnScreen))
            return box->text().toStdString();
    return {};
}

namespace {

// The room of a combo box's text (its edit field) and of a button's text.
int combo_text_room(const QComboBox* c)
{
    // initFrom fills in only what all widgets share. Whether the box is editable and framed must
    // be added by hand, since the style's edit field depends on both.
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    return c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
}

void note_cut(std::vector<std::string>& out, const char* kind, const QString& text, int width, int room)
{
    // A text exactly as wide as its room fits. An entry reads like: button 'OK' 80 px in 72.
    if (width > room)
        out.push_back(std::string(kind) + " '" + text.toStdString() + "' " + std::to_string(width) + " px in " +
                      std::to_string(room));
}

} // namespace

// The result tells whether a dialog was there to measure, not whether a text was cut: true with an
// empty list means that everything measured fits.
bool cut_dialog_texts(std::vector<std::string>& out)
{
    detail::ensure_gui();
    out.clear();
    bool shown = false;
    // Measured as laid out: the layouts a change of contents asked for first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(top);
        if (!dialog || !dialog->isVisible() || qobject_cast<QMessageBox*>(dialog))
            continue;
        shown = true;
        for (const QComboBox* c : dialog->findChildren<QComboBox*>()) {
            // Leaves out what is hidden within the dialog, such as the controls on tab pages not
            // in front.
            if (!c->isVisibleTo(dialog))
                continue;
            const QFontMetrics fm = c->fontMetrics();
            for (int i = 0; i < c->count(); ++i) {
                const QString text = c->itemText(i);
                // An icon takes its width and a gap of 4 pixels from the text's room: one 16 wide
                // adds 20.
                const int icon = c->itemIcon(i).isNull() ? 0 : c->iconSize().width() + 4;
                note_cut(out, "combo box entry", text, fm.horizontalAdvance(text) + icon, combo_text_room(c));
            }
        }
        for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(dialog) || b->text().isEmpty())
                continue;
            // What the button needs for its text, as its style sizes it.
            note_cut(out, "button", b->text(), b->sizeHint().width(), b->width());
        }
        for (const QLabel* l : dialog->findChildren<QLabel*>()) {
            // A wrapping label is left out because its text may take several lines, so the width
            // on one line says nothing.
            if (!l->isVisibleTo(dialog) || l->text().isEmpty() || l->wordWrap())
                continue;
            QString text = l->text();  // as shown: "&&" an ampersand, a single one marks the accelerator
            // The double ampersand is parked as character 1 so that removing the single ones
            // spares it: "Save && &Quit" ends as "Save & Quit".
            text.replace("&&", QChar(1)).remove('&').replace(QChar(1), '&');
            note_cut(out, "label", text, l->fontMetrics().horizontalAdvance(text), l->contentsRect().width());
        }
    }
    return shown;
}

unsigned long native_top_id(Window w)
{
    auto* widget = static_cast<QWidget*>(detail::native_widget(w));
    // Takes the top-level window around w, so a child window gives the id of the window it sits
    // in. winId() creates the native window if there is none yet.
    return widget ? static_cast<unsigned long>(widget->window()->winId()) : 0;
}

bool shown_native_top(unsigned long id)
{
    // find knows only widgets of this program, so the id of a window since destroyed gives null
    // and the answer false.
    const QWidget* widget = id != 0 ? QWidget::find(static_cast<WId>(id)) : nullptr;
    return widget != nullptr && widget->isWindow() && widget->isVisible();
}

namespace {

// Counts the mouse button and key releases and the wheel turns the window
// system delivers, each once: at the native window, before any widget sees
// it.
class release_counter : public QObject {
public:
    int mouse = 0;
    int keys = 0;
    int wheels = 0;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        // Only events from the window system are spontaneous, so those sent by key(), mouse() and
        // wheel() are not counted. Qt hands the same input on to widgets afterwards; looking at
        // window objects alone keeps it from counting twice.
        if (e->spontaneous() && obj->isWindowType()) {
            if (e->type() == QEvent::MouseButtonRelease)
                ++mouse;
            else if (e->type() == QEvent::KeyRelease)
                ++keys;
            else if (e->type() == QEvent::Wheel)
                ++wheels;
        }
        // The event always goes on; the filter only watches.
        return false;
    }
};

// The counter is made and installed by the first call of any of the three functions below. Input
// before that is not counted, so call one of them first and compare later values with it.
release_counter& releases()
{
    detail::ensure_gui();
    static release_counter* counter = [] {
        auto* c = new release_counter;  // lives with the program
        qApp->installEventFilter(c);
        return c;
    }();
    return *counter;
}

} // namespace

int mouse_releases() { return releases().mouse; }

int key_releases() { return releases().keys; }

int wheel_turns() { return releases().wheels; }

namespace {

// The multi-line edit control of the window, laid out as shown; null for
// any other window.
QPlainTextEdit* laid_out_edit(Window w)
{
    detail::ensure_gui();
    const detail::control_rec* rec = detail::control_of(w);
    // The cast gives null for every control whose inner widget is not a multi-line edit, which the
    // callers answer with false.
    auto* edit = rec ? qobject_cast<QPlainTextEdit*>(static_cast<QWidget*>(rec->inner)) : nullptr;
    if (edit)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return edit;
}

} // namespace

bool edit_text_hidden(Window w)
{
    // A scroll bar's range covers what the view does not.
    const QPlainTextEdit* edit = laid_out_edit(w);
    if (!edit)
        return false;
    // A non-empty range means text outside the view. It counts as hidden only when the bar is
    // switched off or not visible, since with a bar on show the user can scroll to it.
    const auto hidden = [](const QScrollBar* bar, Qt::ScrollBarPolicy policy) {
        return bar->maximum() > bar->minimum() && (policy == Qt::ScrollBarAlwaysOff || !bar->isVisible());
    };
    return hidden(edit->verticalScrollBar(), edit->verticalScrollBarPolicy()) ||
           hidden(edit->horizontalScrollBar(), edit->horizontalScrollBarPolicy());
}

bool edit_line_cut(Window w)
{
    const QPlainTextEdit* edit = laid_out_edit(w);
    if (!edit)
        return false;
    const int bottom = edit->viewport()->height();
    // Asks for the line at the last pixel row. In a view 100 high, a line with top 90 and height
    // 16 ends at 106 and is cut; one that ends at 96 is not.
    const QRect lowest = edit->cursorRect(edit->cursorForPosition(QPoint(1, bottom - 1)));
    return lowest.top() < bottom && lowest.top() + lowest.height() > bottom;
}

bool static_text_cut(Window w)
{
    detail::ensure_gui();
    const detail::control_rec* rec = detail::control_of(w);
    auto* label = rec ? qobject_cast<QLabel*>(static_cast<QWidget*>(rec->inner)) : nullptr;
    if (!label)
        return false;
    const QRect room = label->contentsRect();
    // What margins and frame take from the label, so that needed and room both speak of the text
    // alone.
    const QSize frame = label->size() - room.size();
    // A wrapped text takes the width it has, so only its height can be too much: a label of 100 by
    // 40 with contents of 96 by 36 and a height for width of 52 needs 48 and is cut. An unwrapped
    // text is held to its size hint in both directions.
    const QSize needed = label->wordWrap() ? QSize(room.width(), label->heightForWidth(label->width()) - frame.height())
                                           : label->sizeHint() - frame;
    return needed.width() > room.width() || needed.height() > room.height();
}

} // namespace plat::test

// List boxes and combo boxes: items (kept sorted when asked), selection,
// tab stops, the horizontal extent and the drop-down list.
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

#include "plat/codepage.h"
#include "plat/control.h"
#include "plat/control_native.h"

namespace plat {
namespace {

// Builds list boxes and combo boxes on Qt widgets and carries out the item, selection and layout
// calls made on them by Window handle. Calls find the control's record and go through list_of or
// combo_of, which give null for another kind, so a wrong handle ends in a neutral result. Tab
// stops and the horizontal extent live in the record: the setters store them and lay the list out
// again, and the item delegate reads them when it measures and paints. Code that changes items or
// selection raises the record's programmatic flag, which keeps the selection handlers from
// reporting it as the user's doing.
QString to_q(const std::string& cp850) { return QString::fromStdString(cp850_to_utf8(cp850)); }
std::string from_q(const QString& s) { return utf8_to_cp850(s.toStdString()); }

// The x of the tab stop after x: the next stop in the list, beyond the last
// one stops every 8 average characters.
int next_tab_stop(const std::vector<int>& stops, int x, int average)
{
    // Takes the first stop beyond x, which is the nearest only because list_set_tab_stops keeps
    // the stops in ascending order. An x exactly on a stop moves on to the next.
    for (int s : stops)
        if (s > x)
            return s;
    // At least 1, as the step is a divisor below.
    const int step = std::max(1, average * 8);
    const int from = stops.empty() ? 0 : stops.back();
    // With stops 50 and 100 and an average width of 6 the step is 48: x = 100 goes to 148, and x =
    // 150 to 100 + 2 * 48 = 196.
    return from + ((x - from) / step + 1) * step;
}

// Measures from the start of the text, not from the item's edge. With no stops and an average
// width of 6, a first part 12 wide is followed by the next at 48; if that is 6 wide the result is
// 54. paint must advance in the same way, or the scroll range won't fit what is drawn.
int tabbed_width(const QFontMetrics& fm, const QString& text, const std::vector<int>& stops)
{
    int x = 0;
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            x = next_tab_stop(stops, x, fm.averageCharWidth());
        x += fm.horizontalAdvance(parts[i]);
    }
    return x;
}

// Items drawn with their tabs at the list's tab stops; an item is as wide as
// the list's horizontal extent at least, which sets the scroll range.
class tab_delegate : public QStyledItemDelegate {
public:
    tab_delegate(QObject* parent, Window w) : QStyledItemDelegate(parent), w_(w) {}

    // Lets the style draw the item without its text, then draws the text part by part at the tab
    // stops.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        detail::control_rec* rec = detail::control_of(w_);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Copied before it is cleared from the option; the style would otherwise draw it as well,
        // with no regard for the stops.
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const bool selected = opt.state & QStyle::State_Selected;
        // The view uses the same painter for other items, so pen and font are put back at the end.
        painter->save();
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(opt.font);
        const QFontMetrics fm(opt.font);
        // Text starts 2 pixels inside the item, and tab stops count from there. With the item's
        // left edge at 10, x = 42 is 30 in text terms; a stop at 50 then gives 10 + 2 + 50 = 62.
        int x = opt.rect.left() + 2;
        const QStringList parts = text.split(QLatin1Char('\t'));
        for (int i = 0; i < parts.size(); ++i) {
            // Without a record there are no stops to ask for, and the parts follow each other
            // directly.
            if (i > 0 && rec)
                x = opt.rect.left() + 2 + next_tab_stop(rec->tab_stops, x - opt.rect.left() - 2, fm.averageCharWidth());
            painter->drawText(QRect(x, opt.rect.top(), fm.horizontalAdvance(parts[i]) + 1, opt.rect.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, parts[i]);
            x += fm.horizontalAdvance(parts[i]);
        }
        painter->restore();
    }

    // Keeps the base class's height and replaces the width.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        detail::control_rec* rec = detail::control_of(w_);
        if (rec) {
            const QFontMetrics fm(option.font);
            // The 4 pixels are the 2-pixel inset of paint on both sides. A text 120 wide needs
            // 124; an extent of 300 raises that to 300, and an extent of 0 leaves it alone.
            const int text = tabbed_width(fm, index.data().toString(), rec->tab_stops) + 4;
            s.setWidth(std::max(text, rec->extent));
        }
        return s;
    }

private:
    Window w_;
};

class ctl_combo : public QComboBox {
public:
    ctl_combo(QWidget* parent, Window w) : QComboBox(parent), w_(w) {}
    // The program hears of the drop-down before it opens, so it can still change the items. Its
    // handler may also end the control, so the list opens only if the handle still has a record.
    void showPopup() override
    {
        detail::control_notify(w_, notify_combo_dropdown);
        if (detail::control_of(w_))
            QComboBox::showPopup();
    }
    void hidePopup() override
    {
        // Read before closing, as the view is hidden afterwards. Qt may call this when no list is
        // open, and then no close-up is reported.
        const bool shown = view() && view()->isVisible();
        QComboBox::hidePopup();
        if (shown)
            detail::control_notify(w_, notify_combo_closeup);
    }

private:
    Window w_;
};

// Where a new item goes in a sorted control: after the items not greater
// than it (case folded, as the desktop's lists sort).
template <typename Count, typename Item>
int sorted_place(const QString& text, Count count, Item item)
{
    // Walks from the front to the first greater item, so the items must already be in order. Equal
    // texts keep their order of arrival: "PEAR" added to "Apple", "pear" goes to place 2. The two
    // callables let list boxes and combo boxes share the search.
    const int n = count();
    int i = 0;
    while (i < n && QString::compare(item(i), text, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}

// Accepts a null record, so callers can pass the result of control_of unchecked.
QListWidget* list_of(detail::control_rec* rec)
{
    return rec && rec->kind == control_kind::list_box ? static_cast<QListWidget*>(rec->inner) : nullptr;
}

QComboBox* combo_of(detail::control_rec* rec)
{
    return rec && rec->kind == control_kind::combo_box ? static_cast<QComboBox*>(rec->inner) : nullptr;
}

} // namespace

namespace detail {

void* make_list_widget(Window w, void* container, const control_params& p)
{
    auto* list = new QListWidget(static_cast<QWidget*>(container));
    // The view doesn't own its delegate; making the list its parent gets it deleted along with the
    // list.
    list->setItemDelegate(new tab_delegate(list, w));
    list->setSelectionMode((p.style & ctl_extended_sel) ? QAbstractItemView::ExtendedSelection
                                                        : QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setFrameStyle((p.style & (ctl_border | ctl_client_edge)) ? (QFrame::StyledPanel | QFrame::Sunken)
                                                                   : QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy((p.style & ctl_hscroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The always-visible bar wins over ctl_vscroll when both styles are set.
    list->setVerticalScrollBarPolicy((p.style & ctl_disable_no_scroll) ? Qt::ScrollBarAlwaysOn
                                     : (p.style & ctl_vscroll)         ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
    // Qt sends this signal for changes made by code too, hence the programmatic check. The record
    // is looked up at each signal rather than captured, so the handler holds no pointer to it.
    QObject::connect(list, &QListWidget::itemSelectionChanged, [w] {
        control_rec* rec = control_of(w);
        if (rec && !rec->programmatic)
            control_notify(w, notify_list_selchange);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked,
                     [w](QListWidgetItem*) { control_notify(w, notify_list_dblclk); });
    return list;
}

void* make_combo_widget(Window w, void* container, const control_params& p)
{
    auto* combo = new ctl_combo(static_cast<QWidget*>(container), w);
    combo->setEditable(p.style & ctl_editable);
    // Otherwise Return in the edit field would add the typed text to the items.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(30);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Qt sends activated when the user picks an item, even the one already current, so picking it
    // again is reported as well.
    QObject::connect(combo, &QComboBox::activated, [w](int) {
        control_rec* rec = control_of(w);
        if (rec && !rec->programmatic)
            control_notify(w, notify_combo_selchange);
    });
    // The line edit exists only once setEditable(true) has run; for a plain drop-down list this is
    // null and the initial text isn't used.
    if (QLineEdit* edit = combo->lineEdit()) {
        edit->setText(to_q(p.text));
        QObject::connect(edit, &QLineEdit::textEdited, [w](const QString&) {
            control_rec* rec = control_of(w);
            if (rec && !rec->programmatic)
                control_notify(w, notify_combo_editchange);
        });
    }
    return combo;
}

bool combo_widget_set_text(control_rec& rec, const std::string& cp850)
{
    QComboBox* combo = combo_of(&rec);
    if (!combo)
        return false;
    rec.programmatic = true;
    // An editable box takes any text. Otherwise the item with this whole text, ignoring case, is
    // selected; if there is none, findText gives -1 and the box shows no selection.
    if (combo->isEditable())
        combo->setEditText(to_q(cp850));
    else
        combo->setCurrentIndex(combo->findText(to_q(cp850), Qt::MatchFixedString));
    rec.programmatic = false;
    return true;
}

bool combo_widget_text(const control_rec& rec, std::string& cp850)
{
    // combo_of wants a mutable record; the casts are for its signature, and the combo is only read
    // here.
    auto* combo = const_cast<QComboBox*>(combo_of(const_cast<control_rec*>(&rec)));
    if (!combo)
        return false;
    cp850 = from_q(combo->currentText());
    return true;
}

} // namespace detail

// Returns the place the item got, which in a sorted control need not be the end, or -1 if the
// handle is neither a list box nor a combo box.
int list_add_item(Window w, const std::string& cp850)
{
    detail::control_rec* rec = detail::control_of(w);
    const QString text = to_q(cp850);
    const bool sorted = rec && (rec->style & ctl_sort);
    if (rec)
        rec->programmatic = true;
    int at = -1;
    if (QListWidget* list = list_of(rec)) {
        at = sorted ? sorted_place(text, [list] { return list->count(); }, [list](int i) { return list->item(i)->text(); })
                    : list->count();
        list->insertItem(at, text);
    } else if (QComboBox* combo = combo_of(rec)) {
        at = sorted ? sorted_place(text, [combo] { return combo->count(); }, [combo](int i) { return combo->itemText(i); })
                    : combo->count();
        // Qt makes the first item put into an empty combo box current, which would also overwrite
        // the edit field. The text is therefore saved and put back, and a plain drop-down list
        // returns to no selection after its first item.
        const QString edit_text = combo->currentText();
        const bool editable = combo->isEditable();
        combo->insertItem(at, text);
        // A drop-down list shows nothing until an item is selected.
        if (editable)
            combo->setEditText(edit_text);
        else if (combo->count() == 1)
            combo->setCurrentIndex(-1);
    }
    if (rec)
        rec->programmatic = false;
    return at;
}

bool list_clear(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!list_of(rec) && !combo_of(rec))
        return false;
    // Clearing drops the selection, which would otherwise be reported as a change by the user.
    rec->programmatic = true;
    if (QListWidget* list = list_of(rec))
        list->clear();
    else
        combo_of(rec)->clear();
    rec->programmatic = false;
    return true;
}

int list_count(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    if (QListWidget* list = list_of(rec))
        return list->count();
    if (QComboBox* combo = combo_of(rec))
        return combo->count();
    return 0;
}

// An index out of range gives an empty string, the same as an item without text; list_count tells
// them apart.
std::string list_item(Window w, int index)
{
    detail::control_rec* rec = detail::control_of(w);
    if (QListWidget* list = list_of(rec))
        return index >= 0 && index < list->count() ? from_q(list->item(index)->text()) : std::string();
    if (QComboBox* combo = combo_of(rec))
        return index >= 0 && index < combo->count() ? from_q(combo->itemText(index)) : std::string();
    return {};
}

// Returns -1 when nothing is selected.
int list_selection(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    if (QListWidget* list = list_of(rec)) {
        const QList<QListWidgetItem*> items = list->selectedItems();
        if (items.isEmpty())
            return -1;
        // With extended selection several rows may be selected, so the current row is given, which
        // need not be a selected one.
        return list->selectionMode() == QAbstractItemView::SingleSelection ? list->row(items.first())
                                                                           : list->currentRow();
    }
    if (QComboBox* combo = combo_of(rec)) {
        const int i = combo->currentIndex();
        // The user may have typed over the chosen item: with "Red" current and "Re" in the field,
        // no item counts as selected.
        if (i >= 0 && combo->isEditable() && combo->currentText() != combo->itemText(i))
            return -1;
        return i;
    }
    return -1;
}

// An index out of range, such as -1, removes the selection, and the call still returns true; false
// means the handle is of another kind.
bool list_set_selection(Window w, int index)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!list_of(rec) && !combo_of(rec))
        return false;
    rec->programmatic = true;
    if (QListWidget* list = list_of(rec)) {
        // Cleared first, so an index out of range leaves nothing selected and earlier rows of an
        // extended selection don't stay.
        list->clearSelection();
        if (index >= 0 && index < list->count()) {
            list->setCurrentRow(index);
            list->item(index)->setSelected(true);
            list->scrollToItem(list->item(index));
        }
    } else {
        QComboBox* combo = combo_of(rec);
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        // Without an item the edit field is emptied too, so no old text is left standing.
        if (index < 0 && combo->isEditable())
            combo->setEditText(QString());
    }
    rec->programmatic = false;
    return true;
}

// Adds one row to those already selected. Unlike list_set_selection it works on list boxes only
// and refuses an index out of range.
bool list_add_selection(Window w, int index)
{
    detail::control_rec* rec = detail::control_of(w);
    QListWidget* list = list_of(rec);
    if (!list || index < 0 || index >= list->count())
        return false;
    rec->programmatic = true;
    list->item(index)->setSelected(true);
    // NoUpdate moves the current row without touching the selection; the plain call would replace
    // the rows selected so far.
    list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
    rec->programmatic = false;
    return true;
}

// Compares whole texts, ignoring case, and gives the first match; both branches follow the same
// rule, as MatchFixedString ignores case unless told otherwise.
int list_find_exact(Window w, const std::string& cp850)
{
    detail::control_rec* rec = detail::control_of(w);
    const QString text = to_q(cp850);
    if (QListWidget* list = list_of(rec)) {
        for (int i = 0; i < list->count(); ++i)
            if (QString::compare(list->item(i)->text(), text, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    if (QComboBox* combo = combo_of(rec))
        return combo->findText(text, Qt::MatchFixedString);
    return -1;
}

// The indexes come in ascending order; a combo box gives an empty result.
std::vector<int> list_selected_items(Window w)
{
    std::vector<int> out;
    if (QListWidget* list = list_of(detail::control_of(w)))
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                out.push_back(i);
    return out;
}

bool list_set_tab_stops(Window w, const std::vector<int>& pixels)
{
    detail::control_rec* rec = detail::control_of(w);
    QListWidget* list = list_of(rec);
    if (!list)
        return false;
    rec->tab_stops = pixels;
    // next_tab_stop relies on this order, so the caller may pass the stops in any.
    std::sort(rec->tab_stops.begin(), rec->tab_stops.end());
    // New stops change the items' widths, so they are measured again, then repainted with their
    // parts in the new places.
    list->doItemsLayout();
    list->viewport()->update();
    return true;
}

bool list_set_horizontal_extent(Window w, int pixels)
{
    detail::control_rec* rec = detail::control_of(w);
    QListWidget* list = list_of(rec);
    if (!list)
        return false;
    // Negative values become 0, which leaves each item at the width of its text.
    rec->extent = std::max(0, pixels);
    list->doItemsLayout();
    return true;
}

int list_horizontal_extent(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    return list_of(rec) ? rec->extent : 0;
}

// The bare text width, without the 4 pixels sizeHint adds. Tab stops count for list boxes only;
// for a combo box the text is measured as it is.
int list_item_width(Window w, int index)
{
    detail::control_rec* rec = detail::control_of(w);
    if (QListWidget* list = list_of(rec)) {
        if (index < 0 || index >= list->count())
            return 0;
        return tabbed_width(QFontMetrics(list->font()), list->item(index)->text(), rec->tab_stops);
    }
    if (QComboBox* combo = combo_of(rec))
        return index >= 0 && index < combo->count() ? QFontMetrics(combo->font()).horizontalAdvance(combo->itemText(index))
                                                    : 0;
    return 0;
}

// Worked out from the font, so it needs no item and also holds for an empty control.
int list_item_height(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    if (QListWidget* list = list_of(rec))
        return QFontMetrics(list->font()).height() + 2;
    if (QComboBox* combo = combo_of(rec))
        return QFontMetrics(combo->font()).height() + 2;
    return 0;
}

// Fewer than one line is raised to one.
bool combo_set_visible_items(Window w, int lines)
{
    QComboBox* combo = combo_of(detail::control_of(w));
    if (!combo)
        return false;
    combo->setMaxVisibleItems(std::max(1, lines));
    return true;
}

int combo_visible_items(Window w)
{
    QComboBox* combo = combo_of(detail::control_of(w));
    return combo ? combo->maxVisibleItems() : 0;
}

// showPopup and hidePopup are virtual and reach ctl_combo, so the program gets the drop-down and
// close-up notifications for its own calls too. The combo isn't used after them, as a handler may
// have run.
bool combo_show_dropdown(Window w, bool show)
{
    QComboBox* combo = combo_of(detail::control_of(w));
    if (!combo)
        return false;
    if (show)
        combo->showPopup();
    else
        combo->hidePopup();
    return true;
}

bool combo_dropped(Window w)
{
    QComboBox* combo = combo_of(detail::control_of(w));
    return combo && combo->view() && combo->view()->isVisible();
}

} // namespace plat

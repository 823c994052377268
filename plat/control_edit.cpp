// Edit fields: single-line (a line edit) and multi-line and rich-text
// fields (a plain-text editor); selections, text limits and the plain-text
// streams of rich-text fields.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

#include "plat/codepage.h"
#include "plat/control.h"
#include "plat/control_native.h"

namespace plat {
namespace {

// Creates the Qt widgets behind edit and rich-edit controls and carries out the calls made on them
// by Window handle. A call looks up the control's record and casts its inner widget by kind and
// style, so these casts must agree with the choice made at creation. Text is code page 850 on the
// program's side and QString inside. What the user types passes through the limit and the case
// style before the program is notified. The record's programmatic flag marks changes made by code,
// which the change handlers then ignore.
QString to_q(const std::string& cp850) { return QString::fromStdString(cp850_to_utf8(cp850)); }
std::string from_q(const QString& s) { return utf8_to_cp850(s.toStdString()); }

// A multi-line edit shows whole lines: the strip below its last whole line
// stays empty, so no line is shown cut by its bottom edge.
class ctl_text_edit : public QPlainTextEdit {
public:
    ctl_text_edit(QWidget* parent, bool want_return) : QPlainTextEdit(parent), want_return_(want_return) {}

    // The margin is applied through the fitting step because setViewportMargins sets all four
    // sides at once; setting the left side alone would lose the bottom strip.
    void set_left_margin(int pixels)
    {
        left_ = pixels;
        fit_whole_lines();
    }

protected:
    // The base class goes first. Changing the viewport margins resizes the viewport and so leads
    // back here, which fitting_ catches.
    void resizeEvent(QResizeEvent* e) override
    {
        QPlainTextEdit::resizeEvent(e);
        fit_whole_lines();
    }

    // A new font changes the line height, and with it the strip left over at the bottom.
    void changeEvent(QEvent* e) override
    {
        QPlainTextEdit::changeEvent(e);
        if (e->type() == QEvent::FontChange)
            fit_whole_lines();
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        // Without the want-return style, Return is no line break here.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !want_return_) {
            // An ignored key event goes on to the parent widget, which can then act on Return.
            e->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }

private:
    void fit_whole_lines()
    {
        if (fitting_)
            return;
        fitting_ = true;
        // The first line's place and height, where the text begins.
        const QRect first = cursorRect(cursorForPosition(QPoint(1, 0)));
        // The present strip is added back, so the result doesn't depend on earlier fittings.
        const int room = viewport()->height() + bottom_ - first.top();
        const int below = first.height() > 0 && room > first.height() ? room % first.height() : 0;
        if (below != bottom_ || viewportMargins().left() != left_) {
            bottom_ = below;
            setViewportMargins(left_, 0, 0, bottom_);
        }
        fitting_ = false;
    }

    bool want_return_;
    // The margins last applied; left_ may be newer than the widget for the moment between
    // set_left_margin and the fitting.
    int left_ = 0, bottom_ = 0;
    // Set while the margins change, to stop the nested call that the resize causes.
    bool fitting_ = false;
};

// The text a line edit had before the user's last change.
const char* const previous_text = "plat_previous_text";

bool is_edit(const detail::control_rec* rec)
{
    return rec && (rec->kind == control_kind::edit || rec->kind == control_kind::rich_edit);
}

// A rich edit never counts as single-line, whatever its style says; this is the same test
// make_edit_widget uses to choose the widget.
bool single_line(const detail::control_rec& rec)
{
    return rec.kind == control_kind::edit && !(rec.style & ctl_multi_line);
}

// The line being edited: a single-line edit field, or the edit field of an
// editable combo box; null for other controls.
QLineEdit* line_of(const detail::control_rec* rec)
{
    // lineEdit() is null for a combo box that isn't editable, so callers see such a box as having
    // no line.
    if (rec && rec->kind == control_kind::combo_box)
        return static_cast<QComboBox*>(rec->inner)->lineEdit();
    if (rec && single_line(*rec))
        return static_cast<QLineEdit*>(rec->inner);
    return nullptr;
}

// Upper case wins when both styles are set. The result can be longer than the input, since Qt
// turns a sharp s into "SS".
QString cased(const QString& s, unsigned style)
{
    if (style & ctl_upper_case)
        return s.toUpper();
    if (style & ctl_lower_case)
        return s.toLower();
    return s;
}

// Keeps a multi-line text within the limit and in its case after the user
// changed it; reports the change.
void text_edited(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    // setPlainText raises textChanged too, so without this check the correction below and texts
    // set by the program would come back in as user edits.
    if (!rec || rec->programmatic)
        return;
    auto* edit = static_cast<QPlainTextEdit*>(rec->inner);
    const QString text = edit->toPlainText();
    // The case is changed before the limit is checked, because it can change the length.
    QString fixed = cased(text, rec->style);
    if (rec->limit > 0 && fixed.size() > rec->limit)
        fixed.truncate(rec->limit);
    if (fixed != text) {
        rec->programmatic = true;
        // setPlainText puts the cursor at the start, so its position is kept and restored, held
        // within the corrected text: with a limit of 3, "abcd" becomes "abc" and a cursor at 4
        // goes to 3.
        QTextCursor c = edit->textCursor();
        const int at = std::min(c.position(), static_cast<int>(fixed.size()));
        edit->setPlainText(fixed);
        c = edit->textCursor();
        c.setPosition(at);
        edit->setTextCursor(c);
        rec->programmatic = false;
    }
    // Sent last, when the text has settled, so a handler that reads the field gets the corrected
    // text.
    detail::control_notify(w, notify_edit_change);
}

} // namespace

namespace detail {

// Returns a QLineEdit for a single-line edit and a ctl_text_edit for everything else, as an
// untyped pointer kept alive by its Qt parent. Centring wins over right alignment when both styles
// are set.
void* make_edit_widget(Window w, void* container, const control_params& p)
{
    auto* parent = static_cast<QWidget*>(container);
    const Qt::Alignment horizontal = (p.style & ctl_align_centre) ? Qt::AlignHCenter
                                     : (p.style & ctl_align_right) ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
    if (p.kind == control_kind::edit && !(p.style & ctl_multi_line)) {
        auto* line = new QLineEdit(parent);
        // The widget's own maximum is kept far out of the way, as it would also cut texts the
        // program sets. The user's limit is applied in the textEdited handler.
        line->setMaxLength(1 << 24);
        line->setAlignment(horizontal | Qt::AlignVCenter);
        line->setReadOnly(p.style & ctl_read_only);
        line->setFrame(p.style & (ctl_border | ctl_client_edge));
        if (p.style & ctl_password)
            line->setEchoMode(QLineEdit::Password);
        line->setText(cased(to_q(p.text), p.style));
        line->setProperty(previous_text, line->text());
        // Qt sends textEdited for user input but not for setText, so the corrections made in here
        // don't call the handler again.
        QObject::connect(line, &QLineEdit::textEdited, [w, line](const QString& text) {
            control_rec* rec = control_of(w);
            if (!rec || rec->programmatic)
                return;
            // Typing stops at the limit; a longer text the program set stays.
            const QString before = line->property(previous_text).toString();
            // With a limit of 5, typing x after "ab" in "abcde" gives 6 characters and the cursor
            // at 3; the old text returns with the cursor at 3 - 1 = 2, and no notification is
            // sent. The last condition lets the user shorten a text that is over the limit: going
            // from 10 characters to 9 is accepted.
            if (rec->limit > 0 && text.size() > rec->limit && text.size() > before.size()) {
                const int at = line->cursorPosition() - static_cast<int>(text.size() - before.size());
                line->setText(before);
                line->setCursorPosition(std::max(0, at));
                return;
            }
            const QString fixed = cased(text, rec->style);
            if (fixed != text) {
                // setText moves the cursor to the end, so its place is put back.
                const int at = line->cursorPosition();
                line->setText(fixed);
                line->setCursorPosition(at);
            }
            // Stored before the notification: a handler may set a new text, which stores its own
            // value, and storing afterwards would overwrite that with an old one.
            line->setProperty(previous_text, fixed);
            control_notify(w, notify_edit_change);
        });
        return line;
    }
    auto* edit = new ctl_text_edit(parent, p.kind == control_kind::rich_edit || (p.style & ctl_want_return));
    edit->setReadOnly(p.style & ctl_read_only);
    edit->setFrameStyle((p.style & (ctl_border | ctl_client_edge)) ? (QFrame::StyledPanel | QFrame::Sunken)
                                                                   : QFrame::NoFrame);
    // Lines wrap at the widget's width only when neither of the horizontal scrolling styles is
    // set.
    const bool wrap = !(p.style & (ctl_hscroll | ctl_auto_hscroll));
    edit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy((p.style & ctl_vscroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy((p.style & ctl_hscroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The option is a copy, so it has to be handed back to the document to take effect.
    QTextOption option = edit->document()->defaultTextOption();
    option.setAlignment(horizontal);
    edit->document()->setDefaultTextOption(option);
    edit->setPlainText(cased(to_q(p.text), p.style));
    // Connected after the first text is set, so creating the control reports no change.
    QObject::connect(edit, &QPlainTextEdit::textChanged, [w] { text_edited(w); });
    return edit;
}

// Replaces the whole text without notifying the program. The limit isn't applied here.
bool edit_widget_set_text(control_rec& rec, const std::string& cp850)
{
    if (!is_edit(&rec))
        return false;
    rec.programmatic = true;
    if (single_line(rec)) {
        auto* line = static_cast<QLineEdit*>(rec.inner);
        line->setText(to_q(cp850));
        // The handler for typing compares with this value, so it must follow each text set by
        // code.
        line->setProperty(previous_text, line->text());
    } else {
        QString text = to_q(cp850);
        // The editor holds a line end as one character, so "a", CR LF, "b" takes three positions
        // there, and selections count it that way. edit_widget_text puts the CR back.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        static_cast<QPlainTextEdit*>(rec.inner)->setPlainText(text);
    }
    rec.programmatic = false;
    return true;
}

bool edit_widget_text(const control_rec& rec, std::string& cp850)
{
    if (!is_edit(&rec))
        return false;
    if (single_line(rec)) {
        cp850 = from_q(static_cast<QLineEdit*>(rec.inner)->text());
    } else {
        // Lines end in CR LF, as the program reads multi-line texts.
        QString text = static_cast<QPlainTextEdit*>(rec.inner)->toPlainText();
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        cp850 = from_q(text);
    }
    return true;
}

} // namespace detail

// Zero or a negative number means no limit. For an edit field the number is only stored and takes
// effect at the user's next change.
bool edit_set_limit(Window w, int max_chars)
{
    detail::control_rec* rec = detail::control_of(w);
    if (rec && rec->kind == control_kind::combo_box) {
        auto* combo = static_cast<QComboBox*>(rec->inner);
        if (!combo->lineEdit())
            return false;
        rec->limit = std::max(0, max_chars);
        // The line of a combo box has no limit check in its typing handler, so Qt's own maximum
        // does the work; it also cuts a longer text already there. 32767 is Qt's default.
        combo->lineEdit()->setMaxLength(rec->limit > 0 ? rec->limit : 32767);
        return true;
    }
    if (!is_edit(rec))
        return false;
    rec->limit = std::max(0, max_chars);
    return true;
}

int edit_limit(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    return is_edit(rec) ? rec->limit : 0;
}

// Positions are clamped to the text, and a negative end means the end of the text: with 5
// characters, 2 and -1 select the last three. A start beyond the end is allowed and leaves the
// caret at the lower position.
bool edit_set_selection(Window w, int start, int end)
{
    detail::control_rec* rec = detail::control_of(w);
    if (QLineEdit* line = line_of(rec)) {
        const int n = static_cast<int>(line->text().size());
        const int s = std::clamp(start, 0, n);
        const int e = end < 0 ? n : std::clamp(end, 0, n);
        if (s == e)
            line->setCursorPosition(s);
        else
            line->setSelection(s, e - s);  // the caret stands at the end
        return true;
    }
    if (!is_edit(rec))
        return false;
    auto* edit = static_cast<QPlainTextEdit*>(rec->inner);
    QTextCursor c = edit->textCursor();
    // The count includes the document's final paragraph separator: "abc" counts 4, so the last
    // position is 3, and an empty text gives 0.
    const int n = static_cast<int>(edit->document()->characterCount()) - 1;
    // The first call sets the anchor and the caret, the second moves the caret alone. The cursor
    // is a copy and changes the widget only through setTextCursor.
    c.setPosition(std::clamp(start, 0, n));
    c.setPosition(end < 0 ? n : std::clamp(end, 0, n), QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
    return true;
}

// Without a selection both results are the caret position. The start is never above the end, so
// the direction of the selection is lost. Either pointer may be null.
bool edit_selection(Window w, int* start, int* end)
{
    detail::control_rec* rec = detail::control_of(w);
    int s = 0, e = 0;
    if (const QLineEdit* line = line_of(rec)) {
        if (line->hasSelectedText()) {
            s = line->selectionStart();
            e = line->selectionEnd();
        } else {
            s = e = line->cursorPosition();
        }
    } else if (is_edit(rec)) {
        const QTextCursor c = static_cast<QPlainTextEdit*>(rec->inner)->textCursor();
        s = c.selectionStart();
        e = c.selectionEnd();
    } else {
        return false;
    }
    if (start) *start = s;
    if (end) *end = e;
    return true;
}

bool edit_scroll_caret(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!is_edit(rec))
        return false;
    if (!single_line(*rec))
        static_cast<QPlainTextEdit*>(rec->inner)->ensureCursorVisible();
    // A line edit keeps its cursor in view by itself.
    return true;
}

// Multi-line fields go through ctl_text_edit, which keeps its bottom strip when the left margin
// changes.
bool edit_set_left_margin(Window w, int pixels)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!is_edit(rec))
        return false;
    if (single_line(*rec))
        static_cast<QLineEdit*>(rec->inner)->setTextMargins(pixels, 0, 0, 0);
    else
        static_cast<ctl_text_edit*>(rec->inner)->set_left_margin(pixels);
    return true;
}

// Replaces the text with what the callback delivers, in blocks of up to 4096 bytes, until it
// answers non-zero or gives no bytes. Bytes that come with a non-zero answer are dropped, but
// those gathered earlier are still set. Returns the bytes gathered, or -1 for a control that isn't
// a rich edit or a null callback.
int rich_stream_in(Window w, stream_callback callback, void* cookie)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!rec || rec->kind != control_kind::rich_edit || !callback)
        return -1;
    std::string all;
    char buffer[4096];
    for (;;) {
        // Reset for each block, so a callback that leaves it alone ends the loop.
        int count = 0;
        const int answer = callback(cookie, buffer, static_cast<int>(sizeof buffer), &count);
        if (answer != 0 || count <= 0)
            break;
        // A count above the buffer size is cut, so nothing past the buffer is read.
        all.append(buffer, static_cast<size_t>(std::min(count, static_cast<int>(sizeof buffer))));
    }
    // Set in one go: a CR LF split between two blocks is whole again before line ends are
    // converted.
    detail::edit_widget_set_text(*rec, all);
    return static_cast<int>(all.size());
}

// Hands the text out with CR LF line ends: 10000 bytes go as 4096, 4096 and 1808. Returns the
// bytes the callback took before it stopped or the text ended, or -1 as in rich_stream_in.
int rich_stream_out(Window w, stream_callback callback, void* cookie)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!rec || rec->kind != control_kind::rich_edit || !callback)
        return -1;
    std::string all;
    detail::edit_widget_text(*rec, all);
    int done = 0;
    while (done < static_cast<int>(all.size())) {
        const int n = std::min(4096, static_cast<int>(all.size()) - done);
        // Preset to the full block, so a callback that doesn't touch it counts as having taken
        // everything.
        int count = n;
        if (callback(cookie, all.data() + done, n, &count) != 0)
            break;
        if (count <= 0)
            break;
        // After a partial take the next block starts at the first byte not taken; the cap keeps
        // done within the text.
        done += std::min(count, n);
    }
    return done;
}

} // namespace plat

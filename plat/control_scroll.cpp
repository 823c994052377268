// Scroll-bar controls: range, page and position as the program sets them;
// the user's actions go to the parent as scroll messages, and line and page
// actions leave the position to the parent.
#include <QScrollBar>

#include <algorithm>

#include "plat/control.h"
#include "plat/control_native.h"
#include "plat/msg.h"
#include "plat/pump.h"

namespace plat {
namespace {

// Gives null both for a null record and for a control of another kind, so callers can hand in the
// result of control_of unchecked and test once.
QScrollBar* bar_of(detail::control_rec* rec)
{
    return rec && rec->kind == control_kind::scroll_bar ? static_cast<QScrollBar*>(rec->inner) : nullptr;
}

// The highest position: maximum - (page - 1), a page of 0 counting as 1.
int top_position(const scroll_info& s) { return std::max(s.minimum, s.maximum - (std::max(s.page, 1) - 1)); }

// Copies the stored numbers into the widget. The bar is used without a test, so callers must have
// checked bar_of first.
void apply(detail::control_rec& rec)
{
    QScrollBar* bar = bar_of(&rec);
    rec.programmatic = true;
    // The range goes in before the value, because Qt cuts a value to the range in force at that
    // moment. With minimum 0, maximum 99 and page 10 the range becomes 0..90.
    bar->setRange(rec.scroll.minimum, top_position(rec.scroll));
    bar->setPageStep(std::max(rec.scroll.page, 1));
    bar->setValue(rec.scroll.position);
    rec.programmatic = false;
}

// Looks the record up afresh and drops the report if the control is gone. The message is posted,
// so the parent handles it after the Qt signal has returned.
void report(Window w, int action, int position)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!rec)
        return;
    const unsigned message = (rec->style & ctl_vertical) ? msg::vscroll : msg::hscroll;
    // The control's handle travels along, so a parent with several bars can tell which one was
    // used.
    post_message(rec->parent, message, msg::make_wparam(action, position), static_cast<intptr_t>(w));
}

} // namespace

namespace detail {

// The handlers capture the handle w, not the record, and look the record up at each signal. The
// container owns the bar as its Qt parent.
void* make_scroll_widget(Window w, void* container, const control_params& p)
{
    auto* bar = new QScrollBar((p.style & ctl_vertical) ? Qt::Vertical : Qt::Horizontal, static_cast<QWidget*>(container));
    // The bar has nowhere to move until scroll_control_set gives it a range.
    bar->setRange(0, 0);
    bar->setSingleStep(1);
    // Qt emits actionTriggered after moving the slider position but before taking it over as the
    // value, so putting the position back here cancels the step.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [w, bar](int action) {
        control_rec* rec = control_of(w);
        if (!rec)
            return;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderPageStepSub:
        case QAbstractSlider::SliderPageStepAdd: {
            // The parent moves the bar; the slider stays where it was.
            bar->setSliderPosition(rec->scroll.position);
            const bool sub = action == QAbstractSlider::SliderSingleStepSub || action == QAbstractSlider::SliderPageStepSub;
            const bool page = action == QAbstractSlider::SliderPageStepSub || action == QAbstractSlider::SliderPageStepAdd;
            // Line and page actions carry position 0; the parent works out the new place and sets
            // it.
            report(w, page ? (sub ? msg::sb_page_up : msg::sb_page_down) : (sub ? msg::sb_line_up : msg::sb_line_down), 0);
            break;
        }
        case QAbstractSlider::SliderMove:
            // A drag is reported but not stored: scroll_control_info keeps answering the last
            // position the program set.
            report(w, msg::sb_thumb_track, bar->sliderPosition());
            break;
        default:
            break;
        }
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased,
                     [w, bar] { report(w, msg::sb_thumb_position, bar->sliderPosition()); });
    return bar;
}

} // namespace detail

bool scroll_control_set(Window w, int minimum, int maximum, int page, int position)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!bar_of(rec))
        return false;
    rec->scroll.minimum = minimum;
    rec->scroll.maximum = std::max(minimum, maximum);
    rec->scroll.page = std::max(0, page);
    // Clamped last, since top_position reads the three fields stored just above: minimum 0,
    // maximum 99, page 10 and position 95 store 90.
    rec->scroll.position = std::clamp(position, minimum, top_position(rec->scroll));
    apply(*rec);
    return true;
}

bool scroll_control_set_position(Window w, int position)
{
    detail::control_rec* rec = detail::control_of(w);
    if (!bar_of(rec))
        return false;
    // Uses the limits stored by the last scroll_control_set; a position outside them is cut, not
    // refused.
    rec->scroll.position = std::clamp(position, rec->scroll.minimum, top_position(rec->scroll));
    apply(*rec);
    return true;
}

scroll_info scroll_control_info(Window w)
{
    detail::control_rec* rec = detail::control_of(w);
    return bar_of(rec) ? rec->scroll : scroll_info{};
}

} // namespace plat

// A window's own scroll bars as native scroll bar widgets laid over the
// right and bottom edges of the window's widget.
#include "plat/scrollbar.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <map>

#include "plat/msg.h"
#include "plat/scrollbar_seam.h"
#include "plat/window_registry.h"

namespace plat {
namespace {

struct bar_rec {
    QPointer<QScrollBar> widget;
    int minimum = 0;
    int maximum = 0;
    int page = 0;
};

struct window_bars {
    bar_rec bar[2];
};

// Bars by window. An entry of a destroyed window is dropped when met (its
// widgets went with the window's widget; numbers are never reused).
std::map<Window, window_bars>& table()
{
    static std::map<Window, window_bars> bars;
    return bars;
}

QWidget* host_of(Window w)
{
    return static_cast<QWidget*>(detail::native_widget(w));
}

bool shown(const bar_rec& r) { return r.widget && !r.widget->isHidden(); }

// Places the shown bars along the edges; with both shown the bottom-right
// corner stays free.
void lay_out(Window w)
{
    auto it = table().find(w);
    QWidget* host = host_of(w);
    if (it == table().end() || !host)
        return;
    const int ext = host->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, host);
    const bar_rec& h = it->second.bar[sb_horizontal];
    const bar_rec& v = it->second.bar[sb_vertical];
    const int width = host->width(), height = host->height();
    if (shown(v))
        v.widget->setGeometry(width - ext, 0, ext, std::max(0, height - (shown(h) ? ext : 0)));
    if (shown(h))
        h.widget->setGeometry(0, height - ext, std::max(0, width - (shown(v) ? ext : 0)), ext);
}

// Keeps the bars on the edges when the window changes size.
class edge_keeper : public QObject {
public:
    edge_keeper(Window w, QObject* host) : QObject(host), window_(w) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            lay_out(window_);
        return QObject::eventFilter(obj, e);
    }

private:
    Window window_;
};

// The message goes out from the pump, not from inside the bar's own
// handling: the procedure may destroy the window and with it the bar.
void post_scroll(Window w, scroll_bar bar, int action, int thumb)
{
    const unsigned message = bar == sb_vertical ? msg::vscroll : msg::hscroll;
    QMetaObject::invokeMethod(
        qApp, [w, message, action, thumb] { detail::call_proc(w, message, msg::make_wparam(action, thumb), 0); },
        Qt::QueuedConnection);
}

void connect_actions(Window w, scroll_bar bar, QScrollBar* sb)
{
    QObject::connect(sb, &QAbstractSlider::actionTriggered, sb, [w, bar, sb](int action) {
        int code = -1;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = msg::sb_line_up; break;
        case QAbstractSlider::SliderSingleStepAdd: code = msg::sb_line_down; break;
        case QAbstractSlider::SliderPageStepSub: code = msg::sb_page_up; break;
        case QAbstractSlider::SliderPageStepAdd: code = msg::sb_page_down; break;
        case QAbstractSlider::SliderMove:
            if (sb->isSliderDown()) {
                post_scroll(w, bar, msg::sb_thumb_track, sb->sliderPosition());
                return;  // the thumb follows the pointer while dragged
            }
            // The wheel over the bar: a line in its direction.
            code = sb->sliderPosition() < sb->value() ? msg::sb_line_up : msg::sb_line_down;
            break;
        default:
            break;
        }
        // The procedure decides where the bar goes; undo the bar's own move.
        sb->setSliderPosition(sb->value());
        if (code >= 0)
            post_scroll(w, bar, code, 0);
    });
    QObject::connect(sb, &QAbstractSlider::sliderReleased, sb,
                     [w, bar, sb] { post_scroll(w, bar, msg::sb_thumb_position, sb->sliderPosition()); });
}

// The record of the bar, its widget made when missing; null when the window
// does not exist.
bar_rec* bar_of(Window w, scroll_bar bar)
{
    QWidget* host = host_of(w);
    if (!host) {
        table().erase(w);
        return nullptr;
    }
    auto it = table().find(w);
    if (it == table().end()) {
        it = table().emplace(w, window_bars{}).first;
        host->installEventFilter(new edge_keeper(w, host));
    }
    bar_rec& r = it->second.bar[bar];
    if (!r.widget) {
        auto* sb = new QScrollBar(bar == sb_vertical ? Qt::Vertical : Qt::Horizontal, host);
        sb->setFocusPolicy(Qt::NoFocus);  // keys stay with the window
        sb->setRange(0, 0);
        sb->setSingleStep(1);
        sb->hide();
        connect_actions(w, bar, sb);
        r.widget = sb;
        r.minimum = r.maximum = r.page = 0;
    }
    return &r;
}

const bar_rec* existing_bar(Window w, scroll_bar bar)
{
    auto it = table().find(w);
    if (it == table().end() || !host_of(w) || !it->second.bar[bar].widget)
        return nullptr;
    return &it->second.bar[bar];
}

} // namespace

bool scrollbar_show(Window w, scroll_bar bar, bool show)
{
    bar_rec* r = bar_of(w, bar);
    if (!r)
        return false;
    r->widget->setVisible(show);
    lay_out(w);
    if (show)
        r->widget->raise();
    return true;
}

bool scrollbar_shown(Window w, scroll_bar bar)
{
    const bar_rec* r = existing_bar(w, bar);
    return r && shown(*r);
}

bool scrollbar_set_range(Window w, scroll_bar bar, int minimum, int maximum, int page)
{
    bar_rec* r = bar_of(w, bar);
    if (!r)
        return false;
    r->minimum = minimum;
    r->maximum = std::max(minimum, maximum);
    r->page = std::max(0, page);
    // The native bar's maximum is the last position: one page before the end.
    const int last = std::max(r->minimum, r->maximum - std::max(r->page - 1, 0));
    const QSignalBlocker quiet(r->widget.data());
    r->widget->setRange(r->minimum, last);
    r->widget->setPageStep(std::max(r->page, 1));
    return true;
}

bool scrollbar_set_position(Window w, scroll_bar bar, int position)
{
    bar_rec* r = bar_of(w, bar);
    if (!r)
        return false;
    const QSignalBlocker quiet(r->widget.data());
    r->widget->setValue(position);  // limited to the range by the bar
    r->widget->setSliderPosition(r->widget->value());
    return true;
}

scroll_info scrollbar_info(Window w, scroll_bar bar)
{
    const bar_rec* r = existing_bar(w, bar);
    if (!r)
        return {};
    return {r->minimum, r->maximum, r->page, r->widget->value()};
}

namespace test {

bool scroll_action(Window w, scroll_bar bar, int action, int thumb_position)
{
    auto it = table().find(w);
    if (it == table().end() || !host_of(w) || !shown(it->second.bar[bar]))
        return false;
    QScrollBar* sb = it->second.bar[bar].widget;
    switch (action) {
    case msg::sb_line_up: sb->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case msg::sb_line_down: sb->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case msg::sb_page_up: sb->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
    case msg::sb_page_down: sb->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
    case msg::sb_thumb_track:
        sb->setSliderDown(true);
        sb->setSliderPosition(thumb_position);
        return true;
    case msg::sb_thumb_position:
        sb->setSliderDown(true);
        sb->setSliderPosition(thumb_position);
        sb->setSliderDown(false);
        return true;
    default:
        return false;
    }
}

} // namespace test
} // namespace plat

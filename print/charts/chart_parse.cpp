/*
 * Turns the texts of a chart description into a chart_state ready for drawing. Point and series
 * counts are settled first, since the axis data, labels and colour entries are all sized by them.
 * read_axis then fills both axes, and only after that are value labels, legend texts and tick
 * labels composed from the axis values and categories. The label layout follows once those lists
 * are complete, and colours and brushes come last. Items are taken from each text by successive
 * next() calls, so the order of the reads is the format itself.
 */
#include "print/charts/chart_parse.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "print/charts/chart_defaults.h"
#include "print/charts/chart_items.h"
#include "print/charts/chart_label.h"
#include "runtime/prn_points.h"

namespace wolm {

namespace {

// Labels are composed in a buffer of this many characters; what is longer
// is cut.
constexpr std::size_t label_limit = 1023;

// The axis definition with its data; categories get the texts of a 'T'
// axis, pulled (a pie's vertical values) the slices marked with '*'.
void read_axis(chart_axis& a, std::string_view definition, std::string_view data, char separator, int points,
               int series, std::vector<int>* pulled, std::vector<std::string>& categories)
{
    chart_items def(definition, separator);
    const chart_items items(data, separator);
    // Anything but 'V' is read as a text axis.
    a.kind = chart_letter(def.next()) == 'V' ? 'V' : 'T';
    a.grid = chart_yes(def.next());
    const int sides = chart_whole(def.next());
    a.label_sides = sides < 0 || sides > 2 ? 2 : sides;
    // A text axis stops here with values and sums still unsized, so code that indexes them has to
    // check the kind or test for empty first.
    if (a.kind == 'T') {
        a.category_in_labels = chart_yes(def.next());
        a.tick_count = points;
        for (int i = 0; i < points; ++i)
            categories.push_back(chart_text(items.at(static_cast<std::size_t>(i))));
        return;
    }
    a.tick_suffix = chart_text(def.next());
    a.tick_format = chart_text(def.next());
    const std::optional<double> minimum = chart_real(def.next()), maximum = chart_real(def.next());
    // No steps, 0 or fewer: one step.
    a.steps = std::max(1, chart_whole(def.next()));
    // The steps are intervals, and ticks stand at both ends: 4 steps have 5 ticks.
    a.tick_count = a.steps + 1;
    a.show_value = chart_yes(def.next());
    a.value_prefix = chart_text(def.next());
    a.value_suffix = chart_text(def.next());
    a.value_format = chart_text(def.next());
    a.show_percent = chart_yes(def.next());
    a.percent_suffix = chart_text(def.next());
    a.percent_format = chart_text(def.next());

    // Stored as values[series][point], although the data arrives point by point.
    a.values.assign(static_cast<std::size_t>(series), std::vector<double>(static_cast<std::size_t>(points), 0.0));
    a.sums.assign(static_cast<std::size_t>(series), 0.0);
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    bool first_step = true;
    for (int i = 0; i < points; ++i) {
        const chart_item item = items.at(static_cast<std::size_t>(i));
        // The mark counts anywhere in the item, so it may stand before or after the number.
        if (pulled && item && item->find('*') != std::string_view::npos)
            (*pulled)[static_cast<std::size_t>(i)] = 1;
        // A missing item or value reads as 0 and takes part in the range below: a short list can
        // pull the minimum down to 0.
        const chart_items values(item ? *item : std::string_view(), ',');
        for (int j = 0; j < series; ++j) {
            const chart_item v_item = values.at(static_cast<std::size_t>(j));
            const double v = v_item ? chart_atof(*v_item) : 0.0;
            auto& row = a.values[static_cast<std::size_t>(j)];
            row[static_cast<std::size_t>(i)] = v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            // Absolute values are summed, so negative values enlarge the total that the
            // percentages and pie slices are divided by.
            a.sums[static_cast<std::size_t>(j)] += std::fabs(v);
            // Both flags describe all series together. One pair of equal neighbours clears both,
            // and one falling series is enough to clear increasing. min_step becomes the smallest
            // distance between neighbours in any series; first_step lets the first distance in
            // whatever min_step held before.
            if (i > 0) {
                const double before = row[static_cast<std::size_t>(i - 1)];
                if (v <= before)
                    a.increasing = 0;
                if (v >= before)
                    a.decreasing = 0;
                const double step = std::fabs(v - before);
                if (first_step || step < a.min_step)
                    a.min_step = step;
                first_step = false;
            }
        }
    }
    a.min = minimum ? *minimum : lo;
    a.max = maximum ? *maximum : hi;
    // Limits that leave no range are both dropped for those of the data. With a minimum of 50, no
    // maximum and data from 10 to 40, the range would be 50 to 40, so it becomes 10 to 40.
    if (a.max <= a.min) {
        a.min = lo;
        a.max = hi;
    }
    // All values equal: a range around them, so that the scales never
    // divide by nothing.
    if (!(a.max > a.min)) {
        // The range reaches as far as the value's own size to either side: 5 gives 0 to 10, -4
        // gives -8 to 0, and 0 gives -1 to 1.
        const double reach = a.min == 0 || !std::isfinite(a.min) ? 1.0 : std::fabs(a.min);
        if (!std::isfinite(a.min))
            a.min = 0;
        a.max = a.min + reach;
        a.min -= reach;
    }
}

void cut(std::string& text)
{
    if (text.size() > label_limit)
        text.resize(label_limit);
}

// The value label of series j at point i.
std::string value_label(const chart_axis& h, const std::vector<std::string>& h_categories, const chart_axis& v,
                        const std::vector<std::string>& v_categories, int j, int i)
{
    // Parts are joined in a fixed order: categories, then values, then percentages, the horizontal
    // axis before the vertical one each time.
    std::string text;
    auto blank = [&] {
        if (!text.empty())
            text += ' ';
    };
    const auto J = static_cast<std::size_t>(j), I = static_cast<std::size_t>(i);
    if (h.kind == 'T' && h.category_in_labels)
        text += h_categories[I];
    if (v.kind == 'T' && v.category_in_labels) {
        blank();
        text += v_categories[I];
    }
    // Shared by both axes: a part without a prefix that follows a suffix is joined to it without a
    // blank.
    bool suffix_last = false;  // the step before ended with a suffix
    // A prefix is written once per axis, with the value if that is shown, otherwise with the
    // percentage. With prefix "$", suffix "k" and formatted numbers 5 and 25 the label is
    // "$5k25%"; without the suffix it is "$5 25%".
    bool h_prefix_used = false, v_prefix_used = false;
    auto value = [&](const chart_axis& a, bool& prefix_used) {
        if (!a.value_prefix.empty()) {
            text += a.value_prefix;
            prefix_used = true;
        } else if (!suffix_last) {
            blank();
        }
        text += chart_format(a.values[J][I], a.value_format);
        suffix_last = !a.value_suffix.empty();
        text += a.value_suffix;
    };
    auto percentage = [&](const chart_axis& a, bool prefix_used) {
        if (!a.value_prefix.empty() && !prefix_used)
            text += a.value_prefix;
        else if (!suffix_last)
            blank();
        // Series whose values are all 0 have no shares: 0 %.
        const double sum = a.sums[J];
        // The sign is kept while the sum is absolute: values -1 and 3 have the shares -25 and 75.
        text += chart_format(sum != 0 ? 100 * a.values[J][I] / sum : 0.0, a.percent_format);
        text += '%';
        suffix_last = !a.percent_suffix.empty();
        text += a.percent_suffix;
    };
    if (h.kind == 'V' && h.show_value)
        value(h, h_prefix_used);
    if (v.kind == 'V' && v.show_value)
        value(v, v_prefix_used);
    if (h.kind == 'V' && h.show_percent)
        percentage(h, h_prefix_used);
    if (v.kind == 'V' && v.show_percent)
        percentage(v, v_prefix_used);
    cut(text);
    return text;
}

// "%g" of a value, without the locale.
std::string general(double v)
{
    // Six significant digits with sign and exponent fit easily into 64 characters, so the
    // conversion cannot run out of room and its error code is not looked at.
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
    return std::string(buffer, r.ptr);
}

// The tick labels of a 'V' axis; the tick whose value is exactly 0 is noted.
std::vector<std::string> tick_texts(chart_axis& a)
{
    std::vector<std::string> out;
    // Runs to steps inclusive so that both ends get a label. From -10 to 10 in 4 steps the values
    // are -10, -5, 0, 5 and 10, and zero_tick becomes 2.
    for (int k = 0; k <= a.steps; ++k) {
        const double v = a.min + (a.max - a.min) * k / a.steps;
        if (v == 0.0)
            a.zero_tick = k;
        std::string t = chart_format(v, a.tick_format) + a.tick_suffix;
        cut(t);
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace

std::unique_ptr<chart_state> __chart_parse(plat::Canvas& dc, int direct, int zoom, int colour_mode,
                                           const chart_spec& spec)
{
    __chart_defaults_once();
    auto s = std::make_unique<chart_state>();
    // Empty letters get defaults here, and an unknown kind becomes 'B', so front() is not called
    // on an empty text.
    const char sep = spec.separator.empty() ? ';' : spec.separator.front();
    const char kind = spec.kind.empty() ? 'B' : spec.kind.front();
    s->kind = kind == 'L' || kind == 'P' ? kind : 'B';
    s->legend = spec.legend.empty() ? 'N' : spec.legend.front();
    s->direct = direct;
    s->zoom = zoom;

    chart_items options(spec.options, sep);
    // The meaning of the first option depends on the kind, so the kind must be settled before
    // this; a pie reads none.
    if (s->kind == 'L') {
        // A line is never thinner than one pixel.
        s->line_width = std::max(0, chart_whole(options.next()));
        s->smooth = chart_yes(options.next());
        s->markers = chart_yes(options.next());
        s->series_coloured_labels = chart_yes(options.next());
    } else if (s->kind == 'B') {
        s->bars_3d = chart_yes(options.next());
    }

    // The longer list decides: "Jan;Feb;Mar" with the values "5;7" makes 3 points, the last with
    // value 0. The number of series comes from the legend texts alone, so further values in an
    // item are ignored and an empty text still means one series.
    const int n = std::max(chart_separator_count(spec.x_data, sep), chart_separator_count(spec.y_data, sep)) + 1;
    const int m = chart_separator_count(spec.series, sep) + 1;
    s->points = n;
    s->series_count = m;
    s->entries = s->per_point() ? n : m;
    s->pad = __prn_points_to_pixels(dc, 3, 'x', zoom);

    const std::string* x_axis = &spec.x_axis;
    const std::string* x_data = &spec.x_data;
    const std::string* y_axis = &spec.y_axis;
    const std::string* y_data = &spec.y_data;
    // The pie code takes its values and pulled-out marks from the y axis only, so a description
    // with values on x and texts on y is exchanged. Definition and data have to move together.
    if (s->kind == 'P') {
        if (!x_axis->empty() && x_axis->front() == 'V' && !y_axis->empty() && y_axis->front() == 'T') {
            std::swap(x_axis, y_axis);
            std::swap(x_data, y_data);
        }
        // Sized before the axes are read, because read_axis writes into it by point index.
        s->pulled_out.assign(static_cast<std::size_t>(n), 0);
    }

    chart_items appearance(spec.appearance, sep);
    if (const auto c = chart_colour(appearance.next())) {
        s->background_given = true;
        s->background_colour = *c;
    }
    s->frame = chart_yes(appearance.next());
    s->frame_thickness = std::max(1, chart_whole(appearance.next()));
    const chart_item mono = appearance.next();
    if (!chart_blank(mono))
        s->monochrome = chart_yes(mono);
    else
        s->monochrome = colour_mode == 2 || (colour_mode == 0 && dc.colours() == 2);
    // Anything but 'H' or 'V' becomes 'A'.
    auto orientation = [](char c) { return c == 'H' || c == 'V' ? c : 'A'; };
    s->value_label_orientation = orientation(chart_letter(appearance.next()));
    s->value_label_lines_pref = std::max(0, chart_whole(appearance.next()));
    s->axis_label_orientation = orientation(chart_letter(appearance.next()));
    s->axis_label_lines_pref = std::max(0, chart_whole(appearance.next()));
    // The font takes the items that follow in the same list, so it has to be read after all the
    // others.
    s->general_font = chart_read_font(appearance);

    chart_items title(spec.title, sep);
    const chart_item title_text = title.next();
    if (!chart_blank(title_text))
        s->title_text = std::string(*title_text);
    s->title_font = chart_read_font(title);

    std::vector<std::string> x_categories, y_categories;
    read_axis(s->x_axis, *x_axis, *x_data, sep, n, m, nullptr, x_categories);
    read_axis(s->y_axis, *y_axis, *y_data, sep, n, m, s->kind == 'P' ? &s->pulled_out : nullptr, y_categories);
    const chart_axis& h = s->x_axis;
    const chart_axis& v = s->y_axis;

    // One part from either axis is enough for labels. There are then exactly n * m of them with
    // the series as the outer loop, which gives label j * n + i; the marker and pie drawing index
    // by that order.
    if ((h.kind == 'T' && h.category_in_labels) || (v.kind == 'T' && v.category_in_labels) ||
        (h.kind == 'V' && (h.show_value || h.show_percent)) || (v.kind == 'V' && (v.show_value || v.show_percent)))
        for (int j = 0; j < m; ++j)
            for (int i = 0; i < n; ++i)
                s->value_labels.labels.push_back(
                    __chart_label_new(value_label(h, x_categories, v, y_categories, j, i)));

    // A legend by point names each point by its category, from x if that is a text axis, else from
    // y. With values on both axes the x values of the first series serve as names.
    if (s->legend != 'N') {
        if (s->per_point()) {
            for (int i = 0; i < n; ++i) {
                const auto I = static_cast<std::size_t>(i);
                s->legend_texts.push_back(h.kind == 'T'   ? x_categories[I]
                                          : v.kind == 'T' ? y_categories[I]
                                                          : general(h.values[0][I]));
            }
        } else {
            const chart_items names(spec.series, sep);
            for (int j = 0; j < m; ++j)
                s->legend_texts.push_back(chart_text(names.at(static_cast<std::size_t>(j))));
        }
    }

    // Pies have no ticks, so tick_texts does not run for them and zero_tick keeps its initial
    // value.
    if (s->kind != 'P') {
        if (h.kind == 'T') {
            for (const std::string& c : x_categories)
                s->x_tick_labels.labels.push_back(__chart_label_new(c));
        } else {
            for (const std::string& t : tick_texts(s->x_axis))
                s->x_tick_labels.labels.push_back(__chart_label_new(t));
        }
        s->y_tick_labels = v.kind == 'T' ? y_categories : tick_texts(s->y_axis);
    }

    __chart_layout_labels(*s, dc);

    // A missing colour takes the palette entry of its own position, not the next unused one: if
    // only entry 0 is given, entry 1 gets palette colour 1. Palette, hatches and dashes start over
    // when there are more entries than they hold.
    chart_items colours(spec.colours, sep);
    for (int e = 0; e < s->entries; ++e) {
        const std::optional<plat::colour> given = chart_colour(colours.next());
        const plat::colour c = given ? *given : chart_palette[static_cast<std::size_t>(e % chart_palette_size)];
        s->colours.push_back(c);
        s->brushes.push_back(s->monochrome ? chart_hatches[static_cast<std::size_t>(e % chart_hatch_count)]
                                           : plat::brush::solid(c));
        if (s->kind == 'L') {
            s->pen_colours.push_back(s->monochrome ? plat::make_rgb(0, 0, 0) : c);
            s->dashes.push_back(s->monochrome ? chart_dashes[static_cast<std::size_t>(e % chart_dash_count)]
                                              : std::string());
        }
    }
    return s;
}

// Leaves the caller's pointer null, so calling it again does nothing.
void __chart_free(std::unique_ptr<chart_state>& state) { state.reset(); }

} // namespace wolm

/*
 * Turns a stored chart record back into a place and a description and has __chart_render draw it.
 * The first line yields two rectangles and three letters, the other nine the description's
 * strings. List and file input share one loop, and so the count that decides whether the record is
 * whole.
 */
#include "print/charts/chart_replay.h"

#include "print/charts/chart_render.h"

namespace wolm {

namespace {

constexpr int record_lines = 10;

// Signed decimal numbers after white space, as the record's first line
// holds them; the place after the last one read.
int read_number(std::string_view line, std::size_t& at)
{
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < line.size() && (line[at] == '-' || line[at] == '+'))
        negative = line[at++] == '-';
    long long v = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
        // Past this bound further digits are skipped but not added, so a long run cannot overflow;
        // the result is then held to 2147483647.
        if (v < 1000000000000LL)
            v = v * 10 + (line[at] - '0');
        ++at;
    }
    if (v > 2147483647LL)
        v = 2147483647LL;
    return static_cast<int>(negative ? -v : v);
}

std::string after_tag(const std::string& line) { return line.size() > 3 ? line.substr(3) : std::string(); }

} // namespace

void __chart_replay(int from_list, plat::Canvas* dc, rec_reader* file, std::string& first_line,
                    const std::vector<std::string>* line_list, int line_count, int* line_index, double page_top,
                    double x_scroll, double y_scroll, int zoom, int colour_mode)
{
    chart_place place;
    std::size_t at = 3;
    for (int& v : place.outer)
        v = read_number(first_line, at);
    for (int& v : place.inner)
        v = read_number(first_line, at);
    while (at < first_line.size() && first_line[at] == ' ')
        ++at;
    chart_spec spec;
    // The letters stand side by side: "B;N" gives kind B, separator ; and legend N. A shorter line
    // leaves the rest at their defaults.
    for (std::string* letter : {&spec.kind, &spec.separator, &spec.legend})
        if (at < first_line.size())
            *letter = std::string(1, first_line[at++]);

    std::string* strings[] = {&spec.options, &spec.appearance, &spec.title,  &spec.x_axis, &spec.x_data,
                              &spec.y_axis,  &spec.y_data,     &spec.series, &spec.colours};
    int read = 1;
    for (std::string* target : strings) {
        if (from_list) {
            if (!line_list || !line_index || *line_index >= line_count - 1)
                break;
            ++*line_index;
            *target = after_tag((*line_list)[static_cast<std::size_t>(*line_index)]);
        } else {
            if (!file || !file->next(first_line))
                break;
            *target = after_tag(first_line);
        }
        ++read;
    }
    // The first line counts as one, so nine strings make ten. Testing dc only here lets the lines
    // be consumed even when nothing is drawn.
    if (read < record_lines || !dc)
        return;
    place.page_top = page_top;
    place.x_scroll = x_scroll;
    place.y_scroll = y_scroll;
    __chart_render(1, 1, plat::no_window, 0, dc, -1, std::string(), colour_mode, place, zoom, spec);
}

} // namespace wolm

// The pick lists of the master-data masks.
#include "app/frame/md_lists.h"

#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "mask/lst_array_list.h"
#include "mask/lst_db_browse.h"
#include "runtime/str_obj.h"
#include "win/look_palette.h"

namespace qz4 {

namespace {

// Makes a pool text with an explicit length. The functions here open a pool_frame before they call
// it, so the text lasts until that frame ends.
wolm::str_obj* temp(const std::string& text)
{
    return wolm::str_temp_n(text.data(), static_cast<int32_t>(text.size()));
}

} // namespace

int md_browse(int file, int key, int prefix, const std::string& title, const std::string& header,
              std::initializer_list<wolm::browse_column_group> columns)
{
    // Building a vector selects the other overload; passing the list on unchanged would call this
    // one again without end.
    return md_browse(file, key, prefix, title, header, std::vector<wolm::browse_column_group>(columns));
}

int md_browse(int file, int key, int prefix, const std::string& title, const std::string& header,
              std::vector<wolm::browse_column_group> groups)
{
    // The list engine gets a bare pointer and no count, so an empty group closes the array. The
    // groups came by value, which leaves the caller's vector as it was.
    groups.push_back({});
    // Column titles begin with their separator.
    const std::string titles = header.empty() || header[0] == ';' ? header : ";" + header;
    const wolm::pool_frame frame;
    // Callers count keys from 1, the engine from 0: key 1, the primary key, goes in as 0.
    return wolm::__lst_db_browse(&nav_request, &app_dispatch, 1, 0, -1, 1, file, dd_record_vars(file), key - 1,
                                 prefix, temp(title), temp(titles), 2, &wolm::empty_str, 1, 3, temp(","),
                                 &wolm::empty_str, 1, 0, 0, groups.data());
}

namespace {

void set_row_of(wolm::str_obj** rows, int last, int n, const std::string& text)
{
    // A row number outside 1..last is ignored, so element 0 is never written through here.
    if (n < 1 || n > last)
        return;
    // One frame for each row gives the temporary back at once; filling thousands of rows would
    // otherwise pile up texts in the pool.
    const wolm::pool_frame frame;
    wolm::__str_assign(rows[n], temp(text));
}

std::string row_of(wolm::str_obj* const* rows, int last, int n)
{
    if (n < 1 || n > last)
        return "";
    const wolm::str_obj* r = rows[n];
    // A row without an object or without a buffer reads as empty text, the same answer as for a
    // number out of range.
    return r && r->data ? std::string(r->data, static_cast<std::size_t>(r->len)) : std::string();
}

// Shared by both arrays. The long list gives neither marker nor bar class, so it runs with no
// colour marker and class 3.
int array_list_of(wolm::str_obj** rows, int count, const std::string& title, const std::string& header,
                  const std::string& colour_marker = "", int bar_class = 3)
{
    const wolm::pool_frame frame;
    return wolm::__lst_array_list(&nav_request, fkey_text_table, &app_dispatch, 1, 0, -1, rows, &wolm::empty_str,
                                  count, temp(title), temp(header), 2, 1, bar_class, &wolm::empty_str, 1, temp(";@#"), 0,
                                  temp(colour_marker), 0, 0);
}

} // namespace

void md_list_palette()
{
    // Entry number first, then red, green and blue: 0, 128, 0 makes entry 2 green.
    wolm::__win_set_palette(2, 0, 128, 0);
    wolm::__win_set_palette(4, 128, 0, 0);
    wolm::__win_set_palette(5, 255, 0, 0);
    wolm::__win_set_palette(6, 255, 255, 0);
    wolm::__win_set_palette(15, 255, 255, 255);
}

void md_set_row(int n, const std::string& text) { set_row_of(text_array_medium, text_array_medium_last, n, text); }
std::string md_row(int n) { return row_of(text_array_medium, text_array_medium_last, n); }
int md_array_list(int count, const std::string& title, const std::string& header, const std::string& colour_marker,
                  int bar_class)
{
    return array_list_of(text_array_medium, count, title, header, colour_marker, bar_class);
}

void md_set_list_row(int n, const std::string& text) { set_row_of(text_array_large, text_array_large_last, n, text); }
std::string md_list_row(int n) { return row_of(text_array_large, text_array_large_last, n); }
int md_list_rows(int count, const std::string& title, const std::string& header)
{
    return array_list_of(text_array_large, count, title, header);
}

// Steps over n - 1 separators, then cuts up to the next one or the end. For "a;b;c" and n = 2 the
// first ";" is at 1, so the field starts at 2, ends at 3 and gives "b". An n below 1 gives the
// first field.
std::string md_cell(const std::string& row, int n)
{
    std::size_t at = 0;
    for (int i = 1; i < n; ++i) {
        at = row.find(';', at);
        if (at == std::string::npos)
            return "";
        ++at;
    }
    const std::size_t end = row.find(';', at);
    return row.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

} // namespace qz4

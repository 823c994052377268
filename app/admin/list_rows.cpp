/*
 * Reads and writes single columns in the rows of text_array_large. Both directions go through
 * in_array: a row outside the array reads as empty and a write to it is dropped. Values are not
 * quoted, so one that holds ";" would shift the columns after it.
 */
#include "app/admin/list_rows.h"

#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "plat/codepage.h"

namespace qz4 {

namespace {

bool in_array(int row) { return row >= 1 && row <= text_array_large_last; }

} // namespace

std::string list_row_text(int row) { return in_array(row) ? text_of(*text_array_large[row]) : std::string(); }

void set_list_row_text(int row, const std::string& text)
{
    if (in_array(row))
        set_text(*text_array_large[row], text);
}

std::string list_row_column(int row, int k)
{
    const std::string text = list_row_text(row);
    std::size_t start = 0;
    // For "a;b;c" and k = 2 the loop runs once, start becomes 2, and "b" is returned.
    for (int i = 1; i < k; ++i) {
        const std::size_t at = text.find(';', start);
        if (at == std::string::npos)
            return {};
        start = at + 1;
    }
    const std::size_t end = text.find(';', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void set_list_row_column(int row, int k, const std::string& value)
{
    std::string text = list_row_text(row);
    std::size_t start = 0;
    for (int i = 1; i < k; ++i) {
        std::size_t at = text.find(';', start);
        // For "a;b", k = 4 and "x" two separators are added, giving "a;b;;x".
        if (at == std::string::npos) {
            text += ';';
            at = text.size() - 1;
        }
        start = at + 1;
    }
    const std::size_t end = text.find(';', start);
    text.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
    set_list_row_text(row, text);
}

void restore_line_to_oem(std::string& line) { line = plat::ansi_to_cp850(line); }

} // namespace qz4

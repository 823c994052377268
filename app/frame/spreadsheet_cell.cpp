/*
 * Builds one cell in two passes, first the formula guard and line breaks, then the quoting, which
 * must see the finished text.
 */
#include "app/frame/spreadsheet_cell.h"

namespace qz4 {

std::string spreadsheet_text_cell(const std::string& text)
{
    std::string t;
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@'))
        t = "'";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF and a lone CR become LF.
        if (text[i] == '\r') {
            t += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        t += text[i];
    }
    // For example, -5;"a" becomes '-5;"a" and then "'-5;""a""".
    if (t.find_first_of(";\"\n") == std::string::npos)
        return t;
    std::string quoted = "\"";
    for (char c : t) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace qz4

// Shapes and switches of the claim-form masks.
#include "app/claims/claim_form_fields.h"

#include <map>

#include "app/common/app_toolkit.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "win/win_level.h"

namespace qz4 {

// Gives the claim-form masks one way to describe their fields and to switch them. The shape
// helpers turn a position, a width and a variable into a field spec and add it to the layout under
// construction; the layout gets the variable's address, not its value. The switch helpers work
// later, on the mask being shown, and do nothing when their condition on the current mask fails.
const char* const form_save_style = "WOLM_TYPE_01;;;;J;J;L;A;;;N";
const char* const form_list_style = "WOLM_TYPE_04;1;;;J;J;L;A;;;N";

namespace {

// The option text of an entry taking at most n characters, kept for the
// whole run.
const char* length_option(int n)
{
    // Map entries do not move and a filled string is not changed again, so the returned pointer
    // stays valid for the run.
    static std::map<int, std::string> options;
    std::string& o = options[n];
    if (o.empty()) {
        o = std::to_string(n);
        // Pads to three digits, 29 becoming "029". n must not exceed 999: with four digits the
        // unsigned 3 - size would wrap round.
        o.insert(0, 3 - o.size(), '0');
    }
    return o.c_str();
}

} // namespace

void form_date(md_layout& l, int row, int column, double* var, int exit)
{
    md_field_spec f{row, column, 8, 'H', 'D', 0, exit};
    f.leave_when_full = true;
    l.add(f, var);
}

void form_number(md_layout& l, int row, int column, int width, const char* picture, double* var)
{
    md_field_spec f{row, column, width, 'H', 'N'};
    f.decimals = 2;
    f.picture = picture;
    l.add(f, var);
}

void form_text(md_layout& l, int row, int column, int width, int length, wolm::str_obj* var, int exit)
{
    md_field_spec f{row, column, width, 'H', 'A', 0, exit};
    l.add(f, var, length_option(length));
}

void form_radio(md_layout& l, int row, int column, char value, wolm::str_obj* var, int exit, const std::string& caption,
                char colour)
{
    md_field_spec f{row, column, 1, 'R', 'A', 0, exit};
    f.value = value;
    f.colour = colour;
    // An empty caption is passed on as null, meaning no caption at all.
    l.add(f, var, nullptr, caption.empty() ? nullptr : md_caption(caption));
}

void form_display(md_layout& l, int row, int column, int width, wolm::str_obj* var)
{
    l.shown(row, column, width, 'A', var);
}

void form_button(md_layout& l, int row, int column, int width, int exit, wolm::str_obj* var, const char* style)
{
    l.add({row, column, width, 'B', 'A', 0, exit}, var, style);
}

std::string form_grid_row(int first, int last, char line, std::initializer_list<int> verticals,
                          std::initializer_list<std::pair<int, std::string>> texts)
{
    // Both end columns belong to the row: 5 to 10 gives 6 characters, and column 7 is index 2.
    std::string s(static_cast<std::size_t>(last - first + 1), line);
    for (int c : verticals)
        if (c >= first && c <= last)
            s[static_cast<std::size_t>(c - first)] = line == form_horizontal ? form_junction_down : form_vertical;
    // Texts go in last and overwrite lines. Unlike the verticals they are not checked against the
    // range: one must start no earlier than `first`, and one running past `last` lengthens the
    // row.
    for (const auto& [column, text] : texts)
        s.replace(static_cast<std::size_t>(column - first), text.size(), text);
    return s;
}

void form_switch(int index, int f, bool on)
{
    // md_enable gets only the field number, which on another mask would mean a different field.
    if (current_mask == index)
        md_enable(f, on);
}

void form_flag(int index, int f, bool on)
{
    if (current_mask == index)
        md_mark_enterable(f, on);
}

void form_redisplay(int index, int f)
{
    if (current_mask == index || wolm::deferred_level > 0)
        md_redisplay(f);
}

void form_goto(int index, int f) { app_goto_field(index, f); }

} // namespace qz4

// Descriptors and the builder steps of the configuration dialog's masks.
#include "mask/cfg_layout.h"

#include <cstdio>
#include <cstdlib>

#include "mask/cfg_dialog.h"
#include "runtime/cp850_text.h"
#include "runtime/str_var.h"
#include "win/box_list.h"
#include "win/util_grid.h"
#include "win/win_open.h"

namespace wolm {

using namespace wolm::literals;

namespace {

// The tables of one mask, reused by every build of that mask.
struct mask_store {
    // Owns the descriptor characters that desc[f].text points into, so this vector must not be
    // resized once those pointers have been taken.
    std::vector<std::string> desc_text;
    std::vector<field_desc> desc;
    std::vector<str_obj> option_text;
    std::vector<str_obj*> option;
    std::vector<field_var> var;
    std::vector<int> tab_order, tab_position;
    str_obj label_desc[cfg_max_labels + 1];
    str_obj label_text[cfg_max_labels + 1];
};

// Indexed by cfg_layout::index. The pages number themselves from 1 to 6, which leaves slot 0
// unused.
mask_store stores[cfg_mask_count + 1];

} // namespace

void cfg_set_text(str_obj& v, const std::string& text, int width)
{
    const pool_frame frame;
    __str_assign(&v, str_temp_n(text.data(), static_cast<int32_t>(text.size())));
    if (width > 0)
        __str_set_length(&v, width);
}

// Null data counts as blank too, so callers can compare the result with 'X' or a radio value
// without testing the object first.
char cfg_first(const str_obj& v) { return v.data && v.len > 0 ? v.data[0] : ' '; }

std::string cfg_text(const str_obj& v) { return v.data ? std::string(v.data, static_cast<size_t>(v.len)) : ""; }

std::string cfg_field_desc(int row, int column, int width, int decimals, char negative, char kind, char colour,
                             char enabled, const char* columns15, int entry, int exit, char type,
                             const std::string& picture)
{
    char b[96];
    // Every part has a fixed place that other code reads by offset: width at 4 to 6, kind at 11,
    // enabled at 13. A row above 99 or a width above 999 would shift all that follows. The first
    // column number has just two digits, hence the % 100, and the full column is repeated at the
    // end. As an example, cfg_check(6, 23, 43) begins with "062300100 NCSJIAJ ".
    std::snprintf(b, sizeof b, "%02d%02d%03d%02d%cN%c%c%cI%-3.3s          N%03d%03d%c00              %03d", row,
                  column % 100, width, decimals, negative, kind, colour, enabled, columns15, entry, exit, type,
                  column);
    // The picture is appended outside the buffer, so a wide field's picture is not bound by the
    // size of b.
    return std::string(b) + picture;
}

std::string cfg_text_field(int row, int column, int width, int entry)
{
    return cfg_field_desc(row, column, width, 0, ' ', 'H', 'D', 'J', "AJ ", entry, 0, 'A',
                            std::string(static_cast<size_t>(width), '&'));
}

std::string cfg_number_field(int row, int column, int width, int decimals, bool negative, int entry, int exit,
                               const std::string& picture)
{
    return cfg_field_desc(row, column, width, decimals, negative ? 'J' : 'N', 'H', 'D', 'J', "   ", entry, exit, 'N',
                            picture);
}

// The value lands in column 17. The buttons of one group share a variable and differ in this
// character; 'F' gives "AJF".
std::string cfg_radio(int row, int column, char value, int exit)
{
    const char columns15[4] = {'A', 'J', value, '\0'};
    return cfg_field_desc(row, column, 1, 0, ' ', 'R', 'S', 'J', columns15, 0, exit, 'A', "&");
}

std::string cfg_check(int row, int column, int exit)
{
    return cfg_field_desc(row, column, 1, 0, ' ', 'C', 'S', 'J', "AJ ", 0, exit, 'A', "&");
}

std::string cfg_button(int row, int column, int width, int entry, int exit)
{
    return cfg_field_desc(row, column, width, 0, ' ', 'B', 'D', 'J', "AJ ", entry, exit, 'A',
                            std::string(static_cast<size_t>(width), '&'));
}

std::string cfg_styled_text(int row, int column, int width)
{
    return cfg_field_desc(row, column, width, 0, ' ', 'T', 'D', 'N', "   ", 0, 0, 'A',
                            std::string(static_cast<size_t>(width), '&'));
}

std::string cfg_combo(int row, int column, int width, int exit)
{
    return cfg_field_desc(row, column, width, 0, ' ', 'L', 'D', 'J', "AJ ", 0, exit, 'A',
                            std::string(static_cast<size_t>(width), '&'));
}

std::string cfg_label_at(int row, int column)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d%03d", row, column);
    return b;
}

// Ç is a single byte in code page 850, so the position starts at offset 7.
std::string cfg_styled_label_at(int row, int column) { return std::string("SNÇ0100"_cp850) + cfg_label_at(row, column); }

int cfg_build(const cfg_layout& l)
{
    cfg_mask_state& s = cfg_state;
    s.vars.roll_row = s.vars.roll_last_row = 0;
    s.vars.master_key_field = 0;
    s.vars.master_file = 0;
    if (!cfg_embedded && !cfg_rebuilding)
        __win_open(1, 2, l.rows, l.columns, l.colour, l.colour, l.title, 0);
    if (!cfg_embedded) {
        const pool_frame frame;
        __win_set_title(__str_temp(l.title));
    }
    cfg_built_mask = l.index;
    // Set before the init routine runs, because page routines test the current mask to decide
    // which fields they may touch.
    s.vars.current_mask = l.index;
    if (l.init_routine)
        __win_cfg_event(l.init_routine);

    mask_store& m = stores[l.index];
    for (const cfg_frame_decl& f : l.frames)
        __win_define_box(1, f.desc.c_str(), f.title, nullptr, -1, -1, -1);
    // Labels past cfg_max_labels are dropped, which keeps the fixed arrays of the store within
    // bounds.
    const int labels = static_cast<int>(l.labels.size()) < cfg_max_labels ? static_cast<int>(l.labels.size())
                                                                           : cfg_max_labels;
    for (int i = 1; i <= labels; ++i) {
        cfg_set_text(m.label_desc[i], l.labels[static_cast<size_t>(i - 1)].desc, 0);
        cfg_set_text(m.label_text[i], l.labels[static_cast<size_t>(i - 1)].text, 0);
        s.label_desc[i] = &m.label_desc[i];
        s.label_text[i] = &m.label_text[i];
    }
    s.label_count = labels;

    const int n = static_cast<int>(l.fields.size());
    // Each table gets n + 1 slots so that field numbers, which start at 1, index it directly. All
    // of them reach their final size before the loop below takes pointers into them.
    m.desc_text.assign(static_cast<size_t>(n + 1), std::string());
    m.desc.assign(static_cast<size_t>(n + 1), field_desc{});
    m.option_text.resize(static_cast<size_t>(n + 1));
    m.option.assign(static_cast<size_t>(n + 1), nullptr);
    m.var.assign(static_cast<size_t>(n + 1), field_var{});
    m.tab_order.assign(static_cast<size_t>(n + 1), 0);
    m.tab_position.assign(static_cast<size_t>(n + 1), 0);
    for (int f = 1; f <= n; ++f) {
        const cfg_field_decl& d = l.fields[static_cast<size_t>(f - 1)];
        m.desc_text[static_cast<size_t>(f)] = d.desc;
        // The pointer leads to writable text held by the store. That lets a routine change a
        // descriptor after the build, as routine 10 does with the enabled column.
        m.desc[static_cast<size_t>(f)].text = m.desc_text[static_cast<size_t>(f)].data();
        m.desc[static_cast<size_t>(f)].caption = d.caption;
        // A field without an option keeps the null pointer assigned above, which stays distinct
        // from an empty option text.
        if (d.option) {
            cfg_set_text(m.option_text[static_cast<size_t>(f)], d.option, 0);
            m.option[static_cast<size_t>(f)] = &m.option_text[static_cast<size_t>(f)];
        }
        m.var[static_cast<size_t>(f)] = d.var;
        // Text variables of text fields have the field's width.
        const char kind = d.desc.size() > 11 ? d.desc[11] : ' ';
        // Offsets 4 to 6 hold the width, so "018" makes the variable 18 characters long, while
        // check and radio variables get one character. Other kinds keep the length they have, and
        // number fields have no text to size.
        if (d.var.text && (kind == field_kind_variable || kind == field_kind_check || kind == field_kind_radio)) {
            const int width = kind == field_kind_variable ? std::atoi(d.desc.substr(4, 3).c_str()) : 1;
            __str_set_length(d.var.text, width);
        }
    }
    s.vars.field_count = n;
    s.vars.declared_count = n;
    // These point into the store and stay valid until the same mask is built again.
    s.vars.tables =
        mask_tables{m.desc.data(), m.option.data(), m.var.data(), m.tab_order.data(), m.tab_position.data()};
    // The init routine has run since the first reset, so the value is cleared once more.
    s.vars.master_key_field = 0;
    return l.after_build;
}

} // namespace wolm

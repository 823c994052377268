// The field routines of the configuration dialog's pages: font dialogs on
// F8, range checks, couplings of check boxes, the samples that pick a
// control style, colour dialogs, gradient directions and the enabling of
// field groups by the look values.
#include <algorithm>
#include <cstring>
#include <string>

#include "mask/cfg_dialog.h"
#include "mask/cfg_layout.h"
#include "mask/ctl_state.h"
#include "mask/display_redisplay.h"
#include "mask/mask_context.h"
#include "mask/mask_state.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/str_var.h"
#include "win/dlg_colour.h"
#include "win/dlg_font.h"
#include "win/keybar_bind.h"
#include "win/win_level.h"

namespace wolm {

using namespace wolm::literals;

namespace {

constexpr int key_index_f8 = 8;


// The dialogue that shows the dialog's current mask (on the current level
// or, when a lower level is current, above it); null when none.
mask_dialog* page_dialogue()
{
    // The search starts at the higher of the two levels and walks down, so the topmost matching
    // dialogue wins.
    const int top = deferred_level > current_level ? deferred_level : current_level;
    for (int level = top; level >= 0; --level) {
        mask_dialog* d = levels[level].dialog;
        // Compares the address of the mask variable, not the mask number, so another dialog that
        // happens to show a mask with the same number is not taken for this one.
        if (d && d->refs.current_mask == &cfg_state.vars.current_mask)
            return d;
    }
    return nullptr;
}

// Redisplays a position of the mask when it is the current mask (or a
// lower level is current).
void redisplay_on(int mask, int position)
{
    // The mask number decides only while no deferred level lies above the current one; otherwise
    // the redisplay goes ahead whatever mask is current.
    if (cfg_state.vars.current_mask != mask && deferred_level <= current_level)
        return;
    if (mask_dialog* d = page_dialogue())
        __msk_redisplay_all(*d, position);
}

// Passes -1 in place of a position, for changes that show in several fields at once, such as a
// colour's three numbers or a radio group.
void redisplay_all()
{
    if (mask_dialog* d = page_dialogue())
        __msk_redisplay_all(*d, -1);
}

// After an ordinary leave (navigation request -1) the field is entered again.
void stay_in_field()
{
    dialog_vars& v = cfg_state.vars;
    // Any other navigation request is left as it is, so the field is held only against an ordinary
    // leave.
    if (v.nav_request == -1) {
        const int position = v.current_field;
        // The position is translated through the tab order when there is one; without a table it
        // is used unchanged.
        v.current_field = v.tables.tab_order ? v.tables.tab_order[position] : position;
        v.nav_request = 1;
    }
}

// Acts on the tables of whichever mask was built last, so a position means something only while
// its own mask is current.
void enable(int position, bool on)
{
    const mask_tables& t = cfg_state.vars.tables;
    __fld_enable(on ? 1 : 0, position, t.desc, t.tab_order, cfg_state.vars.field_count);
}

void enable_range(int first, int last, bool on)
{
    for (int p = first; p <= last; ++p)
        enable(p, on);
}

void font_dialog(str_obj& name, int position)
{
    char face_text[64] = {};
    // The dialog works on a local copy of at most 63 characters plus the terminator, so the page
    // value stays untouched when the user cancels.
    const int32_t n = name.data ? std::min<int32_t>(name.len, 63) : 0;
    if (n > 0)
        std::memcpy(face_text, name.data, static_cast<size_t>(n));
    str_obj face{n, 63, face_text};
    char style_text[64] = {};
    // Style and size are needed for the call but are not carried back; only the face name reaches
    // the page.
    str_obj style{0, 63, style_text};
    int size = 12, chosen = 0;
    __win_choose_font(1, &face, &style, &size, &chosen);
    if (chosen == 1) {
        // Trailing blanks go first, then the name is padded or cut to 19 characters, the same
        // length that reading the settings gives it.
        std::string chosen_face(face.data, static_cast<size_t>(face.len));
        while (!chosen_face.empty() && chosen_face.back() == ' ')
            chosen_face.pop_back();
        cfg_set_text(name, chosen_face.c_str(), 19);
        redisplay_on(2, position);
    }
}

void colour_dialog(const char* title, double (&rgb)[3])
{
    const pool_frame frame;
    // The dialog gets whole numbers, so fractions are cut off here, and rgb is written back only
    // after a confirmed choice.
    int r = static_cast<int>(rgb[0]), g = static_cast<int>(rgb[1]), b = static_cast<int>(rgb[2]), chosen = 0;
    __win_choose_colour(__str_temp(title), &r, &g, &b, &chosen);
    if (chosen == 1) {
        rgb[0] = r;
        rgb[1] = g;
        rgb[2] = b;
        redisplay_all();
    }
}

// A colour number above 255 in the field just left.
void check_colour_number()
{
    // 255 itself passes and 256 is refused. The message comes first, then the field is entered
    // again.
    if (field_value > 255) {
        msg_emit(msg_wait, "Größter zulässiger Wert ist 255"_cp850);
        stay_in_field();
    }
}

// Both ends of a range belong to it: {2, 4} covers positions 2, 3 and 4.
bool position_in(int p, std::initializer_list<std::pair<int, int>> ranges)
{
    for (const auto& r : ranges)
        if (p >= r.first && p <= r.second)
            return true;
    return false;
}

void direction_from_text(int gradient)
{
    cfg_values& v = cfg_value;
    std::string text(v.direction_text[gradient].data ? v.direction_text[gradient].data : "",
                     static_cast<size_t>(v.direction_text[gradient].len));
    // The variable is padded with blanks to the width of the combo field, while the direction
    // texts are compared whole.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    // A text that matches none of the nine leaves direction 0. A match with the fourth text, n =
    // 4, stores 3.
    v.direction[gradient] = 0;
    for (int n = 1; n <= 9; ++n) {
        if (text == cfg_direction_texts[n - 1]) {
            v.direction[gradient] = n - 1;
            return;
        }
    }
}

// Clicking a sample sets the radio group beside it: index 3 of "SAB12345" selects the value "1".
void style_sample(str_obj& radio, const char* values, int index)
{
    const char value[2] = {values[index], '\0'};
    cfg_set_text(radio, value, 1);
    redisplay_all();
}

} // namespace

// Returns 1 for a routine number handled here and 0 for others. A failed check also returns 1; its
// effect is carried by the navigation request that stay_in_field sets.
int win_cfg_page_routine(int routine)
{
    cfg_values& v = cfg_value;
    const cfg_look& look = cfg_looks;
    const pool_frame frame;
    switch (routine) {
    case 6:
        __fk_define_key(key_index_f8, cfg_fkey_routines, cfg_fkey_bar_texts, 58, "@schrift.ico,Schrift-Dialog");
        return 1;
    case 7:
        __fk_define_key(key_index_f8, cfg_fkey_routines, cfg_fkey_bar_texts, 59, "@schrift.ico,Schrift-Dialog");
        return 1;
    // Takes the font dialog off F8 again. The width field and the first font radio button run this
    // on entry.
    case 8:
        __fk_define_key(key_index_f8, cfg_fkey_routines, cfg_fkey_bar_texts, -1, "");
        return 1;
    case 9:
        // Zero is accepted as the automatic width, while 0.3 or a negative number is refused.
        if (field_value != 0 && field_value < 0.5) {
            msg_emit(msg_wait, "Mindestwert ist 0,5 oder 0");
            stay_in_field();
        }
        return 1;
    case 10:
        // The positions below belong to page 2; with another mask current they would switch
        // unrelated fields.
        if (cfg_state.vars.current_mask != 2)
            return 1;
        // The height field only changes its descriptor's enabled column.
        if (cfg_state.vars.tables.desc && cfg_state.vars.tables.desc[4].text)
            cfg_state.vars.tables.desc[4].text[13] = look.font_height ? 'J' : 'N';
        // Positions follow the order in which the page adds its fields: four per font row from 5
        // on, then 13 radio buttons for each of the two 3D groups.
        enable_range(5, 8, look.field_font != 0);
        enable_range(9, 12, look.text_font != 0);
        enable_range(13, 16, look.select_font != 0);
        enable_range(17, 29, look.field_style != 0);
        enable_range(30, 42, look.select_style != 0);
        return 1;
    // Routines 33 and 34 keep one rule between them: a grey background requires the standard
    // colours. Clearing the standard colours clears the grey background, and setting the grey
    // background sets the standard colours.
    case 33:
        if (cfg_first(v.standard_colours) == ' ') {
            cfg_set_text(v.grey_background, " ", 1);
            redisplay_on(4, 2);
        }
        return 1;
    case 34:
        if (cfg_first(v.grey_background) == 'X') {
            cfg_set_text(v.standard_colours, "X", 1);
            redisplay_on(4, 1);
        }
        return 1;
    case 40:
        // Positions 8 to 22 are the fifteen colour numbers, which follow two check boxes and five
        // buttons.
        if (position_in(cfg_state.vars.current_field, {{8, 22}}))
            check_colour_number();
        return 1;
    case 41:
        enable(1, look.standard_color != 0);
        enable(2, look.wolm_standard != 0);
        return 1;
    case 43:
        if (cfg_first(v.flat_icons) == ' ') {
            cfg_set_text(v.grey_icons, " ", 1);
            redisplay_on(5, 2);
        }
        // Grey icons depend on flat icons, so position 2 can be entered only while flat icons are
        // checked.
        if (cfg_state.vars.current_mask == 5)
            enable(2, cfg_first(v.flat_icons) == 'X');
        return 1;
    case 45:
        // Each group is one red, green and blue triple; the gaps are the labels, buttons and combo
        // fields between them.
        if (position_in(cfg_state.vars.current_field, {{2, 4}, {7, 9}, {14, 16}, {19, 21}}))
            check_colour_number();
        return 1;
    case 46:
    case 47:
        // 46 picks the start colour and 47 the end colour; 49 and 50 do the same for the window
        // gradient.
        colour_dialog("Farbverlauf Mainwindow", v.gradient[0][routine - 46]);
        return 1;
    case 48:
        direction_from_text(0);
        return 1;
    case 49:
    case 50:
        colour_dialog("Farbverlauf Window", v.gradient[1][routine - 49]);
        return 1;
    case 51:
        direction_from_text(1);
        return 1;
    // The after-build routine of page 6 has nothing to do but must still report itself as handled.
    case 52:
        return 1;
    case 58:
        font_dialog(v.fixed_font, 1);
        return 1;
    case 59:
        font_dialog(v.prop_font, 2);
        return 1;
    default:
        break;
    }
    // The exit routines of the sample buttons run in the order of the value string, so 15 gives
    // index 3.
    if (routine >= 12 && routine <= 19) {
        style_sample(v.push_style, "SAB12345", routine - 12);
        return 1;
    }
    if (routine >= 20 && routine <= 25) {
        style_sample(v.check_style, "SAB123", routine - 20);
        return 1;
    }
    if (routine >= 26 && routine <= 31) {
        style_sample(v.radio_style, "SAB123", routine - 26);
        return 1;
    }
    if (routine >= 35 && routine <= 39) {
        // The order has to match the rows of v.colour, since one index selects both title and
        // colour.
        static const char* const titles[5] = {"Farbe Markierung", "Farbe Hervorhebung", "Farbe Mainwindow",
                                              "Farbe Window", "Farbe SELECT/SELECTA"};
        colour_dialog(titles[routine - 35], v.colour[routine - 35]);
        return 1;
    }
    return 0;
}

} // namespace wolm

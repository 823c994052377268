// The values of a field control by its kind, before its window is made.
#include "mask/ctl_setup.h"

#include <algorithm>
#include <cstring>

#include "mask/ctl_create.h"
#include "mask/ctl_geometry.h"
#include "mask/ctl_option.h"
#include "mask/ctl_state.h"
#include "plat/dc.h"
#include "runtime/num_convert.h"
#include "win/field_kind.h"
#include "win/font_classes.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {
namespace {

// Turns a field's option text into the values of its node and the parameters its window will be
// made with. The node's kind selects one routine; the edit, list, scroll and styled-text routines
// read the option once into a struct, copy sizes and font values to the node and collect style
// bits in the setup. n.kind, n.width and n.field must be set before, because they choose the
// routine, serve as default lengths and index the variables. A font made on the way leaves through
// s.own_font, and with it the duty to free it.
constexpr int max_caption = 511;

// Buttons show their variable: at most 511 characters (a longer text is cut
// to the picture length), without trailing and leading blanks.
std::string button_caption(const field_var* var, int picture)
{
    // The text is taken by its stored length, so it needs no terminating zero; a missing variable
    // or one without data gives an empty caption.
    std::string text = var && var->text && var->text->data ? std::string(var->text->data, var->text->len) : "";
    // A text of exactly 511 characters stays whole; one of 600 with a picture length of 20 keeps
    // its first 20. Cutting comes before trimming, so blanks that the cut leaves at the end go as
    // well.
    if (text.size() > static_cast<size_t>(max_caption))
        text.resize(static_cast<size_t>(picture));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    // An all-blank text is empty by now and the search returns npos, which substr would answer
    // with an exception.
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// A font of the control's own: points (0: the cell height minus 2), bold,
// italic, face (blank: "Arial").
plat::Font make_own_font(int level, int points, bool bold, bool italic, const std::string& face)
{
    plat::font_request r;
    r.face = face.empty() ? "Arial" : face;
    const int dpi = plat::Dc::for_window(levels[level].window).dpi_y();
    // 72 points make an inch: 10 points at 96 dpi give -(960 / 72) = -13, the fraction being
    // dropped. Only a point size gives a negative height; the height taken from the cell keeps its
    // sign.
    r.height = points > 0 ? -(points * dpi / 72) : cell_height - 2;
    r.weight = bold ? 700 : 400;
    r.italic = italic;
    return plat::font_create(r);
}

// The font values of an edit, list or styled-text option, kept in the node.
template <typename Option>
void keep_font(control_node& n, const Option& o)
{
    n.font_points = o.points;
    n.bold = o.bold;
    n.italic = o.italic;
    // The last byte of n.face is not written, so it must already be zero for a name that fills the
    // array to end.
    std::strncpy(n.face, o.face.c_str(), sizeof n.face - 1);
}

// Push buttons take their caption from the variable and can change it at run time; check boxes and
// radio buttons take theirs from the descriptor and have their pixel size measured as well.
void set_up_button(control_node& n, int level, const field_var* vars, field_desc& d, const char* option,
                   control_setup& s)
{
    bool styled = false;
    const std::string style = fld_effective_style(n.kind, option, &styled);
    std::strncpy(n.style_text, style.c_str(), sizeof n.style_text - 1);
    n.styled = styled ? 1 : 0;
    n.height = ctl_height_factor(n.kind, option);
    if (is_push_button(n.kind)) {
        s.caption = button_caption(vars ? &vars[n.field] : nullptr, n.width);
        s.params.kind = plat::control_kind::push_button;
    } else {
        s.caption = fld_caption(d);
        s.params.kind =
            n.kind == field_kind_check ? plat::control_kind::check_box : plat::control_kind::radio_button;
        // The measured size is written straight into the node. __fld_set_check makes the same call
        // again when a caption is laid out anew.
        __fld_check_box_size(level, &n.pixel_height, &n.pixel_width, &d, nullptr, &n);
    }
}

// Each flag adds its own bit to the client edge that edit fields start with. An alignment other
// than Z or R adds none, which leaves the text on the left.
unsigned edit_style(const edit_option& e, const field_info& info)
{
    unsigned s = plat::ctl_client_edge;
    if (e.multi_line) s |= plat::ctl_multi_line;
    if (e.hscroll) s |= plat::ctl_hscroll;
    if (e.auto_hscroll) s |= plat::ctl_auto_hscroll;
    if (e.vscroll) s |= plat::ctl_vscroll;
    if (e.auto_vscroll) s |= plat::ctl_auto_vscroll;
    if (e.password) s |= plat::ctl_password;
    if (e.want_return) s |= plat::ctl_want_return;
    if (e.border) s |= plat::ctl_border;
    if (e.align == 'Z') s |= plat::ctl_align_centre;
    if (e.align == 'R') s |= plat::ctl_align_right;
    if (e.read_only) s |= plat::ctl_read_only;
    // Upper and lower case come from the field's info, not from its option text.
    if (info.case_mode == 'G') s |= plat::ctl_upper_case;
    if (info.case_mode == 'K') s |= plat::ctl_lower_case;
    if (e.rich && !e.read_only) s |= plat::ctl_sizable;
    return s;
}

void set_up_edit(control_node& n, int level, const field_info& info, const char* option, control_setup& s)
{
    const edit_option e = fld_read_edit_option(option);
    s.rich = e.rich;
    n.rich_text = e.rich ? 1 : 0;
    n.read_only = e.read_only ? 1 : 0;
    n.multi_line = e.multi_line ? 'J' : 'N';
    // Without a limit in the option the field's width is the limit: 0 with a width of 20 allows 20
    // characters.
    n.max_length = e.max_length > 0 ? e.max_length : n.width;
    // A plain edit is at least one line high; a rich one keeps a line count of 0.
    n.height = e.rich ? e.lines : std::max(e.lines, 1);
    n.system_font = e.own_font ? 1 : 0;
    keep_font(n, e);
    s.params.kind = e.rich ? plat::control_kind::rich_edit : plat::control_kind::edit;
    s.params.style = edit_style(e, info);
    // A face or a point size is needed before a font is made; bold or italic alone only reach the
    // node.
    if (!e.own_font && (!e.face.empty() || e.points > 0))
        s.own_font = make_own_font(level, e.points, e.bold, e.italic, e.face);
}

void set_up_list(control_node& n, int level, field_desc& d, const field_info& info, const char* option,
                 control_setup& s)
{
    const list_option l = fld_read_list_option(option);
    s.items = fld_caption(d);
    // The items are counted first because the height depends on their number as well as on the
    // lines in the option.
    const int count = fld_item_count(s.items);
    n.height = fld_list_lines(info.row, count, l.lines);
    n.max_length = l.max_length > 0 ? l.max_length : n.width;
    n.system_font = l.own_font ? 1 : 0;
    keep_font(n, l);
    unsigned style = plat::ctl_client_edge | plat::ctl_border;
    if (l.sorted) style |= plat::ctl_sort;
    if (n.kind == field_kind_combo) {
        s.params.kind = plat::control_kind::combo_box;
        style |= plat::ctl_vscroll;
        if (l.editable) {
            style |= plat::ctl_editable;
            n.editable = 1;
        }
    } else {
        s.params.kind = plat::control_kind::list_box;
        style |= plat::ctl_disable_no_scroll;
        if (l.hscroll) style |= plat::ctl_hscroll;
        if (l.extended) style |= plat::ctl_extended_sel;
        // The scroll bar goes only when the option asks for it and the items fit: 5 items in a
        // height of 5 drop it, 6 items keep it. A height of 0 counts as fitting.
        if (l.no_vscroll && (n.height == 0 || n.height >= count))
            style &= ~plat::ctl_disable_no_scroll;
        else
            style |= plat::ctl_vscroll;
    }
    s.params.style = style;
    if (!l.own_font && (!l.face.empty() || l.points > 0))
        s.own_font = make_own_font(level, l.points, l.bold, l.italic, l.face);
}

void set_up_scroll(control_node& n, const char* option, control_setup& s)
{
    const scroll_option o = fld_read_scroll_option(option);
    // The width drops to whole cells, 125 tenths becoming 12, while the height stays in tenths.
    n.width = o.width / 10;
    n.height = o.rows;
    s.params.kind = plat::control_kind::scroll_bar;
    s.params.style = o.horizontal ? 0u : static_cast<unsigned>(plat::ctl_vertical);
}

unsigned static_style(const static_option& t)
{
    unsigned s = 0;
    if (t.align == 'Z') s |= plat::ctl_align_centre;
    if (t.align == 'R') s |= plat::ctl_align_right;
    if (t.no_wrap) s |= plat::ctl_no_wrap;
    if (t.no_prefix) s |= plat::ctl_no_prefix;
    if (t.border) s |= plat::ctl_border;
    if (t.sunken) s |= plat::ctl_sunken;
    if (t.client_edge) s |= plat::ctl_client_edge;
    if (t.modal_frame) s |= plat::ctl_modal_frame;
    return s;
}

void set_up_styled_text(control_node& n, int level, const field_var* vars, const char* option, control_setup& s)
{
    const static_option t = fld_read_static_option(option);
    n.width = t.width / 10;
    n.height = t.rows;
    keep_font(n, t);
    s.params.kind = plat::control_kind::static_text;
    s.params.style = static_style(t);
    // Added to the window style, so bits that are already in it stay.
    if (t.disabled)
        s.params.window_style |= plat::ws_disabled;
    const field_var* var = vars ? &vars[n.field] : nullptr;
    // Read up to its terminating zero and not trimmed, unlike a button's caption, which goes by
    // the stored length.
    s.caption = var && var->text && var->text->data ? var->text->data : "";
    if (!t.face.empty() || t.points > 0)
        s.own_font = make_own_font(level, t.points, t.bold, t.italic, t.face);
}

} // namespace

double ctl_height_factor(char kind, const char* option)
{
    double factor = is_push_button(kind)       ? ctl_button_height
                    : kind == field_kind_check ? ctl_check_height
                                               : ctl_radio_height;
    // The option is read without a null check, so a field without one must pass "". With a leading
    // ";" the first field is empty and the factor is the second, of which five characters count:
    // ";1.5;x" gives 1.5, while ";;x" keeps the default.
    if (option[0] == ';') {
        const std::string second = fld_option_field(option, 2).substr(0, 5);
        if (!second.empty())
            factor = __num_val(second.c_str());
    }
    return factor;
}

void ctl_set_up_kind(control_node& n, int level, const field_var* vars, field_desc& d, const field_info& info,
                     const char* option, control_setup& s)
{
    switch (n.kind) {
    case field_kind_button:
    case field_kind_default_button:
    case field_kind_check:
    case field_kind_radio: set_up_button(n, level, vars, d, option, s); break;
    case field_kind_edit: set_up_edit(n, level, info, option, s); break;
    case field_kind_combo:
    case field_kind_list: set_up_list(n, level, d, info, option, s); break;
    case field_kind_scroll: set_up_scroll(n, option, s); break;
    case field_kind_styled_text: set_up_styled_text(n, level, vars, option, s); break;
    default: break;
    }
}

} // namespace wolm

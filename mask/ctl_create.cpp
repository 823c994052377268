// Creating and destroying the controls of a mask's fields.
#include "mask/ctl_create.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mask/ctl_drawn.h"
#include "mask/ctl_geometry.h"
#include "mask/ctl_option.h"
#include "mask/ctl_setup.h"
#include "mask/ctl_state.h"
#include "mask/field_desc.h"
#include "mask/field_walk.h"
#include "mask/mask_context.h"
#include "mask/mask_state.h"
#include "plat/control.h"
#include "plat/dc.h"
#include "runtime/con_beep.h"
#include "runtime/config_settings.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_output.h"
#include "runtime/sys_fatal.h"
#include "win/field_kind.h"
#include "win/font_classes.h"
#include "win/gobj_paint.h"
#include "win/win_ctl_colour.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "runtime/num_convert.h"

namespace wolm {

// Height factors in cells, kept as plain variables because __fld_create_controls has
// fld_raise_default_heights correct them before it lays anything out.
double ctl_button_height = 1.5;
double ctl_check_height = 1.0;
double ctl_radio_height = 1.0;

namespace {

constexpr int control_id_base = 6000;

// strchr also finds the terminating 0 of its string, so an empty kind has to be ruled out first or
// it would count as a control kind.
bool control_kind(char k) { return k != 0 && k != ' ' && std::strchr("BPCORLIET", k) != nullptr; }

// Each level has a block of 512 identifiers, so level 2, slot 3 gives 6000 + 1024 + 3 = 7027.
// Identifiers of neighbouring levels stay apart only while a level's slots stay below 512.
int level_id(int level, int slot) { return control_id_base + 512 * level + slot; }

// A missing table, entry or text all come back as "", so callers can parse the result without
// testing for null.
const char* option_text(str_obj** option_table, int field)
{
    if (!option_table || !option_table[field] || !option_table[field]->data)
        return "";
    return option_table[field]->data;
}

// The picture's length: its characters without trailing blanks, else the
// descriptor's width.
int picture_length(const field_info& info)
{
    int n = static_cast<int>(std::strlen(info.picture));
    while (n > 0 && info.picture[n - 1] == ' ')
        --n;
    return n > 0 ? n : info.width;
}

// The letter after the first '&' in capitals, or a blank when there is no '&' or it ends the text:
// "S&peichern" gives 'P'. Only a to z are raised; other characters are returned as they stand.
char accelerator_of(const char* caption)
{
    const char* amp = caption ? std::strchr(caption, '&') : nullptr;
    if (!amp || !amp[1])
        return ' ';
    const char c = amp[1];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Callers rely on this not returning: they go on to use the new window without a further test.
[[noreturn]] void creation_failed(bool rich)
{
    __con_beep();
    __msg_error("Fehler: Control konnte nicht erzeugt werden.");
    if (rich)
        __msg_error("Überprüfen Sie, ob die neueste Version von riched32.dll installiert ist."_cp850);
    __msg_error("Das Programm wird beendet.");
    sys_end_fatally();
}

// The font a control gets (and whether the node owns it).
void set_control_font(control_node& n, int level, plat::Font own)
{
    // A node marked system_font keeps the font its window was made with.
    if (n.system_font)
        return;
    plat::Font f = own;
    // Only a font made for this control is recorded in the node. The shared class fonts chosen
    // below are set on the window but not noted as the node's own.
    if (f != plat::no_font)
        n.font = own;
    else if (n.kind == field_kind_edit)
        f = win_class_font(n.multi_line == 'J' ? 0 : 9);
    else if (n.kind == field_kind_combo)
        f = win_class_font(10);
    else if (n.kind == field_kind_list)
        f = win_class_font(11);
    else if (n.kind == field_kind_styled_text)
        f = win_class_font((n.bold ? 2 : 0) + (n.italic ? 4 : 0));
    else
        f = win_class_font(0);
    (void)level;
    if (f != plat::no_font)
        plat::control_set_font(n.window, f);
}

// What one run of __fld_create_controls hands from step to step. tail is the last node of the
// level's list and slot the number of nodes in it; append_node moves both together, and the
// identifiers are derived from slot.
struct creation {
    int level;
    field_var* vars;
    field_desc* descs;
    str_obj** options;
    int* tab_order;
    control_callback callback;
    mask_dialog* data;
    control_node* tail;
    int slot;
};

// Links a fresh node at the end of the level's list; with no tail yet it becomes the head. The
// slot is raised before it is used, so the first control of a level has slot 1.
control_node* append_node(creation& c)
{
    control_node* n = __win_new_control_node();
    if (c.tail)
        c.tail->next = n;
    else
        levels[c.level].control_list = n;
    c.tail = n;
    ++c.slot;
    n->id = level_id(c.level, c.slot);
    n->standard_colours = ini_settings.gr_standard_color;
    return n;
}

// The caption of a combo or list box shown beside it ("@row,column,text").
void make_list_caption(creation& c, const control_node& list, const char* items)
{
    control_node* s = append_node(c);
    s->kind = control_kind_caption;
    s->position = list.position;
    s->field = list.field;
    s->row = list.row;
    s->column = list.column;
    s->desc_table = c.descs;
    s->tab_order = c.tab_order;
    s->dialog = c.data;
    // The node is already in the list at this point, so every combo or list box is followed by a
    // caption node, which has no window when the items give no caption.
    if (!items || items[0] != '@')
        return;
    // For "@3,10,&Farbe;rot;blau" the first entry is "3,10,&Farbe": row 3, column 10, text
    // "&Farbe". Only the first two commas separate, so the text may contain commas itself.
    std::string first = items + 1;
    first = first.substr(0, first.find(';'));
    const size_t comma1 = first.find(',');
    const size_t comma2 = comma1 == std::string::npos ? std::string::npos : first.find(',', comma1 + 1);
    if (comma2 == std::string::npos)
        return;
    s->row = std::atoi(first.substr(0, comma1).c_str());
    s->column = std::atoi(first.substr(comma1 + 1, comma2 - comma1 - 1).c_str());
    const std::string text = first.substr(comma2 + 1, 128);
    const plat::Font font = win_class_font(0);
    std::string plain;
    // The '&' marks the accelerator and is not shown as a character, so it is left out of the
    // measured width. The window still gets the text with it.
    for (char ch : text)
        if (ch != '&')
            plain += ch;
    s->pixel_width = plat::font_text_width(font, plain) + 5;
    s->width = static_cast<int>(text.size());
    s->accelerator = accelerator_of(text.c_str());
    const plat::rect r = fld_control_rect(*s, c.level);
    plat::control_params p;
    p.kind = plat::control_kind::static_text;
    p.style = plat::ctl_no_wrap;
    p.id = s->id;
    p.text = text;
    p.x = r.left;
    p.y = r.top;
    p.width = r.width();
    p.height = r.height();
    p.parent = levels[c.level].window;
    s->window = plat::create_control(p);
    if (s->window == plat::no_window)
        creation_failed(false);
    if (font != plat::no_font)
        plat::control_set_font(s->window, font);
}

// The node of the field's control, appended to the level's list, with the
// values every kind keeps.
control_node& field_node(creation& c, int position, int field, const field_info& info)
{
    control_node& n = *append_node(c);
    n.kind = info.kind;
    n.row = info.row;
    n.column = info.column;
    n.position = position;
    n.field = field;
    n.colour_class = info.colour;
    n.width = picture_length(info);
    n.exit_routine = info.exit_routine;
    n.callback = c.callback;
    n.desc_table = c.descs;
    n.var_table = c.vars;
    n.option_table = c.options;
    n.tab_order = c.tab_order;
    n.dialog = c.data;
    // The node points at the descriptor's text and the option object; it makes no copies of them
    // here.
    n.desc = c.descs[field].text;
    n.option = c.options ? c.options[field] : nullptr;
    return n;
}

// Makes the control's window at the node's place; a control that cannot be
// made ends the program.
void make_window(creation& c, control_node& n, control_setup& s)
{
    const plat::rect r = fld_control_rect(n, c.level);
    plat::control_params& p = s.params;
    p.text = s.caption;
    p.x = r.left;
    p.y = r.top;
    p.width = r.width();
    p.height = r.height();
    n.window = plat::create_control(p);
    if (n.window == plat::no_window) {
        // The font made during set-up is released here because no window took it over;
        // creation_failed does not come back.
        if (s.own_font != plat::no_font)
            plat::font_delete(s.own_font);
        creation_failed(s.rich);
    }
    // The size really used is kept in the node.
    n.pixel_width = r.width();
    n.pixel_height = r.height();
}

// A combo or list box gets its items (an "@" entry first is its caption,
// shown beside it) and the caption's accelerator.
void fill_list(creation& c, control_node& n, const control_setup& s)
{
    // Replaces the accelerator create_one took from the control's own caption: a list box answers
    // to the caption beside it or to none.
    n.accelerator = ' ';
    const char* items = s.items ? s.items : "";
    std::string item;
    bool first = true;
    int widest = 0;
    for (const char* q = items;; ++q) {
        // The closing 0 ends an item just as ';' does, so the last item needs no separator after
        // it, and an empty text adds one empty item.
        if (*q == ';' || *q == 0) {
            // Only the very first entry can be the caption; a later entry that starts with '@' is
            // an ordinary item.
            if (!(first && items[0] == '@')) {
                const int at = plat::list_add_item(n.window, item);
                widest = std::max(widest, plat::list_item_width(n.window, at));
            }
            first = false;
            item.clear();
            if (*q == 0)
                break;
            continue;
        }
        item += *q;
    }
    if (n.kind == field_kind_list && (s.params.style & plat::ctl_hscroll))
        plat::list_set_horizontal_extent(n.window, widest + 6);
    if (items[0] == '@') {
        // The whole entry with its row and column can be searched, since accelerator_of looks only
        // for the '&'.
        std::string first_item = items + 1;
        n.accelerator = accelerator_of(first_item.substr(0, first_item.find(';')).c_str());
    }
    // Comes last because it appends a node of its own: the caption gets the slot right after its
    // list.
    make_list_caption(c, n, items);
}

// A scroll bar's range, page and position from its option and variable.
void set_scroll_position(const creation& c, const control_node& n, const char* option)
{
    const scroll_option o = fld_read_scroll_option(option);
    const field_var* var = c.vars ? &c.vars[n.field] : nullptr;
    double value = 0;
    // The variable's text takes precedence over its number; with neither, the value is 0 and the
    // position is then held within the option's range.
    if (var && var->text && var->text->data)
        value = __num_val(var->text->data);
    else if (var && var->number)
        value = *var->number;
    const int position = std::max(o.minimum, std::min(static_cast<int>(value), o.maximum));
    // A scroll bar's thumb stops a page short of the end of its range, so the range is lengthened
    // to let the position reach the maximum: with maximum 100 and page 10 it ends at 109, and 109
    // - 10 + 1 = 100. A page of 0 adds nothing.
    plat::scroll_control_set(n.window, o.minimum, o.maximum + std::max(o.page, 1) - 1, o.page, position);
}

// What a control's window gets once made: input limits, the erase filter,
// its font, list items, the scroll position.
void finish_control(creation& c, control_node& n, const char* option, const control_setup& s)
{
    const char kind = n.kind;
    if (n.editable)
        n.edit_window = n.window;
    if (s.rich)
        plat::edit_set_left_margin(n.window, 5);
    // Rich edits get no limit here, and a combo box only when it can be typed into.
    if ((kind == field_kind_edit && !s.rich) || (kind == field_kind_combo && n.editable))
        plat::edit_set_limit(n.window, n.max_length);
    if (kind == field_kind_combo)
        plat::combo_set_visible_items(n.window, static_cast<int>(n.height));
    // The filter's predecessor is kept in the node.
    if (kind == field_kind_styled_text || kind == field_kind_check || kind == field_kind_radio)
        n.previous_proc = plat::set_control_filter(n.window, __win_ctl_erase_proc);
    // The font is set before fill_list runs, which measures the width of each item as it adds it.
    set_control_font(n, c.level, s.own_font);
    if (kind == field_kind_list) {
        // Tab stops every list_tab_width average characters.
        n.list_tab_width = 8;
        // Held to at least 1 so that the base unit is never zero.
        n.dialog_base_unit = std::max(1, cell_width);
    }
    if (kind == field_kind_combo || kind == field_kind_list)
        fill_list(c, n, s);
    if (kind == field_kind_scroll)
        set_scroll_position(c, n, option);
    plat::control_refresh(n.window);
}

// The control of the field at a tab position: its node, the values of its
// kind, then a drawn control or a window of the platform.
void create_one(creation& c, int position)
{
    const int field = c.tab_order[position];
    field_info info;
    // Fields that are not controls leave before a node is made, so they use up no slot or
    // identifier.
    if (!fld_desc_read(c.descs[field], info) || !control_kind(info.kind))
        return;
    const char* option = option_text(c.options, field);
    // The node comes before the control itself because both a drawn object and a window are
    // created under its identifier. The reference stays good while fill_list appends a caption, as
    // nodes are linked and not moved.
    control_node& n = field_node(c, position, field, info);
    control_setup s;
    s.params.id = n.id;
    s.params.parent = levels[c.level].window;
    // Styled text is left enabled even when its field is disabled.
    if (!info.enabled && n.kind != field_kind_styled_text)
        s.params.window_style |= plat::ws_disabled;
    ctl_set_up_kind(n, c.level, c.vars, c.descs[field], info, option, s);
    n.accelerator = accelerator_of(s.caption.c_str());
    // A button, check box or radio button is tried as a drawn object first. When fld_create_drawn
    // declines, as it does for a plain shape, the same node gets a platform window below. A drawn
    // control has no window, which is how fld_is_drawn recognises it.
    if (is_button_class(n.kind) &&
        fld_create_drawn(n, c.level, info, option, s.caption, ctl_height_factor(n.kind, option)))
        return;
    make_window(c, n, s);
    finish_control(c, n, option, s);
}

bool normal_level(int level) { return level >= 0 && level < win_level_slots && levels[level].kind == level_kind::ordinary; }

} // namespace

std::string fld_effective_style(char kind, const char* option, bool* styled)
{
    const char* own = option ? option : "";
    const bool button = is_push_button(kind);
    // Field 2 is passed over for push buttons, so a text filling only that field still counts as
    // unstyled for them.
    auto is_styled = [button](const char* text) {
        for (int f = 1; f <= 6; ++f)
            if (!(button && f == 2) && !fld_option_field(text, f).empty())
                return true;
        return false;
    };
    const char* fallback = button ? ini_settings.wolm_pushbutton
                           : kind == field_kind_check ? ini_settings.wolm_checkbox
                                         : ini_settings.wolm_radiobutton;
    if (!is_styled(own)) {
        if (styled)
            *styled = is_styled(fallback);
        // The default may itself be unstyled, so *styled reports on the default here and not on
        // the option.
        return fallback;
    }
    if (styled)
        *styled = true;
    const std::string sixth = fld_option_field(fallback, 6);
    if (sixth.empty())
        return own;
    // Field 6 of the default replaces the own field 6.
    std::string out;
    int field = 1;
    bool replaced = false;
    // Copies the own text field by field, dropping the characters of field 6 and putting the
    // default's in their place; fields after the sixth are kept.
    for (const char* p = own;; ++p) {
        if (*p == ';' || *p == 0) {
            if (field == 6) {
                out += sixth;
                replaced = true;
            }
            if (*p == 0)
                break;
            out += ';';
            ++field;
            continue;
        }
        if (field != 6)
            out += *p;
    }
    // An own text with fewer than six fields is filled up with separators: "a;b;c" with a default
    // sixth field "X" becomes "a;b;c;;;X".
    while (!replaced) {
        out += ';';
        if (++field == 6) {
            out += sixth;
            replaced = true;
        }
    }
    return out;
}

int __fld_check_box_size(int level, int* height, int* width, const field_desc* desc, int* text_width,
                         control_node* node)
{
    (void)level;
    const char* caption = desc ? fld_caption(*desc) : "";
    double factor = 0;
    // Without a node only the sizes are worked out, with factor 0; with one, its style text and
    // styled flag are set as well.
    if (node) {
        factor = node->height;
        bool styled = false;
        const char* option = node->option && node->option->data ? node->option->data : "";
        const std::string style = fld_effective_style(node->kind, option, &styled);
        std::strncpy(node->style_text, style.c_str(), sizeof node->style_text - 1);
        node->styled = styled ? 1 : 0;
    }
    fld_check_box_pixels(caption, win_class_font(0), factor, height, width, text_width);
    return 1;
}

int __fld_create_controls(int mode, field_var* vars, field_desc* descs, str_obj** options, int count, int* tab_order,
                          control_callback callback, mask_dialog* data)
{
    fld_raise_default_heights();
    const int level = current_level;
    // On other levels nothing is created, but the waiting dialogue is still dropped so that a
    // later call does not install it.
    if (!normal_level(level)) {
        dialog_awaiting_install = nullptr;
        return 1;
    }
    creation c{level, vars, descs, options, tab_order, callback, data, nullptr, 0};
    if (mode == 1) {
        __fld_destroy_controls();
        bool any = false;
        // Looks for a control field before creating anything: a mask without one skips the default
        // button, the layout and the painting, but its dialogue is still installed. Finding one
        // also proves that both tables are present for the loop below.
        for (int p = 1; p <= count && descs && tab_order; ++p)
            if (tab_order[p] > 0 && control_kind(fld_desc_char(descs[tab_order[p]], fd_kind)))
                any = true;
        if (!any) {
            levels[level].control_list = nullptr;
            if (dialog_awaiting_install)
                __msk_install_dialog(dialog_awaiting_install);
            dialog_awaiting_install = nullptr;
            return 1;
        }
        for (int p = 1; p <= count; ++p)
            if (tab_order[p] > 0)
                create_one(c, p);
    } else {
        // Walks to the end of the existing list so that the new node is linked there and takes the
        // next free slot. Caption nodes are counted too, as they hold identifiers of their own.
        for (control_node* n = levels[level].control_list; n; n = n->next) {
            c.tail = n;
            ++c.slot;
        }
        if (descs && tab_order && count >= 1 && tab_order[count] > 0)
            create_one(c, count);
    }
    // These steps need the complete list: the default button is settled first, then the level is
    // laid out, then its window is painted.
    __msk_default_button(descs, tab_order, count);
    __fld_relayout(2, level, level);
    __gobj_paint_window(levels[level].window, nullptr, cell_height, cell_width);
    if (mode == 1) {
        if (dialog_awaiting_install)
            __msk_install_dialog(dialog_awaiting_install);
        dialog_awaiting_install = nullptr;
    }
    return 1;
}

int __fld_destroy_controls()
{
    const int level = current_level;
    if (!normal_level(level) || !levels[level].control_list)
        return 1;
    // The hook goes before the nodes and windows of the level are destroyed.
    __fld_remove_kbhook(0);
    win_destroy_level_controls(level);
    return 1;
}

} // namespace wolm

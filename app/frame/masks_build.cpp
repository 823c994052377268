// The builder dispatcher and the builder protocol.
#include "app/frame/masks_build.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/common/messages.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "mask/ctl_create.h"
#include "mask/display_redisplay.h"
#include "mask/field_order.h"
#include "mask/label_draw.h"
#include "mask/mask_context.h"
#include "mask/mask_state.h"
#include "runtime/con_screen.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_output.h"
#include "runtime/msg_sink.h"
#include "runtime/str_var.h"
#include "win/box_list.h"
#include "win/util_grid.h"
#include "win/win_close.h"
#include "win/win_open.h"

namespace qz4 {

using namespace wolm::literals;

// Builders are kept in a table by mask index, and app_build_mask runs the one for its index. The
// builder hands its declarations to app_build_protocol, for instance through app_build_declared.
// The protocol prepares the window or screen, runs the init routine, copies the declarations into
// the store of that index and points the shared cur_ variables at it. Tab order, labels, controls
// and dialogue are then made from those shared variables, so the protocol has to run first. An
// index without a builder gets a message and empty tables instead.
int label_switch = 1;
int tab_order_flag[56] = {};
wolm::str_obj tab_order_list[56];

namespace {

mask_builder builders[mask_count + 1] = {};

// The tables of one mask index, reused by every build of that index.
struct mask_store {
    // desc[f].text points into these buffers, so a text has to stay in place as long as its
    // descriptor is in use.
    std::vector<std::vector<char>> desc_text;
    std::vector<wolm::field_desc> desc;
    std::vector<wolm::str_obj> option_text;
    std::vector<wolm::str_obj*> option;
    std::vector<wolm::field_var> var;
    std::vector<int> tab_order, tab_position;
    wolm::str_obj label_desc[mask_label_slots + 1];
    wolm::str_obj label_text[mask_label_slots + 1];
    int saved_declared = 0;
    int saved_total = 0;
};

mask_store stores[mask_count + 1];

// What a click on a control runs: its routine, through the dispatcher.
void run_control_routine(int routine) { app_dispatch(routine); }

void assign(wolm::str_obj& dest, const char* text)
{
    const wolm::pool_frame frame;
    wolm::__str_assign(&dest, wolm::__str_temp(text ? text : ""));
}

// Frames, labels and the five tables of the layout, into the mask's store.
void fill_tables(mask_store& s, const mask_layout& m)
{
    for (int i = 0; i < m.frame_count; ++i)
        wolm::__win_define_box(1, m.frames[i].descriptor, m.frames[i].title, nullptr, m.frames[i].red,
                               m.frames[i].green, m.frames[i].blue);

    // Labels beyond the slots are dropped: of 30 declared labels 24 are kept. The declarations
    // count from 0, the slots from 1.
    const int labels = m.label_count < mask_label_slots ? m.label_count : mask_label_slots;
    for (int i = 1; i <= labels; ++i) {
        assign(s.label_desc[i], m.labels[i - 1].descriptor);
        assign(s.label_text[i], m.labels[i - 1].text);
        cur_label_desc[i] = &s.label_desc[i];
        cur_label_text[i] = &s.label_text[i];
    }
    cur_label_count = labels;

    // Whatever a previous build left beyond the declared fields (fields
    // added at run time) is dropped with the old tables.
    const int n = m.field_count;
    // Entry 0 stays unused and the spare entries follow the declared ones. With 5 fields the size
    // is 5 + 2 + 1 = 8: entries 1 to 5 are declared, 6 and 7 are free for fields added at run
    // time.
    const int size = n + runtime_field_spare + 1;
    s.desc_text.assign(size, std::vector<char>());
    s.desc.assign(size, wolm::field_desc{});
    s.option_text.assign(size, wolm::str_obj{});
    s.option.assign(size, nullptr);
    s.var.assign(size, wolm::field_var{});
    s.tab_order.assign(size, 0);
    s.tab_position.assign(size, 0);
    for (int f = 1; f <= n; ++f) {
        const mask_field_decl& d = m.fields[f - 1];
        const char* text = d.descriptor ? d.descriptor : "";
        s.desc_text[f].assign(text, text + std::strlen(text) + 1);
        s.desc[f].text = s.desc_text[f].data();
        // Unlike the descriptor and option texts, the caption is not copied into the store. It
        // must outlive the mask, which md_caption ensures by keeping its captions.
        s.desc[f].caption = d.caption;
        if (d.option) {
            assign(s.option_text[f], d.option);
            s.option[f] = &s.option_text[f];
        }
        s.var[f] = d.var;
        // A check box or radio button with a text variable gets that variable set to one
        // character; one bound to a number has no text and is passed over.
        const char kind = wolm::fld_desc_char(s.desc[f], wolm::fd_kind);
        if ((kind == wolm::field_kind_check || kind == wolm::field_kind_radio) && d.var.text)
            wolm::__str_set_length(d.var.text, 1);
    }
}

// A mask this program does not offer yet: its message, and the way back.
int build_unavailable(int index, wolm::mask_dialog* context)
{
    char text[96];
    app_unavailable_text(index, text, sizeof text);
    md_wait(text);
    // Nothing was built: the counts say so, and the dialogue leaves the
    // mask again. A sub-mask ends; a main dialogue goes back to the start
    // screen.
    cur_field_count = 0;
    cur_field_total = 0;
    cur_label_count = 0;
    app_set_empty_tables();
    const bool main_dialogue = context && context->type == wolm::dialog_main;
    // Index 12 in a main dialogue gives 1, the start screen. Index 1 itself gives 0, since going
    // back to it would only meet the missing builder again.
    current_mask = main_dialogue && index != 1 ? 1 : 0;
    nav_request = 1;
    // The end of app_build_mask is not reached on this path, so both build flags are cleared here.
    mask_in_build = 0;
    mask_build_in_place = 0;
    return 0;
}

} // namespace

int app_register_builder(int index, mask_builder fn)
{
    // A refused call leaves the table as it was; a second builder for the same index replaces the
    // first.
    if (index < 1 || index > mask_count || !fn)
        return 0;
    builders[index] = fn;
    return 1;
}

int app_mask_available(int index) { return index >= 1 && index <= mask_count && builders[index] ? 1 : 0; }

void app_unavailable_text(int index, char* out, int size)
{
    // The text names the M number, not the index: index 8 is shown as M11. A buffer that is too
    // small gets a shortened text.
    std::snprintf(out, static_cast<size_t>(size), "Die Maske M%d ist in dieser Version noch nicht verfügbar."_cp850,
                  app_mask_number(index));
}

int app_build_protocol(const mask_layout& m)
{
    const mask_row* row = app_mask_row(m.index);
    if (!row)
        return 0;
    mask_store& s = stores[m.index];
    roll_row = 0;
    roll_last_row = 0;
    const wolm::pool_frame frame;
    // The title is taken before the init routine runs, so a title variable must be set before the
    // build; a change made by that routine does not reach this title.
    wolm::str_obj* title = wolm::__str_temp(app_mask_title(m.index));
    if (!row->screen) {
        wolm::msg_shown = 0;
        wolm::con_title_shown = 0;
        // A mask switch outside a tile page keeps the window that is open and only gives it the
        // new title.
        if (!mask_build_in_place && !mask_switching)
            wolm::__win_open(1, 2, row->rows, row->columns, 2, 2, title->data, 0);
        if (!mask_build_in_place)
            wolm::__win_set_title(title);
    } else if (!mask_build_in_place) {
        wolm::__win_close_all();
    }
    wolm::mask_dialog_style = row->screen ? 0 : 1;
    mask_in_build = m.index;
    current_mask = m.index;
    if (row->screen && !mask_build_in_place)
        wolm::__con_cls(title, 2, m.title_date ? 1 : 0);
    // The new mask is already the current one when its init routine runs. The tables are filled
    // afterwards, so a value the routine gives to a check box variable is still brought to one
    // character.
    app_dispatch(row->init_routine);
    fill_tables(s, m);
    cur_field_count = m.field_count;
    cur_field_total = m.field_count;
    if (m.field_count > 0 || m.index != 1)
        cur_field_capacity = runtime_field_spare + m.field_count;
    // These pointers hold until the same index is built again, which refills its vectors. Building
    // another index uses another store and leaves them valid.
    cur_mask_tables = wolm::mask_tables{s.desc.data(), s.option.data(), s.var.data(), s.tab_order.data(),
                                        s.tab_position.data()};
    s.saved_declared = cur_field_count;
    s.saved_total = cur_field_total;
    master_key_field = 0;
    master_file = 0;
    return row->after_build;
}

int app_build_declared(int index, std::span<const mask_field_decl> fields, std::span<const mask_label_decl> labels,
                       std::span<const mask_frame_decl> frames, bool title_date)
{
    mask_layout m;
    m.index = index;
    m.frames = frames.data();
    m.frame_count = static_cast<int>(frames.size());
    m.labels = labels.data();
    m.label_count = static_cast<int>(labels.size());
    m.fields = fields.data();
    m.field_count = static_cast<int>(fields.size());
    m.title_date = title_date;
    return app_build_protocol(m);
}

int app_build_mask(int index, wolm::mask_dialog* context)
{
    wolm::__con_locate(1, 1, 0);
    if (index < 1 || index > mask_count)
        return -1;
    if (!builders[index])
        return build_unavailable(index, context);
    const int after_build = builders[index]();
    // The builder or a routine it ran may have changed current_mask. The tab order follows that
    // value when it is a valid index, otherwise the index asked for.
    const int mask = current_mask >= 1 && current_mask <= mask_count ? current_mask : index;
    const char* list = tab_order_list[mask].data ? tab_order_list[mask].data : "";
    wolm::__msk_init_field_order(tab_order_flag[mask], cur_field_count, list, cur_mask_tables.tab_order,
                                 cur_mask_tables.tab_position);
    if (label_switch == 1)
        wolm::__msk_draw_labels(cur_label_desc, cur_label_text, 1, cur_label_count);
    // The builder has read the flag by now. Left set, it would keep the next mask from opening its
    // own window.
    mask_build_in_place = 0;
    wolm::__fld_create_controls(1, cur_mask_tables.var, cur_mask_tables.desc, cur_mask_tables.option, cur_field_count,
                                cur_mask_tables.tab_order, &run_control_routine, context);
    if (roll_current_row == -1)
        roll_current_row = roll_row;
    wolm::__msk_install_dialog(context);
    wolm::__msk_redisplay(0);
    // mask_in_build is still set here, so a switch to this same mask asked for by the after-build
    // routine does nothing.
    app_dispatch(after_build);
    mask_in_build = 0;
    return 0;
}

} // namespace qz4

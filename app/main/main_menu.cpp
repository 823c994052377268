// The main menu and its commands.
#include "app/main/main_menu.h"

#include <cstring>
#include <string>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/mask_call.h"
#include "app/frame/mask_switch.h"
#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/prices/code_masks.h"
#include "runtime/con_screen.h"
#include "runtime/cp850_text.h"
#include "runtime/key_events.h"
#include "runtime/str_obj.h"
#include "runtime/sys_fatal.h"
#include "win/keybar_bind.h"
#include "win/keybar_refresh.h"
#include "win/menu_select.h"
#include "win/menu_tree.h"
#include "win/util_grid.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

const main_menu_item main_menu_items[main_menu_item_count] = {
    {"1", "Stammdaten", ";;;;;;;;"},
    {"1.1", "&Anspruchsberechtigte", ""},
    {"1.2", "&Partner", ""},
    {"1.3", "&Leistungsarten", ""},
    {"1.4", "&Positionen", ""},
    {"1.5", "P&KV-Tarife", ""},
    {"1.6", "PKV-&Beitrag anzeigen", ""},
    {"1.7", "D&atensicherung", ""},
    {"1.8", "Importe Abrechnungspositionen", ";"},
    {"1.8.1", "GOÄ und GOZ"_cp850, ""},
    {"1.8.2", "HKP+ZE", ""},
    {"1.9", "&Ende", ""},
    {"2", "Be&lege", ""},
    {"3", "A&brechnung", ";;;"},
    {"3.1", "e&rstellen", ""},
    {"3.2", "&bearbeiten", ""},
    {"3.3", "aus&werten <Einzelpositionen>", ""},
    {"4", "&Parameter", ";"},
    {"4.1", "&Maskensteuerung", ""},
    {"4.2", "Se&t-UP", ";;"},
    {"4.2.1", "Set-&UP-Allgemein", ""},
    {"4.2.2", "&ICD10-einlesen", ""},
    {"4.3", "&Test-Druck", ""},
    {"4.4", "&Info-Typ", ""},
    {"5", "&SCAN", ""},
    {"7", "E&nde", ""},
};

namespace {

constexpr int main_menu_routine = 512;

void run_menu_routine(int routine) { app_dispatch(routine); }

// Compares the whole caption byte by byte, so case and encoding matter; while work_string has no
// buffer nothing matches.
bool is(const char* text) { return work_string.data && std::strcmp(work_string.data, text) == 0; }

void set_text(wolm::str_obj* v, const char* text)
{
    const wolm::pool_frame frame;
    wolm::__str_assign(v, wolm::__str_temp(text));
}

void set_title(int index, const char* text)
{
    // An index without a title variable is passed over silently.
    if (wolm::str_obj* v = app_mask_title_var(index))
        set_text(v, text);
}

void editor_key(int function, int on)
{
    // The flag is set before the refresh, so the key is redrawn from its new state.
    wolm::editor_key_enabled[function] = on;
    wolm::__fk_refresh_key(function);
}

void at_origin()
{
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
}

void sub_mask(int index) { app_call_mask(index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0); }

void close_top_level() { wolm::__win_close(1); }

// The hooks a command starts without.
void clear_command_hooks()
{
    app_clear_event(93);
    app_clear_event(137);
    app_clear_event(110);
    wolm::__fk_set_key_text(10, "");
    app_clear_event(2);
    app_clear_event(4);
    // The Belege command switches key 7 off and does not switch it on again itself; this line
    // restores it when the next command starts.
    editor_key(7, 1);
    for (int k : {6, 7, 8, 11, 14})
        app_clear_key(k);
    app_init_record(dd_abr);
    app_init_record(dd_abrp);
}

} // namespace

void app_after_menu_command()
{
    wolm::__win_close_all();
    wolm::__con_color_class(1);
    wolm::__con_cls_window();
    // This pair is what end_program leaves behind for a requested end. It has to be tested before
    // current_mask is set to 1 below, which would erase the request and bring the start screen
    // back.
    if (nav_request == 1 && current_mask == 0)
        return;  // "Ende": the program ends
    current_mask = 1;
    app_switch_mask();
}

namespace {

// A parked mask input waits or runs on the current level.
bool nested_input_here()
{
    const int mode = wolm::levels[wolm::current_level].input_mode;
    return mode == 1 || mode == -1;
}

// "Ende": the program ends from the start screen. true when the command is
// over (the end was refused, or it was chosen inside a sub-mask).
bool end_program()
{
    // On the start screen the end routine is called directly, and control comes back only when the
    // end was refused; nav_request is not set here, so app_after_menu_command can rebuild M1.
    // Inside a sub-mask or a nested input the end is only requested, through nav_request 1 and
    // current_mask 0, and left to the callers.
    if (in_sub_mask == 0 && !nested_input_here()) {
        wolm::sys_call_app_end(1);
        return false;  // refused: the start screen comes back
    }
    nav_request = 1;
    current_mask = 0;
    return true;
}

} // namespace

int app_define_main_menu()
{
    for (const main_menu_item& item : main_menu_items) {
        const int r = wolm::__menu_define_item(0, item.path, item.text, item.sub_items, &run_menu_routine,
                                               main_menu_routine);
        // Stops at the first item that is refused and hands its code on; nothing here takes back
        // the items defined before it.
        if (r != 0)
            return r;
    }
    return 0;
}

int app_main_menu_command()
{
    clear_command_hooks();
    // A missing choice becomes an empty text, which matches no caption, so the routine just
    // returns 1. The tests form one else-if chain, so a mask that changes work_string while it
    // runs cannot set off a second branch.
    set_text(&work_string, wolm::menu_choice.data ? wolm::menu_choice.data : "");
    if (is("Anspruchsberechtigte")) {
        caller_mask_number = 0;
        at_origin();
        sub_mask(6);
        close_top_level();
    } else if (is("Partner")) {
        caller_mask_number = 0;
        at_origin();
        set_title(8, "Partner bearbeiten");
        sub_mask(8);
        close_top_level();
    } else if (is("auswerten <Einzelpositionen>")) {
        at_origin();
        set_title(34, "Auswertung <Einzelpositionen>");
        sub_mask(34);
        close_top_level();
    } else if (is("PKV-Beitrag anzeigen")) {
        sub_mask(31);
    } else if (is("Datensicherung")) {
        at_origin();
        sub_mask(42);
    } else if (is("Leistungsarten")) {
        at_origin();
        set_field(dd_typ1, typ1::typ1_s, "SYLEA");
        set_field(dd_typ1, typ1::bez_s, "Beihilfe-Leistungsarten");
        // The typ2 record is initialised before its fields are set, or the new values would be
        // wiped. Its typ1 key is copied from the typ1 record just filled with "SYLEA", so mask 10
        // starts with the same key in both.
        app_init_record(dd_typ2);
        wolm::str_obj** typ1_vars = dd_record_vars(dd_typ1);
        set_field(dd_typ2, typ2::typ1_s, typ1_vars[typ1::typ1_s]->data);
        set_field(dd_typ2, typ2::typ2_s, "");
        set_field(dd_typ2, typ2::bez_s, "");
        set_text(&LEI_ART_s, "");
        sub_mask(10);
        close_top_level();
    } else if (is("Positionen")) {
        // Keys 3 and 4 are off while the price list runs and are switched on again after
        // close_top_level, so an early return added in between would leave them disabled.
        editor_key(3, 0);
        editor_key(4, 0);
        wolm::win_pos_row = 1;
        wolm::win_pos_col = 0;
        caller_mask_number = 1;
        set_title(17, "Preisliste pflegen");
        app_init_record(dd_preis);
        app_init_record(dd_typ2);
        app_init_record(dd_typ3);
        wolm::__win_close_all();
        app_switch_mask();
        sub_mask(17);
        close_top_level();
        editor_key(3, 1);
        editor_key(4, 1);
    } else if (is("Belege")) {
        set_text(&MODUS_s, "");
        editor_key(7, 0);
        sub_mask(33);
    } else if (is("SCAN")) {
        // The scan intake titles the window with the scan it shows; the
        // window's own title comes back when it closes.
        const std::string title = wolm::win_title();
        sub_mask(3);
        app_clear_event(1);  // the scan intake's after-read action ends with it
        const wolm::pool_frame frame;
        wolm::__win_set_title(wolm::__str_temp(title.c_str()));
    } else if (is("erstellen")) {
        sub_mask(18);
    } else if (is("bearbeiten")) {
        sub_mask(19);
    } else if (is("Maskensteuerung")) {
        caller_mask_number = 5;
        sub_mask(2);
    } else if (is("Set-UP-Allgemein")) {
        if (!app_call(507))
            return 1;
    } else if (is("Ende")) {
        if (end_program())
            return 1;
    } else if (is("Test-Druck")) {
        sub_mask(47);
    } else if (is("Info-Typ")) {
        sub_mask(m41_index);
        close_top_level();
    } else if (is("ICD10-einlesen")) {
        sub_mask(41);
    } else if (is("PKV-Tarife")) {
        editor_key(3, 0);
        editor_key(4, 0);
        set_title(20, "PKV-Tarife bearbeiten");
        sub_mask(5);
    } else if (is("GOÄ und GOZ"_cp850)) {
        // The caption contains an umlaut and is compared by bytes, so it needs the same _cp850
        // conversion as its entry in main_menu_items.
        sub_mask(43);
    } else if (is("HKP+ZE")) {
        at_origin();
        set_title(45, "Import HKP- + ZE-Positionen");
        sub_mask(45);
        close_top_level();
    } else if (is("Select")) {
        app_call(816);
    } else if (is("Test-Einlesen")) {
        app_call(818);
    } else if (is("Einlesen-Partner")) {
        app_call(819);
    }
    return 1;
}

} // namespace qz4

// M62: the builder, the init, the file choices and the point-value table.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/messages.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_table.h"
#include "app/prices/fee_schedule.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/prices/import_pick.h"
#include "app/prices/price_mask_support.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "runtime/num_convert.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

// Runs the fee schedule mask: it lays out the fields, fills in captions, and lets the user choose
// import files, a table and a point value. The choices are handed on through shared variables: the
// paths feed the imports, while TYP_s, G_AB and M62_PUW feed the point-value update. The order
// matters: choosing a table clears the date and point value, and choosing an entry from that
// table's point-value list sets both. The init also stores one default point value for each of the
// two schedules.
wolm::str_obj BUT_M62_GOA_s, BUT_M62_GOA_START_s, BUT_M62_GOZ_s, BUT_M62_GOA_START_2_s, BUT_M62_TYP_s,
    BUT_M62_DAT_s, BUT_M62_START_PUW_s, BUT_M62_SELECT_s, M62_VOR_s;
wolm::str_obj GOA_PFAD_s, GOZ_PFAD_s, TYP_s, H_TEXT_s;
// Euros per point. 0 stands for "not chosen", and m62_update_point_value refuses to run on it.
double M62_PUW = 0;

namespace {

const mask_label_decl labels[] = {
    {"01001", "m62"},
    {"12003", "Punktwert"},
};

constexpr int table_rows = 2;
// Each row is "Typ;Bezeichnung". The first cell is copied into TYP_s by m62_take_table, so it has
// to be a name by which the schedule can be found again.
const char* const table_rows_text[table_rows] = {"GOÄ;Gebührenordnung Ärzte"_cp850, "GOZ;Gebührenordnung Zahnärzte"_cp850};

// One entry of the point-value table, written as the mask's other records
// are (read by its key first, so an existing entry is replaced).
void seed_point_value(const std::string& table, const char* from, const char* value)
{
    app_init_record(dd_info);
    set_field(dd_info, info::typ_s, "PUWER");
    set_field(dd_info, info::utyp_s, table);
    set_field(dd_info, info::key_s, from);
    set_field(dd_info, info::wert1_s, value);
    if (!write_with_reread(dd_info))
        md_statement_error(" bei write <info>!");
}


// VAL of a point value written with a decimal comma ("0,0582873").
double comma_value(const std::string& text)
{
    // Dots are dropped as thousands separators and the comma becomes the decimal point: "1.234,5"
    // turns into "1234.5", and "0,0582873" into "0.0582873". A value stored with a decimal dot
    // would lose it, so "0.05" would be read as 005.
    std::string t;
    for (char c : trimmed(text))
        if (c != '.')
            t += c == ',' ? '.' : c;
    return wolm::__num_val(t.c_str());
}

} // namespace

int m62_build_mask()
{
    // Fields are numbered by the order in which they are added. A field put in between shifts all
    // later ones, and the m62:: numbers used for redisplays and cursor jumps have to follow.
    md_layout l;
    l.button(2, 3, 12, 0, 385, &BUT_M62_GOA_s);
    l.value(2, 17, 62, &GOA_PFAD_s, "100");
    l.add({4, 34, 12, 'B', 'A', 0, 386}, &BUT_M62_GOA_START_s, md_action_style);
    l.button(6, 3, 12, 0, 387, &BUT_M62_GOZ_s);
    l.value(6, 17, 62, &GOZ_PFAD_s, "100");
    l.add({8, 34, 12, 'B', 'A', 0, 388}, &BUT_M62_GOA_START_2_s, md_action_style);
    l.button(10, 3, 12, 0, 389, &BUT_M62_TYP_s);
    l.value(10, 17, 5, &TYP_s, "005");
    l.add({10, 34, 43, 'E', 'A'}, &H_TEXT_s, "0500013JNNJJNNJLN11NN               NNNN1JJJJJJJJJJJJJJJJJ");
    l.button(11, 3, 12, 0, 390, &BUT_M62_DAT_s);
    l.add(md_date_var_spec(11, 17, true), &G_AB);
    // Seven places after the comma, the same precision with which m62_update_point_value turns the
    // value into whole units. With fewer, a value such as 0,0582873 could not be shown in full.
    l.number(12, 17, 13, &M62_PUW, "$$$.$$#,#######", 7);
    l.add({14, 3, 19, 'B', 'A', 0, 391}, &BUT_M62_START_PUW_s, md_action_style);
    l.add({16, 3, 19, 'B', 'A', 0, 392}, &BUT_M62_SELECT_s, md_action_style);
    // Both paging buttons are bound to M62_VOR_s, so a text set there would reach both. They
    // differ in icon, column and routine.
    l.add({23, 34, 1, 'B', 'A', 0, 393}, &M62_VOR_s, "f3.ico;1;;;J;J;L;A;;;N");
    l.add({23, 37, 1, 'B', 'A', 0, 394}, &M62_VOR_s, "f4.ico;1;;;J;J;L;A;;;N");
    return l.build(m62_index, labels);
}

int m62_init()
{
    set_text(BUT_M62_GOA_s, "GOÄ"_cp850);
    set_text(BUT_M62_GOA_START_s, "Start GOÄ-Import"_cp850);
    set_text(BUT_M62_GOZ_s, "GOZ");
    set_text(BUT_M62_GOA_START_2_s, "Start GOZ-Import");
    set_text(BUT_M62_TYP_s, "Typ");
    set_text(BUT_M62_START_PUW_s, "Start Punktwertaktualisierung");
    set_text(BUT_M62_DAT_s, "Gültig ab"_cp850);
    set_text(BUT_M62_SELECT_s, "Select Preis-Text");
    set_text(TYP_s, "GOÄ  "_cp850);
    // Date and point value start empty, so an update cannot run until both have been entered or
    // taken from the list.
    G_AB = 0;
    M62_PUW = 0;
    // This happens on every call of the init, so a changed value under one of these two dates is
    // set back. Entries with other dates stay as they are. The record variables of INFO are
    // overwritten on the way.
    seed_point_value(goa_schedule.table, "19981118", "0,0582873");
    seed_point_value(goz_schedule.table, "19990101", "0,0562421");
    return 1;
}

int m62_pick_goa_file()
{
    // The chosen path lands in GOA_PFAD_s, which m62_import_goa trims and reads when the import is
    // started. Nothing is opened for import here.
    pick_import_file("Auswahl GOA-Datei", "|*.*|", "", "", GOA_PFAD_s, m62::goa_path);
    return 1;
}

int m62_pick_goz_file()
{
    pick_import_file("Auswahl GOZ-Datei", "|*.*|", "", "", GOZ_PFAD_s, m62::goz_path);
    return 1;
}

int m62_pick_table()
{
    // Emptied before the list opens, so leaving the list without a choice does not keep the
    // previous table.
    set_text(TYP_s, "");
    // List rows count from 1, the array from 0: "GOÄ" is row 1 and "GOZ" row 2.
    for (int i = 0; i < table_rows; ++i)
        md_set_list_row(i + 1, table_rows_text[i]);
    // Bound just for the time this list is open and cleared right after it. Left bound, the
    // routine would also answer the enter event of other lists.
    app_bind_event(wolm::event_list_enter, 775);
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    const int chosen = md_list_rows(table_rows, "Auswahl Tabelle", "Typ;Bezeichnung");
    app_clear_event(wolm::event_list_enter);
    // Date and point value belonged to the table chosen before. Keeping them could apply one
    // schedule's point value to the other.
    G_AB = 0;
    M62_PUW = 0;
    if (chosen > 0) {
        md_redisplay();
        app_goto_field(m62_index, m62::dates_button);
    } else {
        md_redisplay(m62::table);
    }
    return 1;
}

int m62_take_table()
{
    // A row outside the two filled ones is ignored and TYP_s stays as it is.
    const int row = wolm::list_row;
    if (row < 1 || row > table_rows)
        return 1;
    set_text(TYP_s, md_cell(md_list_row(row), 1));
    nav_request = 1;
    wolm::list_command = 2;
    return 1;
}

int m62_list_point_values()
{
    // Type and table select the entries, and the empty key puts the start before the first date of
    // that table.
    app_init_record(dd_info);
    set_field(dd_info, info::typ_s, "PUWER");
    set_field(dd_info, info::utyp_s, text_of(TYP_s));
    set_field(dd_info, info::key_s, "");
    const int result =
        price_list(dd_info, 0, 10, 0, 0, "Punktwerttabelle", "Datum;Wert", {{info::key_s, -1, 0}, {info::wert1_s, -1, 12}});
    // Cleared before the result is looked at, so an empty or abandoned list leaves 0 in both and
    // the update refuses to run.
    G_AB = 0;
    M62_PUW = 0;
    if (result == -1) {
        md_wait("Kein Datensatz in <info> gespeichert!");
    } else if (result == 1) {
        // The entry's key is the date itself: key "19981118" with value "0,0582873" gives G_AB =
        // 19981118 and M62_PUW = 0.0582873. The cursor then moves on to the update button.
        G_AB = text_number(field_text(dd_info, info::key_s));
        M62_PUW = comma_value(field_text(dd_info, info::wert1_s));
        md_redisplay();
        app_goto_field(m62_index, m62::update);
        return 1;
    }
    md_redisplay(m62::date);
    md_redisplay(m62::point_value);
    return 1;
}

} // namespace qz4

// The builder of M78, the to-do list.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/documents/m78_todo.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Lays out the to-do mask over the VOTODO record: numbers, dates and texts are bound straight to
// record variables, while buttons and explanatory texts use the program variables defined here.
// Three small helpers keep similar fields alike, and fields that differ are built in place. Most
// fields run routine 423 on entry, and the buttons run their own routine, from 424 to 433, on
// exit. The array t is indexed with the votodo field numbers, so a field is tied to its variable
// by that index and not by its position on the mask.
wolm::str_obj B_78_LFD_s, BUT_78_AUFT_GEB_s, BUT_78_AUFT_NEHM_s, BUT_78_PRIO_s, BUT_78_ERL_GRAD_s;
wolm::str_obj BUT_78_WRITE_s, BUT_78_DELETE_s, B_78_DOK_s;
wolm::str_obj M78_AUFT_GEBER_s, M78_AUFT_NEHMER_s, M78_PRIO_s, M78_STATUS_s;

namespace {

constexpr const char* choose_button = "WOLM_TYPE_04;1;;;J;J;L;A;;;N";
// The two option texts differ only in the place of a single J, so one cannot stand in for the
// other.
constexpr const char* text_box_options = "0025502JNNJNNNJLN13NJ               NNNN1JJJJJJJJJJJJJJJJJ";
constexpr const char* result_box_options = "0025502JNNNJNNJLN13NJ               NNNN1JJJJJJJJJJJJJJJJJ";

// A date of the to-do record.
md_field_spec todo_date(int row, int exit)
{
    // The three dates share column, width and entry routine; the row and the exit routine are all
    // that varies. Only the target date passes a real exit routine, 428, while the others pass 0.
    md_field_spec f{row, 17, 8, 'D', 'D', 423, exit};
    f.leave_when_full = true;
    f.text_case = ' ';
    f.colour = 'D';
    f.negative = 'N';
    f.char_class = ' ';
    f.key = '0';
    f.file = dd_votodo;
    return f;
}

// A field of the to-do record that is shown, with the mask's entry routine.
md_field_spec todo_field(int row, int column, int width, char type, char key)
{
    // Sets the entry routine to 423 for every caller, so a field that needs another one has to be
    // built without this helper.
    md_field_spec f = md_record_spec(row, column, width, type, dd_votodo, key);
    f.leave_when_full = false;
    f.entry = 423;
    return f;
}

// A program text shown beside its number, in the plain style.
void plain_value(md_layout& l, int row, int column, int width, wolm::str_obj* var, const char* option)
{
    // Disabled and without a file, so the text is display only and not part of the record. Columns
    // are chosen to leave one blank after the number: the person number fills 17 to 26 and its
    // text starts at 28, the priority fills 17 and 18 and its text starts at 20.
    md_field_spec f{row, column, width, 'H', 'A'};
    f.enabled = false;
    f.style = "0 ";
    l.add(f, var, option);
}

} // namespace

int m78_build_mask()
{
    static const mask_frame_decl frames[] = {{"0200320059S09ÇZ"_cp850, "TO-DO", 155, 247, 162}};
    static const mask_label_decl labels[] = {
        {"SNÇ010003022"_cp850, "(0=Neuanlage)"}, {"SNÇ010004004"_cp850, "Beschreibung"},
        {"SNÇ010008004"_cp850, "Datum"},         {"SNÇ010009004"_cp850, "Zieldatum"},
        {"SNÇ010012004"_cp850, "Bearb-Status"},  {"SNÇ010013004"_cp850, "Erl-Datum"},
        {"SNÇ010014004"_cp850, "Ergebnis"},      {"01001", "M78"},
    };
    wolm::str_obj** t = dd_record_vars(dd_votodo);
    md_layout l;
    l.value(1, 5, 54, &TODO_REF_s, "065");
    l.button(3, 4, 10, 423, 424, &B_78_LFD_s);
    // The running number of the task; the label beside it tells the user that 0 means a new entry.
    md_field_spec lf_field = md_record_spec(3, 17, 4, 'N', dd_votodo, '0');
    lf_field.leave_when_full = false;
    l.add(lf_field, t[votodo::lf]);
    md_field_spec beschreib{4, 17, 42, 'E', 'A', 423, 0};
    beschreib.fixed_width = true;
    beschreib.file = dd_votodo;
    l.add(beschreib, t[votodo::beschreib_s], text_box_options);
    l.button(6, 4, 10, 423, 425, &BUT_78_AUFT_GEB_s);
    l.add(todo_field(6, 17, 10, 'N', '1'), t[votodo::auft_geb]);
    plain_value(l, 6, 28, 31, &M78_AUFT_GEBER_s, "100");
    l.button(7, 4, 10, 423, 426, &BUT_78_AUFT_NEHM_s);
    md_field_spec auft_nehm_field = md_record_spec(7, 17, 10, 'N', dd_votodo, '2');
    auft_nehm_field.leave_when_full = false;
    auft_nehm_field.entry = 427;
    l.add(auft_nehm_field, t[votodo::auft_nehm]);
    plain_value(l, 7, 28, 31, &M78_AUFT_NEHMER_s, "100");
    l.add(todo_date(8, 0), t[votodo::datum]);
    l.add(todo_date(9, 428), t[votodo::ziel_dat]);
    md_field_spec but_78_prio{10, 4, 10, 'B', 'A', 423, 429};
    but_78_prio.colour = 'N';
    l.add(but_78_prio, &BUT_78_PRIO_s, choose_button);
    l.add(todo_field(10, 17, 2, 'N', '0'), t[votodo::prio]);
    plain_value(l, 10, 20, 39, &M78_PRIO_s, "061");
    l.button(11, 4, 10, 423, 430, &BUT_78_ERL_GRAD_s);
    l.add(todo_field(11, 17, 3, 'N', '0'), t[votodo::erl_vh]);
    md_field_spec erl{11, 21, 1, 'C', 'A', 423, 0};
    // The done box only shows erl_s; being disabled, it cannot be ticked by the user here.
    erl.enabled = false;
    erl.fixed_width = true;
    erl.file = dd_votodo;
    l.add(erl, t[votodo::erl_s], nullptr, md_caption("Erledigt"));
    l.add(todo_field(12, 17, 2, 'A', '0'), t[votodo::bearb_stat_s], "002");
    plain_value(l, 12, 20, 13, &M78_STATUS_s, "061");
    l.add(todo_date(13, 0), t[votodo::erl_dat]);
    md_field_spec ergeb{14, 17, 42, 'E', 'A', 423, 0};
    ergeb.fixed_width = true;
    ergeb.file = dd_votodo;
    l.add(ergeb, t[votodo::ergeb_s], result_box_options);
    md_field_spec but_78_write{17, 17, 12, 'B', 'A', 423, 431};
    but_78_write.colour = 'N';
    l.add(but_78_write, &BUT_78_WRITE_s, "WOLM_TYPE_01;;;;J;J;L;A;;;N");
    l.add({17, 31, 12, 'B', 'A', 423, 432}, &BUT_78_DELETE_s, "WOLM_TYPE_02;;;;J;J;L;A;;;N");
    // Routine 433 lists the documents linked to the task whose number is in the record, and opens
    // the chosen one.
    l.add({19, 10, 40, 'B', 'A', 423, 433}, &B_78_DOK_s, "f8.ico;;;;J;J;L;A;;;N");
    return l.build(m78_index, labels, frames);
}

} // namespace qz4

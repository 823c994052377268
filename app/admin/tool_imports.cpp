// The import tools: routines 818 and 819 (the question and the run), 903
// and 905 (the readers of "abr-test.csv" and "zempf.csv").
#include <string>
#include <vector>

#include "app/admin/maintenance_tools.h"
#include "app/common/messages.h"
#include "app/common/question.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/record_load_file.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/prices/import_file.h"
#include "runtime/cp850_text.h"
#include "runtime/kept_values.h"
#include "runtime/msg_sink.h"
#include "runtime/num_convert.h"
#include "win/click_reach.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// A number goes to __num_val as it stands; amount and date rewrite the text first.
enum class conversion { text, number, amount, date };

// Column (from 1) -> field, and how the column's text becomes its value.
struct column_rule {
    int column;
    int field;
    conversion how;
};

using enum conversion;

// Columns 2, 9, 11, 16, 33, 37 and 47 have no rule and are passed over. The fields bel_kj and
// bu_land_s have no column here; make_receipt sets them after the rules have run.
const column_rule receipt_columns[] = {
    {1, abr::bel_nr, number},       {3, abr::anz_upos, number},     {4, abr::qz4_nr, number},
    {5, abr::b_name_s, text},       {6, abr::bhe_ber_s, text},      {7, abr::b_vname_s, text},
    {8, abr::egk_s, text},          {10, abr::abr_typ_s, text},     {12, abr::re_dat, date},
    {13, abr::re_nr_s, text},       {14, abr::re_netto, amount},    {15, abr::re_zah_dat, date},
    {17, abr::bhfae_betr, amount},  {18, abr::ler, number},         {19, abr::ler_nam_s, text},
    {20, abr::lei_art_s, text},     {21, abr::bh_stell, number},    {22, abr::bh_satz, amount},
    {23, abr::ezp_su, amount},      {24, abr::pkv_unr_s, text},     {25, abr::pkv_vnr_s, text},
    {26, abr::pkv_pnr, number},     {27, abr::pv_satz, amount},     {28, abr::pvf_betr, amount},
    {29, abr::abr_dat, date},       {30, abr::kz_s, text},          {31, abr::waehr_s, text},
    {32, abr::bh_erst, amount},     {34, abr::bh_eig, amount},      {35, abr::bh_dif, amount},
    {36, abr::pv_erst, amount},     {38, abr::pv_eig, amount},      {39, abr::pv_dif, amount},
    {40, abr::su_diff, amount},     {41, abr::abr_kj, amount},      {42, abr::nr, amount},
    {43, abr::erl_s, text},         {44, abr::bearb_stat, number},  {45, abr::erf_dat, date},
    {46, abr::erf_sb_s, text},      {48, abr::pv_tarif_s, text},    {49, abr::sperr_s, text},
};

// Here the columns are taken without a gap, 1 to 15. The array's size is passed on with std::size,
// so a further row needs no count changed elsewhere.
const column_rule partner_columns[] = {
    {1, part::id, number},     {2, part::typ_s, text},   {3, part::ext_id_s, text}, {4, part::name_s, text},
    {5, part::vname_s, text},  {6, part::stras_s, text}, {7, part::plz, number},    {8, part::ort_s, text},
    {9, part::blz, number},    {10, part::bank_s, text}, {11, part::kto, number},   {12, part::iban_s, text},
    {13, part::bic_s, text},   {14, part::geb_dat, date}, {15, part::j_s, text},
};

// An amount: every "." removed, "," read as the decimal point ("1.234,56"
// is 1234.56, "1234.56" is 123456).
double amount_value(std::string t)
{
    std::string s;
    for (char c : t)
        if (c != '.')
            s += c == ',' ? '.' : c;
    return wolm::__num_val(s.c_str());
}

// A date DD.MM.YYYY as yyyymmdd, its characters taken by position; "" is 0.
double date_value(const std::string& t)
{
    // The test of from is needed because substr throws when its start lies beyond the end of the
    // text; a text that is too short yields empty parts instead.
    auto part = [&](std::size_t from, std::size_t n) { return from < t.size() ? t.substr(from, n) : std::string(); };
    // "05.03.2024" gives "2024" + "03" + "05", the number 20240305. Whether the day exists is not
    // checked here.
    return wolm::__num_val((part(6, 4) + part(3, 2) + part(0, 2)).c_str());
}

// Applies the rules to the record variables of the file. A field without a rule keeps what it held
// before, so the callers initialise the record first.
void fill(int file, const std::vector<std::string>& columns, const column_rule* rules, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const column_rule& r = rules[i];
        const std::string value = import_column(columns, r.column);
        switch (r.how) {
        case text:
            set_field(file, r.field, value);
            break;
        case number:
            set_field_number(file, r.field, wolm::__num_val(value.c_str()));
            break;
        case amount:
            set_field_number(file, r.field, amount_value(value));
            break;
        case date:
            set_field_number(file, r.field, date_value(value));
            break;
        }
    }
}

// What the running tool's reader did, reset before it runs: true when it
// put its file in place.
struct tool_import_outcome {
    // The readers return 1 whether or not they succeed, so this flag is how import_tool learns the
    // outcome.
    bool reader_done = false;
};
tool_import_outcome tool_import;

// Reads the import file of the data folder into a fresh record set of the
// file (each line through make) and puts it in place; false after the
// message of a failure, with the file as it was.
bool replace_from(int file, const char* tag, const char* file_name,
                  void (*make)(const std::vector<std::string>& columns, const std::string& line))
{
    // No separator is put between folder and name, so data_dir has to end with one.
    const std::string name = trimmed(text_of(data_dir)) + file_name;
    record_load_file records(file);
    if (const int err = records.create(tag)) {
        md_wait(statement_error_text(2000 + err, 0, std::string(" bei write <") + tag + ">!"));
        return false;
    }
    int counter = 0;
    const bool read = read_import_file(name, [&](int line, const std::string& raw, import_fault& fault) {
        if (line == 1)
            return true;
        show_import_progress("Satz Nummer = ", ++counter);
        // Make fills the record variables of the file, so it has to run before the record is
        // added.
        make(import_columns(raw), raw);
        if (const int err = records.add()) {
            fault = {line, statement_error_text(2000 + err, 0, std::string(" bei write <") + tag + ">!")};
            return false;
        }
        return true;
    });
    // Leaving before load() is what keeps the data file as it was: up to here only the fresh
    // record set has been written.
    if (!read)
        return false;
    // Only 1 counts as loaded; other results go to show_load_failure, which gets the record set
    // too.
    const int result = records.load();
    if (result != 1)
        show_load_failure(result, records, tag);
    return result == 1;
}

// Works from the raw line and splits it again, since the columns passed in were cut before the
// code page change. The change swaps one byte for one byte, so the separators stay where they are.
void make_receipt(const std::vector<std::string>&, const std::string& raw)
{
    std::string line = raw;
    for (char& c : line)
        if (c == '\xFC')
            c = '\x81';  // ü of the Windows code page -> code page 850
    app_init_record(dd_abr);
    fill(dd_abr, import_columns(line), receipt_columns, std::size(receipt_columns));
    set_field(dd_abr, abr::bu_land_s, "DE");
    // Has to follow fill, which sets re_dat: 20240305 / 10000 is 2024. A receipt without an
    // invoice date gets the year 0.
    set_field_number(dd_abr, abr::bel_kj, static_cast<int>(field_number(dd_abr, abr::re_dat)) / 10000);
}

// Takes the columns as they were split and, unlike make_receipt, changes no characters in them.
void make_partner(const std::vector<std::string>& columns, const std::string&)
{
    app_init_record(dd_part);
    fill(dd_part, columns, partner_columns, std::size(partner_columns));
}

// The two import tools: placement, the question (the lower levels take no
// clicks while it is open), then the reader and what follows it.
void import_tool(const char* title, const char* text, int reader, int after)
{
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    int answer = 0;
    {
        // Kept in a block of its own so that click_reach has its old value back before the answer
        // is looked at and the reader starts.
        const wolm::kept_values kept(wolm::click_reach);
        wolm::click_reach = wolm::control_depth{};
        answer = md_ask_centred(title, text, 2);
    }
    if (answer != 1) {
        md_wait("Vorgang wurde abgebrochen!");
        return;
    }
    // Cleared before each run, or the success of an earlier import would count for this one.
    tool_import = tool_import_outcome{};
    // The order matters: 511 comes first, then the reader, and the routine after it runs only when
    // the reader has set its flag. An after of 0 means there is none. When a step fails the tool
    // ends without the closing message.
    if (!app_call(511) || !app_call(reader) || !tool_import.reader_done || (after != 0 && !app_call(after)))
        return;
    md_wait("Import fertig");
}

} // namespace

// Passes 0 as the last argument, because the reader 903 deals with the dependent file <abrp>
// itself.
int tool_import_test_receipts()
{
    import_tool("Einlesen <abr>-Sätze"_cp850,
                "Vorhandene Sätze der Dateien <abr>, <abrp> werden dabei gelöscht!\r\nSoll dennoch eingelesen werden?"_cp850,
                903, 0);
    return 1;
}

// Routine 895 follows the reader 905, but only once the new partner records are in place.
int tool_import_partners()
{
    import_tool("Einlesen <Partner>-Sätze"_cp850,
                "Vorhandene Sätze der Dateien <Partner>, werden dabei gelöscht!\r\nSoll dennoch eingelesen werden?"_cp850,
                905, 895);
    return 1;
}

// Replaces the receipts first and empties their positions second, so a receipt file that can't be
// read leaves both files alone. The flag is set at the very end: if the second step fails, the
// import is not reported as finished although the receipts are already replaced.
int tool_read_test_receipts()
{
    if (!replace_from(dd_abr, "abr", "abr-test.csv", make_receipt))
        return 1;
    // The positions of the receipts replaced go as well.
    record_load_file none(dd_abrp);
    // No record is added to this set, so loading it leaves <abrp> empty.
    if (const int err = none.create("abrp")) {
        md_wait(statement_error_text(2000 + err, 0, " bei write <abrp>!"));
        return 1;
    }
    if (const int result = none.load(); result != 1) {
        show_load_failure(result, none, "abrp", false);
        return 1;
    }
    tool_import.reader_done = true;
    return 1;
}

// The result goes into the flag and not into the return value, which is 1 also after a failure.
int tool_read_partners()
{
    tool_import.reader_done = replace_from(dd_part, "part", "zempf.csv", make_partner);
    return 1;
}

// Enters the routines of both tool groups under the numbers that app_call and the event binding
// use. The import tools reach their readers only by number, so 903 and 905 here must match the
// arguments given to import_tool.
int maintenance_tools_register()
{
    struct numbered {
        int n;
        routine_fn fn;
    };
    const numbered routines[] = {
        {816, &tool_select_receipts},    {818, &tool_import_test_receipts}, {819, &tool_import_partners},
        {902, &tool_toggle_receipt_mark}, {903, &tool_read_test_receipts},  {905, &tool_read_partners},
        {930, &tool_delete_receipt_positions}, {931, &tool_delete_receipt_reductions},
    };
    for (const numbered& r : routines)
        app_register_routine(r.n, r.fn);
    return 1;
}

} // namespace qz4

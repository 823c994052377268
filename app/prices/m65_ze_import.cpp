// M65: the ZE import (routine 404) with its list change (781) and position
// writer (780); the file's layout is in hkp_ze_mask.h. The whole file is
// read and checked first: a missing header value, a malformed line or a
// file that cannot be read leaves every data file as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/common/messages.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/global_procs.h"
#include "app/frame/masks_current.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_table.h"
#include "app/prices/hkp_ze_mask.h"
#include "app/prices/import_file.h"
#include "app/prices/price_decimal.h"
#include "app/prices/price_import_write.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Imports a price file with one price per region and position. The file is parsed completely into
// one shared run state, passing from header to titles to positions, and writing begins only after
// that. For every position the import calls routine 781, which writes the region's list entries
// when the region changes, and then 780, which writes the position and its price period; both find
// their data in the run state. A failed write does not stop the loop or undo earlier writes, but
// it suppresses the closing message.
constexpr int price_decimals = 6;
constexpr int number_digits = 4;

struct ze_position {
    std::string region;
    std::string number;  // four digits
    std::string text;
    int64_t price = 0;   // millionths
};

// A date of 0 or an empty text means that the header has not supplied the value;
// missing_header_value relies on these defaults.
struct ze_file {
    int contract_date = 0;
    std::string type, kind;
    int valid_from = 0;
    std::vector<ze_position> positions;
};

// The price column of a region, 0 for a region without one.
int price_column(const std::string& region)
{
    // Columns count from 1 and the comparison is exact, so "BY" gives column 8 while "by" gives 0,
    // which position_of reports as a fault.
    static const char* const column_8[] = {"BW", "BB", "BY", "HE", "RP", "SL", "SN", "ST", "TH"};
    static const char* const column_10[] = {"HB", "BE", "HH", "SH", "WL"};
    if (region == "NR")
        return 7;
    for (const char* r : column_8)
        if (region == r)
            return 8;
    for (const char* r : column_10)
        if (region == r)
            return 10;
    return 0;
}

// The first missing header value, as its message; "" when none is.
std::string missing_header_value(const ze_file& f)
{
    // Just the first gap is reported. A file lacking both dates is told about "Vertrag ab" first,
    // and about "Gültig ab" on a later attempt.
    if (f.contract_date == 0)
        return "<Vertrag ab> fehlt!";
    if (f.type.empty())
        return "<Lei_Typ> fehlt!";
    if (f.kind.empty())
        return "<Lei_Art> fehlt!";
    if (f.valid_from == 0)
        return "<Gültig ab> fehlt!"_cp850;
    return std::string();
}

bool header_date(const std::vector<std::string>& columns, const char* caption, int line, int& date,
                 import_fault& fault)
{
    // A malformed date is reported here with its line. A date line that is absent altogether is
    // noticed when the header ends.
    const std::string value = import_column(columns, 2);
    if (date_digits_valid(value, date))
        return true;
    fault = {line, std::string("<") + caption + "> <" + value + "> ist kein Datum (JJJJMMTT)"};
    return false;
}

bool position_of(const std::vector<std::string>& columns, int line, ze_position& p, import_fault& fault)
{
    p.region = trimmed(import_column(columns, 2));
    const int column = price_column(p.region);
    if (column == 0) {
        fault = {line, "Region <" + p.region + "> hat keine Preisspalte"};
        return false;
    }
    std::string number = trimmed(import_column(columns, 3));
    // For a text of blanks the search returns npos, which erases everything, so the test for an
    // empty number below catches it.
    number.erase(0, number.find_first_not_of(' '));
    if (number.empty() || number.size() > number_digits) {
        fault = {line, "Positionsnummer <" + number + "> muss 1 bis 4 Stellen haben"};
        return false;
    }
    // Filled up with leading zeros, so "12" is stored as "0012". The length test above must come
    // first, because a longer number would make the subtraction wrap around.
    p.number = std::string(number_digits - number.size(), '0') + number;
    if (!import_value_present(columns, 5, "Text", line, fault, true) ||
        !import_value_present(columns, column, "Preis", line, fault, true) ||
        !import_text_fits(import_column(columns, 5), 5, "Text", dd_preis, preis::bez_s, line, fault))
        return false;
    p.text = import_column(columns, 5);
    // The amount is counted in millionths: "12,50" becomes 12500000.
    long long units = 0;
    if (!comma_amount(import_column(columns, column), price_decimals, units)) {
        fault = {line, "Preis <" + import_column(columns, column) + "> ist kein Betrag"};
        return false;
    }
    p.price = units;
    return true;
}

bool read_ze(const std::string& name, ze_file& f)
{
    // The part moves forward only: header lines up to "Kopf_Ende", exactly one title line, then
    // positions to the end of the file.
    enum class part { header, titles, positions } at = part::header;
    const bool read = read_import_file(name, [&](int line, const std::string& raw, import_fault& fault) {
        switch (at) {
        case part::header: {
            const std::vector<std::string> columns = import_columns(import_text(raw));
            const std::string key = trimmed(import_column(columns, 1));
            if (key == "Kopf_Ende") {
                // An empty text means that the header is complete, and returning true continues
                // the reading. Otherwise reading stops with a message about the whole file instead
                // of a single line.
                fault.text = missing_header_value(f);
                fault.whole_file = true;
                at = part::titles;
                return fault.text.empty();
            }
            if (key == "VERTR_AB")
                return header_date(columns, "Vertrag ab", line, f.contract_date, fault);
            if (key == "GUELT_AB")
                return header_date(columns, "Gültig ab"_cp850, line, f.valid_from, fault);
            // The type and the kind key the positions in PREIS (and the
            // lists in the code tables, as wide).
            if (key == "LEI_TYP") {
                f.type = trimmed(import_column(columns, 2));
                return import_text_fits(f.type, 2, "Lei_Typ", dd_preis, preis::lei_typ_s, line, fault);
            }
            if (key == "LEI_ART") {
                f.kind = trimmed(import_column(columns, 2));
                return import_text_fits(f.kind, 2, "Lei_Art", dd_preis, preis::typ_s, line, fault);
            }
            // Header lines with an unknown key are passed over.
            return true;
        }
        case part::titles:
            // The title line is skipped without a look at its content, so a file without one would
            // lose its first position.
            at = part::positions;
            return true;
        case part::positions: {
            ze_position p;
            if (!position_of(import_columns(app_fixed_import_text(raw, import_charset())), line, p, fault))
                return false;
            f.positions.push_back(p);
            return true;
        }
        }
        return true;
    });
    // Still in the header after a successful read means that "Kopf_Ende" never came. A missing
    // value is named first, and the end mark only when all four values are there. A file ending
    // right after "Kopf_Ende" passes and is reported by the import as having no data lines.
    if (!read || at != part::header)
        return read;
    import_fault fault;
    fault.whole_file = true;
    fault.text = missing_header_value(f);
    if (fault.text.empty())
        fault.text = "<Kopf_Ende> fehlt!";
    show_import_fault(name, fault);
    return false;
}

// The run in hand: the file read, the position being written, the region
// of the list written last and the failed writes. Reset when a run begins
// and when it ends.
struct ze_run {
    ze_file running;
    // Points into running.positions, so that vector must not change while the loop runs. Null
    // outside a run, which makes routines 781 and 780 return without writing.
    const ze_position* current = nullptr;
    std::string current_region;
    bool list_written = false;
    int failures = 0;
};
ze_run ze;

} // namespace

int m65_ze_check_list_change()
{
    // Compared with the region before, not with all regions seen: BW, BW, BY writes two lists,
    // while BW, BY, BW writes BW's entries twice.
    if (!ze.current || (ze.list_written && ze.current->region == ze.current_region))
        return 1;
    // Noted before the writes, so a list that fails is not tried again for the next position of
    // the same region.
    ze.list_written = true;
    ze.current_region = ze.current->region;
    const std::string text = "Laborpreis-Liste - " + ze.current_region;
    app_init_record(dd_typ4);
    // The list is entered twice: on level 4 under "VERTR", type, kind and region, and on level 5
    // with the contract date as its last code. Both carry the same text.
    code_entry_set(4, {"VERTR", ze.running.type, ze.running.kind, ze.current_region}, text);
    if (!app_call(776))
        return 1;
    app_init_record(dd_typ5);
    code_entry_set(5, {ze.running.type, ze.running.kind, "LGAB", ze.current_region, std::to_string(ze.running.contract_date)},
                   text);
    app_call(692);
    return 1;
}

int m65_ze_write_position()
{
    if (!ze.current)
        return 1;
    const position_key key{ze.running.type, ze.running.kind, ze.current->region, ze.current->number};
    ze.failures += write_imported_position(key, ze.current->text, md_user_name());
    imported_period period;
    period.from = ze.running.valid_from;
    // The file gives a finished price, so points and point value are fixed figures and the unit
    // price is taken over unchanged.
    period.points = 1;
    period.point_value = 1000000;
    period.unit_price = ze.current->price;
    // From millionths to cents: 12,345678 is held as 12345678 and gives a total of 1235, that is
    // 12,35.
    period.total = round_quotient(ze.current->price, 10000);
    ze.failures += write_imported_period(key, period);
    return 1;
}

int m65_import_ze()
{
    const std::string name = trimmed(text_of(M65_PFAD_ZE_s));
    ze = ze_run{};
    const bool read = read_ze(name, ze.running);
    if (read && ze.running.positions.empty())
        show_no_data_lines(name);
    else if (read) {
        const bulk_insert_scope bulk;
        // Failed code writes are counted in a counter shared with other masks, so its value at the
        // start is needed to tell this run's failures. Failed positions and periods are counted in
        // ze.failures.
        const int failures_before = code_writes.code_write_failures;
        bool go_on = true;
        int n = 0;
        for (const ze_position& p : ze.running.positions) {
            ++n;
        show_import_progress("Import für Satz Nummer: "_cp850, n, n == static_cast<int>(ze.running.positions.size()));
            ze.current = &p;
            // The list entries come before the position that belongs to them. If 781 returns
            // false, 780 is not called and the loop ends.
            if (!(go_on = app_call(781) && app_call(780)))
                break;
        }
        if (go_on && ze.failures == 0 && code_writes.code_write_failures == failures_before) {
            const std::string done = "Import der CSV-Datei: <" + name + "> abgeschlossen!";
            md_wait(done);
        }
    }
    // Frees the positions and sets current back to null in one step, so no pointer into the old
    // vector remains.
    ze = ze_run{};
    if (nav_request != 1)
        app_refuse_input();
    return 1;
}

} // namespace qz4

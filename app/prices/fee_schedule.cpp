/*
 * Imports a fee schedule, GOÄ or GOZ, in two stages. read_fee_schedule parses the import file into
 * memory and writes nothing; write_fee_positions and write_fee_texts then store what was read.
 * Keys, valid-from date and point value come from the fee_schedule constant that
 * fee_schedule_of_table picks, and its with_texts flag chooses the parser and whether texts are
 * stored at all. Both write functions return their failures as a count and give up after the first
 * position or group that fails.
 */
#include "app/prices/fee_schedule.h"

#include "app/common/app_toolkit.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/global_procs.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_table.h"
#include "app/prices/import_file.h"
#include "app/prices/price_decimal.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_import_write.h"
#include "app/dictionary/record_fields.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

const char* const fee_schedule_type = "LEAKV";

const fee_schedule goa_schedule = {"AB", "GOA", 19981112, 5828730, "9999999999", true, true, "GOÄ"_cp850};
const fee_schedule goz_schedule = {"ZB", "GOZ", 20200101, 5624210, "999999999999999", false, false, "GOZ"};

namespace {

constexpr int points_digits = 8;
constexpr int number_width = 10;
constexpr int text_piece = 100;

std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

bool points_of(const std::vector<std::string>& columns, int line, int64_t& points, import_fault& fault)
{
    // The text is tested before the points, so a line lacking both is reported for its text.
    // points keeps its old value when the line is refused.
    if (!import_value_present(columns, 4, "Text", line, fault, true) ||
        !import_value_present(columns, 5, "Punkte", line, fault, true))
        return false;
    long long value = 0;
    if (!whole_number(import_column(columns, 5), points_digits, value)) {
        fault = {line, "Punkte <" + import_column(columns, 5) + "> sind keine ganze Zahl mit höchstens 8 Stellen"_cp850};
        return false;
    }
    points = value;
    return true;
}

// A position's number (column number_column) and text (column 4) as
// PREIS keeps them.
bool position_fits(const std::vector<std::string>& columns, int number_column, int line, import_fault& fault)
{
    return import_text_fits(import_column(columns, number_column), number_column, "Nummer", dd_preis, preis::pos_s,
                            line, fault) &&
           import_text_fits(import_column(columns, 4), 4, "Text", dd_preis, preis::bez_s, line, fault);
}

// The section (column 1) and the number text (column 2) of a line that
// starts a text group, as PREIST keeps them.
bool group_fits(const std::vector<std::string>& columns, int line, import_fault& fault)
{
    return import_text_fits(import_column(columns, 1), 1, "Abschnitt", dd_preist, preist::absch_s, line, fault) &&
           import_text_fits(import_column(columns, 2), 2, "Ziffer", dd_preist, preist::zif_s, line, fault);
}

// The GOÄ: numbered lines are positions; the text of every line collects
// into the group of the current number until a line with another number
// (or none after a number) starts the next group.
bool read_goa(const std::string& name, fee_schedule_file& file)
{
    // counter numbers the data lines and also gives each group its id, the number of the data line
    // that started it. Numbers "", "1", "", "2" on four lines give groups 1 to 4, filed under "",
    // "1", "1" and "2": an unnumbered line does not change current.
    int counter = 0;
    std::string current;
    fee_text_group group;
    group.id = 1;
    auto end_group = [&] {
        // The number is filled in only when the group closes, so end_group has to run before
        // current takes the new line's number. A group without text is dropped, as happens to the
        // one made up front when the first data line is numbered.
        group.number = current;
        if (!group.text.empty())
            file.groups.push_back(group);
    };
    auto take = [&](int line, const std::string& raw, import_fault& fault) {
        if (line == 1)
            return true;  // the header
        ++counter;
        const std::vector<std::string> columns = import_columns(app_fixed_import_text(raw, import_charset()));
        if (!import_value_present(columns, 4, "Text", line, fault, true))
            return false;
        const std::string number = trimmed(import_column(columns, 3));
        const std::string text = trimmed(import_column(columns, 4)) + "\r\n";
        const bool same_number = number == trimmed(current);
        // Section and number text are taken only from a line that opens a group and from the first
        // data line, so only those lines are checked for them.
        if ((!same_number || counter == 1) && !group_fits(columns, line, fault))
            return false;
        if (!number.empty() && !position_fits(columns, 3, line, fault))
            return false;
        if (same_number) {
            group.text += text;
        } else {
            end_group();
            group = fee_text_group{counter, "", import_column(columns, 1), trimmed(import_column(columns, 2)), text};
        }
        // A first data line without a number joins the group made up front, which has no section
        // or number text yet.
        if (counter == 1) {
            group.section = import_column(columns, 1);
            group.number_text = trimmed(import_column(columns, 2));
        }
        if (number.empty())
            return true;
        fee_position p;
        if (!points_of(columns, line, p.points, fault))
            return false;
        p.number = import_column(columns, 3);
        p.text = import_column(columns, 4);
        file.positions.push_back(p);
        current = padded(p.number, number_width);
        return true;
    };
    if (!read_import_file(name, take))
        return false;
    // The last group has no following line to close it. A file without data lines adds none here,
    // as the group's text is still empty.
    end_group();
    file.data_lines = counter;
    return true;
}

// The GOZ: one position per line with a number in column 1.
bool read_goz(const std::string& name, fee_schedule_file& file)
{
    return read_import_file(name, [&](int line, const std::string& raw, import_fault& fault) {
        if (line == 1)
            return true;
        // Counts lines without a number too, so data_lines can exceed the number of positions.
        ++file.data_lines;
        const std::vector<std::string> columns = import_columns(import_text(raw));
        // Tested before points_of: a line without a number is skipped, and missing text or points
        // on it are no fault.
        if (trimmed(import_column(columns, 1)).empty())
            return true;
        fee_position p;
        if (!points_of(columns, line, p.points, fault) || !position_fits(columns, 1, line, fault))
            return false;
        p.number = import_column(columns, 1);
        p.text = import_column(columns, 4);
        file.positions.push_back(p);
        return true;
    });
}

void write_failed(const char* file_tag, int& failures)
{
    md_write_error(std::string(" bei write <") + file_tag + ">!");
    ++failures;
}

// The position with its period of the schedule's date.
void write_position(const fee_schedule& s, const fee_position& p, int& failures)
{
    const position_key key{fee_schedule_type, s.kind, s.list, p.number};
    // Without its position the period is not written.
    if (write_imported_position(key, p.text, s.marker) != 0) {
        ++failures;
        return;
    }
    imported_period period;
    period.from = s.valid_from;
    period.points = p.points;
    period.point_value = s.point_value;
    // The total is taken from the already rounded unit price, not from the product. 100000 points
    // at 5624210 give a unit price of 5624210 * 100000 / 100 = 5624210000 and a total of
    // 5624210000 / 10000 = 562421.
    period.unit_price = round_quotient(static_cast<__int128>(s.point_value) * p.points, 100);
    period.total = round_quotient(period.unit_price, 10000);
    failures += write_imported_period(key, period);
}

void set_text_key(const fee_schedule& s)
{
    app_init_record(dd_preist);
    set_field(dd_preist, preist::lei_typ_s, fee_schedule_type);
    set_field(dd_preist, preist::typ_s, s.kind);
    set_field(dd_preist, preist::utyp_s, s.list);
}

// The type, kind and list of the text in the record variables.
std::string text_list_of_record()
{
    return field_text(dd_preist, preist::lei_typ_s) + field_text(dd_preist, preist::typ_s) +
           field_text(dd_preist, preist::utyp_s);
}

// The texts stored for the list go before the file's are written, so no
// text of an earlier edition stays beside them. A DELETE that fails ends
// the clearing (with its message): the record would be found again.
void clear_texts(const fee_schedule& s, int& failures)
{
    set_text_key(s);
    // Read back from the record variables, so that it has the same form as the text later taken
    // from a stored record.
    const std::string wanted = text_list_of_record();
    for (;;) {
        // Built anew each round because START leaves the variables on the record it found. The
        // loop ends when START finds nothing more or lands on a record of another list.
        set_text_key(s);
        if (!md_start(dd_preist) || text_list_of_record() != wanted)
            return;
        if (!md_delete(dd_preist)) {
            md_write_error(" bei delete <preist>!");
            ++failures;
            return;
        }
    }
}

void write_texts(const fee_schedule& s, const fee_text_group& g, int& failures)
{
    // Pieces are numbered from 1 within the group; the first failed write leaves the rest of the
    // group unwritten.
    int piece_number = 0;
    for (const std::string& piece : fee_text_pieces(g.text)) {
        // Clears the whole record, so the other fields have to be set after it.
        set_text_key(s);
        set_field_number(dd_preist, preist::id, g.id);
        set_field(dd_preist, preist::pos_s, g.number);
        set_field_number(dd_preist, preist::lfd, ++piece_number);
        set_field(dd_preist, preist::absch_s, g.section);
        set_field(dd_preist, preist::zif_s, g.number_text);
        set_field(dd_preist, preist::text_s, piece);
        set_field_date(dd_preist, preist::erf_dat, static_cast<int32_t>(md_today()));
        set_field(dd_preist, preist::erf_sb_s, s.marker);
        if (!write_with_reread(dd_preist)) {
            write_failed("preist", failures);
            return;
        }
    }
}

} // namespace

const fee_schedule* fee_schedule_of_table(const std::string& table)
{
    const std::string t = trimmed(table);
    if (t == goa_schedule.table)
        return &goa_schedule;
    if (t == goz_schedule.table)
        return &goz_schedule;
    // Other tables have no schedule here; the caller has to test for null.
    return nullptr;
}

std::vector<std::string> fee_text_pieces(std::string text)
{
    std::vector<std::string> pieces;
    while (!text.empty()) {
        pieces.push_back(text.substr(0, text_piece));
        // 250 characters without blanks give pieces of 100, 100 and 50. The rest is trimmed after
        // each cut, so pieces put together again can lack blanks that stood at a cut.
        text = text.size() > text_piece ? trimmed(text.substr(text_piece)) : std::string();
    }
    return pieces;
}

bool read_fee_schedule(const fee_schedule& schedule, const std::string& name, fee_schedule_file& file)
{
    // Drops what an earlier read left in file. After a refusal it can hold the lines taken before
    // the fault, so its content counts only when true is returned.
    file = fee_schedule_file{};
    return schedule.with_texts ? read_goa(name, file) : read_goz(name, file);
}

int write_fee_positions(const fee_schedule& schedule, const fee_schedule_file& file)
{
    int failures = 0;
    int n = 0;
    const int total = static_cast<int>(file.positions.size());
    const char* progress = schedule.with_texts ? "Import für Satz Nummer: "_cp850 : "Satz Nummer = ";
    for (const fee_position& p : file.positions) {
        ++n;
        show_import_progress(progress, n, n == total);
        write_position(schedule, p, failures);
        if (failures > 0)
            break;  // the import is put back whole
    }
    return failures;
}

int write_fee_texts(const fee_schedule& schedule, const fee_schedule_file& file)
{
    int failures = 0;
    if (!schedule.with_texts)
        return failures;
    // Failures in the clearing count too: the test at the head of the loop then keeps the new
    // groups from being written beside leftover texts.
    clear_texts(schedule, failures);
    for (const fee_text_group& g : file.groups) {
        if (failures > 0)
            break;  // the import is put back whole
        write_texts(schedule, g, failures);
    }
    return failures;
}

} // namespace qz4

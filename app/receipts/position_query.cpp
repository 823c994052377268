// The position query's test of a position (922) and its export rows (877).
#include "app/receipts/position_query.h"

#include <algorithm>

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/failure_texts.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/spreadsheet_cell.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/md_read_cache.h"
#include "app/receipts/grid_rows.h"
#include "db/db_export_value.h"
#include "plat/codepage.h"
#include "runtime/num_convert.h"
#include "runtime/print_stmt.h"

namespace qz4 {

// Walks the positions of one receipt, tests each against seven conditions and sends the hits to a
// result list, an export channel and running sums. The scan (877) sets the hit flag to "X", runs
// the test (922) by number and goes on with a position whose flag is still "X". The record
// variables of ABR, ABRP, PREIS and PART carry the data between the steps, so the receipt must
// stand in ABR before the scan starts. While a position_query_run lives, price and provider reads
// go through caches; otherwise they go to the file.
wolm::str_obj H_BED_1_s, H_BED_2_s, H_BED_3_s, H_BED_4_s, H_BED_5_s, H_BED_6_s, H_BED_7_s;
wolm::str_obj SEL_WERT_1_s, SEL_WERT_2_s, SEL_WERT_3_s, SEL_WERT_4_s, SEL_WERT_5_s, SEL_WERT_6_s;
double SEL_WERT_7 = 0;
wolm::str_obj query_hit_flag;
position_query_result query_result;

namespace {

constexpr const char* balancing_code = "Diff-Ausgl";

// Set while a position_query_run lives.
bool run_active = false;
md_read_cache providers{dd_part}, prices{dd_preis};

bool read_or_clear(md_read_cache& cache, int file)
{
    // The key must already stand in the record variables, and cache and file must name the same
    // record, since run_active decides which of the two is used.
    if (run_active)
        return cache.read_or_clear();
    if (md_read(file))
        return true;
    app_init_record(file);
    return false;
}

// A mismatch of one condition: "#" rejects an equal field, "=" a different
// one; a blank value or another operator rejects nothing.
bool rejects(const std::string& op, const std::string& field, const std::string& value)
{
    if (trimmed(value).empty())
        return false;
    if (op == "#")
        return field == value;
    if (op == "=")
        return field != value;
    return false;
}

std::string op_of(const wolm::str_obj& v) { return trimmed(text_of(v)); }

std::string whole(double x) { return std::to_string(static_cast<long long>(x)); }

std::string amount(int file, int field, int width) { return grid_number_text(field_number(file, field), width, 2); }

std::string date_of(int file, int field) { return md_date_shown(static_cast<long>(field_number(file, field))); }

// The constant fills all ten places, so a longer code that starts with it counts as well, while a
// shorter one does not.
bool is_balancing(const std::string& code) { return code.substr(0, 10) == balancing_code; }

bool position_of_receipt()
{
    // The scan runs in key order, so the first record with another year or number ends it; md_ok
    // guards against fields left by a failed read.
    return md_ok() && field_number(dd_abrp, abrp::bel_kj) == field_number(dd_abr, abr::bel_kj) &&
           field_number(dd_abrp, abrp::bel_nr) == field_number(dd_abr, abr::bel_nr);
}

} // namespace

std::string rp_code_text(const std::string& code)
{
    std::string t = md_number_text(wolm::__num_val(code.c_str()));
    t.resize(10, ' ');
    return t;
}

void query_print_line(const std::string& line)
{
    const std::string ansi = plat::cp850_to_ansi(line);
    // Zeroed first so that the code tested below comes from this print. A failure is shown but not
    // passed on, so the scan continues with the next position.
    md_set_status_code(0);
    wolm::__ch_print_item(query_export_channel, "", 1,
                          wolm::str_temp_n(ansi.data(), static_cast<int32_t>(ansi.size())), " ");
    if (md_status_code() != 0)
        md_wait(output_failure_text());
}

std::vector<std::string> position_export_fields(const std::string& price_text, const std::string& provider_name)
{
    const int p = dd_abrp;
    std::string left = provider_name;
    // A provider without a first name arrives as " Name" and loses the leading blank; for a name
    // of blanks alone the search gives npos, which erases the whole text.
    left.erase(0, left.find_first_not_of(' '));
    // position_export_line picks out the text and date columns by their index in this list, so a
    // field added or moved here means changing its two index tables.
    return {
        field_text(dd_abr, abr::bhe_ber_s),
        field_trimmed(dd_abr, abr::b_vname_s),
        whole(field_number(p, abrp::bel_kj)),
        md_number_text(field_number(p, abrp::bel_nr)),
        whole(field_number(p, abrp::pos)),
        whole(field_number(p, abrp::abr_kj)),
        whole(field_number(p, abrp::abr_nr)),
        field_text(p, abrp::lei_art_s),
        field_text(p, abrp::grundlage_s),
        field_text(p, abrp::lei_uart_s),
        trimmed(price_text),
        md_number_text(field_number(dd_abr, abr::ler)),
        left,
        date_of(p, abrp::lei_dat),
        date_of(p, abrp::lei_bis),
        amount(p, abrp::netto, 10),
        amount(p, abrp::abr_ezp, 10),
        whole(field_number(p, abrp::men)),
        amount(p, abrp::faktor, 8),
        amount(p, abrp::brutto, 10),
        amount(p, abrp::su_dif, 10),
        md_number_text(field_number(p, abrp::bh_stel)),
        amount(p, abrp::bh_satz, 10),
        amount(p, abrp::bh_erst, 10),
        amount(p, abrp::bh_dif, 10),
        field_text(p, abrp::pkv_unr_s),
        amount(p, abrp::pv_satz, 8),
        field_text(p, abrp::pv_tv_s),
        amount(p, abrp::pv_erst, 10),
        amount(p, abrp::pv_dif, 10),
    };
}

std::string position_export_line(const std::vector<std::string>& fields)
{
    // The fields that hold texts of the records (family code, first name,
    // service kind, basis, sub-kind, price text, provider, insurer, tariff).
    static constexpr std::size_t text_fields[] = {0, 1, 7, 8, 9, 10, 12, 25, 27};
    // The service dates: an empty date is an empty cell, not "00.00.00".
    static constexpr std::size_t date_fields[] = {13, 14};
    std::string line;
    line.reserve(400);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The separator goes in before the date test, so a skipped date keeps its column: "a", an
        // empty date and "b" give "a;;b".
        if (i > 0)
            line += ';';
        if (std::find(std::begin(date_fields), std::end(date_fields), i) != std::end(date_fields) &&
            fields[i] == "00.00.00")
            continue;
        if (std::find(std::begin(text_fields), std::end(text_fields), i) != std::end(text_fields))
            line += spreadsheet_text_cell(fields[i]);
        else
            wolm::db_export_append_value(line, fields[i], ';');
    }
    return line;
}

std::string position_list_row(const std::vector<std::string>& fields)
{
    std::string row;
    row.reserve(400);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += ';';
        // Replacement starts after the separator just added, so the column breaks survive: "A;B"
        // and "C" give "A,B;C".
        const std::size_t start = row.size();
        row += fields[i];
        std::replace(row.begin() + static_cast<std::ptrdiff_t>(start), row.end(), ';', ',');
    }
    return row;
}

int m38_test_position()
{
    struct condition {
        const wolm::str_obj& op;
        const wolm::str_obj& value;
        int file, field;
        bool trim;
    };
    const condition conditions[] = {
        {H_BED_1_s, SEL_WERT_1_s, dd_abr, abr::bhe_ber_s, false},
        {H_BED_2_s, SEL_WERT_2_s, dd_abr, abr::pkv_unr_s, false},
        {H_BED_3_s, SEL_WERT_3_s, dd_abrp, abrp::pv_tv_s, false},
        {H_BED_4_s, SEL_WERT_4_s, dd_abrp, abrp::lei_typ_s, true},
        {H_BED_5_s, SEL_WERT_5_s, dd_abrp, abrp::lei_art_s, true},
        {H_BED_6_s, SEL_WERT_6_s, dd_abrp, abrp::lei_uart_s, true},
    };
    // Starts as a hit and can just be switched off, so all the conditions must hold together and
    // their order does not affect the outcome.
    bool hit = true;
    for (const condition& c : conditions) {
        const std::string value = c.trim ? trimmed(text_of(c.value)) : text_of(c.value);
        if (trimmed(value).empty())
            continue;  // a blank value tests nothing
        const std::string field = c.trim ? field_trimmed(c.file, c.field) : field_text(c.file, c.field);
        if (rejects(op_of(c.op), field, value))
            hit = false;
    }
    const double year = field_number(dd_abrp, abrp::bel_kj);
    const std::string op7 = op_of(H_BED_7_s);
    // With 2023 and "=" a receipt of 2024 is rejected, with 2023 and "#" one of 2023 is.
    if (SEL_WERT_7 != 0 && ((op7 == "#" && year == SEL_WERT_7) || (op7 == "=" && year != SEL_WERT_7)))
        hit = false;
    if (!hit)
        set_text(query_hit_flag, "");
    // A mismatch returns 1 as well. The outcome is in the flag, which is emptied here but not set,
    // so the caller must put "X" into it first.
    return 1;
}

int m38_collect_receipt_positions()
{
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, field_number(dd_abr, abr::bel_kj));
    set_field_number(dd_abrp, abrp::bel_nr, field_number(dd_abr, abr::bel_nr));
    set_field_number(dd_abrp, abrp::pos, 0);
    // Every position of the receipt has the receipt's provider: read once.
    std::string provider;
    bool provider_read = false;
    for (bool ok = md_start(dd_abrp); ok && position_of_receipt(); ok = md_next(dd_abrp)) {
        set_text(query_hit_flag, "X");
        if (!app_call(922))
            return 1;
        const std::string code = field_text(dd_abrp, abrp::lei_uart_s);
        // Done after the test, so condition 6 sees the code as stored, and before the price
        // look-up, which then uses the shortened number. A balancing code is left alone, since as
        // a number it would no longer be recognised below.
        if (field_trimmed(dd_abrp, abrp::lei_art_s) == "RP" && !is_balancing(code))
            set_field(dd_abrp, abrp::lei_uart_s, rp_code_text(code));
        read_position_price();
        if (text_of(query_hit_flag) != "X")
            continue;
        // Read at the first hit, so a receipt without one costs no read of PART.
        if (!provider_read) {
            provider = read_receipt_provider();
            provider_read = true;
        }
        if (is_balancing(field_text(dd_abrp, abrp::lei_uart_s)))
            continue;
        query_result.query_hit_count += 1;
        query_result.query_sum_gross += field_number(dd_abrp, abrp::brutto);
        query_result.query_sum_aid += field_number(dd_abrp, abrp::bh_erst);
        query_result.query_sum_pkv += field_number(dd_abrp, abrp::pv_erst);
        const std::vector<std::string> fields = position_export_fields(field_text(dd_preis, preis::bez_s), provider);
        // The limit holds for the list alone: with 49999 rows listed, the next hit is still
        // counted, summed and printed.
        if (shared_list_count < query_listed_max) {
            shared_list_count += 1;
            md_set_list_row(static_cast<int>(shared_list_count), position_list_row(fields));
        }
        query_print_line(position_export_line(fields));
    }
    return 1;
}

void read_position_price()
{
    set_field(dd_preis, preis::lei_typ_s, field_text(dd_abrp, abrp::lei_typ_s));
    set_field(dd_preis, preis::typ_s, field_text(dd_abrp, abrp::lei_art_s));
    set_field(dd_preis, preis::vertrag_s, field_text(dd_abrp, abrp::grundlage_s));
    set_field(dd_preis, preis::pos_s, field_text(dd_abrp, abrp::lei_uart_s));
    // The result is not needed: a missing price leaves PREIS cleared, and the export gets an empty
    // price text.
    read_or_clear(prices, dd_preis);
}

std::string read_receipt_provider()
{
    set_field_number(dd_part, part::id, field_number(dd_abr, abr::ler));
    read_or_clear(providers, dd_part);
    return field_trimmed(dd_part, part::vname_s) + " " + field_trimmed(dd_part, part::name_s);
}

position_query_run::position_query_run()
{
    providers.clear();
    prices.clear();
    run_active = true;
}

position_query_run::~position_query_run()
{
    // This is a single flag and not a count: a second run ending inside another would switch the
    // caches off for both, so one run may live at a time. Emptying the caches makes a later run
    // read prices and providers afresh.
    run_active = false;
    providers.clear();
    prices.clear();
}

void position_query_register()
{
    // 877 runs 922 through app_call, so both must be registered before a query starts.
    app_register_routine(877, &m38_collect_receipt_positions);
    app_register_routine(922, &m38_test_position);
}

} // namespace qz4

// The premium statement's routines: the statement of M35 (699) and of the
// billing export (913, 961, 962), and the export's yearly premium blocks
// (855, 947), which print the period lists of the year before the billing
// year and of the billing year to the export's open channel 1.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/masks_current.h"
#include "app/frame/md_lists.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/premium_statement.h"
#include "plat/system_info.h"
#include "runtime/channel_status.h"
#include "runtime/print_stmt.h"
#include "runtime/str_obj.h"

namespace qz4 {

namespace {

constexpr int export_channel = 1;

int statement_of_mask()
{
    premium_statement(premium_variant::mask);
    return 1;
}

int statement_a()
{
    premium_statement(premium_variant::export_a);
    return 1;
}

int statement_b()
{
    premium_statement(premium_variant::export_b);
    return 1;
}

std::string print_error_text(int32_t code)
{
    if (const char* channel_text = wolm::ch_status_text(code))
        return channel_text;
    return plat::system_error_text(code);
}

// One line of the export; a failing print is told and the block goes on.
void print_line(const std::string& line)
{
    md_set_status_code(0);
    wolm::__ch_print_item(export_channel, "", 1, wolm::str_temp_n(line.data(), static_cast<int32_t>(line.size())),
                          " ");
    if (md_status_code() != 0)
        md_wait("2.Ausgabefehler" + print_error_text(md_status_code()));
}

// The statement of one year and its block; false when the statement left a
// navigation request.
bool year_block(int statement_routine, double year)
{
    KJ = year;
    app_dispatch(statement_routine);
    if (nav_request == 1)
        return false;
    print_line("");
    print_line("Jahresbeitrag zur privaten Krankenversicherung");
    print_line("Kal-Jahr;Berechtigter;Angehoer.;Tarifbezeich;Guelt-ab;Guelt-bis;Beitrag;Anwart-TV;Beitragsum-Lei-Tarif");
    for (int r = 1; r <= premium_result.period_rows; ++r)
        print_line(md_list_row(r));
    return true;
}

void premium_block(int previous_year_routine, int billing_year_routine)
{
    set_text(NACH_TARIFZEIT_s, "X");
    const double year = field_number(dd_abrrec, abrrec::kj);
    BNR_VON = field_number(dd_abrrec, abrrec::bhnr);
    if (year_block(previous_year_routine, year - 1))
        year_block(billing_year_routine, year);
}

// 855
int claim_premium_block_a()
{
    premium_block(913, 913);
    return 1;
}

// 947
int claim_premium_block_b()
{
    premium_block(961, 962);
    return 1;
}

} // namespace

void premium_statement_register()
{
    app_register_routine(699, &statement_of_mask);
    app_register_routine(913, &statement_a);
    app_register_routine(961, &statement_b);
    app_register_routine(962, &statement_b);
    app_register_routine(855, &claim_premium_block_a);
    app_register_routine(947, &claim_premium_block_b);
}

} // namespace qz4

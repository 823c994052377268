// Opening a billing for its claims (207, "Antrag+Belege bearbeiten"): the
// billing's sums counted again from its receipts, then the claim tiles
// "Vestrana" and "PKV-Abrechnung" over M22 (638).
#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/claims/claim_tiles.h"
#include "app/claims/m22_billing.h"
#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/documents/m78_todo.h"
#include "app/frame/events.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/frame/tile_text.h"
#include "mask/mask_options.h"
#include "mask/tile_menu.h"
#include "win/click_reach.h"

namespace qz4 {

namespace {

// The look and place of the claim tiles: index cards, the page 15 rows by
// 75 columns from row 10.5, column 3 of M22, three tiles to a row.
constexpr int claim_tiles_style = 3;
constexpr double claim_page_row = 10.5, claim_page_col = 3, claim_page_height = 15, claim_page_width = 75;
constexpr int claim_tiles_per_row = 3;

void enable(std::initializer_list<int> fields, bool on)
{
    if (current_mask != m22_index)
        return;
    for (int f : fields)
        md_enable(f, on);
}

// A tile's page is the mask whose index is the tile's item number.
int claim_page(int item, int32_t pool_index, const void* page, int mode, int user_value)
{
    return app_call_mask(item, pool_index, page, mode, user_value);
}

// 638
int m22_open_claim_tabs()
{
    mail_logon_new_session = claim_tiles_style;
    wolm::mask_options.current_level_only = 0;
    wolm::click_reach.buttons = 2;
    wolm::click_reach.edits = 2;
    const int r = wolm::__tile_create(claim_page, app_tile_text, 1, 0, -1, claim_tiles_style, claim_page_row,
                                      claim_page_col, claim_page_height, claim_page_width, claim_tiles_per_row,
                                      "26;27");
    wolm::click_reach.buttons = 0;
    wolm::click_reach.edits = 0;
    if (r != 0)
        md_wait(statement_error_text(r, md_status_code(), ""));
    return 1;
}

// 207
int m22_open_claim()
{
    const std::initializer_list<int> held = {m22::year_button, m22::open_claim, m22::close,          m22::remove,
                                             m22::number_button, m22::link_button, m22::show_application};
    enable(held, false);
    set_text(proc_person, last_digits(field_number(dd_bempf, bempf::bnr), 10));
    set_text(proc_family, field_text(dd_bempf, bempf::ber_s));
    set_text(proc_type, "ABREC");
    proc_year = ABRREC_KJ;
    proc_id = ABRREC_ID;
    if (!app_call(610))
        return 1;
    md_redisplay();
    claim_tiles_enable(true);
    if (!app_call(638))
        return 1;
    enable(held, true);
    app_bind_key(fkey_slot::f7, 632, "@EXCEL.ICO,F7-Abrechnung als EXCEL-Ausgabe");
    app_clear_key(fkey_slot::f11);
    app_clear_key(fkey_slot::f13);
    md_goto(m22::number_button);
    return 1;
}

} // namespace

void m22_open_claim_register()
{
    app_register_routine(207, &m22_open_claim);
    app_register_routine(638, &m22_open_claim_tabs);
}

} // namespace qz4

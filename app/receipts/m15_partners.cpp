// F7 on the partner buttons of M15: the partner mask M11 opens for the
// prescriber, the provider or the billing agent, and the partner it ends
// with goes into the receipt (561, 824, 825).
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m11_partners.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m15_support.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Runs the partner mask for whichever partner button F7 was pressed on and carries the result into
// the receipt. m15_f7_partner() tells the buttons apart by calling_field_name, sets the title and
// calls 824, 825 or 826. The called routine leaves its partner in the current PART record, from
// which number and name are taken. If a call fails, the routine ends before any of these values is
// changed.
void partner_mask_title(const std::string& title)
{
    if (wolm::str_obj* t = app_mask_title_var(m11_index))
        set_text(*t, title);
}

// The partner M11 ended with, read again by its number (cleared when gone).
void reread_partner()
{
    // Without the clearing, the name of a partner that no longer exists would be copied into the
    // receipt.
    if (!md_read(dd_part))
        app_init_record(dd_part);
}

// 824
int m15_open_prescriber()
{
    // The service kind of the receipt serves as the partner type and has to be set before 826 is
    // called.
    set_text(PART_TYP_s, field_text(dd_abr, abr::lei_art_s));
    if (!app_call(826))
        return 1;
    set_field_number(dd_abr, abr::verord_id, field_number(dd_part, part::id));
    return 1;
}

// 825
int m15_open_provider()
{
    set_text(PART_TYP_s, field_text(dd_abr, abr::lei_art_s));
    if (!app_call(826))
        return 1;
    // The number is taken over before the partner is read again, because a failed read clears the
    // PART record.
    set_field_number(dd_abr, abr::ler, field_number(dd_part, part::id));
    reread_partner();
    set_field(dd_abr, abr::ler_nam_s, field_text(dd_part, part::name_s));
    return 1;
}

void redisplay(std::initializer_list<int> fields)
{
    // Field numbers count within one mask, so nothing is redrawn while another mask is the current
    // one.
    if (current_mask != m15_index)
        return;
    for (int f : fields)
        md_redisplay(f);
}

// 561
int m15_f7_partner()
{
    caller_mask_number = 15;
    const std::string button = trimmed(text_of(calling_field_name));
    if (button == "BUT_M15_VERORDN$") {
        partner_mask_title("Verordner bearbeiten");
        if (!app_call(824))
            return 1;
        set_text(VERORDNER_s, field_text(dd_part, part::name_s));
        redisplay({m15::prescriber, m15::prescriber_name});
        // Without a prescriber the cursor stays on the button for another try; otherwise it moves
        // on to the invoice number.
        m15_goto(field_number(dd_abr, abr::verord_id) == 0 ? m15::prescriber_button : m15::invoice_number);
    } else if (button == "BUT_M15_LER$") {
        partner_mask_title("Leistungserbringer bearbeiten");
        if (!app_call(825))
            return 1;
        redisplay({m15::provider, m15::provider_name});
        if (field_number(dd_abr, abr::ler) == 0) {
            md_wait("Kein Leistungserbringer ausgewählt!\r\nNeuanlage über <F7>!"_cp850);
            m15_goto(m15::provider_button);
        } else {
            m15_goto(m15::payment_date);
        }
    } else if (button == "BUT_M15_LAR$") {
        // Padded to five characters, the length of the type at the start of the partner key.
        set_text(PART_TYP_s, "ARZ  ");
        partner_mask_title("Leistungsabrechnet bearbeiten");
        if (!app_call(826))
            return 1;
        set_field_number(dd_abr, abr::lar, field_number(dd_part, part::id));
        reread_partner();
        set_text(LAR_s, field_text(dd_part, part::name_s));
        redisplay({m15::agent, m15::agent_name});
        if (field_number(dd_abr, abr::lar) == 0) {
            md_wait("Kein Leistungsabrechner ausgewählt!\r\nNeuanlage über <F7>!"_cp850);
            m15_goto(m15::agent_button);
        }
    }
    return 1;
}

} // namespace

void m15_partners_register()
{
    app_register_routine(561, &m15_f7_partner);
    app_register_routine(824, &m15_open_prescriber);
    app_register_routine(825, &m15_open_provider);
}

} // namespace qz4

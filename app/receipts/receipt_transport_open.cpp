// The transport costs and the diagnoses opened from the receipt entry:
// routines 581, 835 and 591.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m11_partners.h"
#include "app/frame/nested_mask.h"
#include "app/receipts/m25_diagnoses.h"
#include "app/receipts/m26_transport.h"
#include "app/receipts/receipt_attachments.h"
#include "app/receipts/receipt_numbers.h"
#include "app/receipts/receipt_texts.h"
#include "runtime/cp850_text.h"
#include "win/keybar_refresh.h"
#include "win/keybar_state.h"

namespace qz4 {

using namespace wolm::literals;

double TRANSPORT_PARTNER_NR = 0;
wolm::str_obj transport_receipt_text;

namespace {

// Fields of the receipt entry: the service-kind and partner buttons, and
// those redisplayed or locked after the transport costs.
constexpr int m15_picks[] = {10, 16, 20, 26};
constexpr int m15_shown_after[] = {29, 30, 14};
constexpr int m15_locked_after[] = {29, 30, 36};
constexpr int m15_net_amount = 24;

bool on_receipt_entry() { return current_mask == m15_index; }

void editor_key(int function, int on)
{
    wolm::editor_key_enabled[function] = on;
    wolm::__fk_refresh_key(function);
}

void set_title(int index, const std::string& text)
{
    if (wolm::str_obj* v = app_mask_title_var(index))
        set_text(*v, text);
}

// The receipt handed to the transport costs, read again when stored.
void take_transport_receipt()
{
    const std::string receipt = text_of(transport_receipt_text);
    md_put_record_text(dd_abr, receipt);
    if (!md_read(dd_abr))
        md_put_record_text(dd_abr, receipt);
}

// After the transport costs: the receipt entry's keys and fields.
void back_on_receipt_entry()
{
    app_bind_key(fkey_slot::f6, 590, "@image.ico, F6-Rechnungs-Image");
    take_transport_receipt();
    editor_key(fkey_slot::f7, 1);
    if (!on_receipt_entry())
        return;
    app_bind_key(fkey_slot::f8, 572, "@lupe.ico, F8-offene Abrechnungen");
    app_bind_key(fkey_slot::f13, 575,
                 ("@write_5.ico, F13-Einzelpositionen zur Belegnummer = " +
                  md_number_text(field_number(dd_abr, abr::bel_nr)))
                     .c_str());
    for (int field : m15_shown_after)
        md_redisplay(field);
    for (int field : m15_locked_after)
        md_enable(field, false);
    for (int field : m15_picks)
        md_enable(field, true);
    md_redisplay(m15_net_amount);
}

} // namespace

namespace {

// The person's transport partner: any partner with the person's name,
// first name and postcode, left in the PART variables.
bool transport_partner_found()
{
    app_init_record(dd_part);
    set_field(dd_part, part::name_s, field_text(dd_bempf, bempf::name_s));
    set_field(dd_part, part::vname_s, field_text(dd_bempf, bempf::vname_s));
    set_field_number(dd_part, part::plz, field_number(dd_bempf, bempf::plz));
    if (!md_read(dd_part, 6))
        return false;
    TRANSPORT_PARTNER_NR = field_number(dd_part, part::id);
    return true;
}

} // namespace

// Opening the transport costs only looks the partner up: one that is
// missing is made by the save, so a mask left without saving leaves no
// partner behind.
int m15_transport_partner()
{
    TRANSPORT_PARTNER_NR = 0;
    const std::string kept = md_record_text(dd_part);
    if (!transport_partner_found())
        md_put_record_text(dd_part, kept);
    return 1;
}

bool transport_partner_stored()
{
    if (TRANSPORT_PARTNER_NR != 0)
        return true;
    const std::string kept = md_record_text(dd_part);
    if (transport_partner_found())
        return true;
    const double number = receipts_next_number(dd_part, part::id, 9999999999.0);
    app_init_record(dd_part);
    set_field_number(dd_part, part::id, number);
    set_field(dd_part, part::typ_s, "BEFOE");
    set_field(dd_part, part::name_s, field_text(dd_bempf, bempf::name_s));
    set_field(dd_part, part::vname_s, field_text(dd_bempf, bempf::vname_s));
    set_field(dd_part, part::stras_s, field_text(dd_bempf, bempf::str_s));
    set_field_number(dd_part, part::plz, field_number(dd_bempf, bempf::plz));
    set_field(dd_part, part::ort_s, field_text(dd_bempf, bempf::ort_s));
    set_field(dd_part, part::j_s, "N");
    set_text(m11_new_partner, "X");
    if (!app_call(557))
        return false;
    TRANSPORT_PARTNER_NR = number;
    md_put_record_text(dd_part, kept);
    md_read(dd_part);
    return true;
}

int m15_transport_costs()
{
    if (on_receipt_entry())
        for (int field : m15_picks)
            md_enable(field, false);
    if (!app_call(835))
        return 1;
    set_title(m26_index, "Beförderungskosten für: <"_cp850 + trimmed(text_of(NAME_s)) + ">, Partner-ID = <" +
                             md_number_text(TRANSPORT_PARTNER_NR) + ">. Beleg: <" +
                             md_number_text(field_number(dd_abr, abr::bel_nr)) + ">");
    editor_key(fkey_slot::f7, 0);
    for (int key : {fkey_slot::f6, fkey_slot::f8, fkey_slot::f13})
        app_clear_key(key);
    // The receipt being entered or changed goes to the mask in every mode,
    // so its save writes this receipt and no other.
    set_text(transport_receipt_text, md_record_text(dd_abr));
    if (trimmed(text_of(MODUS_s)) == "Erfassen") {
        app_init_record(dd_abrbf);
    } else {
        app_init_record(dd_abrbf);
        set_field_number(dd_abrbf, abrbf::bnr, field_number(dd_abr, abr::bel_nr));
        set_field_number(dd_abrbf, abrbf::bel_kj, field_number(dd_abr, abr::bel_kj));
        if (!md_read(dd_abrbf)) {
            app_init_record(dd_abrbf);
            set_field_number(dd_abrbf, abrbf::bnr, field_number(dd_abr, abr::bel_nr));
            set_field_number(dd_abrbf, abrbf::bel_kj, field_number(dd_abr, abr::bel_kj));
        }
    }
    if (!app_call(659))
        return 1;
    md_open_nested(m26_index);
    back_on_receipt_entry();
    return 1;
}

int m15_open_diagnoses()
{
    set_title(m25_index, "Diagnosedaten: Anspruchsträger "_cp850 + md_number_text(field_number(dd_abr, abr::qz4_nr)) +
                             ", " + field_trimmed(dd_abr, abr::bhe_ber_s) + ", " + trimmed(text_of(NAME_s)) +
                             ", Lei-Art: " + field_trimmed(dd_abr, abr::lei_art_s) + "-" +
                             trimmed(text_of(LEI_ART_s)) + ", " + field_trimmed(dd_abr, abr::ler_nam_s));
    md_open_nested(m25_index);
    return 1;
}

void receipt_attachments_register()
{
    app_register_routine(589, &m15_link_receipt_image);
    app_register_routine(590, &m15_receipt_image);
    app_register_routine(581, &m15_transport_costs);
    app_register_routine(835, &m15_transport_partner);
    app_register_routine(591, &m15_open_diagnoses);
}

} // namespace qz4

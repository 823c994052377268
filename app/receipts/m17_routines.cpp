// Routines 146-152, 155-157, 599 and 842 of M17: the opening, the amounts
// entered, the reductions, the save, the positions and the end key.
#include "app/frame/help_key.h"
#include "app/receipts/m17_refund_mask.h"

#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/documents/m78_todo.h"
#include "app/frame/events.h"
#include "app/frame/m05_mask.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "app/frame/state_picture.h"
#include "app/common/money_cents.h"
#include "app/frame/nested_mask.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/receipts/m17_support.h"
#include "app/receipts/m18_reductions.h"
#include "app/receipts/refund_distribution.h"
#include "app/receipts/refund_formulas.h"
#include "app/receipts/refund_question.h"
#include "app/receipts/refund_save_locks.h"
#include "app/save/whole_save.h"
#include "runtime/cp850_text.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

std::string side_code() { return trimmed(text_of(TYP_s)); }

void read_service_kind_text()
{
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SYLEA");
    set_field(dd_typ2, typ2::typ2_s, field_text(dd_abr, abr::lei_art_s));
    if (!md_read(dd_typ2))
        app_init_record(dd_typ2);
    set_text(LEI_ART_s, field_text(dd_typ2, typ2::bez_s));
}

void billing_kind_text()
{
    const std::string kind = field_text(dd_abr, abr::abr_faeh_s);
    if (kind == "A")
        set_text(M17_ABR_FAEH_s, "Beihilfe/KOERST + PKV");
    else if (kind == "B")
        set_text(M17_ABR_FAEH_s, "nur Beihilfe");
    else if (kind == "C")
        set_text(M17_ABR_FAEH_s, "nur Beihilfe. Lei-Erbringer rechnet mit PKKV direkt ab");
    else if (kind == "P")
        set_text(M17_ABR_FAEH_s, "nur PKV");
}

void read_receipt_tariff()
{
    app_init_record(dd_pvtarif);
    set_field(dd_pvtarif, pvtarif::pv_untern_s, field_text(dd_abr, abr::pkv_unr_s));
    set_field(dd_pvtarif, pvtarif::tarif_s, field_text(dd_abr, abr::pv_tarif_s));
    if (!md_read(dd_pvtarif))
        app_init_record(dd_pvtarif);
}

// 146
int m17_init()
{
    app_clear_key(fkey_slot::f7);
    app_call(513);
    m17_keep_receipt();
    set_text(B_17_PV_TARIF_s, "PKV-Tarif zu Lei-Art: <" + field_trimmed(dd_abr, abr::lei_art_s) + ">");
    app_call(511);
    bind_help_key();
    set_text(BUT_M17_KUERZ_BH_s, "Kürzung Beih./Krankenkasse"_cp850);
    set_text(BUT_M17_KUERZ_PV_s, "Kürzung private Krankenkasse"_cp850);
    set_text(BUT_M17_WRITE_s, "Speichern");
    set_text(BUT_M17_POS_s, "Einzelpositionen bearbeiten");
    read_service_kind_text();
    app_call(599);
    billing_kind_text();
    app_init_record(dd_pvtarif);
    set_text(REF_KEY_s, m17_reference_key());
    app_bind_key(fkey_slot::f11, 600, "@f8.ico,<F11>-Dokument <Einzelrechnung> speichern");
    claim_todo_key();
    app_bind_key(fkey_slot::f13, 601, "@werkzeug.ico,<F13>-<TODO> verwalten");
    read_receipt_tariff();
    set_text(C_M5_EINZELPOS_s, app_read_setting(setting::single_positions).substr(0, 1));
    return 1;
}

// 157
int m17_after_build()
{
    if (caller_mask_number == 22)
        app_bind_key(fkey_slot::f6, 612, "@image.ico, F6-Rechnungs-Image");
    else
        app_clear_key(fkey_slot::f6);
    md_enable(m17::positions, text_of(C_M5_EINZELPOS_s) == "X");
    for (int f : {m17::aid_reductions, m17::pkv_reductions, m17::tariff})
        md_enable(f, false);
    for (int f : {m17::eligible, m17::aid_refund, m17::pkv_refund})
        md_mark_disabled(f);
    // Beside the aid side's refund, where no field stands (the amounts of
    // rows 9 and 10 fill columns 21 to 32).
    app_show_state_picture(field_text(dd_abr, abr::bu_land_s), 11, 36, 1, 1.8);
    const std::string side = side_code();
    if (side == "KO") {
        md_enable(m17::aid_refund, true);
        md_goto(m17::aid_refund);
    } else if (side == "BH") {
        md_enable(m17::eligible, true);
        md_goto(m17::eligible);
    } else if (side == "PV") {
        md_enable(m17::pkv_refund, true);
        md_enable(m17::tariff, true);
        md_redisplay();
        md_goto(m17::pkv_refund);
    }
    return 1;
}

// 126 and 147: entering a field or button takes F7 away.
int m17_entered()
{
    app_clear_key(fkey_slot::f7);
    return 1;
}

// 148
int m17_eligible_left()
{
    m17_aid_refund_from_eligible();
    md_redisplay();
    const bool own_share = md_cents_of_field(dd_abr, abr::bh_eig) != 0;
    md_enable(m17::aid_reductions, own_share);
    if (own_share)
        md_goto(m17::aid_reductions);
    return 1;
}

// 150
int m17_aid_refund_left() { return 1; }

// 151
int m17_pkv_refund_left()
{
    m17_pkv_eligible_from_refund();
    md_enable(m17::pkv_reductions, md_cents_of_field(dd_abr, abr::pv_eig) != 0);
    md_redisplay();
    return 1;
}

// 149 and 152: M18 for the side of the button; afterwards the side's own
// share is the sum of the receipt's reductions stored under the mask's
// side code (602), the receipt rewritten (844) and the side recomputed
// from it (603).
void reductions(refund_side button)
{
    KUEG_KJ = static_cast<double>(static_cast<long>(field_number(dd_abr, abr::re_dat)) / 10000);
    set_text(*app_mask_title_var(m18_index), (button == refund_side::aid ? "Kürzung Beihilfe. Typ = "_cp850
                                                                           : "Kürzung Privat-KV. Typ = "_cp850) +
                                                 text_of(TYP_s));
    set_text(saved_record_text, md_record_text(dd_abr));
    caller_mask_number = 17;
    md_open_nested(m18_index);
    const reduction_totals stored =
        stored_reductions(KUEG_KJ, field_number(dd_abr, abr::bel_nr), side_code(), 0);
    md_set_field_cents(dd_abr, button == refund_side::aid ? abr::bh_eig : abr::pv_eig, stored.sum);
    // The side follows its new own share before the receipt is written, and
    // its positions and the claim billing follow the receipt.
    m17_recompute_side(button);
    store_receipt_with_positions();
    md_redisplay();
    md_goto(m17::save);
}

int m17_aid_reductions()
{
    reductions(refund_side::aid);
    return 1;
}

int m17_pkv_reductions()
{
    reductions(refund_side::pkv);
    return 1;
}

// 155. The receipt, its positions (609) and the claim billing's recount
// (610) are one whole save under the locks of the billing (first) and the
// receipt; a receipt another program changed since the mask opened is not
// overwritten: the user is asked whether to load the stored one. Whatever
// fails, nothing of the save stays written and the mask keeps the values.
int m17_save()
{
    if (field_number(dd_abr, abr::bel_nr) == 0) {
        md_wait("Bisher wurde keine Belegnummer ausgewählt, da Datensatz noch nicht gespeichert!"_cp850);
        md_leave_or_end();
        return 1;
    }
    if (md_required({{side_code() == "PV" && field_trimmed(dd_pvtarif, pvtarif::tarif_s).empty(),
                      "PKV-Tarif zu Lei-Art: <" + field_text(dd_abr, abr::lei_art_s) + " fehlt!", m17::tariff}}))
        return 1;
    m17_prepare_save();
    const std::string kept = md_record_text(dd_abr);
    const save_owner receipt = receipt_owner(field_number(dd_abr, abr::bel_kj), field_number(dd_abr, abr::bel_nr));
    whole_save save;
    if (!refund_save_locked(save))
        return 1;
    const bool recount = ABRREC_KJ != 0;
    bool reload = false;
    if (!receipt_held_unchanged(refund_loaded_copy, false, &reload)) {
        save.finish();
        const std::string stored = receipt_copy_stored(receipt.year, receipt.number).receipt;
        if (reload && !stored.empty()) {
            md_put_record_text(dd_abr, stored);
            m17_keep_receipt();
            md_redisplay();
        }
        return 1;
    }
    const receipt_copy copy_before = refund_loaded_copy;
    // Written over the receipt read for update: its lock goes with it.
    if (!md_write(dd_abr)) {
        md_statement_error(" bei write <abr>!");
        save.fail();
    } else {
        app_call(609);
        if (recount && !save.failed())
            app_call(610);
    }
    const bool saved = save.finish();
    md_put_record_text(dd_abr, kept);
    if (!saved) {
        refund_loaded_copy = copy_before;  // nothing of the save is stored
        return 1;
    }
    md_changes_settled();
    md_leave_or_end();
    return 1;
}

// 603, as M36 runs it: the side of TYP$ recomputed from its own share.
int m17_recompute_typed_side()
{
    m17_recompute_side(refund_side_of(text_of(TYP_s)));
    return 1;
}

// 844
int m17_rewrite_receipt_routine()
{
    m17_rewrite_receipt();
    return 1;
}

// 599
int m17_end_handling()
{
    if (refund_flags.refund_change_count > 0) {
        app_call(841);
        if (refund_flags.refund_save_cancelled != 0) {
            md_goto(2);
            return 1;
        }
    }
    refund_flags.refund_change_count = 0;
    app_bind_key(fkey_slot::end, 842, "QZ4.M17.ENDPROG");
    for (int event : {135, 180, 226})
        app_clear_event(event);
    return 1;
}

// The field the cursor is on while a key's routine runs (the walk keeps
// its tab position in current_field).
int cursor_field()
{
    const int* order = cur_mask_tables.tab_order;
    if (order && current_field >= 1 && current_field <= cur_field_count)
        return order[current_field];
    return current_field;
}

// 842
int m17_end_key()
{
    app_clear_key(fkey_slot::end);
    app_clear_event(226);
    if (cursor_field() != 1) {
        // What depends on an amount typed there is worked out, as
        // leaving it by Tab does, before the cursor goes.
        md_leave_field_forward();
        md_goto(1);
        return 1;
    }
    if (!md_may_leave_mask())
        return 1;
    md_leave_or_end();
    return 1;
}

} // namespace

std::string m17_reference_key()
{
    return trimmed(text_of(TYP_s)) + "-" + last_digits(field_number(dd_bempf, bempf::bnr), 8) + "-" +
           field_text(dd_bempf, bempf::ber_s) + "-ABR-" + md_number_text(ABRREC_KJ) + "-" +
           last_digits(ABRREC_ID, 6) + "-Bel-" + last_digits(field_number(dd_abr, abr::bel_nr), 10);
}

// The to-do key of the receipt's claim, its reference and the to-do
// list's title.
void claim_todo_key()
{
    const std::string person = last_digits(field_number(dd_bempf, bempf::bnr), 10);
    const std::string family = field_text(dd_bempf, bempf::ber_s);
    const std::string subtype = (text_of(TYP_s) + "00000").substr(0, 5);
    const std::string year = md_number_text(ABRREC_KJ), number = md_number_text(ABRREC_ID);
    const std::string receipt = md_number_text(field_number(dd_abr, abr::bel_nr));
    set_text(proc_person, person);
    set_text(proc_family, family);
    set_text(proc_type, "ABREC");
    set_text(proc_subtype, subtype);
    proc_year = ABRREC_KJ;
    proc_id = ABRREC_ID;
    set_text(TODO_REF_s, person + "-" + family + "-ABREC-" + subtype + "-" + year + "-" + number + "-" + receipt);
    set_text(*app_mask_title_var(m78_index), "TODO: BH-Empf-" + person + ",BER-" + family + ",Typ-ABREC,UTyp-" +
                                                 subtype + ",KJ-" + year + ",ID-" + number + ",BNR-" + receipt);
}

void store_receipt_with_positions()
{
    const std::string kept = md_record_text(dd_abr);
    whole_save save;
    if (!refund_save_locked(save))
        return;
    if (!md_rewrite(dd_abr)) {
        save_statement_failed(" bei write <abr>!");
    } else {
        app_call(609);
        if (ABRREC_KJ != 0 && !save.failed())
            app_call(610);
    }
    save.finish();
    md_put_record_text(dd_abr, kept);
}

void m17_rewrite_receipt()
{
    if (!md_rewrite(dd_abr))
        md_statement_error(" bei write <abr>!");
}

void m17_open(const std::string& side, const std::string& title)
{
    set_text(TYP_s, side);
    set_text(*app_mask_title_var(m17_index), title);
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    md_open_nested(m17_index);
}

void m17_routines_register()
{
    app_register_builder(m17_index, &m17_build_mask);
    app_register_routine(146, &m17_init);
    app_register_routine(157, &m17_after_build);
    app_register_routine(147, &m17_entered);
    app_register_routine(148, &m17_eligible_left);
    app_register_routine(149, &m17_aid_reductions);
    app_register_routine(150, &m17_aid_refund_left);
    app_register_routine(151, &m17_pkv_refund_left);
    app_register_routine(152, &m17_pkv_reductions);
    app_register_routine(155, &m17_save);
    app_register_routine(599, &m17_end_handling);
    app_register_routine(603, &m17_recompute_typed_side);
    app_register_routine(844, &m17_rewrite_receipt_routine);
    app_register_routine(842, &m17_end_key);
    md_ask_before_leaving(m17_index, 155);
}

int m17_register()
{
    m17_routines_register();
    m17_tariff_register();
    m17_positions_register();
    m17_keys_register();
    return 1;
}

} // namespace qz4

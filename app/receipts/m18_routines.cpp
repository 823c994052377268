// Routines 158-165, 614-618, 848 and 849 of M18: the reductions of a
// receipt, their reasons, the cap of the aid side, the save and the delete.
#include "app/common/typed_changes.h"
#include "app/frame/help_key.h"
#include "app/receipts/m18_reductions.h"

#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_build.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/frame/nested_mask.h"
#include "app/prices/code_masks.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/refund_formulas.h"
#include "app/receipts/refund_save_locks.h"
#include "app/save/whole_save.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Drives the reductions dialog through numbered routines that share the KUEG variables as their
// working record. Routine 158 must run first: it sets the position and the reason kind and leaves
// an empty reduction in the variables. From there 159 loads a stored reduction or 160 picks a
// reason, 161 checks the amount through 617, and 162 saves or 163 deletes through 618. Routine 615
// refreshes the sums after each such step, and 616 notes what was loaded so that the check and the
// save can tell a changed reduction from a new one.
constexpr int side_prefix = 19;  // KUEG key 1: KJ, BNR and TYP$
constexpr int kind_prefix = 5;   // TYP2 key 1: TYP1$

// The mask's state: the position, the reduction kind offered as reasons,
// the sums of 615, and the stored reduction loaded (its amount as stored).
int position = 1;
// Set by 158. It is the TYP1 key of the reason list in 160, and its value KURBH switches on the
// own share check in 617.
std::string reduction_kind;
// Covers the current position only. The count decides where the cursor starts in 165, and the sum
// is noted when a reduction is loaded.
reduction_totals totals;
// Both amounts are in cents and taken at loading, because typing later changes the amount in the
// KUEG variables. While loaded is false the other two stay 0.
struct loaded_reduction {
    bool loaded = false;
    int64_t loaded_sum = 0, loaded_amount = 0;
};
loaded_reduction stored_reduction;

// Mask 34 is the only caller treated as the position mask; any other number counts as the refund
// mask.
bool from_position_mask() { return caller_mask_number == 34; }
std::string side() { return text_of(TYP_s); }
refund_side side_of_mask() { return refund_side_of(side()); }

// The reason kind for the opener and side. From M17 the aid side ("BH",
// "KO", "BEIHI") takes the aid reasons.
std::string kind_for_opener()
{
    const bool aid = side_of_mask() == refund_side::aid;
    if (from_position_mask())
        return aid ? "KURBB" : "KURPB";
    return aid ? "KURBH" : "KURPV";
}

struct reason_entry {
    const char* code;
    const char* text;
};
// One TYP1 header with its TYP2 entries. The kind is written into the key of both, which is what
// ties the entries to their header.
struct reason_group {
    const char* kind;
    const char* text;
    std::vector<reason_entry> entries;
};

// 848: the TYP1 header in the variables written when it is missing.
int m18_write_reason_header()
{
    // The read tests whether the header exists, but it works on the same variables that hold the
    // new one. The new record is therefore kept as text and put back before the write. When the
    // header exists, the routine ends without writing.
    const std::string kept = md_record_text(dd_typ1);
    if (md_read(dd_typ1))
        return 1;
    md_put_record_text(dd_typ1, kept);
    md_stamp(dd_typ1, typ1::erf_dat, typ1::erf_sb_s);
    if (!md_write(dd_typ1))
        md_statement_error(" bei write <typ1>!");
    return 1;
}

// 849: the TYP2 entry in the variables written when it is missing.
int m18_write_reason_entry()
{
    // As in 848, the new entry is kept across the existence test, so a stored entry is left as it
    // is and a missing one is written from the kept text.
    const std::string kept = md_record_text(dd_typ2);
    if (md_read(dd_typ2))
        return 1;
    md_put_record_text(dd_typ2, kept);
    // The entry gets today's date and a fixed user code instead of the stamp that the header takes
    // from md_stamp.
    set_field_number(dd_typ2, typ2::erf_dat, static_cast<double>(md_today()));
    set_field(dd_typ2, typ2::erf_sb_s, "999999999999999");
    if (!md_write(dd_typ2))
        md_statement_error(" bei write <typ2>!");
    return 1;
}

// 614: the fixed reasons, written where they are missing (a reason the
// user edited keeps the user's text).
int m18_write_reasons()
{
    static const reason_group groups[] = {
        {"KURJB", "Kürzungsgrund Jahresbeihilfe"_cp850,
         {{"00001", "Kürzung - Kostendämpfungspausch. pro Kalenderjahr"_cp850},
          {"00002", "Kürzung - Kostendämpfungspausch. pro Kalenderjahr Bamte auf Widerr."_cp850},
          {"00003", "Kürzung - Einkommensgrenze Ehepartner"_cp850}}},
        {"KURJP", "Kürzungsgrund Jahres-Privat-KV"_cp850, {{"00001", "Kürzung - vertraglicher Eigenanteil pro Kalenderjahr"_cp850}}},
        {"KURBB", "Kürzung - Beihilfe-Beleg"_cp850,
         {{"00001", "Kürzung - Zuzahlung Arzneimittel-Beleg"_cp850},
          {"00002", "Kürzung - Keine Leistung der gestzl. Krankenversicehrung"_cp850},
          {"SONST", "Kürzung - Sonstige-Beihilfe"_cp850}}},
        {"KURBP", "Kürzung - Beihilfe-Beleg"_cp850,
         {{"00001", "Kürzung - Zuzahlung Arzneimittel-Position"_cp850},
          {"00002", "Kürzung - Attest/Beschg. ist keine GKV-Leistung"_cp850},
          {"00003", "Kürzung - Keine GKV-Leistung"_cp850}}},
        {"KURPB", "Kürzung - PKV-Beleg"_cp850,
         {{"00001", "Kürzung - Zuzahlung Arzneimittel"_cp850},
          {"00002", "Kürzung - Kosten Atteste - keine PKV-Leistung"_cp850},
          {"00003", "Kürzung - Vertraglicher jährlicher Eigenanteil"_cp850},
          {"SONST", "Kürzung - Sonstige"_cp850}}},
    };
    // Each group writes its header and then its entries, so KURBB leads to one call of 848 and
    // three of 849, for 00001, 00002 and SONST. Since both routines look before they write, the
    // loop can run at every opening of the mask.
    for (const reason_group& g : groups) {
        app_init_record(dd_typ1);
        set_field(dd_typ1, typ1::typ1_s, g.kind);
        set_field(dd_typ1, typ1::bez_s, g.text);
        app_call(848);
        for (const reason_entry& e : g.entries) {
            // The record is emptied for each entry, because 849 leaves a stored entry in the
            // variables when it finds one, and its fields would otherwise carry over into the
            // next.
            app_init_record(dd_typ2);
            set_field(dd_typ2, typ2::typ1_s, g.kind);
            set_field(dd_typ2, typ2::typ2_s, e.code);
            set_field(dd_typ2, typ2::bez_s, e.text);
            app_call(849);
        }
    }
    return 1;
}

// 615
int m18_sums()
{
    // Passes the current position, so the sums leave out the other positions of the receipt. Where
    // the whole receipt counts, 617 and 163 call the same function with position 0.
    totals = stored_reductions(KUEG_KJ, field_number(dd_abr, abr::bel_nr), side(), position);
    return 1;
}

// Takes away the number, the amount and the stamp but leaves the reason and the key fields. With
// the number back at 0, the next save gives the reduction a new one.
void clear_loaded_fields()
{
    set_field_number(dd_kueg, kueg::lfd, 0);
    set_field_number(dd_kueg, kueg::su, 0);
    set_field_number(dd_kueg, kueg::erf_dat, 0);
    set_field(dd_kueg, kueg::erf_sb_s, "");
}

// 158
int m18_init()
{
    app_call(513);
    app_call(511);
    bind_help_key();
    set_text(BUT_M18_LFD_s, "Lfd. Nummer");
    set_text(BUT_M18_KUEG_s, "Kürz-Grund"_cp850);
    set_text(BUT_M18_ANZ_KUE_ALL_s, "Alle Kürzungen"_cp850);
    set_text(BUT_M18_WRITE_s, "Speichern");
    set_text(BUT_M18_DELETE_s, "Löschen Beleg-Kürzungsgrüne"_cp850);
    set_text(BUT_M18_KUE_GRUND_s, "Kürzungsgrund bearbeiten/anlegen"_cp850);
    // The fixed reasons are written before the user can open the reason list, so a new database
    // offers them at once.
    app_call(614);
    // The position must be known before 615 runs, since the sums are taken for it. From the
    // position mask it is the number in ABRP, and from the refund mask it is 1.
    position = from_position_mask() ? static_cast<int>(field_number(dd_abrp, abrp::pos)) : 1;
    app_call(615);
    // The mask opens on a new reduction. The record is emptied after 615, so nothing the summing
    // may leave in the KUEG variables gets into it.
    stored_reduction = loaded_reduction{};
    app_init_record(dd_kueg);
    set_field_number(dd_kueg, kueg::bnr, field_number(dd_abr, abr::bel_nr));
    set_field_number(dd_kueg, kueg::lfd, 0);
    // The amount proposed is the receipt's whole own share of the side, from bh_eig for the aid
    // side and from pv_eig otherwise.
    md_set_field_cents(dd_kueg, kueg::su,
                       md_cents_of_field(dd_abr, side_of_mask() == refund_side::aid ? abr::bh_eig : abr::pv_eig));
    // From M36 too the reasons offered are those of the opener and side:
    // with no kind the reason list stays empty and a position's reduction
    // could be stored only without its reason.
    reduction_kind = kind_for_opener();
    return 1;
}

// 165
int m18_after_build()
{
    // For a receipt of type KOERS the button depends on the kind of service being AB; for other
    // types it keeps the state the mask gave it.
    if (field_trimmed(dd_abr, abr::abr_typ_s) == "KOERS")
        md_enable(m18::all_button, field_trimmed(dd_abr, abr::lei_art_s) == "AB");
    md_mark_enterable(m18::reason_text, false);
    // With reductions stored for this position the cursor starts on the button that lists them,
    // otherwise on the button that picks a reason.
    md_goto(totals.count > 0 ? m18::stored : m18::reason_button);
    return 1;
}

// 616: a stored reduction chosen stays in the mask; the sums are taken
// again and the stored sum noted.
int m18_stored_chosen()
{
    // The chosen record is held across 615 and put back before its amount is read, so the amount
    // noted below is that of the choice, whatever the summing does to the variables.
    const kept_record chosen(dd_kueg);
    app_call(615);
    chosen.put_back();
    // With 30.00 and 20.00 stored for the position and the 20.00 chosen, loaded_sum becomes 5000
    // and loaded_amount 2000.
    stored_reduction.loaded = true;
    stored_reduction.loaded_sum = totals.sum;
    stored_reduction.loaded_amount = md_cents_of_field(dd_kueg, kueg::su);
    return 1;
}

// 159
int m18_pick_stored()
{
    app_init_record(dd_kueg);
    md_changes_settled();  // the reduction shown goes, whatever the list gives
    // The key fields have to be filled before the list opens, because its first 19 characters
    // (year, receipt and side) limit what is shown.
    set_field_number(dd_kueg, kueg::kj, KUEG_KJ);
    set_field_number(dd_kueg, kueg::bnr, field_number(dd_abr, abr::bel_nr));
    set_field(dd_kueg, kueg::typ_s, side());
    set_field_number(dd_kueg, kueg::pos, position);
    set_field_number(dd_kueg, kueg::lfd, 0);
    const int r = md_browse(dd_kueg, 1, side_prefix, "Auswahl gespeicherte Kürzungsgründe"_cp850,
                            ";lfd;Typ;Summe;Bezeichnung",
                            {{kueg::lfd, 0, nullptr, 0},
                             {kueg::utyp_s, -1, nullptr, 0},
                             {kueg::su, 2, nullptr, 0},
                             {kueg::bez_s, -1, nullptr, 50}});
    // The list has left the chosen reduction in the KUEG variables, and 616 works on it there.
    if (r == 1) {
        app_call(616);
        md_redisplay();
        return 1;
    }
    if (r == -1) {
        md_wait("Kein Kürzungsgrund zum Beleg erfasst!"_cp850);
        clear_loaded_fields();
        md_redisplay();
        return 1;
    }
    // The user left the list without a choice. Dropping the loaded state keeps 617 from
    // subtracting an old amount, and the cursor moves on to picking a reason for a new reduction.
    stored_reduction = loaded_reduction{};
    clear_loaded_fields();
    md_redisplay();
    md_goto(m18::reason_button);
    return 1;
}

// 160
int m18_pick_reason()
{
    // The TYP2 variables serve as the start key of the list, so their former content is kept and
    // put back when no reason is chosen.
    const std::string kept = md_record_text(dd_typ2);
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, reduction_kind);
    const int r = md_browse(dd_typ2, 1, kind_prefix,
                            "Auswahl Kürzungsgrund: <"_cp850 + trimmed(side()) + ">, Kürzungsgrund = <"_cp850 +
                                reduction_kind + ">",
                            ";Typ;Bezeichnung", {{typ2::typ2_s, -1, nullptr, 0}, {typ2::bez_s, -1, nullptr, 60}});
    if (r == 1) {
        set_field(dd_kueg, kueg::utyp_s, field_text(dd_typ2, typ2::typ2_s));
        // SONST stands for a reason in the user's own words: only the code is taken over, and the
        // text field is opened with the cursor in it.
        if (field_trimmed(dd_typ2, typ2::typ2_s) == "SONST") {
            md_mark_enterable(m18::reason_text, true);
            md_redisplay(m18::reason_text);
            md_goto(m18::reason_text);
            return 1;
        }
        // A catalogue reason brings its own text, so the field is locked again in case SONST had
        // opened it before, and the cursor goes straight to saving.
        md_mark_enterable(m18::reason_text, false);
        set_field(dd_kueg, kueg::bez_s, field_text(dd_typ2, typ2::bez_s));
        md_redisplay();
        md_goto(m18::save);
        return 1;
    }
    md_put_record_text(dd_typ2, kept);
    if (r == -1) {
        md_wait("Keinen <" + reduction_kind + ">-Datensatz in <iutyp> gefunden!");
        return 1;
    }
    // Leaving the list without a choice takes the reason out of the reduction, both code and text.
    set_field(dd_kueg, kueg::utyp_s, "");
    set_field(dd_kueg, kueg::bez_s, "");
    md_redisplay();
    md_goto(m18::reason_button);
    return 1;
}

// 617: on the aid side from M17 the reductions may not exceed the own
// share; a loaded reduction is not counted twice.
int m18_amount_check()
{
    // The check applies to one kind only, that of the aid side opened from the refund mask; for
    // the others the amount stands as typed.
    if (reduction_kind != "KURBH")
        return 1;
    // Position 0 sums the reductions of all positions, because the own share belongs to the whole
    // receipt.
    int64_t others = stored_reductions(KUEG_KJ, field_number(dd_abr, abr::bel_nr), side(), 0).sum;
    // The stored sum still contains the loaded reduction at its old amount. With 30.00 and 20.00
    // stored and the 20.00 loaded, the others come to 5000 - 2000 = 3000 cents.
    if (stored_reduction.loaded)
        others -= stored_reduction.loaded_amount;
    const int64_t own_share = md_cents_of_field(dd_abr, abr::bh_eig);
    const int64_t amount = md_cents_of_field(dd_kueg, kueg::su);
    // With an own share of 40.00, others of 30.00 and 25.00 typed, the sum of 55.00 exceeds the
    // share, so 1000 cents are allowed. An amount of 10.00 or less would pass unchanged.
    const int64_t allowed = capped_reduction(own_share, others, amount);
    if (allowed == amount)
        return 1;
    md_wait("Kürzungsbetrag überschreitet Eigenanteil"_cp850 + md_money_text(own_share, 10) + "\r\n" +
            "Differenz zum Eigenanteil wird daher übernommen!"_cp850);
    md_set_field_cents(dd_kueg, kueg::su, allowed);
    md_redisplay(m18::amount);
    return 1;
}

// 161
int m18_amount_left()
{
    app_call(617);
    return 1;
}

// 162
int m18_save()
{
    if (md_required({{stored_reduction.loaded && stored_reduction.loaded_sum != 0 && field_trimmed(dd_kueg, kueg::bez_s).empty(),
                      "Text für Kürzungsgrund fehlt!"_cp850, m18::reason_button, true}}))
        return 1;
    const double receipt = field_number(dd_abr, abr::bel_nr);
    // Number 0 marks a new reduction, which gets the next number: 4 when the highest stored is 3.
    // A loaded reduction keeps its number, so the rewrite replaces it instead of adding a second
    // one.
    int number = static_cast<int>(field_number(dd_kueg, kueg::lfd));
    if (number == 0)
        number = next_reduction_number(KUEG_KJ, receipt, side(), position);
    // The key is set in full from the receipt and the mask's state right before writing, so the
    // record does not depend on what the variables held until then.
    set_field_number(dd_kueg, kueg::kj, KUEG_KJ);
    set_field_number(dd_kueg, kueg::bnr, receipt);
    set_field(dd_kueg, kueg::typ_s, side());
    set_field_number(dd_kueg, kueg::pos, position);
    set_field_number(dd_kueg, kueg::lfd, number);
    md_stamp(dd_kueg, kueg::erf_dat, kueg::erf_sb_s);
    // Only a successful write settles the typed changes.
    if (!md_rewrite(dd_kueg))
        md_statement_error(" bei write <kueg>!");
    else
        md_changes_settled();
    // The sums are taken again with the saved reduction in them, and the record is then read back
    // by its key; if that fails, the variables are left empty.
    app_call(615);
    if (!md_read(dd_kueg))
        app_init_record(dd_kueg);
    md_leave_or_end();
    return 1;
}

// What 618 did for the delete (163) to report: the number deleted. Reset
// when 618 begins.
struct reduction_deletion {
    int deleted_count = 0;
};
reduction_deletion deletion_result;

// 618: every reduction of year, receipt, side and position deleted.
int m18_delete_all()
{
    deletion_result = reduction_deletion{};
    const double receipt = field_number(dd_abr, abr::bel_nr);
    // Each pass rebuilds the same start key and takes the record found there. After a delete the
    // next reduction is the first one, so three reductions take three deletes, and the fourth
    // start ends the loop. The comparison is needed because the start can land on a record of
    // another receipt, side or position.
    for (;;) {
        app_init_record(dd_kueg);
        set_field_number(dd_kueg, kueg::kj, KUEG_KJ);
        set_field_number(dd_kueg, kueg::bnr, receipt);
        set_field(dd_kueg, kueg::typ_s, side());
        set_field_number(dd_kueg, kueg::pos, position);
        if (!md_start(dd_kueg) || field_number(dd_kueg, kueg::kj) != KUEG_KJ ||
            field_number(dd_kueg, kueg::bnr) != receipt || field_trimmed(dd_kueg, kueg::typ_s) != trimmed(side()) ||
            field_number(dd_kueg, kueg::pos) != position)
            break;
        // After a failed delete the loop has to stop, since the next pass would find the same
        // record again. The failure is also reported to the running save.
        if (!md_delete(dd_kueg)) {
            md_statement_error(" bei  Löschen des <kueg>-Datensatzes!"_cp850);
            save_failed();
            break;
        }
        ++deletion_result.deleted_count;
    }
    return 1;
}

// 163
int m18_delete()
{
    // The question comes before the save is opened, so nothing is begun while the user decides.
    if (md_ask("Löschen"_cp850, "Datensatz/-sätze löschen ?"_cp850) != 1)
        return 1;
    // The reductions, the receipt's own share, its positions and the claim
    // billing are one whole save.
    whole_save save;
    if (!refund_save_locked(save))
        return 1;
    app_call(618);
    app_call(615);
    // The side's own share is what is left of the receipt's reductions of
    // that side, and its eligible amount and difference follow it.
    const refund_side s = side_of_mask();
    // Position 0 is used because 618 removed the reductions of one position only. If position 1
    // had 20.00 and position 2 has 5.00, 500 cents remain as the own share.
    const reduction_totals left = stored_reductions(KUEG_KJ, field_number(dd_abr, abr::bel_nr), side(), 0);
    // The own share must be in the ABR variables before the side is recomputed, because the other
    // amounts are derived from it.
    md_set_field_cents(dd_abr, s == refund_side::aid ? abr::bh_eig : abr::pv_eig, left.sum);
    m17_recompute_side(s);
    if (!md_reread(dd_abr)) {
        md_statement_error(" bei read <abr>!");
        return 1;
    }
    md_stamp(dd_abr, abr::erf_dat, abr::erf_sb_s);
    if (!md_write(dd_abr)) {
        md_statement_error(" bei write <abr>!");
        save.fail();
    } else {
        // The positions take the receipt's refund and own share again, and
        // the claim billing counts them.
        const kept_record receipt(dd_abr);
        app_call(609);
        // The claim billing is counted again only when the receipt has a billing year and no
        // earlier step has failed.
        if (ABRREC_KJ != 0 && !save.failed())
            app_call(610);
    }
    // The number deleted is reported only after the save as a whole has finished.
    if (!save.finish())
        return 1;
    md_redisplay();
    md_wait("<" + md_number_text(deletion_result.deleted_count) + "> Datensatz/-sätze gelöscht!"_cp850);
    return 1;
}

// 164
int m18_reason_tables()
{
    // The nested mask opens on the header of the current kind. If none is stored, the variables
    // are emptied again and hold just the kind, so it can be entered there.
    app_init_record(dd_typ1);
    set_field(dd_typ1, typ1::typ1_s, kind_for_opener());
    if (!md_read(dd_typ1)) {
        app_init_record(dd_typ1);
        set_field(dd_typ1, typ1::typ1_s, kind_for_opener());
    }
    md_open_nested(m42_index);
    return 1;
}

} // namespace

// The numbers 159 to 164 must agree with the exits given in m18_build_mask, and those from 614 on
// with the app_call lines above.
int m18_register()
{
    app_register_builder(m18_index, &m18_build_mask);
    app_register_routine(158, &m18_init);
    app_register_routine(159, &m18_pick_stored);
    app_register_routine(160, &m18_pick_reason);
    app_register_routine(161, &m18_amount_left);
    app_register_routine(162, &m18_save);
    // Routine 162 is also named as the save for the question asked on leaving the mask.
    md_ask_before_leaving(m18_index, 162);
    app_register_routine(163, &m18_delete);
    app_register_routine(164, &m18_reason_tables);
    app_register_routine(165, &m18_after_build);
    app_register_routine(614, &m18_write_reasons);
    app_register_routine(615, &m18_sums);
    app_register_routine(616, &m18_stored_chosen);
    app_register_routine(617, &m18_amount_check);
    app_register_routine(618, &m18_delete_all);
    app_register_routine(848, &m18_write_reason_header);
    app_register_routine(849, &m18_write_reason_entry);
    return 1;
}

} // namespace qz4

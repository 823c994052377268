// Routines of M22: opening the mask, the year and the billing picked, the
// list of a billing's receipts, the fields enabled by the choice.
#include "app/claims/m22_billing.h"

#include <initializer_list>

#include "app/claims/claim_tiles.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/help_key.h"
#include "app/frame/m05_mask.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "app/receipts/receipt_list_columns.h"
#include "mask/lst_db_browse.h"
#include "mask/lst_globals.h"
#include "mask/tile_menu.h"
#include "runtime/cp850_text.h"
#include "runtime/num_convert.h"
#include "win/keybar_refresh.h"
#include "win/keybar_state.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The person and office columns of the billing list (633).
wolm::str_obj row_name, row_first_name, row_office;

// Field numbers have a meaning for M22 alone, so nothing is switched while another mask is
// current.
void enable(std::initializer_list<int> fields, bool on)
{
    if (current_mask != m22_index)
        return;
    for (int f : fields)
        md_enable(f, on);
}

void bind_export_key() { app_bind_key(fkey_slot::f7, 632, "@EXCEL.ICO,F7-Abrechnung als EXCEL-Ausgabe"); }

// 198
int m22_init()
{
    // Both keys are cleared before the two calls below, so this holds even when one of them fails
    // and the rest of the setup is left out.
    app_clear_key(fkey_slot::f11);
    app_clear_key(fkey_slot::f13);
    if (!app_call(513) || !app_call(511))
        return 1;
    for (int function : {3, 4}) {
        wolm::editor_key_enabled[function] = 0;
        wolm::__fk_refresh_key(function);
    }
    bind_help_key();
    set_text(BUT_M22_KJ_s, "Kalenderjahr");
    set_text(BUT_M22_BH_ANTR_s, "fusionierte Antragsdokumente andocken");
    set_text(BUT_M22_ABR_NR_s, "Abrechnungs-Nummer");
    set_text(BUT_M22_OK_s, "Abrechnung abschließen"_cp850);
    set_text(BUT_M22_DELETE_s, "Abrechnung löschen"_cp850);
    set_text(BUT_M22_ANTR_BH_s, "Antrag");
    set_text(BUT_M22_BELEGE_s, "Antrag+Belege bearbeiten");
    set_text(NAME_s, "");
    // Kept as the folder in which the file dialog of 204 starts.
    set_text(application_doc_dir, trimmed(app_read_setting(setting::claim_doc_folder)));
    set_text(UNTERZ_s, app_read_setting(setting::email_signer));
    set_text(SCHRIFT_ART_s, app_read_setting(setting::print_font));
    // The claim tiles' captions take the user's font ("Schriftart").
    wolm::tile_face_name = trimmed(text_of(SCHRIFT_ART_s));
    // The setting is the one m22_pick_year writes, so the mask opens with the year picked last.
    // m22_after_build then releases the number button right away.
    ABRREC_KJ = wolm::__num_val(app_read_setting(setting::current_year).c_str());
    return 1;
}

// 636
int m22_field_attributes()
{
    // Looks at the ABRREC record in memory and not at the file, so it has to be called after the
    // record was read or its link changed.
    enable({m22::show_application}, !field_trimmed(dd_abrrec, abrrec::bh_antrag_s).empty());
    return 1;
}

// 210
int m22_after_build()
{
    app_call(636);
    if (ABRREC_ID == 0)
        claim_tiles_enable(false);
    // Locks the whole choice apart from the year button. With a year known from m22_init, the
    // number button is released again just below and gets the cursor; the others wait for a
    // billing to be picked.
    enable({m22::close, m22::remove, m22::open_claim, m22::link_button, m22::show_application, m22::number_button},
           false);
    if (ABRREC_KJ > 0) {
        enable({m22::number_button}, true);
        md_goto(m22::number_button);
    }
    return 1;
}

// 199 and 205: F7 is taken away on the year and the document buttons.
int m22_unbind_export()
{
    // Counterpart of 201. The mask names 199 for the year button and 205 for the document and
    // claim buttons, while the number button names 201, which binds the key again.
    app_clear_key(fkey_slot::f7);
    return 1;
}

// 201
int m22_bind_f7_excel()
{
    bind_export_key();
    return 1;
}

// 200: the year from the stored calendar years.
int m22_pick_year()
{
    wolm::win_pos_row = 3;
    wolm::win_pos_col = 21;
    app_init_record(dd_typ2);
    // Limits the start of the list to the "SYSKJ" entries, whose second key part is the year as
    // text.
    set_field(dd_typ2, typ2::typ1_s, "SYSKJ");
    // The list reads forwards from its start key: it starts at the first
    // year, so that a start behind the last one does not leave it empty.
    set_field(dd_typ2, typ2::typ2_s, "");
    const int r = md_browse(dd_typ2, 1, 5, "Auswahl Kalenderjahr", ";KJ;Text",
                            {{typ2::typ2_s, -1, nullptr, 0}, {typ2::bez_s, -1, nullptr, 15}});
    // A billing number belongs to one year, so it is dropped and the number button locked before
    // the result is looked at. The button comes back in the case of a picked year alone.
    enable({m22::number_button}, false);
    ABRREC_ID = 0;
    if (r == -1) {
        md_wait("Kein Kalenderjahr gespeichert!");
    } else if (r == 0) {
        ABRREC_KJ = 0;
        md_redisplay(m22::year);
    } else if (r == 1) {
        ABRREC_KJ = wolm::__num_val(field_text(dd_typ2, typ2::typ2_s).c_str());
        md_redisplay(m22::year);
        md_redisplay(m22::number);
        // Remembered for the next opening of the mask, where m22_init reads it.
        app_write_setting(setting::current_year, md_number_text(ABRREC_KJ));
        enable({m22::number_button}, true);
        md_goto(m22::number_button);
    }
    return 1;
}

// 633: the person and the office of a billing row.
int m22_billing_row_names()
{
    // Overwrites BEMPF and PART for the row being shown. After the list has closed, these records
    // need not belong to the billing picked, which is why m22_list_billings reads BEMPF again.
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, field_number(dd_abrrec, abrrec::bhnr));
    set_field(dd_bempf, bempf::ber_s, "000");
    // A missing record is cleared, so the row shows blanks and not the names of the row before.
    if (!md_read(dd_bempf))
        app_init_record(dd_bempf);
    app_init_record(dd_part);
    set_field_number(dd_part, part::id, field_number(dd_abrrec, abrrec::bh_stell));
    if (!md_read(dd_part))
        app_init_record(dd_part);
    // Cut to the widths the list gives these two columns, 10 and 6.
    set_text(row_name, field_text(dd_bempf, bempf::name_s).substr(0, 10));
    set_text(row_first_name, field_text(dd_bempf, bempf::vname_s).substr(0, 6));
    set_text(row_office, field_trimmed(dd_part, part::name_s));
    wolm::row_event_result = 1;
    return 1;
}

// 856: the service provider of a receipt row into PART.
int receipt_row_provider()
{
    // The provider is read again for each row; a failed read clears PART, so no name is carried
    // over from the row before.
    app_init_record(dd_part);
    set_field_number(dd_part, part::id, field_number(dd_abr, abr::ler));
    if (!md_read(dd_part))
        app_init_record(dd_part);
    wolm::row_event_result = 1;
    return 1;
}

// 634: the right mouse button on a billing row lists its receipts.
int m22_list_billing_receipts()
{
    int kept = 0;
    // The row is read again first, because the key of the receipt list below is taken from the
    // ABRREC fields.
    wolm::__lst_db_reread_row(&kept);
    // The billing list stays open underneath, and both lists use the same events. Left bound, 633
    // would run for receipt rows and a right click there would open this list again.
    app_clear_event(93);
    app_clear_event(480);
    wolm::win_pos_row = 5;
    wolm::win_pos_col = 5;
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, field_number(dd_abrrec, abrrec::bhnr));
    set_field_number(dd_abr, abr::abr_kj, field_number(dd_abrrec, abrrec::kj));
    set_field_number(dd_abr, abr::nr, field_number(dd_abrrec, abrrec::id));
    set_field_number(dd_abr, abr::bel_nr, 999999);
    app_bind_event(93, 856);
    md_browse(dd_abr, 5, 21, "Liste der Belege zur Abrechnung", receipt_list_header(), receipt_list_columns());
    // Puts the position and the two events back as m22_list_billings had set them, so the billing
    // list goes on as before. 856 is replaced by 633 here.
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    app_bind_event(93, 633);
    app_bind_event(480, 634);
    return 1;
}

// The person's aid-rate record with the latest begin into BHSATZ.
void latest_aid_rate()
{
    // Person and family are kept in locals, as they are needed twice: for the search key and for
    // checking the record found.
    const double person = field_number(dd_bempf, bempf::bnr);
    const std::string family = field_text(dd_bempf, bempf::ber_s);
    app_init_record(dd_bhsatz);
    set_field_number(dd_bhsatz, bhsatz::bnr, person);
    set_field(dd_bhsatz, bhsatz::bh_ber_s, family);
    // Lies behind any begin date in the form yyyymmdd, so one step back from it lands on the
    // latest. With begins 20200101 and 20230701 the record of 20230701 is found.
    set_field_number(dd_bhsatz, bhsatz::von, 99999999);
    md_start(dd_bhsatz);
    // For a person without a rate, the step back may end on someone else's record. It is cleared
    // then, and rec_einzel_s reads as empty in m22_list_billings.
    if (!md_previous(dd_bhsatz) || field_number(dd_bhsatz, bhsatz::bnr) != person ||
        field_text(dd_bhsatz, bhsatz::bh_ber_s) != family)
        app_init_record(dd_bhsatz);
}

// 202: a billing of the year picked from the list.
int m22_list_billings()
{
    // Without a picked year the current one is used; 20240315 / 10000 gives 2024.
    if (ABRREC_KJ == 0)
        ABRREC_KJ = static_cast<double>(md_today() / 10000);
    app_call(511);
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    // 633 fills the name and office columns of each row, and 634 opens the receipts of a row. Both
    // stay bound for the time of this list.
    app_bind_event(93, 633);
    app_bind_event(480, 634);
    enable({m22::close, m22::remove, m22::number_button, m22::link_button, m22::show_application, m22::open_claim},
           false);
    app_init_record(dd_abrrec);
    set_field_number(dd_abrrec, abrrec::kj, ABRREC_KJ);
    set_field_number(dd_abrrec, abrrec::id, 0);  // from the year's first billing (see the year list)
    // Columns with field number -1 come from the text variables filled by 633, the others straight
    // from ABRREC. The order has to follow the headings in the line above.
    const int r = md_browse(
        dd_abrrec, 1, 4,
        "<Return>, <li.Maustaste> = Auswahl Abrechnungsnummer im Kalenderjahr.  <re.Maustaste> = Liste der Belege zur "
        "Abrechnungsnummer.",
        ";Ab-Nr;Erl;ANB;Name;Vname;Erf-Datum;Bel;REC-Su;Su_offen;BH-Erst;PV-Erst;BH-STNR;Beihilfestelle",
        {{abrrec::id, 0, nullptr, 0},
         {abrrec::erl_s, -1, nullptr, 3},
         {abrrec::bhnr, 0, nullptr, 3},
         {-1, -1, &row_name, 10},
         {-1, -1, &row_first_name, 6},
         {abrrec::erf_dat, -2, nullptr, 0},
         {abrrec::anz_bel, 0, nullptr, 3},
         {abrrec::su_bel, 2, nullptr, 9},
         {abrrec::su_offen, 2, nullptr, 9},
         {abrrec::su_bh_erst, 2, nullptr, 9},
         {abrrec::su_pv_erst, 2, nullptr, 9},
         {abrrec::bh_stell, 0, nullptr, 0},
         {-1, -1, &row_office, 0}});
    // Cleared before the result is looked at, so that no way out leaves the row routines bound for
    // another list.
    app_clear_event(480);
    app_clear_event(11);
    app_clear_event(93);
    if (r == -1) {
        md_wait("Keinen Datensatz zum gewählten Kalenderjahr gefunden!"_cp850);
        ABRREC_ID = 0;
        app_clear_key(fkey_slot::f11);
        // The number button stays locked, since the year has no billings; m22_pick_year releases
        // it for another year.
        md_goto(m22::year);
        return 1;
    }
    if (r == 0) {
        ABRREC_ID = 0;
        set_text(NAME_s, "");
        // Empties the field in memory so that the redisplay shows no document. The stored billing
        // is not rewritten.
        set_field(dd_abrrec, abrrec::bh_antrag_s, "");
        md_redisplay();
        app_clear_key(fkey_slot::f11);
        app_clear_key(fkey_slot::f7);
        claim_tiles_enable(false);
        enable({m22::number_button}, true);
        enable({m22::close, m22::remove, m22::link_button, m22::open_claim, m22::show_application}, false);
        md_goto(m22::number_button);
        return 1;
    }
    if (r != 1) {
        app_call(636);
        return 1;
    }
    // ABRREC_ID and the BEMPF record are both needed by 635 for the folder names, so they are set
    // before that call.
    ABRREC_ID = field_number(dd_abrrec, abrrec::id);
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, field_number(dd_abrrec, abrrec::bhnr));
    set_field(dd_bempf, bempf::ber_s, "000");
    // Just the two names are emptied here, and the record is not cleared as in 633. The person
    // number stays in the key field for the folder name and for the aid rate search.
    if (!md_read(dd_bempf)) {
        set_field(dd_bempf, bempf::name_s, "");
        set_field(dd_bempf, bempf::vname_s, "");
    }
    // The comma matters: billing_document_name splits surname and first name at it.
    set_text(NAME_s, field_trimmed(dd_bempf, bempf::name_s) + ", " + field_trimmed(dd_bempf, bempf::vname_s));
    app_call(635);
    // Takes the person from BEMPF and leaves the rate in BHSATZ, where it decides below which
    // field gets the cursor.
    latest_aid_rate();
    md_redisplay();
    enable({m22::close, m22::remove, m22::number_button, m22::link_button, m22::show_application, m22::open_claim},
           true);
    bind_export_key();
    // Has to follow the enable above, which releases the show button in any case; 636 locks it
    // again when no document is linked.
    app_call(636);
    // With this mark the application is not linked by hand, so the link button is locked and the
    // cursor goes on to the claims. Otherwise the cursor stops at the link button until a document
    // is linked.
    if (field_trimmed(dd_bhsatz, bhsatz::rec_einzel_s) == "X") {
        enable({m22::link_button}, false);
        md_goto(m22::open_claim);
    } else {
        md_goto(field_trimmed(dd_abrrec, abrrec::bh_antrag_s).empty() ? m22::link_button : m22::open_claim);
    }
    return 1;
}

} // namespace

// Has to run before M22 is opened, as the mask's fields and app_call find the routines by these
// numbers. 199 and 205 share one function; further routines come from the four calls at the end.
int m22_register()
{
    app_register_builder(m22_index, &m22_build_mask);
    app_register_routine(198, &m22_init);
    app_register_routine(199, &m22_unbind_export);
    app_register_routine(200, &m22_pick_year);
    app_register_routine(201, &m22_bind_f7_excel);
    app_register_routine(202, &m22_list_billings);
    app_register_routine(205, &m22_unbind_export);
    app_register_routine(210, &m22_after_build);
    app_register_routine(633, &m22_billing_row_names);
    app_register_routine(634, &m22_list_billing_receipts);
    app_register_routine(636, &m22_field_attributes);
    app_register_routine(856, &receipt_row_provider);
    m22_documents_register();
    m22_open_claim_register();
    billing_close_register();
    billing_export_register();
    return 1;
}

} // namespace qz4

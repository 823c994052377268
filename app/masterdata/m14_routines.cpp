// Routines 104-108, 115, 117-119 and 563 of M14: the start, the period
// pick, the begin, end and rate checks, and the sub-masks.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/help_key.h"
#include "app/frame/m05_mask.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_table.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m14_contracts.h"
#include "app/masterdata/m19_own_share.h"
#include "app/masterdata/m23_tariffs.h"
#include "app/common/money_cents.h"
#include "app/frame/nested_mask.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// The insurer the mask was started for. It is held apart from the record because m14_init clears
// the period right after taking it, and m14_pick_period needs it for the key of the list.
std::string m14_insurer;

namespace {

// Column text of the period list, filled anew for the row by contract_mark.
wolm::str_obj m14_contract_mark;

double z_number(int field) { return field_number(dd_pkvzeit, field); }

int m14_init()
{
    // 511 is not called when 513 fails, and after either failure the captions and settings below
    // stay unset.
    if (!app_call(513) || !app_call(511))
        return 1;
    bind_help_key();
    // Has to come before the period is initialised, since the insurer is taken from that very
    // record.
    m14_insurer = field_text(dd_pkvzeit, pkvzeit::pkv_nr_s);
    app_init_record(dd_pkvzeit);
    app_init_record(dd_info2);
    set_text(NAME_s, field_trimmed(dd_bempf, bempf::name_s) + ", " + field_trimmed(dd_bempf, bempf::vname_s));
    set_text(BUT_M14_SELECT_s, "Vers-Zeitsatz von");
    set_text(BUT_M14_B_VERTRAG_s, "Beitragsbescheid andocken");
    set_text(BUT_M14_BEITRAG_s, "B-Bescheid");
    set_text(BUT_M14_L_VERTRAG_s, "Leistungsvertrag andocken");
    set_text(BUT_M14_LEISTUNG_s, "L-Vertrag");
    set_text(BUT_M14_WRITE_s, "Speichern");
    set_text(BUT_M14_DELETE_s, "Löschen"_cp850);
    set_text(BUT_M14_PKV_TARIF_s, "PKV-Tarife der: " + field_trimmed(dd_part, part::name_s));
    set_text(BUT_M14_BER_TARIF_s, trimmed(text_of(NAME_s)) + " Tarif zuordnen");
    set_text(BUT_M14_EA_s, "Eigenanteil");
    set_text(BUT_M14_BEI_RUECK_s, "Beitragsrückgewähr"_cp850);
    // These texts are what m14_refund_on and m14_tariffs_on test, so a parameter changed elsewhere
    // takes effect here at the next start of the mask.
    set_text(C_M5_BEI_RUEK_s, app_read_setting(setting::premium_refund_check));
    set_text(C_M5_PKV_TARIF_s, app_read_setting(setting::pkv_tariff_recording));
    set_text(VERTRAG_DOK_PFAD_s, app_read_setting(setting::contract_doc_folder));
    return 1;
}

// The own-share and premium-refund buttons stay grey while the feature is
// off in the parameters: the status line says where it is switched on.
void explain_refund_switch()
{
    if (!m14_refund_on())
        md_line("Eigenanteil und Beitragsrückgewähr: einzuschalten unter Parameter => Maskensteuerung "
                "<Beitragsrückerstattungsprüfung aktiviert>"_cp850);
}

int m14_after_build()
{
    // No period has been picked at this point, so the eight buttons that work on one start
    // disabled. m14_pick_period and routine 564 enable them later.
    for (int f : {m14::notice_link, m14::notice_open, m14::contract_link, m14::contract_open, m14::tariffs,
                  m14::assign, m14::own_share, m14::refund})
        md_enable(f, false);
    explain_refund_switch();
    return 1;
}

// For the cases in which the list gave no period. Own share and refund are only ever switched off
// here, while the two tariff buttons follow their parameter in both directions.
void follow_features()
{
    if (!m14_refund_on()) {
        md_enable(m14::own_share, false);
        md_enable(m14::refund, false);
    }
    md_enable(m14::tariffs, m14_tariffs_on());
    md_enable(m14::assign, m14_tariffs_on());
}

// Sets the key of person, family code and insurer, lets the user pick from the list, and then
// brings the buttons and the link record into line with the result: 1 is a picked period, -1 an
// empty list, and the rest begins a new period.
int m14_pick_period()
{
    set_field_number(dd_pkvzeit, pkvzeit::bhnr, field_number(dd_bempf, bempf::bnr));
    set_field(dd_pkvzeit, pkvzeit::ber_s, field_text(dd_bempf, bempf::ber_s));
    set_field(dd_pkvzeit, pkvzeit::pkv_nr_s, m14_insurer);
    // The list reads forward from its start key: from the first begin.
    set_field_number(dd_pkvzeit, pkvzeit::von, 0);
    // The event is bound just for the time of the list, so that contract_mark fills its column
    // there and does not run for other lists.
    app_bind_event(93, 563);
    // The third column has -1 in place of a field number and takes its text from
    // m14_contract_mark.
    const int r = md_browse(dd_pkvzeit, 2, 23, "Auswahl Versicherungszeitsatz", ";von;bis;L-Vertrag;Erf-Datum;Sachbearbeiter",
                            {{pkvzeit::von, -2, nullptr, 0},
                             {pkvzeit::bis, -2, nullptr, 0},
                             {-1, -1, &m14_contract_mark, 6},
                             {pkvzeit::erf_dat, -2, nullptr, 0},
                             {pkvzeit::erf_sb_s, -1, nullptr, 0}});
    app_clear_event(93);
    md_enable(m14::notice_open, false);
    if (r == 1 || r == 0)
        md_changes_settled();  // a stored period shown, or a new one begun
    if (r == 1) {
        for (int f : {m14::notice_link, m14::notice_open, m14::contract_link, m14::own_share})
            md_enable(f, true);
        // Replaces the value the loop above has just set: own share needs the parameter as well as
        // a picked period.
        md_enable(m14::own_share, m14_refund_on());
        md_enable(m14::refund, m14_refund_on());
        md_enable(m14::tariffs, m14_tariffs_on());
        md_enable(m14::assign, m14_tariffs_on());
        md_enable(m14::notice_open, !field_trimmed(dd_pkvzeit, pkvzeit::vertrag_s).empty());
        // Reads the link record of the picked period and sets the button that opens the contract.
        app_call(564);
    } else if (r == -1) {
        md_beep();
        follow_features();
        md_wait("Keinen PKV-Zeitdatensatz gefunden!");
    } else {
        app_init_record(dd_pkvzeit);
        md_enable(m14::notice_link, false);
        md_enable(m14::contract_link, false);
        follow_features();
        md_enable(m14::notice_open, false);
        // The contract name on the mask comes from this record, so a new period would otherwise
        // show the last one's contract.
        app_init_record(dd_info2);
    }
    md_redisplay();
    md_goto(m14::begin);
    return 1;
}

// 563: "X" when the period of the row has a linked benefit contract.
int contract_mark()
{
    // dd_info2 also feeds the mask behind the list, so its content is kept while the rows are
    // looked up.
    const kept_record kept(dd_info2);
    app_init_record(dd_info2);
    // The same key as set_link_key in m14_documents.cpp writes. A difference between the two would
    // leave linked periods unmarked.
    set_field(dd_info2, info2::typ_s, "SYVTP");
    set_field(dd_info2, info2::utyp_s, field_text(dd_pkvzeit, pkvzeit::pkv_nr_s).substr(0, 5));
    set_field(dd_info2, info2::key_s, md_number_text(z_number(pkvzeit::bhnr)));
    set_field(dd_info2, info2::key2_s, field_text(dd_pkvzeit, pkvzeit::von));
    // Set for a missing link too, or the "X" of the row before would be carried on.
    set_text(m14_contract_mark, md_read(dd_info2) ? "X" : "");
    return 1;
}

// Initialises the whole record first, so the end and all other values are gone; callers that need
// them put them back afterwards.
void set_period_key(double person, const std::string& code, double begin)
{
    app_init_record(dd_pkvzeit);
    set_field_number(dd_pkvzeit, pkvzeit::bhnr, person);
    set_field(dd_pkvzeit, pkvzeit::ber_s, code);
    set_field(dd_pkvzeit, pkvzeit::pkv_nr_s, field_text(dd_part, part::ext_id_s));
    set_field_number(dd_pkvzeit, pkvzeit::von, begin);
}

// Looks for the insurer's preceding period and warns when the new begin falls into it, then loads
// the stored period with this begin if there is one. The period record serves for both searches,
// so the entered values are kept first and put back in between.
int m14_check_begin()
{
    const std::string entered = md_record_text(dd_pkvzeit);
    const double begin = z_number(pkvzeit::von), end = z_number(pkvzeit::bis);
    const double person = field_number(dd_bempf, bempf::bnr);
    const std::string code = field_text(dd_bempf, bempf::ber_s);
    const std::string insurer = field_text(dd_part, part::ext_id_s);
    set_period_key(person, code, begin);
    // Key 2 is used because it separates the insurers. The step back from the entered begin gives
    // the period before it, and the three comparisons make sure it still belongs to the same
    // person, code and insurer.
    md_start(dd_pkvzeit, 2);
    const bool before = md_previous(dd_pkvzeit, 2) && z_number(pkvzeit::bhnr) == person &&
                        field_text(dd_pkvzeit, pkvzeit::ber_s) == code &&
                        field_text(dd_pkvzeit, pkvzeit::pkv_nr_s) == insurer;
    const double before_begin = z_number(pkvzeit::von), before_end = z_number(pkvzeit::bis);
    // The key values are set on top of the entered text because a newly begun period comes from an
    // initialised record and has no person, code or insurer yet.
    auto entered_values = [&] {
        md_put_record_text(dd_pkvzeit, entered);
        set_field_number(dd_pkvzeit, pkvzeit::bhnr, person);
        set_field(dd_pkvzeit, pkvzeit::ber_s, code);
        set_field(dd_pkvzeit, pkvzeit::pkv_nr_s, insurer);
        set_field_number(dd_pkvzeit, pkvzeit::von, begin);
        set_field_number(dd_pkvzeit, pkvzeit::bis, end);
    };
    // Both limits count as inside. With a preceding period from 100 to 200, a begin of 150 or 200
    // is reported and 201 is not. An end of 0 means no end was entered, and such a period is not
    // reported.
    if (before && before_begin <= begin && before_end != 0 && before_end >= begin) {
        md_wait("Neues <Beginn>-Datum fällt in gültigen Vorgängerzeitraum!\r\n von <"_cp850 +
                md_date_text(static_cast<long>(before_begin)) + "> bis <" +
                md_date_text(static_cast<long>(before_end)) + ">!");
        // The record still holds the preceding period, so the entered begin and end are restored
        // before the mask is shown again.
        set_period_key(person, code, begin);
        set_field_number(dd_pkvzeit, pkvzeit::bis, end);
        md_redisplay();
        if (md_back_to_field())
            return 1;
    }
    // The search has overwritten the record, and the read below needs the entered key. When it
    // finds a period of this insurer, the stored values take the place of the entered ones.
    entered_values();
    // Key 1 has no insurer: a period of another insurer with this begin is
    // never taken for this one's.
    if (md_read(dd_pkvzeit) && field_text(dd_pkvzeit, pkvzeit::pkv_nr_s) != insurer)
        entered_values();
    md_redisplay();
    return 1;
}

int m14_take_end()
{
    // Runs for the end field and once more from m14_save, which dispatches 107 before its own
    // questions.
    const std::string entered = md_record_text(dd_pkvzeit);
    md_put_record_text(dd_pkvzeit, entered);
    md_redisplay();
    return 1;
}

int m14_check_rate()
{
    // Here the message is all that happens, the answer is not used; the same test at the start of
    // m14_save is what stops the period from being written.
    md_refused(m14_rate_too_high(), "<Estattungssatz %> darf nicht größer 100 sein!"_cp850, 0);
    return 1;
}

int m14_open_tariffs()
{
    // Title and caller number have to be set before the nested mask opens.
    set_text(*app_mask_title_var(m23_index), "PKV-Tarife der " + field_trimmed(dd_part, part::name_s) +
                                                 ", Unternehmens-Nummer: " + field_text(dd_part, part::ext_id_s));
    caller_mask_number = 14;
    md_open_nested(m23_index);
    return 1;
}

// 117 and 118: the own-share and premium-refund rules of a stored period.
void open_rules(const std::string& title, const std::string& frame_title)
{
    // Own-share and refund rules hang on a stored period. When md_back_to_field answers false, the
    // mask is opened all the same.
    if (!m14_period_stored()) {
        md_wait("PKV-Vertragsdatensatz ist zunächst zu speichern!"_cp850);
        if (md_back_to_field())
            return;
    }
    // Both buttons lead to the same mask M19. The type is "PKV" for both, and only the two titles
    // differ.
    set_text(M19_TYP_1_s, "PKV");
    set_text(*app_mask_title_var(m19_index), title);
    set_text(m19_frame_title, frame_title);
    md_open_nested(m19_index);
}

int m14_own_share()
{
    open_rules("Eigenanteile: private Krankenversicherung", "PKV-Eigenanteil-Typ");
    return 1;
}

int m14_premium_refund()
{
    open_rules("Beitragsrückgewähr: private Krankenversicherung"_cp850, "PKV-Beitragsrückgewähr-Typ"_cp850);
    return 1;
}

} // namespace

bool m14_tariffs_on() { return app_switch_on(setting::pkv_tariff_recording, text_of(C_M5_PKV_TARIF_s)); }
// Any text other than blanks in the setting counts as switched on.
bool m14_refund_on() { return !trimmed(text_of(C_M5_BEI_RUEK_s)).empty(); }

// Compared in cents: 100.01 is above 100 whatever the binary fraction.
bool m14_rate_too_high() { return md_cents_of_field(dd_pkvzeit, pkvzeit::erst_satz) > 100 * 100; }

// A copy of the four key values. Taken before other reads, it still names the period after
// dd_pkvzeit has been moved or cleared, which is how the delete and the tariff assignment use it.
tariff_period m14_period()
{
    return {field_text(dd_pkvzeit, pkvzeit::pkv_nr_s), z_number(pkvzeit::bhnr), field_text(dd_pkvzeit, pkvzeit::ber_s),
            z_number(pkvzeit::von)};
}

// Asks the file and not the mask. m14_link_contract and m14_assign_tariffs take the text of the
// record before they call it, so that the entered values can be put back.
bool m14_period_stored()
{
    return md_reread(dd_pkvzeit);
}

// The path is worked out from the record each time and not stored. With the folder C:\V, person
// 12, code 1 and the insurer "Muster AG" it is C:\V\12-1-Muster- followed by the begin. A change
// in any of these parts leads to a different folder, in which documents linked before are not
// found.
std::string m14_contract_folder()
{
    return text_of(contracts_dir) + "\\" + md_number_text(z_number(pkvzeit::bhnr)) + "-" +
           field_text(dd_pkvzeit, pkvzeit::ber_s) + "-" + field_text(dd_part, part::name_s).substr(0, 6) + "-" +
           field_text(dd_pkvzeit, pkvzeit::von);
}

// The one entry point of M14: it also calls the register functions of the save, the documents and
// the tariffs, whose routine numbers the mask uses.
int m14_register()
{
    app_register_builder(m14_index, &m14_build_mask);
    app_register_routine(104, &m14_init);
    app_register_routine(105, &m14_pick_period);
    app_register_routine(106, &m14_check_begin);
    app_register_routine(107, &m14_take_end);
    app_register_routine(108, &m14_check_rate);
    app_register_routine(115, &m14_open_tariffs);
    app_register_routine(117, &m14_own_share);
    app_register_routine(118, &m14_premium_refund);
    app_register_routine(119, &m14_after_build);
    app_register_routine(563, &contract_mark);
    m14_save_register();
    m14_documents_register();
    m14_tariffs_register();
    return 1;
}

} // namespace qz4

// M94, the claim form's items 4 (other aid entitlement), 5 (a spouse not
// entitled to aid) and 6 (accidents): routines 459-468, 794-799; answer
// rows 20-22.
#include <iterator>

#include "app/common/typed_changes.h"
#include "app/claims/claim_form_answers.h"
#include "app/claims/claim_form_fields.h"
#include "app/claims/claim_form_items.h"
#include "app/claims/claim_form_masks.h"
#include "app/claims/claim_form_vars.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/masks_build.h"
#include "app/frame/startup_text.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Builds mask M94 and runs its three items from descriptions rather than separate logic. A chosen
// answer calls its state routine through app_call, which hands a claim_form_item to
// claim_form_item_state, and then moves the cursor to the item's first detail. The type buttons
// hand a claim_form_choice to claim_form_choose; the number in it names the routine that takes
// over the pick. Load and save cover the same three answer rows, one per item.
constexpr int first_row = 20, last_row = 22;

int m94_init()
{
    // The buttons are built on the addresses of these variables, so their captions are set here
    // and not in m94_build_mask.
    set_text(B_94_4_ALS_s, "als");
    set_text(B_94_WRITE_s, "Speichern");
    set_text(B_94_5_NV_TYP_s, "FamSt");
    set_text(B_94_UNFALL_TYP_s, "Typ");
    claim_form_load(first_row, last_row);
    return 1;
}

// 794, 796, 798
int m94_other_state()
{
    // Ties the answer variable and its row, 20, to what depends on it: text variables, numeric
    // ones, entry fields and last the button. The letter and text beside the button have their
    // variables listed but not their fields, as those are display fields. Built once; it holds
    // addresses, not values, so it does not go stale when the variables change.
    static const claim_form_item item{
        m94_index, &M94_R_ANDERE_BEIH_s, 20,
        {&M94_ANDER_BEIH_NAME_s, &M94_ANDW_BEIH_s, &M94_ANDW_BEIH_ART_s, &M94_ANDW_GEGENUEB_s}, {&M94_ANDW_BEIH_AB},
        {m94::other_name, m94::towards, m94::other_from}, {m94::as_button}};
    claim_form_item_state(item);
    return 1;
}

int m94_spouse_state()
{
    // The two income questions have one variable but two fields each, which is why two names among
    // the variables stand against four among the fields.
    static const claim_form_item item{
        m94_index, &M94_R_NICHT_B_EHEG_s, 21,
        {&M94_NICHT_BE_NAME_s, &M94_5_NV_TYP_s, &M94_NV_TYP_BEZ_s, &M94_R_EINK_LFD_KJ_s, &M94_R_EINKUENFTE_s},
        {&M94_NICHT_BE_GEB},
        {m94::spouse_name, m94::spouse_born},
        {m94::status_button, m94::income_no, m94::income_yes, m94::income_now_no, m94::income_now_yes}};
    claim_form_item_state(item);
    return 1;
}

int m94_accident_state()
{
    // No numeric variable hangs on this answer, hence the empty list; the reference and the
    // insurance number are text.
    static const claim_form_item item{
        m94_index, &M94_R_UNFALL_s, 22,
        {&M94_UNF_TYP_s, &M94_UNF_TYP_BEZ_s, &M94_R_SCHADEN_ERS_s, &M94_SCHAED_NAME_s, &M94_SCHAED_ANSCHR_s,
         &M94_UNF_AZ_s, &M94_UNF_VSNR_s},
        {},
        {m94::bearer, m94::reference, m94::bearer_address, m94::insurance_number},
        {m94::claim_no, m94::claim_yes, m94::accident_button}};
    claim_form_item_state(item);
    return 1;
}

// 460, 462, 464: an answer chosen.
int m94_other_answer()
{
    // The details are brought in line with the answer first; then the cursor moves, provided the
    // call returned true.
    if (app_call(794))
        form_goto(m94_index, m94::other_name);
    return 1;
}

int m94_spouse_answer()
{
    if (app_call(796))
        form_goto(m94_index, m94::spouse_name);
    return 1;
}

int m94_accident_answer()
{
    if (app_call(798))
        form_goto(m94_index, m94::accident_button);
    return 1;
}

// 461, 463, 465 with their picks 795, 797, 799.
int m94_pick_entitled_as()
{
    // Static, so the list outlives this routine: 795 takes the pick and gets no argument. An entry
    // is letter and text split by the semicolon; "B;Abgeordnete/r" gives "B" for M94_ANDW_BEIH_s
    // and "Abgeordnete/r" for M94_ANDW_BEIH_ART_s.
    static const claim_form_choice list{
        m94_index,
        {"A;Beamter/in", "B;Abgeordnete/r", "C;Arbeitnehmer/in", "D;Versorgungsempfänger/in"_cp850},
        "Auswahl als", "Kürzel;Bezeichnung"_cp850, 5, 40, 795, &M94_ANDW_BEIH_s, &M94_ANDW_BEIH_ART_s,
        {m94::as_letter, m94::as_text}, m94::towards};
    claim_form_choose(list);
    return 1;
}

int m94_pick_marital_status()
{
    // The closing 0 stands where the list for 795 names m94::towards: no field is given to follow
    // this pick.
    static const claim_form_choice list{
        m94_index, {"A;verheiratet", "B;geschieden"}, "Auswahl als", "Kürzel;Bezeichnung"_cp850, 5, 40, 797,
        &M94_5_NV_TYP_s, &M94_NV_TYP_BEZ_s, {m94::status_letter, m94::status_text}, 0};
    claim_form_choose(list);
    return 1;
}

int m94_pick_accident_type()
{
    static const claim_form_choice list{
        m94_index, {"A;Dienstunfall", "B;Schulunfall", "C;sonstiger Unfall"}, "Unfall-Typ",
        "Kürzel;Bezeichnung"_cp850, 19, 9, 799, &M94_UNF_TYP_s, &M94_UNF_TYP_BEZ_s,
        {m94::accident_letter, m94::accident_text}, 0};
    claim_form_choose(list);
    return 1;
}

int m94_take_pick()
{
    claim_form_take_pick();
    return 1;
}

// 467
int m94_save()
{
    claim_form_save(first_row, last_row);
    md_changes_settled();
    return 1;
}

// 468
int m94_after_build()
{
    // A chain: a call that came back false would keep the later ones from running. The three state
    // routines return 1, so normally each item is brought in line with its answer. The cursor is
    // not moved, unlike in the answer routines.
    if (app_call(794) && app_call(796))
        app_call(798);
    return 1;
}

} // namespace

int m94_build_mask()
{
    const mask_label_decl labels[] = {
        {"04003", "für wen:                                       gegenüber wem:   ab Datum"_cp850},
        {"10003", "Name, Vname               Geb.Datum         verheiratet/geschieden"},
        {"12003", "Eheg-Einkünfte des vorletzten KJ vor Antragstellung übersteigen 20.000 Ç?"_cp850},
        {"14003", "Werden die Einkünfte im lfd. KJ diesen Betrag voraussichtl. übersteigen?"_cp850},
        {"21003", "Besteht Anspruch auf Kostenerstattung/Schadenersatz?"},
        {"23003", "Kostenträger/Schadenersatzpflichtiger          AZ:Aktenzeichen/VN:Vers-Numm"_cp850},
        {"24003", "Name                                         AZ"},
        {"25003", "Anschrift                                    VN"},
    };
    const mask_frame_decl frames[] = {
        {"0200205079S09ÇL"_cp850, "4-Besteht eine anderweitige Beihilfeberechtigung"},
        {"0800215079S09ÇL"_cp850, "5-Aufwendungen für den nicht selbst beihilfeberechtigten Ehegatten"_cp850},
        {"1800225079S09ÇL"_cp850, "6-Aufwendungen im Zusammenhang mit Unfall/sonst. schädigendem Ereignis"_cp850},
    };
    md_layout l;
    // The three choices share one variable and one routine, so 460 cannot tell from its number
    // which was chosen; the letter in the variable does.
    form_radio(l, 3, 3, 'A', &M94_R_ANDERE_BEIH_s, 460, "nein");
    form_radio(l, 3, 12, 'B', &M94_R_ANDERE_BEIH_s, 460, "ja, aber keine Änderung gegenüber den letzten Angaben"_cp850);
    form_radio(l, 3, 49, 'C', &M94_R_ANDERE_BEIH_s, 460, "ja, folgende Änderungen"_cp850);
    form_text(l, 5, 3, 24, 24, &M94_ANDER_BEIH_NAME_s);
    form_button(l, 5, 29, 3, 461, &B_94_4_ALS_s, form_list_style);
    form_display(l, 5, 33, 1, &M94_ANDW_BEIH_s);
    form_display(l, 5, 35, 14, &M94_ANDW_BEIH_ART_s);
    form_text(l, 5, 50, 15, 15, &M94_ANDW_GEGENUEB_s);
    form_date(l, 5, 67, &M94_ANDW_BEIH_AB);
    form_radio(l, 9, 3, 'A', &M94_R_NICHT_B_EHEG_s, 462, "nein");
    form_radio(l, 9, 12, 'B', &M94_R_NICHT_B_EHEG_s, 462, "ja");
    form_text(l, 11, 3, 24, 24, &M94_NICHT_BE_NAME_s);
    form_date(l, 11, 29, &M94_NICHT_BE_GEB);
    form_button(l, 11, 41, 3, 463, &B_94_5_NV_TYP_s, form_list_style);
    form_display(l, 11, 45, 1, &M94_5_NV_TYP_s);
    form_display(l, 11, 47, 14, &M94_NV_TYP_BEZ_s);
    // Routine number 0: no routine follows an income answer. Row 13 answers the question printed
    // in row 12, about the year before last, and row 15 the one in row 14, about the current year.
    form_radio(l, 13, 3, 'A', &M94_R_EINKUENFTE_s, 0, "nein");
    form_radio(l, 13, 12, 'B', &M94_R_EINKUENFTE_s, 0, "ja");
    form_radio(l, 15, 3, 'A', &M94_R_EINK_LFD_KJ_s, 0, "nein");
    form_radio(l, 15, 12, 'B', &M94_R_EINK_LFD_KJ_s, 0, "ja");
    form_radio(l, 19, 3, 'A', &M94_R_UNFALL_s, 464, "nein");
    form_radio(l, 19, 12, 'B', &M94_R_UNFALL_s, 464,
               "ja, aber keine Änderung gegenüber den letzten Angaben(Beleg angeben)"_cp850);
    form_radio(l, 19, 49, 'C', &M94_R_UNFALL_s, 464, "ja, (Unallschilderung beifügen)"_cp850);
    form_button(l, 20, 14, 3, 465, &B_94_UNFALL_TYP_s, form_list_style);
    form_display(l, 20, 18, 1, &M94_UNF_TYP_s);
    form_display(l, 20, 20, 14, &M94_UNF_TYP_BEZ_s);
    form_radio(l, 22, 3, 'A', &M94_R_SCHADEN_ERS_s, 466, "nein");
    form_radio(l, 22, 12, 'B', &M94_R_SCHADEN_ERS_s, 466,
               "ja, aber keine Änderung gegenüber den letzten Angaben(Beleg angeben)"_cp850);
    form_text(l, 24, 12, 35, 80, &M94_SCHAED_NAME_s);
    form_text(l, 24, 50, 27, 50, &M94_UNF_AZ_s);
    form_text(l, 25, 12, 35, 80, &M94_SCHAED_ANSCHR_s);
    form_text(l, 25, 50, 27, 50, &M94_UNF_VSNR_s);
    form_button(l, 27, 33, 18, 467, &B_94_WRITE_s, form_save_style);
    return l.build(m94_index, labels, frames);
}

void m94_register()
{
    app_register_builder(m94_index, &m94_build_mask);
    app_register_routine(459, &m94_init);
    app_register_routine(460, &m94_other_answer);
    app_register_routine(461, &m94_pick_entitled_as);
    app_register_routine(462, &m94_spouse_answer);
    app_register_routine(463, &m94_pick_marital_status);
    app_register_routine(464, &m94_accident_answer);
    app_register_routine(465, &m94_pick_accident_type);
    app_register_routine(467, &m94_save);
    // 467 is the save routine; the row range has to match the one it saves.
    claim_form_ask_before_leaving(m94_index, first_row, last_row, 467);
    app_register_routine(468, &m94_after_build);
    app_register_routine(794, &m94_other_state);
    app_register_routine(795, &m94_take_pick);
    app_register_routine(796, &m94_spouse_state);
    app_register_routine(797, &m94_take_pick);
    app_register_routine(798, &m94_accident_state);
    app_register_routine(799, &m94_take_pick);
}

} // namespace qz4

// M95, the claim form's items 7 (home care) and 8 (services excluded by
// the insurance): routines 469-475, 800-803; answer rows 23-24.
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

// Builds mask M95 and ties the details of two yes/no items to their answers. State routines 800
// and 803 describe an item to claim_form_item_state; they run when an answer is chosen and again
// after the mask is built. Two buttons open pick lists whose choice fills display fields and names
// the field to go to next. Load and save work on the two answer rows, one per item.
constexpr int first_row = 23, last_row = 24;

int m95_init()
{
    // M95_PFLEGEGRAD_s and M95_RV_ALV_BEITR_s are button captions; the picked values live in
    // M95_PFL_GRAD_AUSP_s, M95_RV_ALV_AUSP_s and M95_RV_ALV_TEXT_s.
    set_text(M95_PFLEGEGRAD_s, "Pflegegrad");
    set_text(M95_RV_ALV_BEITR_s, "RV+ALV-Beiträge Pfl-Person"_cp850);
    set_text(B_95_WRITE_s, "Speichern");
    claim_form_load(first_row, last_row);
    return 1;
}

// 800, 803
int m95_care_state()
{
    // The four dates appear twice, once as variables and once as entry fields. A new detail
    // likewise needs its variable in one list and its field in another.
    static const claim_form_item item{
        m95_index, &M95_R_HAEUSL_PFL_s, 23,
        {&M95_PFL_GRAD_AUSP_s, &M95_RV_ALV_AUSP_s, &M95_RV_ALV_TEXT_s, &M95_PFL_BED_PERSON_s, &M95_PFL_PERSON_s,
         &M95_UNT_GRUND_s},
        {&M95_PFL_VON, &M95_PFL_BIS, &M95_PFL_UNT_VON, &M95_PFL_UNT_BIS},
        {m95::cared_person, m95::carer, m95::care_from, m95::care_to, m95::pause_from, m95::pause_to},
        {m95::grade_button, m95::contribution_button, m95::pause_reason}};
    claim_form_item_state(item);
    return 1;
}

int m95_excluded_state()
{
    // No text hangs on this answer, so the first list is empty. The invoice amount shares the
    // numeric list with the date.
    static const claim_form_item item{m95_index, &M95_R_AUSSCHL_LEI_s, 24, {},
                                      {&M95_AUSSCHL_RE_DAT, &M95_AUSSCHL_RE_BETR},
                                      {m95::invoice_date, m95::invoice_amount}, {}};
    claim_form_item_state(item);
    return 1;
}

// 470, 473
int m95_care_answer()
{
    if (app_call(800))
        form_goto(m95_index, m95::grade_button);
    return 1;
}

int m95_excluded_answer()
{
    if (app_call(803))
        form_goto(m95_index, m95::invoice_date);
    return 1;
}

// 471, 472 with their picks 801, 802.
int m95_pick_grade()
{
    // The grade is the second part of an entry, so the variable for the first part is nullptr and
    // a single field is refreshed: "Pflegegrad;3" leaves "3", which fits the display field of
    // width 1.
    static const claim_form_choice list{
        m95_index, {"Pflegegrad;1", "Pflegegrad;2", "Pflegegrad;3", "Pflegegrad;4", "Pflegegrad;5"}, "Pflegegrad",
        "Bezeichn;Grad", 3, 25, 801, nullptr, &M95_PFL_GRAD_AUSP_s, {m95::grade}, m95::contribution_button};
    claim_form_choose(list);
    return 1;
}

int m95_pick_contributions()
{
    // Here both parts are kept: "B;nein" gives "B" for M95_RV_ALV_AUSP_s and "nein" for
    // M95_RV_ALV_TEXT_s. The last value leads on to the cared person's name, the first entry field
    // after the buttons.
    static const claim_form_choice list{
        m95_index, {"A;ja", "B;nein", "C;in Klärung"_cp850}, "RV/ALV-Beitrag", "Kürzel;Ausprägung"_cp850, 3, 46, 802,
        &M95_RV_ALV_AUSP_s, &M95_RV_ALV_TEXT_s, {m95::contribution_letter, m95::contribution_text}, m95::cared_person};
    claim_form_choose(list);
    return 1;
}

int m95_take_pick()
{
    claim_form_take_pick();
    return 1;
}

// 474
int m95_save()
{
    claim_form_save(first_row, last_row);
    md_changes_settled();
    return 1;
}

// 475
int m95_after_build()
{
    // 803 runs only when 800 succeeded, and the cursor is placed last, on item 7's "nein" choice.
    // It goes to the answer and not to a detail, because the details may be closed at this point.
    if (app_call(800) && app_call(803))
        form_goto(m95_index, m95::care_no);
    return 1;
}

} // namespace

int m95_build_mask()
{
    const mask_label_decl labels[] = {
        {"05003", "Name pflegebedürft.Pers  Name Pflegeperson      Zeitraum vom-bis"_cp850},
        {"08003", "Pflegeunterbrechung vom             bis"},
        {"09003", "Unterbrechungsgrund"},
        {"15003", "Rechnungsdatum             Betrag"},
    };
    const mask_frame_decl frames[] = {
        {"0200211079S09ÇL"_cp850, "Wird eine Pauschale für häusliche Pflege geltend gemacht?"_cp850},
        {"1300215079S09ÇL"_cp850, "Aufwendungen für Krankheiten, für dieVers-Leistungen ausgeschlossen sind"_cp850},
    };
    md_layout l;
    // Both choices write the same variable, so choosing one replaces the other.
    form_radio(l, 3, 3, 'A', &M95_R_HAEUSL_PFL_s, 470, "nein");
    form_radio(l, 3, 11, 'B', &M95_R_HAEUSL_PFL_s, 470, "ja");
    form_button(l, 4, 3, 19, 471, &M95_PFLEGEGRAD_s, form_list_style);
    form_display(l, 4, 24, 1, &M95_PFL_GRAD_AUSP_s);
    form_button(l, 4, 28, 18, 472, &M95_RV_ALV_BEITR_s, form_list_style);
    form_display(l, 4, 48, 1, &M95_RV_ALV_AUSP_s);
    form_display(l, 4, 51, 14, &M95_RV_ALV_TEXT_s);
    form_text(l, 6, 3, 22, 26, &M95_PFL_BED_PERSON_s);
    form_text(l, 6, 28, 22, 26, &M95_PFL_PERSON_s);
    form_date(l, 6, 51, &M95_PFL_VON);
    form_date(l, 6, 62, &M95_PFL_BIS);
    form_date(l, 8, 28, &M95_PFL_UNT_VON);
    form_date(l, 8, 42, &M95_PFL_UNT_BIS);
    l.add({9, 28, 50, 'E', 'A'}, &M95_UNT_GRUND_s, "0020003JNNNJNNJLN00NN               NNNN1JJJJJJJJJJJJJJJJJ");
    form_radio(l, 14, 3, 'A', &M95_R_AUSSCHL_LEI_s, 473, "nein");
    form_radio(l, 14, 11, 'B', &M95_R_AUSSCHL_LEI_s, 473, "ja, folgende soweit nicth schon vorliegend");
    form_date(l, 15, 19, &M95_AUSSCHL_RE_DAT);
    form_number(l, 15, 37, 8, "$$$.$$#,##", &M95_AUSSCHL_RE_BETR);
    form_button(l, 23, 33, 18, 474, &B_95_WRITE_s, form_save_style);
    return l.build(m95_index, labels, frames);
}

void m95_register()
{
    app_register_builder(m95_index, &m95_build_mask);
    app_register_routine(469, &m95_init);
    app_register_routine(470, &m95_care_answer);
    app_register_routine(471, &m95_pick_grade);
    app_register_routine(472, &m95_pick_contributions);
    app_register_routine(473, &m95_excluded_answer);
    app_register_routine(474, &m95_save);
    // Same rows as m95_init and m95_save; 474 is the routine that saves them.
    claim_form_ask_before_leaving(m95_index, first_row, last_row, 474);
    app_register_routine(475, &m95_after_build);
    app_register_routine(800, &m95_care_state);
    app_register_routine(801, &m95_take_pick);
    app_register_routine(802, &m95_take_pick);
    app_register_routine(803, &m95_excluded_state);
}

} // namespace qz4

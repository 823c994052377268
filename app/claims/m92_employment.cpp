// M92, the claim form's items 1 (employment) and 2 (children): routines
// 440-450; answer rows 1-11.
#include <string>
#include <vector>

#include "app/common/typed_changes.h"
#include "app/claims/claim_form_answers.h"
#include "app/claims/claim_form_fields.h"
#include "app/claims/claim_form_masks.h"
#include "app/claims/claim_form_vars.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/masks_build.h"
#include "app/frame/startup_text.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Builds mask M92 and reacts to its entries. The fields are bound to global form variables: load
// and save work on the same answer rows, and the routines in between blank variables that no
// longer apply and open or close the fields belonging to them. m92_register ties routine numbers
// to functions and m92_build_mask puts the same numbers on the fields, so a number has to change
// in both places.
constexpr int last_row = 11;

int m92_init()
{
    set_text(B_92_WRITE_s, "Speichern");
    claim_form_load(1, last_row);
    return 1;
}

// 441, 445
int m92_status_chosen()
{
    form_goto(m92_index, m92::full_time);
    return 1;
}

int m92_leave_chosen()
{
    form_goto(m92_index, m92::from_2);
    return 1;
}

// Line 2 changed: the leave line and its dates are cleared.
void clear_leave()
{
    set_text(C_92_TYP3_s, "");
    M92_VON_2 = 0;
    M92_BIS_2 = 0;
}

// 442, 444: full time or pension since a date, without hours or end.
int m92_since()
{
    form_flag(m92_index, m92::weekly_hours, false);
    form_flag(m92_index, m92::to_1, false);
    // The hours are zeroed as well as their field closed; otherwise a part-time value would stay
    // behind that can no longer be edited.
    M92_WOCH_STD = 0;
    clear_leave();
    form_redisplay(m92_index);
    form_goto(m92_index, m92::from_1);
    return 1;
}

// 443: part time from-to with its weekly hours.
int m92_part_time()
{
    form_flag(m92_index, m92::weekly_hours, true);
    form_flag(m92_index, m92::to_1, true);
    clear_leave();
    // Comes after clear_leave, which changes variables and leaves the drawing to its callers. The
    // jump follows last, once the hours field is open.
    form_redisplay(m92_index);
    form_goto(m92_index, m92::weekly_hours);
    return 1;
}

// 446, 448-450: a child row without a name has no dates.
void child_state(int child)
{
    const claim_form_child& c = claim_form_children[child];
    // A row has five fields, the name and four dates, and the + 1 steps over the name. Child index
    // 2 gives child_first + 11, and the loop below covers child_first + 11 to child_first + 14.
    const int first_date = m92::child_first + 5 * child + 1;
    const bool named = !trimmed(text_of(*c.name)).empty();
    if (!named) {
        *c.born = *c.considered_from = *c.allowance_dropped = *c.allowance_resumed = 0;
        form_redisplay(m92_index);
    }
    for (int f = first_date; f < first_date + 4; ++f)
        form_flag(m92_index, f, named);
}

int m92_child_1() { child_state(0); return 1; }
int m92_child_2() { child_state(1); return 1; }
int m92_child_3() { child_state(2); return 1; }
int m92_child_4() { child_state(3); return 1; }

// 447
int m92_save()
{
    claim_form_save(1, last_row);
    md_changes_settled();
    return 1;
}

} // namespace

int m92_build_mask()
{
    // Static, because the label table takes bare c_str() pointers into these strings; they stay
    // valid after the function returns.
    static const std::string lines[] = {
        form_grid_row(2, 79, form_horizontal, {}),
        form_grid_row(24, 79, ' ', {24, 35, 48, 61},
                      {{36, "Familienzus."}, {50, "Wegfall aus"}, {63, "Wiederaufnahme in"}}),
        form_grid_row(3, 79, ' ', {24, 35, 48, 61},
                      {{3, "Vname, Name"}, {25, "geboren"}, {36, "berücks. ab:"_cp850}, {50, "Familienzus"},
                       {63, "Familienzus. ab:"}}),
        form_grid_row(24, 61, ' ', {24, 35, 48, 61}),
    };
    // A position is two digits for the row and three for the column: "08003" starts at row 8,
    // column 3, so its "von" ends at column 5, ahead of the date at column 7. A grid row's label
    // column repeats the first argument of its form_grid_row.
    const mask_label_decl labels[] = {
        {"06019", "mit Wochenstunden"},
        {"08003", "von            bis"},
        {"09002", lines[0].c_str()},
        {"12034", "Rechtsgrundlage"},
        {"13003", "von            bis"},
        {"16024", lines[1].c_str()},
        {"17003", lines[2].c_str()},
        {"18024", lines[3].c_str()},
        {"19024", lines[3].c_str()},
        {"20024", lines[3].c_str()},
        {"21024", lines[3].c_str()},
        {"22024", lines[3].c_str()},
    };
    const mask_frame_decl frames[] = {
        {"0200214079N09ÇL"_cp850, "1-Angaben zur Beschäftigung"_cp850},
        {"1600222079S09ÇL"_cp850, "2-Kinder"},
    };
    md_layout l;
    const char* const status[] = {"Beamter/in", "Versorgungsempfänger(in)"_cp850, "Tarifbeschäftige(r)"_cp850,
                                  "Abgeordnete(r)", "Richter/in"};
    const int status_columns[] = {3, 13, 30, 43, 54};
    // The letter stored in C_92_TYP_s follows the position: i = 3 gives 'D' at column 43.
    for (int i = 0; i < 5; ++i)
        form_radio(l, 3, status_columns[i], static_cast<char>('A' + i), &C_92_TYP_s, 441,
                   status[i], i < 3 ? 'N' : 'D');
    // The trailing numbers count the fields in the order they are added; the five status choices
    // took 1 to 5. The routines address fields by number, so a field inserted here shifts the
    // later ones.
    form_radio(l, 5, 3, 'A', &C_92_TYP2_s, 442, "vollbeschäftigt seit"_cp850, 'N');   // 6
    form_radio(l, 6, 3, 'B', &C_92_TYP2_s, 443, "Teilzeitbeschäftigt von-bis"_cp850, 'N'); // 7
    form_number(l, 6, 36, 5, "$$#,##", &M92_WOCH_STD);                                  // 8
    form_radio(l, 7, 3, 'C', &C_92_TYP2_s, 444, "Versorungsempfänger/in seit"_cp850, 'N'); // 9
    form_date(l, 8, 7, &M92_VON_1);                                                     // 10
    form_date(l, 8, 22, &M92_BIS_1);                                                    // 11
    const char* const leave[] = {"Elternzeit", "Beurlaubung ohne Diensbezüge gem. § 92(1) Nr. 2 BBG"_cp850,
                                 "sonstige Beurlaubung ohne Dienstbezüge"_cp850};
    for (int i = 0; i < 3; ++i)
        form_radio(l, 10 + i, 3, static_cast<char>('A' + i), &C_92_TYP3_s, 445, leave[i], 'N');
    form_date(l, 13, 7, &M92_VON_2);                                                    // 15
    form_date(l, 13, 22, &M92_BIS_2);                                                   // 16
    form_text(l, 13, 34, 26, 26, &M92_RECHTSGRUNDL_s);                                  // 17
    const int name_routines[] = {446, 448, 449, 450};
    // Adds five fields per child in the order child_state counts on: name, then the four dates.
    // Starting at 18, index 2 has its name in field 28 and its dates in 29 to 32.
    for (int i = 0; i < 4; ++i) {
        const claim_form_child& c = claim_form_children[i];
        const int row = 18 + i;
        form_text(l, row, 3, 21, 19, c.name, name_routines[i]);
        form_date(l, row, 25, c.born);
        // Leaving child 1's considered-from date saves, as the button does.
        form_date(l, row, 36, c.considered_from, i == 0 ? 447 : 0);
        form_date(l, row, 50, c.allowance_dropped);
        form_date(l, row, 63, c.allowance_resumed);
    }
    form_button(l, 24, 32, 17, 447, &B_92_WRITE_s, form_save_style);                   // 38
    return l.build(m92_index, labels, frames);
}

void m92_register()
{
    app_register_builder(m92_index, &m92_build_mask);
    app_register_routine(440, &m92_init);
    app_register_routine(441, &m92_status_chosen);
    app_register_routine(442, &m92_since);
    app_register_routine(443, &m92_part_time);
    // The same function as 442, since both choices are a start date with neither hours nor end.
    app_register_routine(444, &m92_since);
    app_register_routine(445, &m92_leave_chosen);
    app_register_routine(446, &m92_child_1);
    app_register_routine(447, &m92_save);
    // Takes the row range of load and save, and the number of the save routine.
    claim_form_ask_before_leaving(m92_index, 1, last_row, 447);
    app_register_routine(448, &m92_child_2);
    app_register_routine(449, &m92_child_3);
    app_register_routine(450, &m92_child_4);
}

} // namespace qz4

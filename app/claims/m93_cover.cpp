// M93, the claim form's item 3 (insurance cover of each family member) and
// the contribution subsidy: routines 452-458 and 793; answer rows 12-19.
#include <string>

#include "app/common/typed_changes.h"
#include "app/claims/claim_form_answers.h"
#include "app/claims/claim_form_fields.h"
#include "app/claims/claim_form_masks.h"
#include "app/claims/claim_form_vars.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_field_names.h"
#include "app/frame/masks_table.h"
#include "app/frame/startup_text.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Builds mask M93 and keeps dependent fields in step with the entry they hang on. Part of a
// person's row is tied to the statutory date, the subsidy details to the answer above them, and
// the subsidy's date and amount to its name; where the condition fails, the variables are cleared,
// redrawn and their fields closed. Routine 793 holds the subsidy rule and is reached through
// app_call both when the answer changes and after the mask is built.
constexpr int first_row = 12, last_row = 19;
constexpr int persons = 6;

// person counts from 0 and n from 1, in the order m93_build_mask adds a row's eight fields:
// private date, basis tariff, statutory date, three kind choices, supplementary tariff,
// no-insurance date. Person 2's supplementary tariff is 8 * 2 + 7 = 23.
int field_of(int person, int n) { return 8 * person + n; }

int m93_init()
{
    set_text(B_93_WRITE_s, "Speichern");
    claim_form_load(first_row, last_row);
    return 1;
}

// 453
int m93_private_from() { return 1; }

// 454: a person's insurance kind and supplementary tariff count only with
// a statutory insurance date. The person is the one whose date field is
// being left.
int m93_statutory_from()
{
    // The six statutory dates share this routine and it gets no argument, so the person is found
    // by comparing the name of the current field's variable with each row's statutory_name.
    // Without a match the loop ends and nothing changes.
    const std::string name = text_of(*app_field_variable(app_mask_number(m93_index), current_field));
    for (int p = 0; p < persons; ++p) {
        const claim_form_cover& c = claim_form_covers[p];
        if (name != c.statutory_name)
            continue;
        const bool dated = *c.statutory_from != 0;
        if (!dated) {
            // One variable serves the three kind choices, so it is cleared once, while redrawing
            // and closing run over its fields 4 to 6; for person 1 these are 12 to 14.
            set_text(*c.kind, "");
            for (int f = 4; f <= 6; ++f) {
                form_redisplay(m93_index, field_of(p, f));
                form_switch(m93_index, field_of(p, f), false);
            }
            set_text(*c.supplementary, "");
            form_redisplay(m93_index, field_of(p, 7));
            form_switch(m93_index, field_of(p, 7), false);
        } else {
            // Includes field 7, the supplementary tariff. No value is set here, so an entered kind
            // survives a change from one date to another.
            for (int f = 4; f <= 7; ++f)
                form_switch(m93_index, field_of(p, f), true);
        }
        break;
    }
    return 1;
}

// 793: the subsidy's details only with a yes answer.
int m93_subsidy_state()
{
    // "A" is the "nein" choice. Any other text, an empty one included, leaves the details open and
    // their values untouched.
    const bool no = text_of(M93_R_ZUSCH_s) == "A";
    if (no) {
        set_text(M93_ZUSCH_NAME_s, "");
        M93_ZUSCH_AB = 0;
        M93_ZUSCH_MONATLICH = 0;
        for (int f = m93::subsidy_name; f <= m93::subsidy_amount; ++f)
            form_redisplay(m93_index, f);
    }
    // Relies on name, date and amount having consecutive field numbers, as the build adds them.
    for (int f = m93::subsidy_name; f <= m93::subsidy_amount; ++f)
        form_flag(m93_index, f, !no);
    return 1;
}

// 455
int m93_subsidy_answer()
{
    // The rule runs before the cursor moves, and the move depends on the call's result.
    if (app_call(793))
        form_goto(m93_index, m93::subsidy_name);
    return 1;
}

// 456: no date or amount for nobody.
int m93_subsidy_name()
{
    const bool named = !trimmed(text_of(M93_ZUSCH_NAME_s)).empty();
    if (!named) {
        M93_ZUSCH_AB = 0;
        M93_ZUSCH_MONATLICH = 0;
    }
    form_flag(m93_index, m93::subsidy_from, named);
    form_flag(m93_index, m93::subsidy_amount, named);
    if (!named) {
        form_redisplay(m93_index, m93::subsidy_from);
        form_redisplay(m93_index, m93::subsidy_amount);
        // Without a name the cursor goes straight to the save button, since the two fields in
        // between have just been closed.
        form_goto(m93_index, m93::save);
    }
    return 1;
}

// 457
int m93_save()
{
    claim_form_save(first_row, last_row);
    md_changes_settled();
    return 1;
}

// 458
int m93_after_build()
{
    // Applies the answer held in M93_R_ZUSCH_s to the new mask. Calling 793 rather than 455 avoids
    // the jump to the subsidy's name.
    app_call(793);
    return 1;
}

} // namespace

int m93_build_mask()
{
    const char junction = 15;  // a vertical line with a branch to the right
    static const std::string grid[] = {
        form_grid_row(2, 79, ' ', {10, 25, 69},
                      {{2, "Personen"}, {12, "Private KV"}, {26, "Gesetzliche Krankenversicherung"}, {71, "Keine KV"}}),
        form_grid_row(10, 79, form_horizontal, {10, 21, 25, 36, 45, 55, 63, 69}),
        form_grid_row(10, 79, ' ', {10, 21, 25, 36, 45, 55, 63, 69},
                      {{38, "pflicht"}, {47, "freiw."}, {57, "fam-V"}, {65, "Zus-"}}),
        form_grid_row(10, 79, ' ', {10, 21, 25, 36, 45, 55, 63, 69},
                      {{22, "Bas"}, {38, "vers."}, {47, "vers."}, {57, "10"}, {65, "Tari"}}),
        form_grid_row(10, 79, ' ', {10, 21, 25, 36, 45, 55, 63, 69},
                      {{12, "ab Datum"}, {22, "Tar"}, {27, "ab Datum"}, {38, "5 SGB V"}, {47, "9 SGB V"},
                       {57, "SGB V"}, {71, "ab Datum"}}),
        form_grid_row(2, 79, ' ', {10, 21, 25, 36, 45, 55, 63, 69}, {{2, "BH-Bere"}}),
        form_grid_row(2, 79, ' ', {10, 21, 25, 36, 45, 55, 63, 69}, {{2, "Ehegatte"}}),
        form_grid_row(2, 79, ' ', {10, 21, 25, 36, 45, 55, 63, 69}, {{2, "1. Kind"}}),
        form_grid_row(2, 79, ' ', {10, 21, 25, 36, 45, 55, 63, 69}, {{2, "2. Kind"}}),
        form_grid_row(2, 79, ' ', {10, 21, 25, 36, 45, 55, 63, 69}, {{2, "3. Kind"}}),
        form_grid_row(2, 79, ' ', {10, 21, 25, 36, 45, 55, 63, 69}, {{2, "4. Kind"}}),
        form_grid_row(10, 79, ' ', {10, 21, 25, 36, 45, 55, 63, 69}),
    };
    // A changed copy, as grid is const and the label needs a pointer to a lasting string. Grid row
    // 1 starts at column 10, so s[0] is the character there, where the horizontal line branches
    // off.
    static const std::string junction_row = [&] {
        std::string s = grid[1];
        s[0] = junction;
        return s;
    }();
    const mask_label_decl labels[] = {
        {"02002", grid[0].c_str()},  {"03010", junction_row.c_str()}, {"04010", grid[2].c_str()},
        {"05010", grid[3].c_str()},  {"06010", grid[4].c_str()},      {"07002", grid[5].c_str()},
        {"08002", grid[6].c_str()},  {"09002", grid[7].c_str()},      {"10002", grid[8].c_str()},
        {"11002", grid[9].c_str()},  {"12002", grid[10].c_str()},     {"13010", grid[11].c_str()},
        {"18003", "für wen:                     ab Datum    Höhe des monatl. Zuschuss"_cp850},
    };
    const mask_frame_decl frames[] = {
        {"0200213079S09Ç "_cp850, ""},
        {"1500220079S09ÇL"_cp850, "31-Zuschuss zu KV-Beiträgen z.B. vom Rentenversicherungsträger"_cp850},
    };
    md_layout l;
    // Eight additions per person, in the order field_of assumes; a field added, dropped or moved
    // here must be followed there. The six rows use fields 1 to 48.
    for (int p = 0; p < persons; ++p) {
        const claim_form_cover& c = claim_form_covers[p];
        const int row = 7 + p;
        form_date(l, row, 11, c.private_from, p == 0 ? 453 : 0);
        md_field_spec basis{row, 23, 1, 'C', 'A'};
        basis.colour = 'S';
        l.add(basis, c.basis_tariff);
        form_date(l, row, 26, c.statutory_from, 454);
        const int kind_columns[] = {41, 50, 59};
        for (int k = 0; k < 3; ++k)
            form_radio(l, row, kind_columns[k], static_cast<char>('A' + k), c.kind, 0, "", 'D');
        l.add({row, 66, 1, 'C', 'A'}, c.supplementary);
        form_date(l, row, 70, c.none_from);
    }
    form_radio(l, 16, 3, 'A', &M93_R_ZUSCH_s, 455, "nein");
    form_radio(l, 16, 10, 'B', &M93_R_ZUSCH_s, 455, "ja, aber keine Änderung zu letzten Angaben"_cp850);
    form_radio(l, 16, 39, 'C', &M93_R_ZUSCH_s, 455, "ja, folgende Änderungen"_cp850, 'D');
    form_text(l, 19, 3, 27, 27, &M93_ZUSCH_NAME_s, 456);
    form_date(l, 19, 32, &M93_ZUSCH_AB);
    form_number(l, 19, 44, 8, "$$$.$$#,##", &M93_ZUSCH_MONATLICH);
    form_button(l, 22, 32, 18, 457, &B_93_WRITE_s, form_save_style);
    return l.build(m93_index, labels, frames);
}

void m93_register()
{
    app_register_builder(m93_index, &m93_build_mask);
    app_register_routine(452, &m93_init);
    app_register_routine(453, &m93_private_from);
    app_register_routine(454, &m93_statutory_from);
    app_register_routine(455, &m93_subsidy_answer);
    app_register_routine(456, &m93_subsidy_name);
    app_register_routine(457, &m93_save);
    claim_form_ask_before_leaving(m93_index, first_row, last_row, 457);
    app_register_routine(458, &m93_after_build);
    app_register_routine(793, &m93_subsidy_state);
}

} // namespace qz4

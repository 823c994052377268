#pragma once
// The claim-form questionnaire: the chooser M91 and the answer masks M92
// (employment and children), M93 (insurance cover and the contribution
// subsidy), M94 (other aid entitlement, the spouse, accidents) and M95
// (home care, excluded services). The answers are kept per entitled person
// in the answers file (app/claims/claim_form_answers.h); the billing of
// that person must be current (ABRREC, NAME$) when M91 opens. M91 is
// opened from the aid-office claim M29 by F7. Every answer mask is a
// window over M91 and is left by the mask engine's ordinary exit; one left
// with answers typed or chosen that are not saved asks first.

namespace qz4 {

constexpr int m91_index = 50, m92_index = 51, m93_index = 52, m94_index = 53, m95_index = 54;

// Fields of M91 (buttons) and M92.
namespace m91 {
constexpr int employment = 1, cover = 2, entitlement = 3, care = 4;
}
namespace m92 {
constexpr int status_first = 1, full_time = 6, part_time = 7, weekly_hours = 8, pensioner = 9, from_1 = 10,
              to_1 = 11, leave_first = 12, from_2 = 15, to_2 = 16, legal_basis = 17, child_first = 18, save = 38;
// Child c (0..3): name child_first + 5c, then its four dates.
}
namespace m93 {
// Person i (0..5): private from 8i + 1, basis tariff 8i + 2, statutory
// from 8i + 3, kind 8i + 4..8i + 6, supplementary 8i + 7, none from 8i + 8.
constexpr int subsidy_no = 49, subsidy_same = 50, subsidy_changed = 51, subsidy_name = 52, subsidy_from = 53,
              subsidy_amount = 54, save = 55;
}
namespace m94 {
constexpr int other_no = 1, other_same = 2, other_changed = 3, other_name = 4, as_button = 5, as_letter = 6,
              as_text = 7, towards = 8, other_from = 9, spouse_no = 10, spouse_yes = 11, spouse_name = 12,
              spouse_born = 13, status_button = 14, status_letter = 15, status_text = 16, income_no = 17,
              income_yes = 18, income_now_no = 19, income_now_yes = 20, accident_no = 21, accident_same = 22,
              accident_changed = 23, accident_button = 24, accident_letter = 25, accident_text = 26,
              claim_no = 27, claim_yes = 28, bearer = 29, reference = 30, bearer_address = 31,
              insurance_number = 32, save = 33;
}
namespace m95 {
constexpr int care_no = 1, care_yes = 2, grade_button = 3, grade = 4, contribution_button = 5,
              contribution_letter = 6, contribution_text = 7, cared_person = 8, carer = 9, care_from = 10,
              care_to = 11, pause_from = 12, pause_to = 13, pause_reason = 14, excluded_no = 15, excluded_yes = 16,
              invoice_date = 17, invoice_amount = 18, save = 19;
}

// The builders of the five masks.
int m91_build_mask();
int m92_build_mask();
int m93_build_mask();
int m94_build_mask();
int m95_build_mask();

// Routine 958 (F7 on M29): the chooser for the current billing's person.
int claim_form_open();

// Registers the builders and the routines of the five masks.
void claim_form_register();
void m92_register();
void m93_register();
void m94_register();
void m95_register();

} // namespace qz4

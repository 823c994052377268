// A mask's hooks cleared, the receipt of a list row taken and shown in the
// receipt entry.
#include "tests/app/receipts/positions_fixture.h"

#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m16_additional_info.h"
#include "app/receipts/m37_scan.h"
#include "app/receipts/receipt_display.h"
#include "mask/mask_options.h"

namespace {

using namespace qz4;
using namespace positions_test;

using ReceiptDisplay = Positions;

TEST_F(ReceiptDisplay, MaskHooksAreCleared)
{
    const int events[] = {2, 133, 134, 135, 137, 180, 226};
    for (int e : events)
        app_bind_event(e, 909);
    // Bound to a routine other than 909, so the later check can tell that event 93 kept its own
    // binding while the seven mask events went back to 0.
    app_bind_event(93, 706);
    app_bind_key(23, 842, "QZ4.M17.ENDPROG");
    // Starts at 0 so that the 1 expected afterwards can only come from 815.
    wolm::mask_options.current_level_only = 0;
    app_dispatch(815);
    for (int e : events)
        EXPECT_EQ(app_event_routine(e), 0) << e;
    EXPECT_EQ(app_event_routine(93), 706) << "a list's row hook is not a mask hook";
    EXPECT_LE(fkey_routine_table[23], 0) << "the end key is unbound";
    EXPECT_EQ(wolm::mask_options.current_level_only, 1);
    // 815 leaves this binding in place, so the test removes it itself; otherwise it would still be
    // bound for whatever runs next.
    app_clear_event(93);
}

TEST_F(ReceiptDisplay, ReceiptOfTheListRowIsTaken)
{
    // Both receipts share the year 2024, so only the number in the row text, 17, tells them apart;
    // taking the wrong one would show 88,50 instead of 12.
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 7}, {abr::re_netto, 88.5}});
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 17}, {abr::re_netto, 12}});
    md_set_list_row(2, "2024;17;0;0;000;Anna;12,00");
    // The record still holds the receipt stored last, which is the expected one; without emptying
    // it the checks would pass even if 874 read nothing.
    app_init_record(dd_abr);
    household_choice.m37_row_chosen = 0;
    wolm::list_row = 2;
    wolm::list_command = 0;
    app_dispatch(874);
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 17);
    EXPECT_EQ(field_number(dd_abr, abr::re_netto), 12);
    EXPECT_EQ(text_of(saved_record_text), md_record_text(dd_abr));
    EXPECT_EQ(household_choice.m37_row_chosen, 1);
    EXPECT_EQ(wolm::list_command, 2) << "the list ends with the row";
    wolm::list_command = 0;
}

// The navigator brings a receipt without service dates into the receipt
// entry: shown as the entry shows a chosen one, with the person's name.
TEST_F(ReceiptDisplay, ReceiptIsBroughtIntoTheReceiptEntry)
{
    store(dd_bempf, {{bempf::bnr, 5}, {bempf::ber_s, "E00"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Erna"}});
    provider_with_list();
    // The service dates are left out on purpose: both are expected to take the invoice date,
    // 12.03.2024.
    fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 17}, {abr::qz4_nr, 5}, {abr::bhe_ber_s, "E00"},
                  {abr::re_dat, 20240312}, {abr::ler, 4711}, {abr::lei_art_s, "AB"}, {abr::bearb_stat, 2},
                  {abr::abr_faeh_s, "B"}});
    set_text(MODUS_s, "Erfassen");
    // Both are set to values other than the 17 and 1 expected below, so a routine that did not set
    // them is noticed.
    LETZT_BELEG_NR = 0;
    nav_request = 0;
    app_dispatch(875);
    EXPECT_EQ(text_of(NAME_s), "Weiß, Erna"_cp850);
    EXPECT_EQ(text_of(M16_BELEG_s), "0000000017");
    EXPECT_EQ(field_number(dd_abr, abr::lei_von), 20240312);
    EXPECT_EQ(field_number(dd_abr, abr::lei_bis), 20240312);
    EXPECT_EQ(trimmed(text_of(BEARB_STATUS_s)), "Status = Beih-erledigt");
    EXPECT_EQ(trimmed(text_of(ABR_FAEH_s)), "nur Beihilfe/Kostenerstattung");
    EXPECT_EQ(LETZT_BELEG_NR, 17);
    // Compared with the record as it stands after 875, so the copy must already contain the
    // filled-in service dates.
    EXPECT_EQ(text_of(ABR_SATZ_ALT_s), md_record_text(dd_abr));
    EXPECT_EQ(current_mask, m15_index);
    EXPECT_EQ(current_field, m15::kind_button);
    EXPECT_EQ(nav_request, 1);
    nav_request = 0;

    // 876 fills the provider's name as the entry does after a read.
    set_field(dd_abr, abr::ler_nam_s, "");
    // With the name emptied just before, "Müller" can only have been put there by 876, not left
    // over from 875.
    app_dispatch(876);
    EXPECT_EQ(field_trimmed(dd_abr, abr::ler_nam_s), "Müller"_cp850);
}

} // namespace

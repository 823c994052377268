// A mask's hooks cleared, and the receipt of a list row taken.
#include "tests/app/receipts/positions_fixture.h"

#include "app/admin/m37_navigator.h"
#include "app/events.h"
#include "app/masterdata/md_lists.h"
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
    app_bind_event(93, 706);
    app_bind_key(23, 842, "QZ4.M17.ENDPROG");
    wolm::current_level_only = 0;
    app_dispatch(815);
    for (int e : events)
        EXPECT_EQ(app_event_routine(e), 0) << e;
    EXPECT_EQ(app_event_routine(93), 706) << "a list's row hook is not a mask hook";
    EXPECT_LE(fkey_routine_table[23], 0) << "the end key is unbound";
    EXPECT_EQ(wolm::current_level_only, 1);
    app_clear_event(93);
}

TEST_F(ReceiptDisplay, ReceiptOfTheListRowIsTaken)
{
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 7}, {abr::re_netto, 88.5}});
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 17}, {abr::re_netto, 12}});
    md_set_list_row(2, "2024;17;0;0;000;Anna;12,00");
    app_init_record(dd_abr);
    m37_row_chosen = 0;
    wolm::list_row = 2;
    wolm::list_command = 0;
    app_dispatch(874);
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 17);
    EXPECT_EQ(field_number(dd_abr, abr::re_netto), 12);
    EXPECT_EQ(text_of(saved_record_text), md_record_text(dd_abr));
    EXPECT_EQ(m37_row_chosen, 1);
    EXPECT_EQ(wolm::list_command, 2) << "the list ends with the row";
    wolm::list_command = 0;
}

} // namespace

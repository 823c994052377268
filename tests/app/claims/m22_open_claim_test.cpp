// "Antrag+Belege bearbeiten" on M22 (207, 638): the billing's sums counted
// again from its receipts as they are now, the claim tiles with the pages
// of their item numbers and the settings they are made with, and a tile
// control that cannot be made. The claim pages are stand-ins here that note
// what they find and are left at once.
#include "tests/app/claims/billing_fixture.h"

#include <string>
#include <vector>

#include "app/claims/claim_tiles.h"
#include "app/frame/masks_build.h"
#include "mask/mask_options.h"
#include "mask/tile_menu.h"
#include "plat/font.h"
#include "app/frame/settings_keys.h"
#include "win/click_reach.h"
#include "win/win_close.h"
#include "win/win_open.h"
#include "win/util_geometry.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace billing_test;
using namespace wolm::literals;

// What a claim page found when it was entered.
struct page_seen {
    int mask = 0;
    std::vector<std::string> captions;
    int style = 0, columns = 0;
    int buttons = 0, edits = 0, level_only = -1;
    std::string reference;
    std::string face;  // the family of the captions' font
};
std::vector<page_seen> pages;
wolm::str_obj page_field;
bool switch_to_pkv = false;

constexpr int aid_page_entry = 253, pkv_page_entry = 262;

int page_builder(int index, int entry)
{
    static std::string d;
    d = app_test::entry_field(2, 3, 10, entry);
    const mask_field_decl fields[] = {{d.c_str(), nullptr, {&page_field, nullptr}}};
    mask_layout layout;
    layout.index = index;
    layout.fields = fields;
    layout.field_count = 1;
    app_build_protocol(layout);
    return 0;
}

void page_entered(int mask)
{
    page_seen seen;
    seen.mask = mask;
    if (wolm::tile_menu* t = wolm::__tile_find(wolm::levels[wolm::current_level - 1].window)) {
        for (const wolm::tile_item& item : t->items)
            seen.captions.push_back(item.caption + (item.enabled ? "" : " (off)"));
        seen.style = t->style;
        seen.columns = t->columns;
        seen.face = plat::font_family(t->font.handle);
    }
    seen.buttons = wolm::click_reach.buttons;
    seen.edits = wolm::click_reach.edits;
    seen.level_only = wolm::mask_options.current_level_only;
    seen.reference = text_of(proc_person) + "|" + text_of(proc_family) + "|" + text_of(proc_type) + "|" +
                     md_number_text(proc_year) + "/" + md_number_text(proc_id);
    if (pages.empty() || pages.back().mask != mask)
        pages.push_back(seen);
    if (mask == aid_claim_tile && switch_to_pkv) {
        switch_to_pkv = false;
        wolm::__tile_set_item(2, pkv_claim_tile, 0);
    }
    if (wolm::key_queued() == 0)
        wolm::key_push_code(wolm::key_escape);
}

class OpenClaim : public Billing {
protected:
    void SetUp() override
    {
        Billing::SetUp();
        pages.clear();
        switch_to_pkv = false;
        // M22 fills the program's screen.
        wolm::__win_set_screen_size(28, 80);
        wolm::__str_assign(&page_field, wolm::__str_temp("          "));
        app_register_builder(aid_claim_tile, [] { return page_builder(aid_claim_tile, aid_page_entry); });
        app_register_builder(pkv_claim_tile, [] { return page_builder(pkv_claim_tile, pkv_page_entry); });
        // The pages' own init routines are not the stand-ins'.
        app_register_routine(252, [] { return 1; });
        app_register_routine(261, [] { return 1; });
        app_register_routine(aid_page_entry, [] {
            page_entered(aid_claim_tile);
            return 1;
        });
        app_register_routine(pkv_page_entry, [] {
            page_entered(pkv_claim_tile);
            return 1;
        });
    }

    // The billing 2025/1 of person 1 as M22 holds it once it was chosen.
    static void chosen_billing()
    {
        fill(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}});
        ASSERT_TRUE(md_read(dd_bempf));
        fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
        ASSERT_TRUE(md_read(dd_abrrec));
        ABRREC_KJ = 2025;
        ABRREC_ID = 1;
    }

};

TEST_F(OpenClaim, TheSumsAreCountedAgainFromTheReceiptsAsTheyAreNow)
{
    struct sums {
        double count, invoices, aid_eligible, aid_refunds, pkv_eligible;
    };
    const struct {
        const char* change;
        std::vector<receipt_spec> receipts;
        sums expected;
    } cases[] = {
        {"an amount changed",
         {{.number = 11, .amount = 100, .aid = 50, .billing_number = 1},
          {.number = 12, .amount = 250.5, .aid = 125.25, .billing_number = 1}},
         {2, 350.5, 350.5, 175.25, 175.25}},
        {"a receipt added",
         {{.number = 11, .amount = 100, .aid = 50, .billing_number = 1},
          {.number = 12, .amount = 250.5, .aid = 125.25, .billing_number = 1},
          {.number = 13, .amount = 1234.5, .aid = 617.25, .billing_number = 1}},
         {3, 1585, 1585, 792.5, 792.5}},
        {"a receipt taken out, one in another billing",
         {{.number = 11, .amount = 100, .aid = 50, .billing_number = 1},
          {.number = 12, .amount = 250.5, .aid = 125.25},
          {.number = 13, .amount = 1234.5, .aid = 617.25, .billing_number = 2}},
         {1, 100, 100, 50, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        erase_all(dd_abr);
        erase_all(dd_abrrec);
        for (const receipt_spec& r : c.receipts)
            receipt(r);
        // The sums as they were stored before the receipts changed.
        store(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}, {abrrec::bhnr, 1}, {abrrec::anz_bel, 2},
                          {abrrec::su_bel, 300}, {abrrec::su_bh_erst, 150}});
        chosen_billing();
        pages.clear();
        run(207);
        EXPECT_TRUE(waited().empty()) << last_shown();
        EXPECT_EQ(pages.size(), 1u);
        fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
        ASSERT_TRUE(md_read(dd_abrrec));
        EXPECT_EQ(field_number(dd_abrrec, abrrec::anz_bel), c.expected.count);
        EXPECT_EQ(field_number(dd_abrrec, abrrec::su_bel), c.expected.invoices);
        EXPECT_EQ(field_number(dd_abrrec, abrrec::su_bh_betr), c.expected.aid_eligible);
        EXPECT_EQ(field_number(dd_abrrec, abrrec::su_bh_erst), c.expected.aid_refunds);
        EXPECT_EQ(field_number(dd_abrrec, abrrec::su_pv_betr), c.expected.pkv_eligible);
        EXPECT_EQ(field_number(dd_abrrec, abrrec::bh_stell), 3);
        EXPECT_EQ(field_trimmed(dd_abrrec, abrrec::pkv_unr_s), "SUED1");
        // The billing's receipts carry today's entry stamp, the others not.
        for (const receipt_spec& r : c.receipts) {
            fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, r.number}});
            ASSERT_TRUE(md_read(dd_abr));
            EXPECT_EQ(field_number(dd_abr, abr::erf_dat), r.billing_number == 1 ? 20250303 : 0) << r.number;
        }
    }
}

TEST_F(OpenClaim, TheTilesShowTheClaimPagesOfTheirItemNumbers)
{
    receipt({.number = 11, .amount = 100, .aid = 50, .billing_number = 1});
    billing(2025, 1);
    chosen_billing();
    wolm::mask_options.current_level_only = 1;
    wolm::click_reach = wolm::control_depth{};
    mail_logon_new_session = 0;
    switch_to_pkv = true;
    run(207);
    EXPECT_TRUE(waited().empty()) << last_shown();
    // The aid-office page first; its tile switches to the PKV page.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].mask, aid_claim_tile);
    EXPECT_EQ(pages[1].mask, pkv_claim_tile);
    for (const page_seen& p : pages) {
        EXPECT_EQ(p.captions, (std::vector<std::string>{"Vestrana", "PKV-Abrechnung"}));
        EXPECT_EQ(p.style, 3);
        EXPECT_EQ(p.columns, 3);
        // Buttons and edit fields of the two levels below the page (M22
        // and the tiles) take clicks while the pages run.
        EXPECT_EQ(p.buttons, 2);
        EXPECT_EQ(p.edits, 2);
        EXPECT_EQ(p.level_only, 0);
        EXPECT_EQ(p.reference, "0000000001|000|ABREC|2025/1");
    }
    EXPECT_EQ(wolm::tile_live_controls(), 0);
    EXPECT_EQ(wolm::click_reach.buttons, 0);
    EXPECT_EQ(wolm::click_reach.edits, 0);
    EXPECT_EQ(wolm::mask_options.current_level_only, 0);
    EXPECT_EQ(mail_logon_new_session, 3);
}

// M22 opened (198) takes the user's font setting "Schriftart" for the
// claim tiles' captions; without one they keep the look's face.
TEST_F(OpenClaim, TheTilesTakeTheUsersFont)
{
    receipt({.number = 11, .amount = 100, .aid = 50, .billing_number = 1});
    billing(2025, 1);
    for (const char* face : {"Times New Roman", ""}) {
        ASSERT_EQ(app_write_setting(setting::print_font, face), 1);
        run(198);
        chosen_billing();
        pages.clear();
        run(207);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].face, *face ? plat::font_map_face(face, false) : plat::font_map_face("Arial", false))
            << face;
    }
}

TEST_F(OpenClaim, DisabledClaimTilesBelowAreEnabledAgain)
{
    // M22 itself runs on the page of a control that has the claim tiles,
    // both disabled (no billing was chosen); opening the billing enables
    // them again.
    receipt({.number = 11, .amount = 100, .aid = 50, .billing_number = 1});
    billing(2025, 1);
    chosen_billing();
    static std::vector<std::string> below;
    below.clear();
    const auto outer_page = [](int item, int32_t, const void*, int, int) {
        if (item != 1)
            return 1;
        wolm::__tile_set_item(0, aid_claim_tile, 0);
        wolm::__tile_set_item(0, pkv_claim_tile, 0);
        app_dispatch(207);
        if (wolm::tile_menu* t = wolm::__tile_find(wolm::levels[wolm::current_level - 1].window))
            for (const wolm::tile_item& item_below : t->items)
                below.push_back(std::to_string(item_below.number) + (item_below.enabled ? " on" : " off"));
        return 1;
    };
    const auto outer_text = [](int item) { return wolm::__str_temp(item == 1 ? "M22" : "Seite"); };
    ASSERT_EQ(wolm::__tile_create(outer_page, outer_text, 1, 0, -1, 1, 3.0, 2.0, 25.0, 78.0, 0, "1;26;27"), 0);
    EXPECT_TRUE(waited().empty()) << last_shown();
    EXPECT_EQ(below, (std::vector<std::string>{"1 on", "26 on", "27 on"}));
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(wolm::tile_live_controls(), 0);
}

TEST_F(OpenClaim, ATileControlThatCannotBeMadeIsReported)
{
    // A window of 8 rows cannot hold the claim page from row 10.5.
    receipt({.number = 11, .amount = 100, .aid = 50, .billing_number = 1});
    billing(2025, 1);
    chosen_billing();
    ASSERT_EQ(wolm::__win_open(1, 2, 8, 40, 2, 2, "klein", 0), 1);
    run(207);
    wolm::__win_close(1);
    EXPECT_EQ(waited(), (std::vector<std::string>{"Fehler 7800, 0"}));
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(wolm::tile_live_controls(), 0);
    EXPECT_EQ(wolm::click_reach.buttons, 0);
    EXPECT_EQ(wolm::click_reach.edits, 0);
    // The sums were counted before.
    fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
    ASSERT_TRUE(md_read(dd_abrrec));
    EXPECT_EQ(field_number(dd_abrrec, abrrec::anz_bel), 1);
}

} // namespace

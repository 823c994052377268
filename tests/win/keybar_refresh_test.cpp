// The key bar's refresh: default icons, disabled editor functions, bound
// texts, slot-text mode, special layouts and the field icons (no window:
// only the slots' state is looked at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/config_settings.h"
#include "runtime/key_slots.h"
#include "runtime/key_wait.h"
#include "runtime/str_obj.h"
#include "win/keybar_bind.h"
#include "win/keybar_hint.h"
#include "win/keybar_paint.h"
#include "win/keybar_refresh.h"
#include "win/keybar_save.h"
#include "win/keybar_state.h"

namespace {

using namespace wolm;

class KeybarRefresh : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        ini_settings_reset();
        fk_prepare_slots(fk_builtin_function_keys);
        fk_bar_init();
        for (int i = 0; i < fk_key_count; ++i) {
            routines[i] = 0;
            texts[i] = nullptr;
        }
        app_active = 1;
        __fk_set_texts(0, 0, texts);
        __fk_refresh_bar(0);
    }
    void TearDown() override
    {
        for (char*& t : texts) {
            std::free(t);
            t = nullptr;
        }
        fk_bar_init();
    }
    static std::string shown(int slot) { return fk_bar[slot].current; }
    // The shown names of all 24 slots, "-" for "@LEER.ICO".
    static std::string bar()
    {
        std::string out;
        for (int slot = 1; slot <= fk_bar_slots; ++slot) {
            out += slot > 1 ? " " : "";
            out += shown(slot) == fk_empty_icon ? "-" : shown(slot);
        }
        return out;
    }
    int routines[fk_key_count];
    char* texts[fk_key_count];
};

const char start_bar[] = "@F1.ICO - @F3.ICO @F4.ICO @F5.ICO @F6.ICO @F7.ICO @F8.ICO @F9.ICO - - @F12.ICO @F13.ICO "
                         "- - - - - @F11.ICO - - - - -";

TEST_F(KeybarRefresh, FirstRefreshShowsTheDefaultIconsAndDisabledFunctionsHideThem)
{
    EXPECT_EQ(bar(), start_bar);
    for (int slot = 1; slot <= fk_bar_slots; ++slot)
        EXPECT_EQ(fk_bar[slot].painted, fk_bar[slot].current) << slot;

    // Nothing dirty, mode unchanged: a refresh touches nothing.
    fk_bar[5].current = "@X.ICO";
    __fk_refresh_bar(0);
    EXPECT_EQ(shown(5), "@X.ICO");
    fk_bar[5].current = "@F5.ICO";

    editor_key_enabled[3] = 0;
    editor_key_enabled[4] = 0;
    __fk_refresh_key(3);
    EXPECT_EQ(shown(3), fk_empty_icon);
    EXPECT_EQ(shown(4), "@F4.ICO");  // only the function's own slot is refreshed
    __fk_refresh_key(4);
    EXPECT_EQ(shown(4), fk_empty_icon);
    editor_key_enabled[3] = 1;
    __fk_refresh_key(3);
    EXPECT_EQ(shown(3), "@F3.ICO");
    // Shift+F7 (print screen, function 11) is slot 19; function 13 (F12) slot 12.
    editor_key_enabled[11] = 0;
    __fk_refresh_key(11);
    EXPECT_EQ(shown(19), fk_empty_icon);
    editor_key_enabled[12] = 0;
    __fk_refresh_key(13);
    EXPECT_EQ(shown(12), fk_empty_icon);
}

TEST_F(KeybarRefresh, BoundTextsShowAfterTheNextRefreshWithTheirHints)
{
    __fk_define_key(9, routines, texts, 512, "@hilfe.ico,F9-Online-Hilfe aufrufen");
    EXPECT_EQ(shown(9), "@F9.ICO");  // binding does not repaint
    __fk_refresh_bar(0);
    EXPECT_EQ(shown(9), "@HILFE.ICO");
    __fk_tooltip_text(9);
    EXPECT_EQ(fk_hint_text, " F9-Online-Hilfe aufrufen ");

    // A label, on the key of Shift+F10 (key index 37 is slot 22).
    __fk_define_key(37, routines, texts, 600, "Drucken");
    __fk_refresh_bar(0);
    EXPECT_EQ(shown(22), "DRUCKEN");
    EXPECT_FALSE(fk_bar[22].has_icon);
    __fk_tooltip_text(22);
    EXPECT_EQ(fk_hint_text, " Drucken ");

    // Key index 23 is an event binding: kept, never on the bar.
    __fk_define_key(23, routines, texts, 700, "QZ4.M17.ENDPROG");
    __fk_refresh_bar(0);
    EXPECT_STREQ(texts[23], "QZ4.M17.ENDPROG");
    EXPECT_EQ(bar().find("QZ4"), std::string::npos);

    // -2 on an unbound key keeps no text; -1 unbinds and the default returns.
    __fk_define_key(5, routines, texts, -2, "@x.ico,nie");
    EXPECT_EQ(texts[5], nullptr);
    __fk_define_key(9, routines, texts, -1, "");
    __fk_refresh_bar(0);
    EXPECT_EQ(routines[9], 0);
    EXPECT_EQ(texts[9], nullptr);
    EXPECT_EQ(shown(9), "@F9.ICO");
    __fk_tooltip_text(9);
    EXPECT_EQ(fk_hint_text, std::string(" \x8E" "ndern F\x81llzeichen f\x81r Leerstellen "));

    // A disabled function's slot shows its bound text, not the default icon.
    editor_key_enabled[5] = 0;
    __fk_define_key(5, routines, texts, 42, "@F7.ico,F5-Vertrag");
    __fk_refresh_bar(0);
    EXPECT_EQ(shown(5), "@F7.ICO");
}

// A sub-mask takes the keys over and gives them back as its caller had
// them: once the bar refreshes, it shows the caller's keys and nothing of
// the sub-mask's, also on the keys the caller had not bound (the sub-mask's
// picture stood on F6 with F6's own hint "Löschen Feldrest").
TEST_F(KeybarRefresh, KeysGivenBackShowNothingOfTheSubMask)
{
    __fk_define_key(9, routines, texts, 512, "@hilfe.ico,F9-Online-Hilfe aufrufen");
    __fk_refresh_bar(0);
    const std::string caller = bar();
    pool_frame frame;
    const str_obj* s = __fk_save_bar(routines, texts, 0);
    const std::string kept(s->data, static_cast<size_t>(s->len));
    for (int k = 1; k < fk_key_count; ++k)
        __fk_define_key(k, routines, texts, -1, "");
    __fk_define_key(6, routines, texts, 598, "@image.ico,F6-Bild anzeigen");
    __fk_define_key(7, routines, texts, 594, "@lupe.ico,F7-Typen bearbeiten");
    __fk_define_key(37, routines, texts, 600, "Drucken");
    __fk_refresh_bar(0);
    EXPECT_EQ(shown(6), "@IMAGE.ICO");

    __fk_restore_bar(routines, texts, str_temp_n(kept.data(), static_cast<int32_t>(kept.size())), 0);
    __fk_refresh_bar(0);
    EXPECT_EQ(bar(), caller);
    for (int slot : {6, 7, 22})
        EXPECT_EQ(fk_bar[slot].painted, fk_bar[slot].current) << slot;
}

TEST_F(KeybarRefresh, SlotTextModeShowsOnlySlotTextsAndThePrintScreenIcon)
{
    __fk_define_key(9, routines, texts, 512, "@hilfe.ico,Hilfe");
    __fk_set_texts(0, 0, texts);
    __fk_refresh_bar(0);
    __fk_set_key_text(2, "Suchen");
    __fk_set_texts(1, 0, fkey_slot_texts);
    __fk_refresh_bar(0);
    EXPECT_EQ(bar(), "- SUCHEN - - - - - - - - - - - - - - - - @F11.ICO - - - - -");
    __fk_tooltip_text(19);
    EXPECT_EQ(fk_hint_text, " Drucken Bildschirm ");
    __fk_tooltip_text(5);
    EXPECT_EQ(fk_hint_slot, -1);

    // A slot text set in slot-text mode shows after the next refresh; a text
    // of 20 characters grows the slot and is painted afresh.
    __fk_set_key_text(7, "Zwanzig Zeichen lang");
    __fk_refresh_bar(0);
    EXPECT_EQ(shown(7), "ZWANZIG ZEICHEN LANG");
    EXPECT_EQ(fk_bar[7].painted, shown(7));

    // Back to key mode: the mask's bindings and default icons return.
    __fk_set_texts(0, 0, texts);
    __fk_refresh_bar(0);
    EXPECT_EQ(shown(9), "@HILFE.ICO");
    EXPECT_EQ(shown(2), fk_empty_icon);
    EXPECT_EQ(shown(19), "@F11.ICO");

    // With print screen disabled the slot-text mode shows no icon at all.
    editor_key_enabled[11] = 0;
    __fk_refresh_key(11);
    __fk_set_texts(1, 0, fkey_slot_texts);
    __fk_refresh_bar(0);
    EXPECT_EQ(shown(19), fk_empty_icon);
}

TEST_F(KeybarRefresh, SpecialLayouts)
{
    __fk_define_key(10, routines, texts, 77, "@hilfe.ico,Hilfe");
    __fk_set_texts(0, 0, texts);
    __fk_refresh_bar(0);
    struct layout_case {
        int mode;
        const char* expected;
    };
    const layout_case cases[] = {
        {1, "- - - - - - - - - - - - - - - - - - - - - - - -"},
        {2, "@PRNTR.ICO - - - - - - - - - - - - - - - - - @F11.ICO - - - - -"},
        {3, "- - - - - - - - - - - - - - - - - - @F11.ICO - - - - -"},
        {4, "- - - - - - - - - @HILFE.ICO - - - - - - - - - - - - - -"},
        {5, "@PRNTR.ICO - @F3.ICO @F4.ICO - - - - - - - - - - - - - - @F11.ICO - - - - -"},
    };
    for (const layout_case& c : cases) {
        __fk_refresh_bar(0);
        ASSERT_EQ(bar(), std::string(start_bar).replace(std::string(start_bar).find("- - @F12"), 1, "@HILFE.ICO"));
        __fk_refresh_bar(c.mode);
        EXPECT_EQ(bar(), c.expected) << c.mode;
        for (int slot = 1; slot <= fk_bar_slots; ++slot)
            EXPECT_EQ(fk_bar[slot].painted, fk_bar[slot].current);
    }
    __fk_refresh_bar(6);
    EXPECT_EQ(bar(), cases[4].expected);
}

TEST_F(KeybarRefresh, FieldIconsFollowTheFieldAndTheFlags)
{
    std::string browse(40, ' ');
    browse.replace(35, 2, "07");
    std::string plain(40, ' ');
    plain.replace(35, 2, "00");

    __fk_set_field_icons(0, 0, texts, plain.c_str(), true);
    EXPECT_EQ(bar(), "@F1.ICO - - - - - - - - - - @F12.ICO - - - - - - @F11.ICO - - - - -");
    __fk_set_field_icons(1, 1, texts, browse.c_str(), false);
    EXPECT_EQ(bar(), "@F1.ICO - @F3.ICO @F4.ICO @F5.ICO @F6.ICO @F7.ICO @F8.ICO - - - @F12.ICO - - - - - - "
                     "@F11.ICO - - - - -");
    ini_settings.gr_standard_color = 0;
    __fk_set_field_icons(0, 0, texts, nullptr, false);  // no field: its icons stay
    EXPECT_EQ(bar(), "@F1.ICO - @F3.ICO @F4.ICO @F5.ICO @F6.ICO - - @F9.ICO - - @F12.ICO @F13.ICO - - - - - "
                     "@F11.ICO - - - - -");
}

} // namespace

namespace {

TEST(KeybarShade, ExcessAndDeficitCarryToTheNextChannel)
{
    using plat::make_rgb;
    struct shade_case {
        plat::colour base;
        int delta;
        plat::colour expected;
    };
    const shade_case cases[] = {
        {make_rgb(192, 192, 192), 32, make_rgb(224, 224, 224)},
        {make_rgb(250, 250, 10), 32, make_rgb(255, 255, 96)},
        {make_rgb(255, 255, 255), 32, make_rgb(255, 255, 255)},
        {make_rgb(100, 30, 200), -64, make_rgb(36, 0, 102)},
        {make_rgb(10, 10, 10), -64, make_rgb(0, 0, 0)},
    };
    for (const shade_case& c : cases)
        EXPECT_EQ(wolm::__fk_shade_colour(c.base, c.delta, nullptr), c.expected) << std::hex << c.base;
}

} // namespace

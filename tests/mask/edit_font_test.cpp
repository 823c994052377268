// How the field the walk stands in prints: the field font, and the
// highlighted partner style that shows the current field (only for enabled
// fields); after the dialogue the field print is ordinary text again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mask/edit_font.h"
#include "mask_script.h"
#include "runtime/config_settings.h"
#include "win/paint_text_state.h"

namespace {

using namespace wolm;
using mask_test::entry_field;
using mask_test::mask_def;
using mask_test::script;

// A field with text style `style` in columns 38-39 ("  " = the default).
std::string styled(int row, const char* style, char enabled = 'J')
{
    std::string d = entry_field(row, 10, 5, 0, 0, 'D', enabled);
    d.replace(fd_style, 2, style);
    return d;
}

struct seen_state {
    int style, highlight, font;
};
std::vector<seen_state> seen;

TEST(EditFont, CurrentFieldTakesThePartnerStyle)
{
    struct { const char* style; int partner; } cases[] = {
        {"02", 3}, {"03", 2}, {"04", 5}, {"05", 4}, {"10", 11}, {"11", 10}, {"06", 6}, {"  ", 1}, {"0 ", 0},
    };
    for (const auto& c : cases) {
        ini_settings_reset();
        ini_settings.gr_fieldfont = 3;
        ini_settings.gr_textfont = 5;
        script s;
        s.masks[1] = mask_def({{styled(1, c.style), "a"}, {styled(2, c.style, 'N'), "b"}});
        seen.clear();
        mask_hooks.edit_field = [](mask_dialog* d, int) {
            seen.push_back({current_field_print.style, current_field_print.highlight, current_field_print.font});
            d->exit_key = 1;
            return key_escape;
        };
        s.run(dialog_nested);
        ASSERT_EQ(seen.size(), 1u) << c.style;
        EXPECT_EQ(seen[0].style, c.partner) << c.style;
        EXPECT_EQ(seen[0].highlight, 1) << c.style;
        EXPECT_EQ(seen[0].font, 3) << c.style;
        EXPECT_EQ(current_field_print.highlight, 0);
        EXPECT_EQ(current_field_print.font, 5);
        EXPECT_EQ(text_paint.out_highlight, 0);  // routines print as ordinary text
    }
}

TEST(EditFont, DisabledFieldIsShownWithoutHighlight)
{
    ini_settings_reset();
    script s;
    s.masks[1] = mask_def({{styled(1, "04", 'N'), "a"}, {styled(2, "04"), "b"}});
    seen.clear();
    mask_hooks.edit_field = [](mask_dialog* d, int) {
        seen.push_back({current_field_print.style, current_field_print.highlight, current_field_print.font});
        if (!d->field.enabled)
            return 0;
        d->exit_key = 1;
        return key_escape;
    };
    s.run(dialog_nested);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].style, 4);
    EXPECT_EQ(seen[0].highlight, 0);
    EXPECT_EQ(seen[1].style, 5);
    EXPECT_EQ(seen[1].highlight, 1);
}

} // namespace

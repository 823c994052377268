// A scoped save and restore of settings: the kept values come back however
// the scope is left, and only the variables named are touched.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/kept_values.h"
#include "runtime/print_settings.h"

namespace {

using namespace wolm;

struct PrintSettingsKept : ::testing::Test {
    void SetUp() override { prn_settings_reset(); }
    void TearDown() override { prn_settings_reset(); }
};

// Landscape on a PDF printer for one step, the font face changed inside it.
int landscape_step(bool fail)
{
    const kept_values kept(print_settings.print_orientation, print_settings.print_via_windows);
    print_settings.print_orientation = 2;
    print_settings.print_via_windows = 0;
    print_settings.print_font_face = "Courier";
    if (fail)
        throw std::runtime_error("left by a menu command");
    return print_settings.print_orientation;
}

TEST_F(PrintSettingsKept, PutBackAtTheEndAndWhenLeftByAnException)
{
    print_settings.print_orientation = 1;
    EXPECT_EQ(landscape_step(false), 2);
    EXPECT_EQ(print_settings.print_orientation, 1);
    EXPECT_EQ(print_settings.print_via_windows, 1);
    EXPECT_EQ(print_settings.print_font_face, "Courier") << "a setting not kept stays as the step left it";

    print_settings.print_font_face.clear();
    EXPECT_THROW(landscape_step(true), std::runtime_error);
    EXPECT_EQ(print_settings.print_orientation, 1);
    EXPECT_EQ(print_settings.print_via_windows, 1);
    EXPECT_EQ(print_settings.print_font_face, "Courier");
}

TEST_F(PrintSettingsKept, NestedScopesPutBackTheirOwnValues)
{
    {
        const kept_values outer(print_settings.print_font_face);
        print_settings.print_font_face = "Arial";
        {
            const kept_values inner(print_settings.print_font_face);
            print_settings.print_font_face = "Courier";
        }
        EXPECT_EQ(print_settings.print_font_face, "Arial");
    }
    EXPECT_EQ(print_settings.print_font_face, "");
}

} // namespace

/*
 * Checks where the runtime looks for its configuration file, how it turns the text into settings
 * and what it writes back. Locating fixes a path; loading part 1 reads the window keys and part 2
 * the look keys into the global ini_settings; saving writes all keys to the path found before. The
 * current folder, the environment and the settings are shared by the whole process, so the fixture
 * sets them up and puts them back around each test. Window facts reach the code only through an
 * installed query, which the tests replace with a variable of their own.
 */
#include "runtime/config_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "runtime/config_settings.h"
#include "runtime/config_values.h"
#include "tests/support/env_guard.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::env_guard;
using test_support::read_file_bytes;
using test_support::write_file_bytes;
using wolm::ini_settings;

// The window as the tests want it seen. It keeps its contents from one test to the next, so a test
// sets the fields it depends on before it loads or saves with the query installed.
wolm::ini_window_facts window;
void window_query(wolm::ini_window_facts* facts)
{
    *facts = window;
}

// Every test runs in its own current folder with its own configuration
// folder and no WOLMINI, and starts from the settings' start values.
class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        old_cwd_ = fs::current_path();
        fs::create_directories(dir_.file("cwd"));
        fs::current_path(dir_.file("cwd"));
        unsetenv("WOLMINI");
        setenv("XDG_CONFIG_HOME", dir_.file("xdg").c_str(), 1);
        fs::create_directories(dir_.file("xdg/vestrana"));
        wolm::ini_settings_reset();
        wolm::ini_set_program_name("qz4");
        wolm::ini_set_window_query(nullptr);
        // Comes last because the result depends on the folder, the variables and the program name
        // set above. A test that saves without loading first relies on this path.
        wolm::ini_locate();
    }
    void TearDown() override
    {
        // The process leaves the temporary folder here, before dir_ is destroyed.
        fs::current_path(old_cwd_);
        wolm::ini_set_window_query(nullptr);
        wolm::ini_settings_reset();
    }

    // Searches anew on each call, so changes to the variable or the bootstrap file made just
    // before are taken into account.
    std::string located()
    {
        wolm::ini_locate();
        return wolm::ini_config_path;
    }
    std::string bootstrap() const { return dir_.file("xdg/vestrana/wolmini.ini"); }
    // The configuration file in the current folder.
    std::string local_ini() const { return dir_.file("cwd/qz4.ini"); }

    test_support::TempDir dir_;

private:
    // Constructed with the fixture and thus before SetUp, so the guards meet the variables while
    // they still have their outside values.
    env_guard wolmini_{"WOLMINI"};
    env_guard xdg_{"XDG_CONFIG_HOME"};
    fs::path old_cwd_;
};

TEST_F(ConfigFile, LookupOrder)
{
    // Nothing set: the current folder.
    EXPECT_EQ(located(), dir_.file("cwd/qz4.ini"));
    // A path in a section other than [wolm] must be ignored, which leaves the current folder in
    // force.
    write_file_bytes(bootstrap(), "[other]\npath=/elsewhere\n");
    EXPECT_EQ(located(), dir_.file("cwd/qz4.ini"));

    // The bootstrap file's "path" comes next.
    write_file_bytes(bootstrap(), "[WOLM]\nPath = " + dir_.file("boot") + "  \n");
    // Section and key are found whatever their case, and the blanks around the value are dropped.
    EXPECT_EQ(located(), dir_.file("boot/qz4.ini"));
    write_file_bytes(bootstrap(), "[wolm]\npath=" + std::string(200, 'p') + "\n");
    EXPECT_EQ(located(), std::string(126, 'p') + "\\qz4.ini");  // the read takes 126 characters
    // A folder that already ends in a separator gets no second one.
    write_file_bytes(bootstrap(), "[wolm]\npath=C:\\QZ4\\\n");
    EXPECT_EQ(located(), "C:\\QZ4\\qz4.ini");

    // WOLMINI before everything, with or without a trailing separator.
    struct {
        std::string env;
        std::string path;
    } cases[] = {
        {dir_.file("conf"), dir_.file("conf/qz4.ini")},
        {dir_.file("conf") + "/", dir_.file("conf/qz4.ini")},
        {"C:\\QZ4", "C:\\QZ4\\qz4.ini"},
        {"C:\\QZ4\\", "C:\\QZ4\\qz4.ini"},
        {"C:", "C:\\qz4.ini"},
        {dir_.file("conf") + "   ", dir_.file("conf/qz4.ini")},
        {"   ", "C:\\QZ4\\qz4.ini"},  // blank counts as unset: the bootstrap file decides
        {std::string(300, 'd'), std::string(240, 'd') + "\\qz4.ini"},
    };
    for (const auto& c : cases) {
        setenv("WOLMINI", c.env.c_str(), 1);
        EXPECT_EQ(located(), c.path) << c.env;
    }

    // __ini_load reads the file it located, and __ini_path reports it.
    fs::create_directories(dir_.file("conf"));
    // The two files differ in one number, so 17 proves that the folder from WOLMINI was read and
    // 99 would betray the current folder.
    write_file_bytes(dir_.file("conf/qz4.ini"), "[wolm]\nmainpos_x=17\n");
    write_file_bytes(local_ini(), "[wolm]\nmainpos_x=99\n");
    setenv("WOLMINI", dir_.file("conf").c_str(), 1);
    wolm::__ini_load(1);
    EXPECT_EQ(ini_settings.mainpos_x, 17);
    char buffer[256];
    // The caller supplies the buffer; the result is then taken by its length, not up to a
    // terminating zero.
    wolm::str_obj v{0, 255, buffer};
    EXPECT_EQ(wolm::__ini_path(&v), 1);
    EXPECT_EQ(std::string(v.data, static_cast<std::size_t>(v.len)), dir_.file("conf/qz4.ini"));
}

TEST(ConfigValues, Forms)
{
    // A single number counts for all three parts, and a missing third part repeats the first:
    // 10,20 gives 10,20,10. A part that is no number becomes 0, so x,5 gives 0,5,0.
    struct {
        const char* text;
        int32_t r, g, b;
    } colours[] = {
        {"255", 255, 255, 255}, {"10,20", 10, 20, 10}, {"1,2,3", 1, 2, 3},
        {" 7 , 8 ,9", 7, 8, 9}, {"x,5", 0, 5, 0},      {"-1,-1,-1", -1, -1, -1},
    };
    for (const auto& c : colours) {
        int32_t rgb[3];
        wolm::ini_parse_colour(c.text, rgb);
        EXPECT_EQ(rgb[0], c.r) << c.text;
        EXPECT_EQ(rgb[1], c.g) << c.text;
        EXPECT_EQ(rgb[2], c.b) << c.text;
    }
    // Leading blanks and a sign are accepted, and reading stops at the first character that is no
    // digit. Text without digits gives 0, and numbers too large for 32 bits end at the limit
    // instead of wrapping round.
    EXPECT_EQ(wolm::ini_text_to_int("  -12px"), -12);
    EXPECT_EQ(wolm::ini_text_to_int("+3"), 3);
    EXPECT_EQ(wolm::ini_text_to_int("abc"), 0);
    EXPECT_EQ(wolm::ini_text_to_int("99999999999"), INT32_MAX);
    EXPECT_EQ(wolm::ini_text_to_int("-99999999999"), INT32_MIN);
    // The whole number decides, not just the part before the point: 0.5 is not zero. Text that is
    // no number counts as zero.
    EXPECT_TRUE(wolm::ini_number_is_zero("0"));
    EXPECT_TRUE(wolm::ini_number_is_zero("0.00"));
    EXPECT_TRUE(wolm::ini_number_is_zero("x"));
    EXPECT_FALSE(wolm::ini_number_is_zero("15.10"));
    EXPECT_FALSE(wolm::ini_number_is_zero("0.5"));

    // Filled with 9 so that an entry left untouched would show. Empty and missing places become 0,
    // and an eighth number is dropped.
    int32_t g[7] = {9, 9, 9, 9, 9, 9, 9};
    wolm::ini_parse_gradient("1;2;;4", g);
    EXPECT_EQ(wolm::ini_gradient_text(g), "1;2;0;4;0;0;0");
    wolm::ini_parse_gradient("255;0;0;0;0;255;8;99", g);
    EXPECT_EQ(wolm::ini_gradient_text(g), "255;0;0;0;0;255;8");
}

TEST_F(ConfigFile, WindowPartReadsItsKeys)
{
    write_file_bytes(local_ini(),
        "[wolm]\n"
        "version=15.10\n"
        "pixel_x=800\n"
        "pixel_y= 600\n"
        "mainpos_y=abc\n"
        "font=" + std::string(60, 'F') + "\n"
        "fontfixed=\n"
        "fonthoe=-3x\n"
        "gr_mark_backgroundcolor=255\n"
        "gr_hilite_backgroundcolor=10,20\n"
        "gr_main_backgroundcolor=1,2,3\n"
        "gr_fontwidth=205\n"
        "grayicons=2\n"
        "gr_textfont=5\n"
        "wolm_checkbox=<standard>\n");
    // Reads only the window keys, although the file holds look keys too; those keep their start
    // values until part 2 is loaded.
    wolm::__ini_load(1);
    const wolm::wolm_settings& s = ini_settings;
    EXPECT_EQ(s.pixel_x, 800);
    EXPECT_EQ(s.pixel_y, 600);
    EXPECT_EQ(s.mainpos_x, -999);  // absent: start value
    EXPECT_EQ(s.mainpos_y, 0);     // not a number
    // A name that is too long is cut to 49 characters rather than refused.
    EXPECT_EQ(std::string(s.font), std::string(49, 'F'));
    EXPECT_STREQ(s.fontfixed, "Courier New");  // empty: unchanged
    EXPECT_EQ(s.fonthoe, -3);
    EXPECT_EQ(s.gr_mark_backgroundcolor[0], 255);
    EXPECT_EQ(s.gr_mark_backgroundcolor[2], 255);
    EXPECT_EQ(s.gr_hilite_backgroundcolor[1], 20);
    // Only two numbers were given, so the third part repeats the first.
    EXPECT_EQ(s.gr_hilite_backgroundcolor[2], 10);
    EXPECT_EQ(s.gr_main_backgroundcolor[2], 3);
    EXPECT_EQ(s.gr_select_backgroundcolor[0], -1);
    EXPECT_EQ(s.gr_fontwidth, 205);  // the file has a version: no conversion
    EXPECT_EQ(s.grayicons, 2);
    // Look keys wait for part 2.
    EXPECT_EQ(s.gr_textfont, 0);
    EXPECT_STREQ(s.wolm_checkbox, "WOLM_TYPE_00;;;;;J");
    wolm::__ini_load(2);
    EXPECT_EQ(s.gr_textfont, 5);
    // The word <standard> in the file stands for an empty style, which an empty value could not
    // express if it left the setting unchanged as it does for the fonts.
    EXPECT_STREQ(s.wolm_checkbox, "");
}

TEST_F(ConfigFile, SizeRulesOfTheWindowPart)
{
    write_file_bytes(local_ini(), "[wolm]\nversion=15.10\nsizemax=1\npixel_x=800\npixel_y=600\n");
    wolm::__ini_load(1);
    EXPECT_EQ(ini_settings.sizemax, 1);
    // 560 and 480 are the start values, so the 800 and 600 in the file were passed over.
    EXPECT_EQ(ini_settings.pixel_x, 560);  // not read for a maximised window
    EXPECT_EQ(ini_settings.pixel_y, 480);

    // While the main window is maximised the setting is not read again.
    wolm::ini_settings_reset();
    window.state = 2;
    wolm::ini_set_window_query(window_query);
    write_file_bytes(local_ini(), "[wolm]\nversion=15.10\nsizemax=0\npixel_x=800\n");
    // The setting is made to differ from the 0 in the file, so that a 1 after loading shows the
    // key was skipped. The width stays at its start value for the same reason.
    ini_settings.sizemax = 1;
    wolm::__ini_load(1);
    EXPECT_EQ(ini_settings.sizemax, 1);
    EXPECT_EQ(ini_settings.pixel_x, 560);
    // The same file is loaded again with the window in its normal state, and now both keys take
    // effect.
    window.state = 1;
    wolm::__ini_load(1);
    EXPECT_EQ(ini_settings.sizemax, 0);
    EXPECT_EQ(ini_settings.pixel_x, 800);
}

TEST_F(ConfigFile, LookPartStylesAndGradients)
{
    write_file_bytes(local_ini(),
        "[wolm]\n"
        "wolm_pushbutton=WOLM_TYPE_03\n"
        "wolm_radiobutton=<standard>\n"
        "main_gradient=255;0;0;0;0;255\n"
        "zoom=150\n"
        "preview_pos_y=12\n"
        "preview_size_x=640\n");
    // A mark in the fourth place, to show that an absent gradient key leaves the entries behind
    // the first alone.
    ini_settings.win_gradient[3] = 44;
    wolm::__ini_load(2);
    const wolm::wolm_settings& s = ini_settings;
    EXPECT_STREQ(s.wolm_pushbutton, "WOLM_TYPE_03");
    EXPECT_STREQ(s.wolm_radiobutton, "");
    EXPECT_STREQ(s.wolm_checkbox, "WOLM_TYPE_00;;;;;J");
    // Six numbers were given, so the seventh is filled with 0.
    EXPECT_EQ(wolm::ini_gradient_text(s.main_gradient), "255;0;0;0;0;255;0");
    // Absent: only the first number says "no gradient".
    EXPECT_EQ(wolm::ini_gradient_text(s.win_gradient), "-1;0;0;44;0;0;0");
    EXPECT_EQ(s.zoom, 150);
    EXPECT_EQ(s.preview_pos_y, 12);
    EXPECT_EQ(s.preview_pos_x, -9999);
    EXPECT_EQ(s.preview_size_x, 640);
}

TEST_F(ConfigFile, OldScaleFontWidthIsConvertedOnce)
{
    // Without a version the width counts as old scale: 205 becomes 100, and 150 further down
    // becomes 45, both less by 105. Width and version have to be written together, because a
    // converted width without a version would be taken for the old scale at the next load. The
    // added line takes over the file's CR LF.
    write_file_bytes(local_ini(), "; mine\r\n[wolm]\r\ngr_fontwidth=205\r\n");
    wolm::__ini_load(1);
    EXPECT_EQ(ini_settings.gr_fontwidth, 100);
    // Written back at once, with the version that marks the new scale.
    EXPECT_EQ(read_file_bytes(local_ini()), "; mine\r\n[wolm]\r\ngr_fontwidth=100\r\nversion=15.10\r\n");
    // So a second start, even without a save in between, keeps 100.
    wolm::__ini_load(1);
    EXPECT_EQ(ini_settings.gr_fontwidth, 100);

    // A version of 0 is the old scale as well; 150 gives 0.45.
    write_file_bytes(local_ini(), "[wolm]\nversion=0\ngr_fontwidth=150\n");
    wolm::__ini_load(1);
    EXPECT_EQ(ini_settings.gr_fontwidth, 45);

    // With a version nothing is converted and nothing written.
    const std::string current = "[wolm]\nversion=15.10\ngr_fontwidth=205\n";
    write_file_bytes(local_ini(), current);
    wolm::__ini_load(1);
    EXPECT_EQ(ini_settings.gr_fontwidth, 205);
    EXPECT_EQ(read_file_bytes(local_ini()), current);
}

// The complete file that a save makes from the start values. The comparison is byte for byte, so a
// new key, a changed start value or another order has to be entered here too. Colours are joined
// by commas and gradients by semicolons.
const char* const saved_defaults =
    "[wolm]\n"
    "version=15.10\n"
    "sizemax=0\n"
    "mainpos_x=-999\n"
    "mainpos_y=-999\n"
    "mainsize_x=80\n"
    "mainsize_y=24\n"
    "pixel_x=560\n"
    "pixel_y=480\n"
    "pixel_x_rest=0\n"
    "pixel_y_rest=0\n"
    "font=Arial\n"
    "fontfixed=Courier New\n"
    "fonthoe=0\n"
    "fontbrei=0\n"
    "gr_fontwidth=0\n"
    "gr_fontheight=0\n"
    "gr_fieldfont=0\n"
    "gr_fieldstyle=1\n"
    "gr_selectstyle=10\n"
    "gr_selectfont=0\n"
    "gr_textfont=0\n"
    "wolm_hilitemode=7\n"
    "wolm_pushbutton=WOLM_TYPE_00;;;;;J\n"
    "wolm_radiobutton=WOLM_TYPE_00;;;;;J\n"
    "wolm_checkbox=WOLM_TYPE_00;;;;;J\n"
    "gr_standard_color=1\n"
    "gr_wolm_standard=1\n"
    "gr_mark_backgroundcolor=-1,-1,-1\n"
    "gr_hilite_backgroundcolor=-1,-1,-1\n"
    "gr_select_backgroundcolor=-1,-1,-1\n"
    "gr_main_backgroundcolor=-1,-1,-1\n"
    "gr_window_backgroundcolor=-1,-1,-1\n"
    "wolm_tabcontrol=1\n"
    "iconrand=1\n"
    "grayicons=1\n"
    "zoom=100\n"
    "main_gradient=-1;0;0;0;0;0;0\n"
    "win_gradient=-1;0;0;0;0;0;0\n"
    "preview_pos_y=-9999\n"
    "preview_pos_x=-9999\n"
    "preview_size_y=0\n"
    "preview_size_x=0\n";

TEST_F(ConfigFile, SaveWritesEveryKeyInItsOrder)
{
    // There is no file yet, so the save has to create it with its section.
    EXPECT_EQ(wolm::__ini_save(), 1);
    EXPECT_EQ(read_file_bytes(local_ini()), saved_defaults);

    // Other sections, comments and line ends of the file stay as they are.
    write_file_bytes(local_ini(), "[Sonstige Parameter]\r\nVersion_1_03=OK\r\n\r\n[wolm]\r\n; hand-made\r\nzoom=90\r\n");
    EXPECT_EQ(wolm::__ini_save(), 1);
    std::string text = read_file_bytes(local_ini());
    // A backward search limited to position 0 tests only how the text begins. The existing zoom is
    // replaced in its place, 90 by 100, and the keys not yet present follow it, starting with the
    // version.
    EXPECT_EQ(text.rfind("[Sonstige Parameter]\r\nVersion_1_03=OK\r\n\r\n[wolm]\r\n; hand-made\r\nzoom=100\r\n"
                         "version=15.10\r\n",
                         0),
              0u)
        << text;

    // A file that cannot be read is not replaced.
    fs::remove(local_ini());
    // A folder under the file's name makes reading fail; the save has to report 0 and leave it
    // there.
    fs::create_directory(local_ini());
    EXPECT_EQ(wolm::__ini_save(), 0);
    EXPECT_TRUE(fs::is_directory(local_ini()));
}

TEST_F(ConfigFile, SaveGoesToTheFileThatWasLoaded)
{
    write_file_bytes(local_ini(), "[wolm]\nzoom=80\n");
    wolm::__ini_load(2);
    fs::create_directories(dir_.file("elsewhere"));
    // Changed between load and save on purpose: a save that searched again would create a second
    // file here.
    fs::current_path(dir_.file("elsewhere"));
    ASSERT_EQ(wolm::__ini_save(), 1);
    EXPECT_FALSE(fs::exists(dir_.file("elsewhere/qz4.ini")));
    EXPECT_NE(read_file_bytes(local_ini()).find("zoom=80\nversion=15.10\n"), std::string::npos);
}

TEST_F(ConfigFile, SaveTakesTheWindowAsItIs)
{
    wolm::ini_set_window_query(window_query);
    // The restored size differs from the 1280 by 1000 of the window facts, so the text shows which
    // of the two was written.
    ini_settings.pixel_x_rest = 640;
    ini_settings.pixel_y_rest = 470;
    // Blanks at the end of a style are cut when it is written, and an empty style is written as
    // <standard>, which loads as empty again.
    std::strcpy(ini_settings.wolm_pushbutton, "WOLM_TYPE_02  ");
    std::strcpy(ini_settings.wolm_checkbox, "");

    struct {
        int state;
        const char* sizemax;
        const char* size;
    } cases[] = {
        {2, "sizemax=1\n", "pixel_x=1280\npixel_y=1000\n"},  // maximised
        {0, "sizemax=0\n", "pixel_x=640\npixel_y=470\n"},    // minimised: the restored size
        {1, "sizemax=2\n", "pixel_x=1280\npixel_y=1000\n"},  // normal: the setting as kept
    };
    // 2 is neither the 1 of the maximised case nor the 0 of the minimised one. As the normal case
    // comes last and still finds 2, the saves before it must not have changed the setting itself.
    ini_settings.sizemax = 2;
    for (const auto& c : cases) {
        // State, width, height, columns and rows: the last two appear in the file as mainsize_x
        // and mainsize_y.
        window = {c.state, 1280, 1000, 100, 30};
        ASSERT_EQ(wolm::__ini_save(), 1);
        std::string text = read_file_bytes(local_ini());
        EXPECT_NE(text.find(c.sizemax), std::string::npos) << c.state;
        EXPECT_NE(text.find("mainsize_x=100\nmainsize_y=30\n" + std::string(c.size)), std::string::npos)
            << c.state;
        EXPECT_NE(text.find("wolm_pushbutton=WOLM_TYPE_02\n"), std::string::npos);
        EXPECT_NE(text.find("wolm_checkbox=<standard>\n"), std::string::npos);
    }
}

TEST_F(ConfigFile, SavedSettingsReadBack)
{
    wolm::wolm_settings& s = ini_settings;
    s.mainpos_x = 12;
    s.pixel_x = 900;
    std::strcpy(s.font, "Liberation Sans");
    s.gr_fontwidth = 95;
    s.gr_hilite_backgroundcolor[0] = 10;
    s.gr_hilite_backgroundcolor[1] = 20;
    s.gr_hilite_backgroundcolor[2] = 30;
    std::strcpy(s.wolm_radiobutton, "");
    s.win_gradient[0] = 200;
    s.win_gradient[6] = 4;
    s.preview_size_y = 333;
    // A copy is needed because s refers to the global settings, which the reset below overwrites.
    const wolm::wolm_settings before = s;
    ASSERT_EQ(wolm::__ini_save(), 1);

    wolm::ini_settings_reset();
    // Both parts are needed: position, size, font and colours come with the first, styles,
    // gradients and the preview with the second.
    wolm::__ini_load(1);
    wolm::__ini_load(2);
    EXPECT_EQ(s.mainpos_x, 12);
    EXPECT_EQ(s.pixel_x, 900);
    EXPECT_STREQ(s.font, "Liberation Sans");
    EXPECT_EQ(s.gr_fontwidth, 95);
    EXPECT_EQ(wolm::ini_colour_text(s.gr_hilite_backgroundcolor), "10,20,30");
    EXPECT_STREQ(s.wolm_radiobutton, "");
    EXPECT_EQ(wolm::ini_gradient_text(s.win_gradient), wolm::ini_gradient_text(before.win_gradient));
    EXPECT_EQ(s.preview_size_y, 333);
    // A second save changes nothing.
    std::string first = read_file_bytes(local_ini());
    // Saving what was just loaded must give the same bytes, so no key may be added twice, moved or
    // written in another form.
    ASSERT_EQ(wolm::__ini_save(), 1);
    EXPECT_EQ(read_file_bytes(local_ini()), first);
}

} // namespace

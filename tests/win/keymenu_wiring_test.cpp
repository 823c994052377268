// The key bar and the menu bar in the running window layer: the bar is
// painted into the main window's top strip by the main window's painter,
// clicks and hovers reach it through the main window's procedure, Alt with a
// letter opens the menu bar's item, a menu choice runs through the key
// wait, menu items show the pictures their texts name, the bar moves below
// the menu bar, and the mail hand-over empties the bar meanwhile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "plat/backing.h"
#include "plat/dc.h"
#include "plat/key_state.h"
#include "plat/mail.h"
#include "plat/menu.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_slots.h"
#include "runtime/key_wait.h"
#include "runtime/mail_send.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "tests/support/offscreen_screen.h"
#include "tests/support/temp_dir.h"
#include "win/keybar_bind.h"
#include "win/keybar_paint.h"
#include "win/keybar_refresh.h"
#include "win/keybar_state.h"
#include "win/look_colours.h"
#include "win/menu_bar_keys.h"
#include "win/menu_build.h"
#include "win/menu_keys.h"
#include "win/menu_pictures.h"
#include "win/menu_run.h"
#include "win/menu_select.h"
#include "win/menu_tree.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_proc_state.h"
#include "win/win_start.h"

namespace {

// The main window fits its grid in readable cells on a screen of this size
// (on one of 800 x 600 it scrolls over the grid).
const bool on_a_large_screen = test_support::whole_program_on_screen("1280x1024");

using namespace wolm;

std::vector<std::string> ran;

std::string choice() { return menu_choice.data ? std::string(menu_choice.data, menu_choice.len) : std::string(); }

void menu_routine(int argument)
{
    if (argument == 512)
        ran.push_back(choice());
}

void refuse_everything(int) { event_result = 0.0; }

plat::Window main_window() { return levels[0].window; }

struct box {
    int left, top, right, bottom;
};

// Slot n's button in the main window's client area.
box button_of(int slot)
{
    const int left = __fk_button_left(slot);
    const int top = fk_menu_bar_offset + 4;
    return {left, top, left + fk_button_w, top + fk_button_h};
}

int centre_x(int slot) { return __fk_button_left(slot) + fk_button_w / 2; }
int centre_y() { return fk_menu_bar_offset + 4 + fk_button_h / 2; }

// Pixels of the main window inside b that are not colour c.
int pixels_other_than(const box& b, plat::colour c)
{
    const plat::pixel_image* image = plat::backing_of(main_window());
    int n = 0;
    for (int y = b.top + 2; y < b.bottom - 2; ++y)
        for (int x = b.left + 2; x < b.right - 2; ++x)
            if (image->at(x, y) != c)
                ++n;
    return n;
}

std::vector<int> highlighted()
{
    int path[8] = {};
    const int n = plat::highlighted_menu_path(main_window(), path, 8);
    return std::vector<int>(path, path + n);
}

std::vector<int> queued_keys()
{
    std::vector<int> keys;
    while (key_queued() > 0)
        keys.push_back(__key_pop());
    return keys;
}

class KeyMenuWiring : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        ini_settings_reset();
        // Cells small enough for the grid to fit the screen with a menu bar,
        // still large enough to be read.
        if (small_cells) {
            ini_settings.fontbrei = readable_cell_width;
            ini_settings.fonthoe = readable_cell_height;
        }
        msg_set_sink([](int, const char*) {});
        win_services = win_service_table{};
        menu_hooks = menu_hook_table{};
        event_clear_all();
        menu_pictures_purge(nullptr);
        fk_prepare_slots(fk_builtin_function_keys);
        ASSERT_EQ(win_start("qz4"), 1);
        abort_key = key_escape;
        plat::activate_window(main_window());
        plat::test::pump_until_idle();
        app_active = 1;
        key_queue.priority.count = key_queue.main.count = 0;
        ran.clear();
        for (int i = 0; i < fk_key_count; ++i) {
            routines[i] = 0;
            texts[i] = nullptr;
        }
        // The field editor's part: the mask's texts taken in, the bar refreshed.
        __fk_set_texts(0, 0, texts);
        __fk_refresh_bar(0);
    }
    void TearDown() override
    {
        for (char*& t : texts) {
            std::free(t);
            t = nullptr;
        }
        __win_close_all();
        menu_native_reset(0);
        menu_free_tree(0);
        menu_selection = menu_selection_t{};
        menu_hooks = menu_hook_table{};
        key_hooks.menu_active = nullptr;
        key_hooks.menu_key_test = nullptr;
        key_hooks.menu_select = nullptr;
        mail_hooks = mail_hooks_t{};
        event_clear_all();
        fk_bar_init();
        plat::destroy_window(main_window());
        plat::test::pump_until_idle();
        msg_set_sink(nullptr);
        key_queue.priority.count = key_queue.main.count = 0;
    }
    // 1 "&Datei" (Neu, Ende), 2 "&Bearbeiten" (Suchen with a picture,
    // Hilfe with a normal and a ticked picture, a picture that does not
    // exist), 3 "&Hilfe".
    void define_menu()
    {
        auto define = [](const char* path, const char* text, const char* subs) {
            return __menu_define_item(0, path, text, subs, menu_routine, 512);
        };
        ASSERT_EQ(define("1", "&Datei", "&Neu;&Ende"), 0);
        ASSERT_EQ(define("2", "&Bearbeiten", ";;"), 0);
        ASSERT_EQ(define("2.1", "@F3.ICO,&Suchen F3", ""), 0);
        ASSERT_EQ(define("2.2", "@hilfe.ico,@F4.ICO,&Hilfe zum Feld", ""), 0);
        ASSERT_EQ(define("2.3", "@fehlt.ico,&Fehlt", ""), 0);
        ASSERT_EQ(define("3", "&Hilfe", ""), 0);
    }
    void activate_menu()
    {
        define_menu();
        ASSERT_EQ(menu_activate(0, "", nullptr, nullptr, nullptr), 0);
        plat::activate_window(main_window());
        plat::test::pump_until_idle();
        ASSERT_TRUE(plat::app_is_active());
    }
    // Binds keys 1..24 to routines 77, 78, ... with their texts, as a
    // mask's entry does, and refreshes the bar.
    void bind_keys(std::initializer_list<std::pair<int, const char*>> keys)
    {
        int routine = 77;
        for (const auto& [key, text] : keys)
            ASSERT_EQ(__fk_define_key(key, routines, texts, routine++, text), 1) << text;
        __fk_set_texts(0, 0, texts);
        __fk_refresh_bar(0);
    }
    int routines[fk_key_count];
    char* texts[fk_key_count];
    bool small_cells = true;
};

TEST_F(KeyMenuWiring, TheMainWindowsPainterDrawsTheKeyBarInItsTopStrip)
{
    ASSERT_GT(keybar_height, 0);
    ASSERT_EQ(__fk_define_key(9, routines, texts, 77, "@hilfe.ico,F9-Online-Hilfe aufrufen"), 1);
    ASSERT_EQ(__fk_define_key(2, routines, texts, 78, "Drucken"), 1);
    __fk_set_texts(0, 0, texts);
    __fk_refresh_bar(0);
    // Wipe the window and let its own paint message draw it again.
    {
        plat::Dc dc = plat::Dc::for_window(main_window());
        dc.fill_rect({0, 0, dc.width(), dc.height()}, plat::make_rgb(255, 255, 255));
    }
    plat::invalidate_window(main_window());
    plat::test::pump_until_idle();

    const plat::colour face = look.button_face_brush;
    const plat::pixel_image* image = plat::backing_of(main_window());
    ASSERT_NE(image, nullptr);
    struct slot_case {
        int slot;
        bool drawn;  // an icon or a label on the button face
    };
    const slot_case slots[] = {{1, true}, {2, true}, {3, true}, {9, true}, {10, false}, {24, false}};
    for (const slot_case& c : slots) {
        const box b = button_of(c.slot);
        EXPECT_EQ(image->at(b.left + 1, b.top + 1), face) << c.slot;
        EXPECT_EQ(pixels_other_than(b, face) > 10, c.drawn) << c.slot;
    }
    // The groups F1-F4 | F5-F8 | ... are parted by a dark line.
    const plat::colour dark = __fk_shade_colour(face, -64, nullptr);
    EXPECT_EQ(image->at(button_of(4).right + 3, centre_y()), dark);
    EXPECT_EQ(image->at(button_of(1).left - 5, centre_y()), dark);
    // The strip ends above the grid, which has the main background.
    EXPECT_EQ(image->at(centre_x(1), keybar_height - 4), face);
    EXPECT_NE(image->at(centre_x(1), keybar_height + cell_height), face);
}

TEST_F(KeyMenuWiring, AClickOnAButtonDeliversItsKeyAndNothingElse)
{
    struct click_case {
        const char* what;
        int press_slot;
        int release_slot;  // 0: released on the grid
        std::vector<int> keys;
    };
    const click_case cases[] = {
        {"F5", 5, 5, {key_f1 + 4}},
        {"Shift+F1", 13, 13, {key_shift_f1}},
        {"Shift+F12", 24, 24, {key_shift_f12}},
        {"released on another button", 5, 6, {}},
        {"released on the grid", 5, 0, {}},
    };
    const int grid_y = keybar_height + 3 * (cell_height + 1);
    for (const click_case& c : cases) {
        key_queue.priority.count = key_queue.main.count = 0;
        plat::test::mouse(main_window(), centre_x(c.press_slot), centre_y(), plat::test::left, plat::test::press);
        const int rx = c.release_slot ? centre_x(c.release_slot) : 40;
        const int ry = c.release_slot ? centre_y() : grid_y;
        plat::test::move_pointer(main_window(), rx, ry);
        plat::test::mouse(main_window(), rx, ry, plat::test::left, plat::test::release);
        plat::test::pump_until_idle();
        EXPECT_EQ(queued_keys(), c.keys) << c.what;
        for (int slot = 1; slot <= fk_bar_slots; ++slot)
            EXPECT_EQ(fk_bar[slot].press, 0) << c.what << " slot " << slot;
    }
    // A click on the grid below the bar is a click of the grid.
    plat::test::mouse(main_window(), 40, grid_y, plat::test::left, plat::test::click);
    plat::test::pump_until_idle();
    EXPECT_EQ(queued_keys(), std::vector<int>{key_click});
}

TEST_F(KeyMenuWiring, TheMouseRaisesTheButtonUnderItWithItsHint)
{
    plat::test::move_pointer(main_window(), centre_x(3), centre_y());
    plat::test::pump_until_idle();
    EXPECT_EQ(fk_hover_slot, 3);
    EXPECT_EQ(fk_hint_slot, 3);
    EXPECT_EQ(fk_hint_text, " Bl\x84ttern in Datei vorw\x84rts ");

    // A key with Alt closes the hint; the button stays raised under the mouse.
    plat::test::key('X', plat::mod_alt, "x", main_window());
    plat::test::pump_until_idle();
    EXPECT_EQ(fk_hint_slot, -1);
    EXPECT_EQ(fk_hover_slot, 3);

    plat::test::move_pointer(main_window(), 40, keybar_height + 40);
    plat::test::pump_until_idle();
    EXPECT_EQ(fk_hover_slot, 0);
    EXPECT_EQ(fk_hint_slot, -1);

    // Leaving the bar for a level window lets go of the hint as well.
    plat::test::move_pointer(main_window(), centre_x(5), centre_y());
    plat::test::pump_until_idle();
    ASSERT_EQ(fk_hint_slot, 5);
    ASSERT_EQ(__win_open(1, 2, 5, 20, 2, 2, "Personen", 0), 1);
    plat::test::move_pointer(levels[1].window, 5, 5);
    plat::test::pump_until_idle();
    EXPECT_EQ(fk_hover_slot, 0);
    EXPECT_EQ(fk_hint_slot, -1);
}

TEST_F(KeyMenuWiring, AltWithALetterOpensTheMenuBarsItem)
{
    activate_menu();
    struct letter_case {
        int vk;
        const char* text;
        bool control_takes_d;
        std::vector<int> opened;
    };
    const letter_case cases[] = {
        {'B', "b", false, {1}},
        {'D', "d", false, {0}},
        {'X', "x", false, {}},
        // A control's accelerator comes before the menu bar.
        {'D', "d", true, {}},
    };
    for (const letter_case& c : cases) {
        plat::close_menus(main_window());
        bool (*takes_d)(int) = [](int ch) { return ch == 'D'; };
        win_services.alt_accelerator = c.control_takes_d ? takes_d : nullptr;
        plat::test::key(c.vk, plat::mod_alt, c.text);
        plat::test::pump_until_idle();
        EXPECT_EQ(highlighted(), c.opened) << c.text << (c.control_takes_d ? " (control)" : "");
    }
    win_services.alt_accelerator = nullptr;
    plat::close_menus(main_window());
    EXPECT_EQ(queued_keys(), std::vector<int>{});
}

// "&Hilfe" has no submenu: Alt+H chooses it at once, as a click on it does.
TEST_F(KeyMenuWiring, ATopLevelCommandIsChosenByItsAltLetter)
{
    activate_menu();
    key_queue.priority.count = key_queue.main.count = 0;
    ran.clear();
    plat::test::key('H', plat::mod_alt, "h");
    plat::test::pump_until_idle();
    EXPECT_EQ(highlighted(), std::vector<int>{});
    ASSERT_GT(key_queued(), 0) << "no choice came";
    while (key_queued() > 0)
        __key_pop();  // the key wait hands a menu command to the selection
    EXPECT_EQ(ran, std::vector<std::string>{"Hilfe"});
}

// "&Hilfe" highlighted in the bar (the bar's keys moved there): the keys of
// a menu bar work on it as on the desktop.
TEST_F(KeyMenuWiring, ATopLevelCommandHighlightedIsChosenByTheBarsKeys)
{
    activate_menu();
    struct key_case {
        int vk;
        const char* text;
        std::vector<std::string> ran;
        std::vector<int> highlighted_after;
    };
    const key_case cases[] = {
        {plat::vk::ret, "\r", {"Hilfe"}, {}},
        {plat::vk::space, " ", {"Hilfe"}, {}},
        {plat::vk::down, "", {"Hilfe"}, {}},
        {plat::vk::escape, "\x1b", {}, {}},
        {plat::vk::right, "", {}, {0}},  // along the bar, round to "&Datei"
        {'X', "x", {}, {}},              // any other key leaves the bar
    };
    for (const key_case& c : cases) {
        plat::close_menus(main_window());
        key_queue.priority.count = key_queue.main.count = 0;
        ran.clear();
        int hilfe = 2;
        ASSERT_TRUE(plat::open_menu_path(main_window(), &hilfe, 1));
        menu_bar_keys_begin();
        plat::test::pump_until_idle();
        ASSERT_EQ(highlighted(), std::vector<int>{2});
        plat::test::key(c.vk, 0, c.text);
        plat::test::pump_until_idle();
        const std::vector<int> after = highlighted();
        while (key_queued() > 0)
            __key_pop();  // the key wait hands a menu command to the selection
        EXPECT_EQ(ran, c.ran) << c.vk;
        EXPECT_EQ(after, c.highlighted_after) << c.vk;
    }
    plat::close_menus(main_window());
}

TEST_F(KeyMenuWiring, AMenuChoiceRunsItsItemThroughTheKeyWaitUnlessRefused)
{
    activate_menu();
    const plat::Menu edit = plat::menu_item_submenu(menu_native[0].menu, 1);
    ASSERT_NE(edit, plat::no_menu);
    struct choice_case {
        bool refused;
        std::vector<std::string> ran;
    };
    const choice_case cases[] = {{false, {"Suchen"}}, {true, {}}};
    for (const choice_case& c : cases) {
        ran.clear();
        event_handlers[event_menu_permission] = c.refused ? refuse_everything : nullptr;
        event_arguments[event_menu_permission] = c.refused ? 1 : 0;
        ASSERT_TRUE(plat::trigger_menu_command(edit, plat::menu_item_command(edit, 0)));
        plat::test::pump_until_idle();
        // The key wait hands the menu command to the menu bar's selection.
        EXPECT_EQ(__key_pop(), c.refused ? key_consumed : key_consumed_end);
        EXPECT_EQ(ran, c.ran) << (c.refused ? "refused" : "allowed");
        plat::close_menus(main_window());
        key_queue.priority.count = key_queue.main.count = 0;
    }
}

TEST_F(KeyMenuWiring, MenuItemsCarryThePicturesTheirTextsName)
{
    activate_menu();
    const plat::Menu edit = plat::menu_item_submenu(menu_native[0].menu, 1);
    ASSERT_NE(edit, plat::no_menu);
    const int size = plat::menu_picture_size();
    ASSERT_GT(size, 0);
    struct picture_case {
        int position;
        const char* text;
        bool normal, ticked;
    };
    const picture_case cases[] = {
        {0, "&Suchen\tF3", true, false},
        {1, "&Hilfe zum Feld", true, true},
        {2, "&Fehlt", false, false},
    };
    for (const picture_case& c : cases) {
        EXPECT_EQ(plat::menu_item_text(edit, c.position), c.text);
        for (bool ticked : {false, true}) {
            plat::pixel_image picture;
            const bool has = plat::menu_item_picture(edit, c.position, ticked, picture);
            EXPECT_EQ(has, ticked ? c.ticked : c.normal) << c.text << (ticked ? " ticked" : "");
            if (!has)
                continue;
            EXPECT_EQ(picture.width, size);
            EXPECT_EQ(picture.height, size);
            int drawn = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    drawn += picture.at(x, y) != plat::make_rgb(255, 255, 255);
            EXPECT_GT(drawn, 4) << c.text;
        }
    }
    // The program's own icons come from the cache; rebuilding the pictures
    // for a new look drops them first.
    EXPECT_EQ(menu_picture_refs("f3.ico"), 1);
    EXPECT_EQ(__menu_define_item(0, "2.1", "@F3.ICO,&Suchen F3", "", menu_routine, 512), 0);
    EXPECT_EQ(menu_picture_refs("F3.ICO"), 2);
    EXPECT_EQ(__menu_refresh_icons(), 0);
    EXPECT_EQ(menu_picture_refs("F3.ICO"), 1);
}

TEST_F(KeyMenuWiring, TheKeyBarMovesBelowTheMenuBarAndTheGridKeepsItsCells)
{
    const int bar_before = keybar_height;
    const int cell_h = cell_height, cell_w = cell_width;
    const int client_before = plat::client_height(main_window());
    // Keys the application bound stay on the bar while the menu is open.
    bind_keys({{9, "@hilfe.ico,F9-Online-Hilfe aufrufen"}, {10, "Drucken"}, {12, "@PRNTR.ICO,Drucken"}});
    activate_menu();
    plat::test::pump_until_idle();
    const int menu_h = plat::menu_bar_height(main_window());
    ASSERT_GT(menu_h, 0);
    EXPECT_EQ(fk_menu_bar_offset, menu_h);
    EXPECT_EQ(keybar_height, bar_before + menu_h);
    EXPECT_EQ(plat::client_height(main_window()), client_before + menu_h);
    EXPECT_EQ(cell_height, cell_h);
    EXPECT_EQ(cell_width, cell_w);

    // The bar's buttons sit below the menu bar and still deliver their keys.
    plat::invalidate_window(main_window());
    plat::test::pump_until_idle();
    for (int slot : {9, 10, 12})
        EXPECT_GT(pixels_other_than(button_of(slot), look.button_face_brush), 10) << slot;
    plat::test::mouse(main_window(), centre_x(1), centre_y(), plat::test::left, plat::test::click);
    plat::test::pump_until_idle();
    EXPECT_EQ(queued_keys(), std::vector<int>{key_f1});

    // Picture: the key bar below the menu bar, the "Bearbeiten" menu open.
    ASSERT_EQ(__menu_alt_letter(1, 'b'), 1);
    plat::test::pump_until_idle();
    const std::string shot = test_support::output_dir() + "/keybar_menu_open.png";
    EXPECT_TRUE(plat::test::save_png(main_window(), shot));
    plat::close_menus(main_window());
}

// The key bar and a menu with icons of the program's own as a user sees them
// on a 1280 x 1024 and on an 800 x 600 screen, with the cells the window
// takes there. Each screen is a process of its own (the screen is chosen
// when the first window is made).
class KeyMenuLooks : public KeyMenuWiring {
protected:
    void SetUp() override {}
    void TearDown() override {}
    void picture_at(const std::string& size)
    {
        small_cells = false;
        KeyMenuWiring::SetUp();
        bind_keys({{9, "@hilfe.ico,F9-Online-Hilfe aufrufen"}, {7, "@lupe.ico,F7-Partner bearbeiten"},
                   {12, "@PRNTR.ICO,Drucken"}});
        define_menu();
        auto define = [](const char* path, const char* text) {
            return __menu_define_item(0, path, text, "", menu_routine, 512);
        };
        ASSERT_EQ(__menu_define_item(0, "4", "E&xtras", ";;;;;", menu_routine, 512), 0);
        const char* const items[] = {"@lupe.ico,&Partner bearbeiten", "@werkzeug.ico,&TODO verwalten",
                                     "@EXCEL.ICO,&Abrechnung als EXCEL-Ausgabe", "@image.ico,&Rechnungs-Image",
                                     "@write_5.ico,&Einzelpositionen", "@schrift.ico,&Schrift-Dialog"};
        for (int i = 0; i < 6; ++i)
            ASSERT_EQ(define(("4." + std::to_string(i + 1)).c_str(), items[i]), 0);
        ASSERT_EQ(menu_activate(0, "", nullptr, nullptr, nullptr), 0);
        plat::activate_window(main_window());
        plat::test::pump_until_idle();
        const plat::Menu extras = plat::menu_item_submenu(menu_native[0].menu, 3);
        ASSERT_NE(extras, plat::no_menu);
        for (int i = 0; i < 6; ++i) {
            plat::pixel_image picture;
            EXPECT_TRUE(plat::menu_item_picture(extras, i, false, picture)) << items[i];
        }
        for (int slot : {7, 9, 12})
            EXPECT_GT(pixels_other_than(button_of(slot), look.button_face_brush), 10) << slot;
        ASSERT_EQ(__menu_alt_letter(1, 'x'), 1);
        plat::test::pump_until_idle();
        EXPECT_TRUE(plat::test::save_png(main_window(), test_support::output_dir() + "/keybar_menu_" + size + ".png"));
        plat::close_menus(main_window());
        KeyMenuWiring::TearDown();
    }
};

TEST_F(KeyMenuLooks, KeyBarAndMenuWithIconsOnALargeAndASmallScreen)
{
    // Each child started afresh: one forked from this program would keep
    // its screen, and Qt's drawing threads that a fork leaves behind (a
    // window the size of the screen is drawn by several) would never answer.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test_support::TempDir dir;
    for (const char* size : {"1280x1024", "800x600"}) {
        const std::string platform = test_support::offscreen_platform(dir, size);
        EXPECT_EXIT(
            {
                setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
                picture_at(size);
                std::exit(::testing::Test::HasFailure() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "")
            << size;
    }
}

// While the mail client has a mail the bar's keys are empty; afterwards
// the bar shows the keys of the field again.
std::string slot1_during_mail;

class bar_watching_client final : public plat::mail_service {
public:
    int compose(const plat::mail_message&) override
    {
        slot1_during_mail = fk_bar[1].current;
        return plat::mail_handed_over;
    }
};

TEST_F(KeyMenuWiring, TheMailHandOverEmptiesTheKeyBarMeanwhile)
{
    bar_watching_client client;
    plat::mail_service* previous = plat::set_mail_service(&client);
    ASSERT_EQ(fk_bar[1].current, "@F1.ICO");
    EXPECT_EQ(__mail_send(0, "", "Antrag", "Text", "a@x.de", "", 0, ""), 0);
    plat::set_mail_service(previous);
    EXPECT_EQ(slot1_during_mail, fk_empty_icon);
    EXPECT_EQ(fk_bar[1].current, "@F1.ICO");
}

} // namespace

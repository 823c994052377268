// Editing a cell of a running browse list in place, over the person-tariff
// file PVTARBER as the application's tariff list does it (the monthly
// premium, field 7): a list of another file, ESC, a premium typed and kept
// in the row and the variable but not in the file, a horizontal scroll
// during the input.
#include <gtest/gtest.h>

#include <string>

#include "browse_fixture.h"
#include "mask/lst_edit_cell.h"
#include "plat/msg.h"
#include "plat/pump.h"

namespace {

using namespace wolm;
using namespace list_test;
using namespace browse_test;

const int tariffs = dd::dd_pvtarber;

class EditCell : public BrowseWindows {
protected:
    int tab_order[4] = {0, 9, 0, 0};
    int flag = 0, mask = 24, field = 5, skip = 0;
    int fkeys[fkey_slot_count] = {};
    char* fkey_texts[fkey_slot_count] = {};

    void fill_files() override
    {
        const char* names[] = {"KOMFORT", "ZAHN", "STATIONAER"};
        for (int i = 0; i < 3; ++i) {
            dd::app_init_record(tariffs);
            set_var(tariffs, dd::pvtarber::pkv_nr_s, "DKV");
            set_var(tariffs, dd::pvtarber::tarif_s, names[i]);
            set_var(tariffs, dd::pvtarber::bhnr, digits(10, 10));
            set_var(tariffs, dd::pvtarber::ber_s, "BH");
            set_var(tariffs, dd::pvtarber::von, "20240101");
            set_var(tariffs, dd::pvtarber::mo_beit, digits(4550 + i, 7));
            __db_write(1, tariffs);
            ASSERT_EQ(status_pair.code, 0);
        }
        // The list shows the tariffs of person 10.
        dd::app_init_record(tariffs);
        set_var(tariffs, dd::pvtarber::bhnr, digits(10, 10));
        set_var(tariffs, dd::pvtarber::ber_s, "BH");
    }

    browse_call tariff_list()
    {
        browse_call c;
        c.title = "Tarife";
        c.header = ";Tarif;Beitrag;von";
        c.file = tariffs;
        c.key = 2;
        c.prefix = 13;
        c.groups = {{2, -1, nullptr, 0}, {7, 2, nullptr, 0}, {5, -2, nullptr, 0}};
        return c;
    }

    std::string edit(int file)
    {
        const str_obj* key = __lst_edit_cell(tab_order, &flag, &nav, &mask, &field, &skip, fkeys, fkey_texts, dispatch,
                                             file, 7, 6, 1);
        return key && key->data ? std::string(key->data, static_cast<size_t>(key->len)) : std::string();
    }
};

TEST_F(EditCell, AListOfAnotherFileGivesAnEmptyResult)
{
    std::string result = "x";
    bind(event_list_enter, [&] { result = edit(dd::dd_bempf); });
    keys({key_return, key_escape});
    EXPECT_EQ(browse(tariff_list()), 0);
    EXPECT_EQ(result, "");
    EXPECT_EQ(dry_reads(), 0);  // no input took a key
}

TEST_F(EditCell, EscKeepsRowAndVariable)
{
    std::string result, row_before, row_after, premium;
    bind(event_list_enter, [&] {
        __lst_db_reread_row(&nav);
        row_before = row(blist().bar);
        result = edit(tariffs);
        row_after = row(blist().bar);
        premium = var(tariffs, dd::pvtarber::mo_beit);
    });
    keys({key_return, key_f1 + 4, '9', key_escape, key_escape});
    browse(tariff_list());
    EXPECT_EQ(result, std::string(1, static_cast<char>(key_escape)));
    EXPECT_EQ(row_after, row_before);
    EXPECT_EQ(premium, "0004550");
}

TEST_F(EditCell, PremiumGoesIntoRowAndVariableNotTheFile)
{
    std::string result, row_after, premium;
    bind(event_list_enter, [&] {
        __lst_db_reread_row(&nav);
        result = edit(tariffs);
        row_after = row(blist().bar);
        premium = var(tariffs, dd::pvtarber::mo_beit);
    });
    keys({key_return, key_f1 + 4, '1', '2', ',', '5'});
    look([] { picture("browse_cell_edit.png"); }, key_return);
    keys({key_escape});
    browse(tariff_list());
    EXPECT_EQ(result, std::string(1, static_cast<char>(key_return)));
    // The variable holds the field's 7 digits, 2 of them decimals; the row
    // shows what the input line wrote.
    EXPECT_EQ(premium, "0001250");
    EXPECT_EQ(row_after.substr(16, 8), "   12,50");
    // The file still holds the old premium.
    dd::app_init_record(tariffs);
    set_var(tariffs, dd::pvtarber::pkv_nr_s, "DKV");
    set_var(tariffs, dd::pvtarber::tarif_s, "KOMFORT");
    set_var(tariffs, dd::pvtarber::bhnr, digits(10, 10));
    set_var(tariffs, dd::pvtarber::ber_s, "BH");
    set_var(tariffs, dd::pvtarber::von, "20240101");
    __db_read(1, tariffs, 0);
    EXPECT_EQ(status_pair.code, 0);
    EXPECT_EQ(var(tariffs, dd::pvtarber::mo_beit), "0004550");
}

TEST_F(EditCell, HorizontalScrollDuringTheInputOpensTheCellAgain)
{
    list_max_cols = 20;
    int inputs = 0;
    std::string premium;
    bind(event_list_enter, [&] {
        __lst_db_reread_row(&nav);
        edit(tariffs);
        premium = var(tariffs, dd::pvtarber::mo_beit);
    });
    keys({key_return});
    then([&] {
        ++inputs;
        // The user moves the list's horizontal bar.
        const plat::Window w = levels[blist().own_level].window;
        plat::send_message(w, plat::msg::hscroll, plat::msg::make_wparam(plat::msg::sb_line_down, 0), 0);
        return __key_pop();  // the abort key the redraw queued
    });
    then([&] {
        ++inputs;
        return key_f1 + 4;
    });
    keys({'7', key_return, key_escape});
    browse(tariff_list());
    EXPECT_EQ(inputs, 2);
    EXPECT_EQ(premium, "0000700");
}

} // namespace

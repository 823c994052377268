#pragma once
// The price masks on real windows and real data files in a temporary
// folder: the application's data files are opened there, a script of
// steps plays the user (each step runs when a dialogue, list or question
// waits for a key), and small helpers put code-table entries, positions,
// price periods and terms into the files and read them back.
#include <string>
#include <vector>

#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/mask_call.h"
#include "app/prices/code_table.h"
#include "app/prices/price_decimal.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "app/start/app_end.h"
#include "app/start/app_open_files.h"
#include "app/start/startup_routines.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "tests/app/own_mask_fixture.h"
#include "runtime/date_text.h"
#include "runtime/status_pair.h"
#include "tests/support/field_controls.h"
#include "win/gr_paint_list.h"
#include "win/win_close.h"

namespace price_test {

using namespace qz4;

// A price period as the tests write and read it.
struct period {
    std::string type, kind, list, position;
    int32_t from = 0, to = 0;
    std::string state;      // G$
    int64_t count = 0, factor = 0, points = 0, point_value = 0, unit_price = 0, total = 0;
    std::string group;
};

// A period without prices.
inline period empty_period(const std::string& type, const std::string& kind, const std::string& list,
                           const std::string& position, int32_t from, int32_t to, const std::string& state)
{
    period p;
    p.type = type;
    p.kind = kind;
    p.list = list;
    p.position = position;
    p.from = from;
    p.to = to;
    p.state = state;
    return p;
}

class PriceMasks : public own_mask_test::OwnMask {
protected:
    void SetUp() override
    {
        OwnMask::SetUp();
        startup_register_routines();
        app_dispatch(503);
        app_open_files(999);
        ASSERT_EQ(wolm::status_pair.code, 0);
        set_text(user_name, "Pruefer");
        const wolm::local_now now{2025, 3, 3, 10, 0, 0};
        wolm::dat_set_now(&now);
        app_test::messages.clear();
    }
    void TearDown() override
    {
        wolm::dat_set_now(nullptr);
        app_end(999);
        OwnMask::TearDown();
    }

    // Runs mask `index` nested as its openers do, until the script ends it.
    void run_mask(int index)
    {
        app_call_mask(index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
        wolm::__win_close(1);
        EXPECT_EQ(app_test::out_of_keys, 0);
        EXPECT_EQ(own_mask_test::next_step, own_mask_test::steps.size());
    }

    static void add(int level, const std::vector<std::string>& codes, const std::string& text)
    {
        app_init_record(code_table_file(level));
        code_entry_set(level, codes, text);
        ASSERT_TRUE(write_with_reread(code_table_file(level)));
    }
    static void add_position(const std::string& type, const std::string& kind, const std::string& list,
                             const std::string& position, const std::string& text, const std::string& billable = "A")
    {
        app_init_record(dd_preis);
        set_field(dd_preis, preis::lei_typ_s, type);
        set_field(dd_preis, preis::typ_s, kind);
        set_field(dd_preis, preis::vertrag_s, list);
        set_field(dd_preis, preis::pos_s, position);
        set_field(dd_preis, preis::bez_s, text);
        set_field(dd_preis, preis::abr_faeh_s, billable);
        ASSERT_TRUE(write_with_reread(dd_preis));
    }
    static void add_period(const period& p)
    {
        app_init_record(dd_preisz);
        set_field(dd_preisz, preisz::lei_typ_s, p.type);
        set_field(dd_preisz, preisz::typ_s, p.kind);
        set_field(dd_preisz, preisz::vertrag_s, p.list);
        set_field(dd_preisz, preisz::pos_s, p.position);
        set_field_date(dd_preisz, preisz::g_ab, p.from);
        set_field_date(dd_preisz, preisz::g_bis, p.to);
        set_field(dd_preisz, preisz::g_s, p.state);
        set_field_units(dd_preisz, preisz::anzahl, p.count);
        set_field_units(dd_preisz, preisz::faktor, p.factor);
        set_field_units(dd_preisz, preisz::pu, p.points);
        set_field_units(dd_preisz, preisz::puw, p.point_value);
        set_field_units(dd_preisz, preisz::ezp, p.unit_price);
        set_field_units(dd_preisz, preisz::ges_preis, p.total);
        set_field(dd_preisz, preisz::lei_grup_s, p.group);
        ASSERT_TRUE(write_with_reread(dd_preisz));
    }
    // Every period in key order.
    static std::vector<period> periods()
    {
        std::vector<period> all;
        app_init_record(dd_preisz);
        wolm::__db_start(1, dd_preisz, 0);
        while (wolm::status_pair.code == 0) {
            period p;
            p.type = field_trimmed(dd_preisz, preisz::lei_typ_s);
            p.kind = field_trimmed(dd_preisz, preisz::typ_s);
            p.list = field_trimmed(dd_preisz, preisz::vertrag_s);
            p.position = field_trimmed(dd_preisz, preisz::pos_s);
            p.from = field_date(dd_preisz, preisz::g_ab);
            p.to = field_date(dd_preisz, preisz::g_bis);
            p.state = field_trimmed(dd_preisz, preisz::g_s);
            p.count = field_units(dd_preisz, preisz::anzahl);
            p.factor = field_units(dd_preisz, preisz::faktor);
            p.points = field_units(dd_preisz, preisz::pu);
            p.point_value = field_units(dd_preisz, preisz::puw);
            p.unit_price = field_units(dd_preisz, preisz::ezp);
            p.total = field_units(dd_preisz, preisz::ges_preis);
            p.group = field_trimmed(dd_preisz, preisz::lei_grup_s);
            all.push_back(p);
            wolm::__db_read_next(1, dd_preisz, 0);
        }
        return all;
    }
    static int count(int file) { return wolm::db_file_ops.count[file](file); }

    // The texts of the messages shown (waiting or on the line).
    static std::vector<std::string> shown()
    {
        std::vector<std::string> t;
        for (const app_test::shown_message& m : app_test::messages)
            t.push_back(m.text);
        return t;
    }
    static bool was_shown(const std::string& text)
    {
        for (const app_test::shown_message& m : app_test::messages)
            if (m.text == text)
                return true;
        return false;
    }
    // Everything printed on the current window level, its lines joined by
    // blanks.
    static std::string level_text()
    {
        std::string t;
        for (const wolm::paint_item* i = wolm::gr_paint_first(wolm::current_level); i; i = i->next)
            if (i->kind == wolm::paint_text)
                t += i->text + " ";
        return t;
    }
    // What the field's control shows: a drawn control's object, else its window.
    static bool enabled(int field)
    {
        const wolm::control_node* n = own_mask_test::control_of(field);
        return n && test_support::control_enabled(*n);
    }
    static void click(int field) { own_mask_test::click_field(field); }
    static void keys(std::initializer_list<int> codes) { app_test::AppScreen::keys(codes); }
    static void type(const std::string& text) { program_script::type(text); }
};

} // namespace price_test

// The program variables made at start-up, INIT RECORD with the files'
// width lists, and routines bound to events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_compiled.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/mask_switch.h"
#include "app/frame/prog_vars.h"
#include "app/main/app_main.h"
#include "db/db_file_ops.h"
#include "mask/rt_mask_registry.h"
#include "runtime/key_events.h"
#include "runtime/key_wait.h"
#include "runtime/str_obj.h"

namespace {

using namespace qz4;

std::string s(const wolm::str_obj* o) { return o && o->data ? std::string(o->data, o->len) : std::string(); }

class ProgVars : public ::testing::Test {
protected:
    void SetUp() override
    {
        wolm::str_pool_init();
        wolm::db_init_file_tables();
        app_init_variables();
    }
};

TEST_F(ProgVars, VariablesAndConnectionsAfterStart)
{
    EXPECT_EQ(s(const_text_contract), "Vertrag");
    EXPECT_EQ(s(const_text_print), "&Druck starten");
    EXPECT_EQ(s(const_text_first), "<<");
    EXPECT_EQ(s(const_text_ok), "&OK");
    EXPECT_EQ(s(zero_digits_10), "0000000000");
    for (wolm::str_obj* z : zero_digits_9)
        EXPECT_EQ(s(z), "000000000");
    // The three arrays, element by element, each an empty text.
    const struct {
        wolm::str_obj** table;
        int last;
    } arrays[] = {{text_array_large, text_array_large_last},
                  {text_array_medium, text_array_medium_last},
                  {text_array_small, text_array_small_last}};
    for (auto a : arrays) {
        for (int i : {0, a.last / 2, a.last}) {
            ASSERT_NE(a.table[i], nullptr) << i;
            EXPECT_EQ(a.table[i]->len, 0);
        }
    }
    EXPECT_EQ(text_array_large_last, 50000);
    EXPECT_EQ(text_array_medium_last, 7000);
    EXPECT_EQ(text_array_small_last, 200);
    // Connected to the runtime: the mask switch and the menu keys.
    EXPECT_EQ(wolm::mask_switch_hook, &app_switch_mask_hook);
    EXPECT_NE(wolm::key_hooks.menu_select, nullptr);
    EXPECT_NE(wolm::key_hooks.menu_key_test, nullptr);
}

TEST_F(ProgVars, SecondCallKeepsTheVariablesAndClearsKeyTexts)
{
    wolm::str_obj* contract = const_text_contract;
    wolm::str_obj* element = text_array_small[7];
    wolm::str_obj* abr_field = dd_record_vars(dd_abr)[abr::bel_nr];
    fkey_text_table[5] = static_cast<char*>(std::malloc(8));
    std::strcpy(fkey_text_table[5], "@x.ico");
    fkey_routine_table[5] = 42;
    app_init_variables();
    EXPECT_EQ(const_text_contract, contract);
    EXPECT_EQ(text_array_small[7], element);
    EXPECT_EQ(dd_record_vars(dd_abr)[abr::bel_nr], abr_field);
    EXPECT_EQ(fkey_text_table[5], nullptr);
    EXPECT_EQ(fkey_routine_table[5], 42);  // only the texts are cleared
    fkey_routine_table[5] = 0;
}

TEST_F(ProgVars, InitRecordClearsInPlaceByTheWidthList)
{
    // SCAN's width list: texts positive, numbers and dates negative.
    const std::vector<int32_t> scan(dd_compiled(dd_scan).init_widths, dd_compiled(dd_scan).init_widths + 10);
    EXPECT_EQ(scan, (std::vector<int32_t>{-9, 50, -8, -8, -10, 3, -1, -8, -8, 15}));

    // ABR: 53 variables, also the ones beyond the 30th; texts blank,
    // numbers and dates zeros; the same objects after a refill.
    ASSERT_EQ(dd_field_count(dd_abr), 53);
    wolm::str_obj** vars = dd_record_vars(dd_abr);
    std::vector<wolm::str_obj*> before(vars + 1, vars + 54);
    std::memset(vars[53]->data, 'x', vars[53]->len);
    std::memset(vars[abr::bel_nr]->data, '7', vars[abr::bel_nr]->len);
    EXPECT_EQ(app_init_record(dd_abr), 1);
    for (int i = 1; i <= 53; ++i) {
        SCOPED_TRACE(dd_field_desc(dd_abr, i));
        EXPECT_EQ(vars[i], before[i - 1]);
        const int32_t w = dd_compiled(dd_abr).init_widths[i - 1];
        ASSERT_EQ(vars[i]->len, w < 0 ? -w : w);
        EXPECT_EQ(s(vars[i]), std::string(vars[i]->len, w < 0 ? '0' : ' '));
    }
    // A file number beyond the application's files touches none of them.
    std::memset(vars[1]->data, '5', vars[1]->len);
    EXPECT_EQ(app_init_record(32), 0);
    EXPECT_EQ(s(vars[1])[0], '5');
}

int event_runs = 0;

TEST_F(ProgVars, EventBindingRunsTheRoutine)
{
    app_register_routine(700, [] {
        ++event_runs;
        return 1;
    });
    event_runs = 0;
    ASSERT_EQ(app_bind_event(137, 700), 1);
    EXPECT_EQ(app_event_routine(137), 700);
    EXPECT_TRUE(wolm::event_call(137));
    EXPECT_EQ(event_runs, 1);
    app_clear_event(137);
    EXPECT_FALSE(wolm::event_is_set(137));
    EXPECT_FALSE(wolm::event_call(137));
    EXPECT_EQ(event_runs, 1);
    // Outside the table or the routine numbers: refused.
    EXPECT_EQ(app_bind_event(wolm::event_count, 700), 0);
    EXPECT_EQ(app_bind_event(-1, 700), 0);
    EXPECT_EQ(app_bind_event(137, 980), 0);
    EXPECT_EQ(app_event_routine(137), 0);
}

} // namespace

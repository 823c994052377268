// The record variables of the data files and INIT RECORD.
#include <gtest/gtest.h>

#include <string>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "dd_test_support.h"
#include "runtime/val_bitmap.h"

using namespace qz4;
using dd_test::set_var;
using dd_test::var;

TEST(DdRecordVars, InitRecordRefillsTheSameVariables)
{
    for (int n = 1; n <= dd_file_count; ++n)
        ASSERT_EQ(app_init_record(n), 1);
    const int n = dd_abr;
    wolm::str_obj* netto = dd_record_vars(n)[abr::re_netto];
    set_var(n, abr::re_netto, "-00001250");
    set_var(n, abr::vertr_s, "VERTRAG-01");
    set_var(n, abr::re_dat, "        ");
    ASSERT_EQ(app_init_record(n), 1);
    // The same objects, so references held by masks see the cleared record.
    EXPECT_EQ(dd_record_vars(n)[abr::re_netto], netto);
    for (int i = 1; i <= 53; ++i) {
        const dd_field_row& f = dd_file(n)->fields[i - 1];
        const size_t digits = f.type == 'N' && f.decimals > 0 ? f.width - 1u : f.width * 1u;
        EXPECT_EQ(var(n, i), std::string(digits, f.type == 'A' ? ' ' : '0')) << f.var;
        EXPECT_EQ(wolm::val_field_selected(n, i), 1) << f.var;
    }
    // PREISZ holds numbers with decimals at their full width.
    EXPECT_EQ(var(dd_preisz, preisz::faktor), "0000000000");

    // Other numbers touch nothing.
    set_var(n, abr::vertr_s, "VERTRAG-02");
    EXPECT_EQ(app_init_record(32), 0);
    EXPECT_EQ(app_init_record(0), 0);
    EXPECT_EQ(var(n, abr::vertr_s), "VERTRAG-02");
    EXPECT_EQ(dd_record_vars(0), nullptr);
    EXPECT_EQ(dd_record_vars(32), nullptr);
}

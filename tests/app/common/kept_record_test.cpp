// A data file's record kept for a scope: put back when the scope ends, also
// by an early return; left as it is when dismissed or when an exception
// leaves the scope; put back at once on asking; two records each their own.
#include "app/common/kept_record.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/record_fields.h"
#include "db/db_file_ops.h"
#include "runtime/str_obj.h"

namespace {

using namespace qz4;

class KeptRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        wolm::str_pool_init();
        wolm::db_init_file_tables();
        ASSERT_EQ(dd_define_files(), 1);
        set_field_number(dd_abr, abr::bel_nr, 17);
        set_field(dd_abr, abr::ler_nam_s, "Brandt");
        set_field_number(dd_bempf, bempf::bnr, 5);
    }
};

// Changes the receipt and leaves early when told to, as a look-up that
// finds nothing does.
bool look_up(bool found)
{
    const kept_record kept(dd_abr);
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::bel_nr, 99);
    if (!found)
        return false;
    set_field(dd_abr, abr::ler_nam_s, "Weber");
    return true;
}

TEST_F(KeptRecord, PutBackWhenTheScopeEndsAndOnAnEarlyReturn)
{
    for (const bool found : {true, false}) {
        EXPECT_EQ(look_up(found), found);
        EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 17) << found;
        EXPECT_EQ(field_trimmed(dd_abr, abr::ler_nam_s), "Brandt") << found;
    }
}

TEST_F(KeptRecord, DismissedLeavesTheRecordAsItIs)
{
    {
        kept_record kept(dd_abr);
        set_field_number(dd_abr, abr::bel_nr, 18);
        kept.keep_as_is();
    }
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 18);
}

TEST_F(KeptRecord, PutBackAtOnceAndAgainAtTheEnd)
{
    {
        const kept_record kept(dd_abr);
        set_field_number(dd_abr, abr::bel_nr, 18);
        kept.put_back();
        EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 17);
        set_field_number(dd_abr, abr::bel_nr, 19);
        EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 19);
    }
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 17);
}

TEST_F(KeptRecord, TwoRecordsEachPutBackAsItWas)
{
    {
        const kept_record receipt(dd_abr), person(dd_bempf);
        EXPECT_EQ(receipt.text(), md_record_text(dd_abr));
        app_init_record(dd_abr);
        app_init_record(dd_bempf);
        set_field_number(dd_bempf, bempf::bnr, 6);
    }
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 17);
    EXPECT_EQ(field_trimmed(dd_abr, abr::ler_nam_s), "Brandt");
    EXPECT_EQ(field_number(dd_bempf, bempf::bnr), 5);
}

TEST_F(KeptRecord, AnExceptionLeavesTheRecordAsItStands)
{
    try {
        const kept_record kept(dd_abr);
        set_field_number(dd_abr, abr::bel_nr, 18);
        throw std::runtime_error("page switch");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(field_number(dd_abr, abr::bel_nr), 18);
}

} // namespace

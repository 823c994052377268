// Two programs create billings at the same moment on one data folder: each
// is a child process that took the year's next number before the other
// wrote anything, so both start from the same number. Round after round,
// no billing is overwritten: an older billing stays as it was, every
// receipt is billed exactly once, and every billing record counts and sums
// exactly the receipts that name it, whether the two bill different
// persons (two billings, two numbers) or the same one (the receipts go to
// the one or the other, each taken under its lock by one of them). A
// billing that one program has finished stays, however the other's look
// at the journals left behind falls around its end.
#include "tests/app/claims/billing_fixture.h"

#include <signal.h>

#include <cstdint>
#include <map>

#include "app/common/money_cents.h"
#include "app/start/app_end.h"
#include "app/save/whole_save.h"
#include "app/start/app_open_files.h"
#include "tests/app/child_channel.h"

namespace {

using namespace qz4;
using namespace billing_test;

constexpr const char* folder_variable = "VESTRANA_BILLING_FOLDER";
constexpr const char* channel_variable = "VESTRANA_BILLING_CHANNEL";
constexpr const char* person_variable = "VESTRANA_BILLING_PERSON";
constexpr const char* stop_variable = "VESTRANA_BILLING_STOP";
constexpr int receipts_per_person = 25;

app_test::step_channel child_channel;

class BillingTwoPrograms : public Billing {
protected:
    // Person p's open receipts, numbered from 100 x p, with two positions
    // each.
    static void open_receipts(int person)
    {
        for (int i = 1; i <= receipts_per_person; ++i) {
            const double number = 100 * person + i;
            receipt({.number = number, .amount = 10.0 * i, .aid = 1.0 * i, .person = static_cast<double>(person)});
            position(number, 1, 4.0 * i);
            position(number, 2, 6.0 * i);
        }
    }
    // The data folder of every round: persons 1 and 2 with their open
    // receipts, an older billing, kept to be put back.
    void prepare()
    {
        store(dd_bempf, {{bempf::bnr, 2}, {bempf::ber_s, "000"}, {bempf::name_s, "Roth"}});
        billing(2024, 5, 9);
        open_receipts(1);
        open_receipts(2);
        app_end(999);
        app_test::keep_data_folder(dir.path(), kept());
    }
    std::string kept() const { return dir.file("kept"); }
    // A child billing `person`; with `stop`, it reports 's' and waits at the
    // first step of its save of that name.
    int start_child(const std::string& channel, int person, const std::string& stop = "")
    {
        return app_test::start_this_program("BillingChild.*", {{folder_variable, dir.path()},
                                                              {channel_variable, channel},
                                                              {person_variable, std::to_string(person)},
                                                              {stop_variable, stop}});
    }

    // What the billing file and the receipts say after a round in which
    // persons 1 and (when `both`) 2 were billed.
    void expect_billed_exactly_once(const std::string& when, bool both)
    {
        struct totals {
            int count = 0;
            int64_t cents = 0;
        };
        std::map<double, totals> by_billing;
        std::map<double, double> person_of_billing;
        fill(dd_abr, {});
        for (bool ok = md_start(dd_abr); ok; ok = md_next(dd_abr)) {
            const double person = field_number(dd_abr, abr::qz4_nr);
            if (person == 2 && !both) {
                EXPECT_EQ(field_number(dd_abr, abr::abr_kj), 0) << when;
                continue;
            }
            EXPECT_EQ(field_number(dd_abr, abr::abr_kj), 2025) << when << ": receipt "
                                                               << field_number(dd_abr, abr::bel_nr) << " left open";
            totals& t = by_billing[field_number(dd_abr, abr::nr)];
            ++t.count;
            t.cents += md_cents_of_field(dd_abr, abr::re_netto);
            auto [at, added] = person_of_billing.emplace(field_number(dd_abr, abr::nr), person);
            EXPECT_EQ(at->second, person) << when << ": one billing, two persons";
        }
        fill(dd_abrp, {});
        for (bool ok = md_start(dd_abrp); ok; ok = md_next(dd_abrp)) {
            const double year = field_number(dd_abrp, abrp::bel_kj), number = field_number(dd_abrp, abrp::bel_nr);
            fill(dd_abr, {{abr::bel_kj, year}, {abr::bel_nr, number}});
            ASSERT_TRUE(md_read(dd_abr));
            EXPECT_EQ(field_number(dd_abrp, abrp::abr_nr), field_number(dd_abr, abr::nr)) << when;
        }
        std::vector<std::string> billings;
        fill(dd_abrrec, {});
        for (bool ok = md_start(dd_abrrec); ok; ok = md_next(dd_abrrec)) {
            const double id = field_number(dd_abrrec, abrrec::id);
            if (field_number(dd_abrrec, abrrec::kj) == 2024) {
                EXPECT_EQ(field_number(dd_abrrec, abrrec::bhnr), 9) << when << ": the older billing";
                continue;
            }
            const totals t = by_billing[id];
            EXPECT_EQ(field_number(dd_abrrec, abrrec::anz_bel), t.count) << when << ": billing " << id;
            EXPECT_EQ(md_cents_of_field(dd_abrrec, abrrec::su_bel), t.cents) << when << ": billing " << id;
            EXPECT_EQ(field_number(dd_abrrec, abrrec::bhnr), person_of_billing[id]) << when << ": billing " << id;
            billings.push_back(md_number_text(id));
        }
        EXPECT_EQ(billings.size(), by_billing.size()) << when << ": every receipt's billing is stored";
    }
};

TEST_F(BillingTwoPrograms, NoBillingIsOverwrittenAndEveryReceiptIsBilledOnce)
{
    ::signal(SIGPIPE, SIG_IGN);
    prepare();
    app_test::step_channel first, second;
    first.make(dir.file("first"));
    second.make(dir.file("second"));
    for (int round = 0; round < 8 && !HasFailure(); ++round) {
        const std::string when = "round " + std::to_string(round);
        app_test::restore_data_folder(dir.path(), kept());
        const bool same_person = round % 4 == 3;
        const int a = start_child(dir.file("first"), 1), b = start_child(dir.file("second"), same_person ? 1 : 2);
        first.open_as_parent();
        second.open_as_parent();
        EXPECT_EQ(first.next(), 'r') << when;
        EXPECT_EQ(second.next(), 'r') << when;
        (round % 2 == 0 ? first : second).proceed();
        (round % 2 == 0 ? second : first).proceed();
        const char x = first.next(), y = second.next();
        app_test::end_of_child(a);
        app_test::end_of_child(b);
        first.close();
        second.close();
        if (same_person)
            EXPECT_TRUE(x == 'W' || y == 'W') << when << ": " << x << " " << y;
        else
            EXPECT_TRUE(x == 'W' && y == 'W') << when << ": " << x << " " << y;
        app_open_files(999);
        ASSERT_EQ(wolm::status_pair.code, 0);
        expect_billed_exactly_once(when, !same_person);
        app_end(999);
    }
}

// The first program has written its billing and is about to remove its
// save's journal when the second, at the start of its own save, opens that
// journal to see whether it was left behind; the first ends its save (the
// journal removed, its lock let go), and only then does the second try the
// journal's lock. The journal is gone: the first's billing is kept.
TEST_F(BillingTwoPrograms, AJournalRemovedWhileAnotherOpensItIsNotRolledBack)
{
    ::signal(SIGPIPE, SIG_IGN);
    prepare();
    app_test::restore_data_folder(dir.path(), kept());
    app_test::step_channel first, second;
    first.make(dir.file("first"));
    second.make(dir.file("second"));
    const int a = start_child(dir.file("first"), 1, "remove"), b = start_child(dir.file("second"), 2, "claim");
    first.open_as_parent();
    second.open_as_parent();
    EXPECT_EQ(first.next(), 'r');
    EXPECT_EQ(second.next(), 'r');
    first.proceed();
    EXPECT_EQ(first.next(), 's');  // its billing written, its journal still there
    second.proceed();
    EXPECT_EQ(second.next(), 's');  // the first's journal opened
    first.proceed();
    EXPECT_EQ(first.next(), 'W');
    second.proceed();
    EXPECT_EQ(second.next(), 'W');
    app_test::end_of_child(a);
    app_test::end_of_child(b);
    first.close();
    second.close();
    app_open_files(999);
    ASSERT_EQ(wolm::status_pair.code, 0);
    expect_billed_exactly_once("journal removed while opened", true);
}

// The child: takes the year's next number, says it is ready, and creates
// the billing of its person when let go; then says whether it wrote one.
class BillingChild : public Billing {};

TEST_F(BillingChild, CreatesItsBilling)
{
    if (std::getenv(folder_variable) == nullptr)
        GTEST_SKIP() << "run by BillingTwoPrograms";
    app_end(999);
    child_channel.open_as_child(std::getenv(channel_variable));
    wolm::__db_set_file_path(1, 999, (std::string(std::getenv(folder_variable)) + "/").c_str(),
                             wolm::temp_pool.pool_index);
    app_open_files(999);
    ASSERT_EQ(wolm::status_pair.code, 0);
    chosen(std::atoi(std::getenv(person_variable)));
    caller_mask_number = 21;
    ABRREC_KJ = 2025;
    ABRREC_ID = billing_next_number(2025);
    child_channel.report_and_wait('r');
    static std::string stop;
    stop = std::getenv(stop_variable) ? std::getenv(stop_variable) : "";
    whole_save_step_hook = [](const char* step) {
        if (!stop.empty() && stop == step) {
            stop.clear();
            child_channel.report_and_wait('s');
        }
    };
    app_dispatch(631);
    whole_save_step_hook = nullptr;
    child_channel.report(billing_result.billing_written ? 'W' : 'N');
}

} // namespace

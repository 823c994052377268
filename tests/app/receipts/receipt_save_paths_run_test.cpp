// The receipt's three saves through the program's real entry, offscreen,
// in a fresh working folder, with a driver window's timer playing the user:
// each stores the same differences for the same receipt.
//
// "Belege": the navigator M37 picks the household (aid 50 %, PKV 30 %) and
// "Beleg" opens M15, where a receipt of 23,51 is typed and saved through
// the record question. M15 is left; the stored receipt is given rates and
// differences of an earlier state, opened again from "Beleg-Nummer" and
// saved with F13 and "&Rechnung speichern"; given the old state again, it
// is opened once more and saved from its position grid after a second row
// is typed. After each save the stored receipt is traced: 50 % of 23,51 is
// 11,755, 30 % is 7,053.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/admin/m37_navigator.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/receipts/m15_receipt_entry.h"
#include "mask/lst_array_state.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace mask_steps;
using namespace receipt_run;
using receipt_run::on_start_screen;

// The stored receipt 2025/1: amount; aid eligible, rate, difference; PKV
// eligible, rate, difference; rest. The form is left as it was.
std::string stored_receipt()
{
    using namespace qz4;
    const std::string form = md_record_text(dd_abr);
    std::string found = "none";
    for (const std::string& r :
         md_test::records(dd_abr, {abr::bel_kj, abr::bel_nr, abr::re_netto, abr::bhfae_betr, abr::bh_satz, abr::bh_dif,
                                   abr::pvf_betr, abr::pv_satz, abr::pv_dif, abr::su_diff}))
        if (r.rfind("2025|1|", 0) == 0)
            found = r;
    md_put_record_text(dd_abr, form);
    return found;
}

// The stored receipt as an earlier state left it: other rates, no
// differences.
void earlier_state()
{
    using namespace qz4;
    const std::string form = md_record_text(dd_abr);
    md_test::fill(dd_abr, {{abr::bel_kj, 2025}, {abr::bel_nr, 1}});
    if (!md_read(dd_abr))
        trace << "receipt not found" << std::endl;
    for (int f : {abr::bh_satz, abr::pv_satz})
        set_field_number(dd_abr, f, 10);
    for (int f : {abr::bh_dif, abr::bh_eig, abr::pv_dif, abr::pv_eig, abr::su_diff})
        set_field_number(dd_abr, f, 0);
    if (!md_rewrite(dd_abr))
        trace << "earlier state not written" << std::endl;
    trace << "earlier state " << stored_receipt() << std::endl;
    md_put_record_text(dd_abr, form);
}

class ReceiptSavePathsRun : public MaskRun {};

constexpr int key_f5 = key_f1 + 4;

TEST_F(ReceiptSavePathsRun, EverySaveStoresTheSameDifferences)
{
    using namespace qz4;
    const int m15 = m15_index, m37 = m37_index;
    std::vector<user_step> s = to_receipt_entry(write_household_with_price_list);
    const std::vector<user_step> receipt = typed_new_receipt("23,51");
    s.insert(s.end(), receipt.begin(), receipt.end());
    s.insert(s.end(), {
        answer("Speichern", {key_return}),
        at(m15, [] {
            trace << "record question " << stored_receipt() << std::endl;
            earlier_state();
            push({key_escape});
        }),
        at(m37, [] { push({key_escape}); }),
        {on_start_screen, [] { push({program_driver::menu_item_key({2})}); }},
        at(m37, [] { click(m37::receipt_button); }),
    });
    reopen_with_f13(s, [] {}, 'r');
    reopen_with_f13(
        s,
        [] {
            trace << "Rechnung speichern " << stored_receipt() << std::endl;
            earlier_state();
        },
        'e');
    // Row 2 below the default position: code 5, quantity 1, factor 1, the
    // priced gross taken.
    s.push_back(in_list([] {
        push({key_down, key_return, key_return, key_return, key_f5, '5', key_return, key_f5, '1', key_return, key_f5,
              '1', key_return, key_return});
    }));
    s.push_back(in_list([] {
        picture("receipt_save_paths_grid.png");
        push({key_escape});
    }));
    s.push_back(answer("A C H T U N G", {'j'}));
    s.push_back(at(m15, [] {
        trace << "grid save " << stored_receipt() << std::endl;
        picture("receipt_save_paths_receipt.png");
        push({key_escape});
    }));
    s.push_back(at(m37, [] { push({key_escape}); }));
    s.push_back(ending(on_start_screen));
    script = s;
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    EXPECT_EQ(t.find("earlier state not written"), std::string::npos) << t;
    EXPECT_NE(t.find("earlier state 2025|1|23.51|23.51|10|0|23.51|10|0|0\n"), std::string::npos) << t;
    const std::string saved = "2025|1|23.51|23.51|50|11.76|23.51|30|7.05|23.51\n";
    for (const char* path : {"record question ", "Rechnung speichern ", "grid save "})
        EXPECT_NE(t.find(path + saved), std::string::npos) << path << "\n" << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    for (const char* shot : {"receipt_save_paths_grid.png", "receipt_save_paths_receipt.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

} // namespace

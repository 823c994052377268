// What M15 draws as the caption of the invoice date, through the program's
// real entry: a new receipt shows "Rechnungsdatum" before a service kind is
// chosen (the caption was an empty box until then), and the kind chosen
// gives it its own caption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/receipts/m15_receipt_entry.h"
#include "tests/app/drawn_field_text.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace md_entry;

class M15Captions : public MaskRun {};

TEST_F(M15Captions, TheInvoiceDateHasItsCaptionBeforeAndAfterAKindIsChosen)
{
    std::vector<user_step> s = receipt_run::to_receipt_entry(receipt_run::write_household_with_price_list);
    s.push_back(at(qz4::m15_index, [] {
        trace << "new receipt caption '" << drawn_field::text(qz4::m15::date_caption) << "'" << std::endl;
        picture("m15_new_receipt_captions.png");
        click(qz4::m15::kind_button);
    }));
    s.push_back(in_list([] { push({key_return}); }));
    s.push_back(at(qz4::m15_index, [] {
        trace << "kind chosen caption '" << drawn_field::text(qz4::m15::date_caption) << "'" << std::endl;
        push({key_escape});
    }));
    s.push_back(leave_all());
    script = s;
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("new receipt caption 'Rechnungsdatum'\n"), std::string::npos) << t;
    EXPECT_NE(t.find("kind chosen caption 'Rechnungsdatum'\n"), std::string::npos) << t;
}

} // namespace

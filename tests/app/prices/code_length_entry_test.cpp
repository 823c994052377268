// A code of its field's full length (five characters) is held whole and
// with nothing after it, through the program's real entry: the row texts of
// M13's list of service types ("LEAKV", its column five wide) and the
// service type taken from it. (How much of a cell a proportional font lets
// show is the drawing's matter: a glyph cut by the cell's edge, not a byte
// read past the field.)
#include <gtest/gtest.h>

#include <string>

#include "app/prices/service_kind_masks.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "mask/field_desc.h"
#include "mask/mask_state.h"
#include "runtime/key_code.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "mask/lst_db_state.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace md_entry;

// The texts of the list's first column in its first rows, "|"-separated.
std::string first_column(int rows)
{
    std::string all;
    const browse_column& c = lst_db_active->columns[0];
    for (int r = 1; r <= rows; ++r)
        all += lst_db_active->row[r].text.substr(static_cast<size_t>(c.text_pos), static_cast<size_t>(c.width) + 1) + "|";
    return all;
}

class CodeLengthEntry : public MaskRun {};

TEST_F(CodeLengthEntry, AFiveCharacterCodeIsHeldWholeAndNothingAfterIt)
{
    script = {
        {on_m1_start_screen, [] { push({program_driver::menu_item_key({1, 3})}); }},
        at(qz4::m13_index, [] { click(1); }),  // Leistungstyp
        in_list([] {
            trace << "types " << first_column(2) << std::endl;
            push({key_return});
        }),
        at(qz4::m13_index, [] {
            trace << "type [" << qz4::text_of(qz4::LEI_TYP_s) << "]" << std::endl;
            picture("code_m13.png");
            push({key_escape});
        }),
        ending(on_m1_start_screen),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    // Each code and the column's separating blank, nothing else.
    EXPECT_NE(t.find("types LEAKV |LEAPV |"), std::string::npos) << t;
    EXPECT_NE(t.find("type [LEAKV]"), std::string::npos) << t;
}

} // namespace

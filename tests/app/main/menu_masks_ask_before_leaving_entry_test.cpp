// Every mask reached from the main menu that stores what it shows asks
// before typed data is left: through the program's real entry, offscreen,
// on a filled household, each such mask is opened by its menu item (or as
// its opener opens it), a digit is typed into its first editable field and
// the mask is left by Escape. "A C H T U N G" / "Sollen die Daten
// gespeichert werden ?" must come; "Abbrechen" keeps the mask with the
// typed value, and "Nein" to the next Escape lets it go without writing
// anything (the data folder is compared byte for byte with its copy taken
// before the mask was opened, the bookkeeping writes of menu_household.h
// aside).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "mask/field_desc.h"
#include "mask/mask_dialog.h"
#include "mask/msg_box.h"
#include "plat/msg.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "tests/app/main/menu_household.h"
#include "tests/app/mask_steps.h"
#include "tests/app/mask_walk.h"
#include "win/field_kind.h"

namespace {

using namespace wolm;
using namespace program_script;
using mask_steps::trace;
using namespace menu_household;

// The masks of the walk that store what they show, by number. Those left
// out show lists or reports, write each change as it is made (check boxes,
// list rows), or ask with their own question (M15 and its position grid).
// M19 and M36 show no field to type into unless opened on an own-share rule
// or a receipt's position, which the walk does not open them with: M19's
// ways out with a typed amount are walked in
// tests/app/masterdata/own_share_entry_test.cpp.
const std::set<int> masks_that_save = {7,  9,  10, 11, 12, 13, 14, 16, 17, 18, 20, 23, 25, 26, 31,
                                       34, 39, 41, 44, 45, 64, 66, 77, 78, 92, 93, 94, 95};

// The cursor stands in a field the user types a text or a number into (no
// date: a single digit is not one).
bool in_typing_field()
{
    const mask_dialog* d = levels[current_level].dialog;
    if (!d || !d->current_desc || __fld_is_control(d->current_desc))
        return false;
    const field_info& f = d->field;
    const bool entry = f.kind == field_kind_entry || f.kind == field_kind_amount || f.kind == field_kind_variable;
    return entry && f.enabled && f.data_type != 'D' && f.allowed[0] == '\0';
}

bool in_empty_date()
{
    const mask_dialog* d = levels[current_level].dialog;
    const str_obj* v = d ? d->current_value.text : nullptr;
    const std::string value = v && v->data ? v->data : "";
    return d && d->current_desc && !__fld_is_control(d->current_desc) && d->field.enabled &&
           d->field.data_type == 'D' && value.find_first_of("123456789") == std::string::npos;
}

std::string editor_value()
{
    const mask_dialog* d = levels[current_level].dialog;
    const str_obj* v = d ? d->current_value.text : nullptr;
    return v && v->data ? qz4::trimmed(v->data) : "";
}

// The walk of one mask after it was opened: to its first editable field,
// a digit typed, Escape until the question comes ("Abbrechen"), the typed
// value looked at, Escape again ("Nein"), and the data folder compared once
// the mask is gone. Each stage is traced as "M<n> ...".
struct typed_walk {
    int index = 0;
    int number = 0;
    int stage = 0;  // 0 to the field, 1 asked first, 2 kept, 3 asked again, 4 done
    int tabs = 0;
    int escapes = 0;

    bool ready() const
    {
        return save_question_waits() || mask_walk::mask_waits(index) || mask_walk::on_start();
    }
    // One act; false when the walk is over.
    bool act()
    {
        const bool asked = save_question_waits();
        const bool waits = !asked && mask_walk::mask_waits(index);
        const std::string m = "M" + std::to_string(number);
        if (!asked && !waits) {  // the mask is gone
            if (stage < 3)
                trace << m << " left without asking at stage " << stage << std::endl;
            compare_with_copy(number);
            return false;
        }
        if (stage == 0) {
            if (!in_typing_field() && ++tabs < 80) {
                // An empty date on the way (a period's begin that may not
                // stay empty) gets one.
                if (in_empty_date())
                    type("01012025");
                push({key_tab});
                return true;
            }
            trace << m << " typed into position " << qz4::current_field << " over \"" << editor_value() << "\""
                  << std::endl;
            type("7");
            stage = 1;
            return true;
        }
        if (asked) {
            trace << m << " asked" << std::endl;
            push({stage == 1 ? 'a' : 'n'});
            stage = stage == 1 ? 2 : 4;
            return true;
        }
        if (stage == 2) {
            const mask_dialog* d = levels[current_level].dialog;
            trace << m << " kept \"" << editor_value() << "\" typed " << d->typed << std::endl;
            stage = 3;
            escapes = 0;
        }
        if (++escapes == 10) {  // a mask that stays without asking is closed
            trace << m << " not left after 10 Escapes at stage " << stage << std::endl;
            plat::post_message(levels[current_level].window, plat::msg::close, 0, 0);
            return true;
        }
        push({key_escape});
        return true;
    }
};

class MenuMasksAskBeforeLeaving : public mask_steps::MaskRun {};

TEST_F(MenuMasksAskBeforeLeaving, EveryMaskThatSavesAsksWhenLeftWithATypedValue)
{
    script.push_back({mask_walk::on_start, [] { write_household(); }});
    std::vector<int> walked;
    for (const mask_walk::target& t : mask_walk::targets()) {
        const int number = qz4::app_mask_number(t.index);
        if (masks_that_save.count(number) == 0)
            continue;
        walked.push_back(number);
        script.push_back({mask_walk::on_start, [open = t.open] {
                              before_open = copy_of_data_folder();
                              open();
                          }});
        auto walk = std::make_shared<typed_walk>();
        walk->index = t.index;
        walk->number = number;
        script.push_back({[walk] { return walk->ready(); }, [walk] {
                              if (walk->act())
                                  --next_step;
                          }});
    }
    script.push_back(mask_steps::ending(mask_walk::on_start));
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");

    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    EXPECT_EQ(walked.size(), masks_that_save.size());
    for (const int number : walked) {
        const std::string m = "M" + std::to_string(number);
        SCOPED_TRACE(m);
        EXPECT_EQ(t.find(m + " left without asking"), std::string::npos) << t;
        EXPECT_EQ(t.find(m + " not left"), std::string::npos) << t;
        const std::size_t typed = t.find(m + " typed into position ");
        ASSERT_NE(typed, std::string::npos) << t;
        // Asked on the first Escape that leaves; "Abbrechen" kept the digit.
        const std::size_t asked = t.find(m + " asked\n", typed);
        ASSERT_NE(asked, std::string::npos) << t;
        const std::size_t kept = t.find(m + " kept \"", asked);
        ASSERT_NE(kept, std::string::npos) << t;
        const std::string kept_line = t.substr(kept, t.find('\n', kept) - kept);
        EXPECT_NE(kept_line.find('7'), std::string::npos) << kept_line;
        EXPECT_NE(kept_line.find("\" typed 1"), std::string::npos) << kept_line;
        EXPECT_NE(t.find(m + " asked\n", kept), std::string::npos) << t;
        EXPECT_NE(t.find(m + " compared\n", kept), std::string::npos) << t;
    }
    EXPECT_EQ(unlisted_writes_in(t), "") << t;
}

} // namespace

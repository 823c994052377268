// Run-time fields without windows on screen: collecting them per level,
// copying them into the dialogue, the guards of define and run, the
// registry of nested run-time masks and its reset by a menu command.
#include <gtest/gtest.h>

#include <string>

#include "mask/field_desc.h"
#include "mask/mask_context.h"
#include "mask/rt_mask_desc.h"
#include "mask/rt_mask_fields.h"
#include "mask/rt_mask_registry.h"
#include "runtime/str_obj.h"
#include "runtime/sys_entry.h"
#include "win/win_level.h"

namespace {

using namespace wolm;

// A string together with the str_obj that describes it. The pointer in o leads into the buffer of
// s, so keep each object where it was built and leave s unchanged: a copy's o would still point
// into the original.
struct text {
    std::string s;
    str_obj o{};
    explicit text(std::string t) : s(std::move(t)) { o = str_obj{static_cast<int32_t>(s.size()), static_cast<int32_t>(s.size()), s.data()}; }
};

std::string rt(const std::string& head, const std::string& picture) { return head + std::string(20, ' ') + picture; }

const text entry_desc{rt("E021000NNNJIAJ N", "&&&&&")};
const text check_desc{rt("C030200NNNJIAN N", "&Merken")};

class RtFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        current_level = 1;
        levels[1].rows = 10;
        levels[1].cols = 40;
        levels[1].window_type = 0;
        levels[1].runtime_fields = 0;
        levels[1].dialog = nullptr;
        // The registry is global, so a slot left taken by another test would shift the slot
        // numbers and the nesting limit checked below.
        for (int*& slot : runtime_mask_registry)
            slot = nullptr;
    }
    void TearDown() override { current_level = 0; }

    // Defines a form 3 field without an option text or an entry routine; the tests vary the
    // descriptor, the variable and the exit routine.
    int define(runtime_mask_set& set, const text& d, str_obj* var, int exit = 0)
    {
        return __msk_define_field(set, ",", &d.o, 3, 0, var, nullptr, 0, exit);
    }
    // The sets keep the addresses of these objects, not copies of their text, so they are fixture
    // members and outlive the sets made in the test bodies.
    text value{"abcde"};
    text flag{" "};
};

TEST_F(RtFields, PlainWindowCollectsUpToItsCapacity)
{
    // The first number is the room in the dialogue's tables, the second the room for collected
    // fields. Here the second one decides: the third define is refused although the tables could
    // take four.
    runtime_mask_set set(4, 2);
    ASSERT_EQ(0, define(set, entry_desc, &value.o, 1));
    ASSERT_EQ(0, define(set, check_desc, &flag.o, 2));
    EXPECT_EQ(2, levels[1].runtime_fields);
    EXPECT_EQ(0, set.vars.field_count) << "nothing reaches the dialogue tables before the run";
    EXPECT_EQ(rt_no_room, define(set, entry_desc, &value.o));
    EXPECT_EQ(2, levels[1].runtime_fields);
    // Collected fields are numbered from 1, so the check box is entry 2.
    EXPECT_STREQ("Merken", fld_caption(set.collected_desc[2]));
    ASSERT_NE(nullptr, set.collected_desc[2].caption) << "the caption is an object of its own";
    EXPECT_EQ(&value.o, set.collected_var[1].text);
    // The null option passed by define is stored as an empty object, so its length can be read
    // without a null check.
    ASSERT_NE(nullptr, set.collected_option[1]);
    EXPECT_EQ(0, set.collected_option[1]->len);
}

TEST_F(RtFields, InstallCopiesTheCollectionWithIdentityTabOrder)
{
    runtime_mask_set set(4, 2);
    ASSERT_EQ(0, define(set, entry_desc, &value.o, 1));
    ASSERT_EQ(0, define(set, check_desc, &flag.o, 2));
    ASSERT_EQ(0, __msk_install_fields(set));
    for (int i = 1; i <= 2; ++i) {
        EXPECT_STREQ(set.collected_desc[i].text, set.desc[i].text);
        EXPECT_NE(set.collected_desc[i].text, set.desc[i].text) << "a copy of its own";
        EXPECT_EQ(i, set.tab_order[i]);
        EXPECT_EQ(i, set.tab_position[i]);
        EXPECT_EQ(&empty_str, set.option[i]) << "an empty option refers to the runtime's empty text";
    }
    EXPECT_STREQ("Merken", fld_caption(set.desc[2]));
    EXPECT_EQ(&flag.o, set.var[2].text);

    runtime_mask_set small(1, 3);
    // The count of collected fields belongs to the level, not to the set. This field therefore
    // becomes number 3, the last that fits, the next would be number 4, and installing then finds
    // three fields for a table of one.
    ASSERT_EQ(0, define(small, entry_desc, &value.o));  // the level already holds two
    EXPECT_EQ(rt_no_room, define(small, entry_desc, &value.o));
    EXPECT_EQ(rt_no_room, __msk_install_fields(small)) << "three collected fields, room for one";
}

TEST_F(RtFields, ANewMaskOnTheLevelDropsTheOldCollectionsTexts)
{
    runtime_mask_set set(4, 2);
    ASSERT_EQ(0, define(set, entry_desc, &value.o));
    ASSERT_EQ(0, define(set, check_desc, &flag.o));
    levels[1].runtime_fields = 0;  // the window closed, a new one opened here
    // A count of 0 marks the start of a new collection. This define fills entry 1 again and clears
    // what the earlier collection left in entry 2.
    ASSERT_EQ(0, define(set, entry_desc, &value.o));
    EXPECT_EQ(nullptr, set.collected_desc[2].text);
    EXPECT_EQ(nullptr, set.collected_desc[2].caption);
}

TEST_F(RtFields, TodaysDateReplacesTheVariable)
{
    runtime_mask_set set(4, 2);
    const text long_date{rt("S010100NNNJIAN N", "^^.^^.^^^^")};
    const text short_date{rt("S020100NNNJIAN N", "^^.^^.^^")};
    ASSERT_EQ(0, define(set, long_date, &value.o));
    ASSERT_EQ(0, define(set, short_date, &value.o));
    // The variable passed in is ignored for kind S. The picture picks the replacement: eight digit
    // places take date_digits8, six take date_digits6.
    EXPECT_EQ(&date_digits8, set.collected_var[1].text);
    EXPECT_EQ(&date_digits6, set.collected_var[2].text);
}

TEST_F(RtFields, AMaskWindowTakesTheFieldAtOnce)
{
    levels[1].window_type = 1;
    mask_dialog* context = msk_new_dialog();
    levels[1].dialog = context;
    runtime_mask_set set(1, 2);
    ASSERT_EQ(0, define(set, entry_desc, &value.o, 4));
    // On a mask window the field skips the collection: it goes straight into the dialogue's
    // tables, and the level's count stays 0. The limit is now the first number of the set, so the
    // second define fails with room for one.
    EXPECT_EQ(1, set.vars.field_count);
    EXPECT_EQ(1, context->snapshot.field_count) << "the dialogue's own count follows";
    EXPECT_EQ(0, levels[1].runtime_fields);
    EXPECT_EQ('H', set.desc[1].text[fd_kind]);
    EXPECT_EQ(&value.o, set.var[1].text);
    EXPECT_EQ(1, set.tab_order[1]);
    EXPECT_EQ(rt_no_room, define(set, entry_desc, &value.o));
    // The test owns the dialogue. The level lets go of it before it is freed, so that no stale
    // pointer stays in the global table.
    levels[1].dialog = nullptr;
    msk_free_dialog(context);
}

TEST_F(RtFields, DefineAndRunAreRefusedWhereTheyCannotWork)
{
    runtime_mask_set set(4, 2);
    EXPECT_EQ(rt_run_no_fields, __msk_run_fields(set, 0));
    ASSERT_EQ(0, define(set, entry_desc, &value.o));
    // Sets by hand the flag that a running mask carries, which blocks both a new field and a
    // second run of the same set.
    set.busy = 1;
    EXPECT_EQ(rt_define_busy, define(set, entry_desc, &value.o));
    EXPECT_EQ(rt_run_busy, __msk_run_fields(set, 0));
    set.busy = 0;
    levels[1].window_type = 1;
    EXPECT_EQ(rt_run_no_window, __msk_run_fields(set, 0));
    current_level = 0;
    EXPECT_EQ(rt_run_no_window, __msk_run_fields(set, 0));
    EXPECT_EQ(1, levels[1].runtime_fields) << "a refused define collects nothing";
}

// Nested run-time masks: each runner starts the next one on the same level.
runtime_mask_set* sets[34];
int depth = 0;
// Result of each nested run, by position in the chain. The arrays hold 34 entries, two more than
// the 32 runs allowed, so a limit that is too high shows up without writing past the end.
int codes[34];
int busy_seen[34];
mask_switch_fn hook_seen = nullptr;

// Stands in for the dialogue: it notes the state its run has set up, then starts the next set,
// whose runner is this same function. The chain unwinds once a run is refused.
int nesting_runner(int mask_number, int)
{
    EXPECT_EQ(runtime_mask_number, mask_number);
    hook_seen = mask_switch_hook;
    // Keeps this call's own position, since the nested runs move depth on.
    const int me = depth++;
    busy_seen[me] = sets[me]->busy;
    if (me + 1 < 34)
        codes[me + 1] = __msk_run_fields(*sets[me + 1], 0);
    return 0;
}

int app_switch(int) { return 1; }

TEST_F(RtFields, TheThirtyThirdNestedRunIsRefused)
{
    runtime_mask_set* owned[34];
    for (int i = 0; i < 34; ++i) {
        owned[i] = new runtime_mask_set(4, 2);
        sets[i] = owned[i];
        owned[i]->runner = nesting_runner;
    }
    // One field is enough for the whole chain: the count is kept in level 1, so the other sets
    // also pass the check for missing fields.
    ASSERT_EQ(0, define(*owned[0], entry_desc, &value.o));
    mask_switch_hook = app_switch;
    depth = 0;
    codes[0] = __msk_run_fields(*owned[0], 0);
    EXPECT_EQ(0, codes[0]);
    EXPECT_EQ(32, depth) << "32 runners ran";
    for (int i = 1; i < 32; ++i)
        EXPECT_EQ(0, codes[i]) << i;
    // Runs 0 to 31 take the 32 slots. Run 32 is refused before its runner starts, so depth stays
    // at 32 and codes[33] is not written.
    EXPECT_EQ(rt_nesting_full, codes[32]);
    EXPECT_EQ(0, owned[32]->busy) << "the refused mask stays idle";
    EXPECT_EQ(1, busy_seen[0]);
    EXPECT_EQ(nullptr, hook_seen) << "no mask switch while a run-time mask runs";
    EXPECT_EQ(app_switch, mask_switch_hook) << "restored afterwards";
    for (int i = 0; i < 34; ++i)
        EXPECT_EQ(0, owned[i]->busy);
    for (int* slot : runtime_mask_registry)
        EXPECT_EQ(nullptr, slot);
    mask_switch_hook = nullptr;
    for (auto* s : owned)
        delete s;
}

TEST_F(RtFields, AMenuCommandClearsEveryRegisteredFlag)
{
    int a = 1, b = 1;
    const int sa = msk_registry_take(&a);
    const int sb = msk_registry_take(&b);
    EXPECT_EQ(0, sa);
    EXPECT_EQ(1, sb);
    // The reset writes 0 through the registered pointers and empties the slots, which is why c
    // gets slot 0 next.
    msk_runtime_masks_reset();
    EXPECT_EQ(0, a);
    EXPECT_EQ(0, b);
    int c = 1;
    EXPECT_EQ(0, msk_registry_take(&c)) << "the slots are free again";
    // Slot 0 now belongs to c. A release names both the slot and the flag, and this pair no longer
    // matches.
    msk_registry_release(sa, &a);
    EXPECT_EQ(&c, runtime_mask_registry[0]) << "a stale release leaves the new owner alone";
    // Gives the slot back before c goes out of scope, as the registry holds its address.
    msk_registry_release(0, &c);
}

} // namespace

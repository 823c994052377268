// The temporary-string pool, its marks, and assignment to variables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "runtime/str_var.h"
#include "runtime/sys_fatal.h"
#include "runtime/val_alloc.h"

using namespace wolm;

namespace {

std::vector<std::pair<int, std::string>> messages;
std::vector<int> app_end_modes;

void record_message(int kind, const char* text)
{
    messages.emplace_back(kind, text);
}

// Returns to its caller instead of ending the process, so a test can look at the state after the
// fatal path.
int record_app_end(int mode)
{
    app_end_modes.push_back(mode);
    return 0;
}

std::string text_of(const str_obj* s)
{
    return std::string(s->data, static_cast<std::size_t>(s->len));
}

// Tests here change the pool index, marks and user depth directly, so the pool is initialised
// again after each test as well as before it.
class StrPool : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        messages.clear();
        app_end_modes.clear();
        msg_set_sink(record_message);
        sys_set_app_end(record_app_end);
    }
    void TearDown() override
    {
        msg_set_sink(nullptr);
        sys_set_app_end(nullptr);
        str_pool_init();
    }
};

// Fills the pool to its last slot and then asks for one more. All texts are checked only after the
// last one was made, which shows that no slot was reused meanwhile.
TEST_F(StrPool, TwoHundredFiftyFiveTemporariesLiveAtOnceTheNextEndsTheProgram)
{
    std::vector<str_obj*> live;
    for (int i = 0; i < pool_size; ++i)
        live.push_back(__str_temp(std::to_string(i).c_str()));
    EXPECT_EQ(temp_pool.pool_index, pool_size);
    EXPECT_TRUE(messages.empty());
    for (int i = 0; i < pool_size; ++i)
        ASSERT_EQ(text_of(live[static_cast<std::size_t>(i)]), std::to_string(i));

    str_obj* overflow = __str_temp("one too many");

    EXPECT_EQ(overflow, &empty_str);
    // The shared empty string must not have received the text that found no slot.
    EXPECT_EQ(empty_str.len, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, msg_error);
    // Split after \x81 because the b that follows is a hex digit.
    EXPECT_EQ(messages[0].second, "Tabellen\x81" "berlauf");
    EXPECT_EQ(app_end_modes, std::vector<int>{1});
    // Back at 0 before the message, so the message path could use the pool.
    EXPECT_EQ(temp_pool.pool_index, 0);
}

TEST_F(StrPool, EveryKindOfTemporaryTakesTheSameFatalPath)
{
    // Setting the index by hand marks the pool as full without filling it. It has to be set again
    // before the second call, because the fatal path puts it back to 0.
    temp_pool.pool_index = pool_size;
    str_obj a{1, 1, const_cast<char*>("a")};
    EXPECT_EQ(__str_concat({&a, &a}), &empty_str);
    temp_pool.pool_index = pool_size;
    // This call gives an index instead of a string, so it reports the failure as -1.
    EXPECT_EQ(__str_temp_slot(3), -1);
    EXPECT_EQ(app_end_modes, (std::vector<int>{1, 1}));
    EXPECT_EQ(messages.size(), 2u);
}

str_obj* temporary_in_message_path = nullptr;

// A sink that itself needs a temporary. If the pool were still full when the message is sent, this
// call would overflow again.
void message_path_using_the_pool(int kind, const char* text)
{
    record_message(kind, text);
    temporary_in_message_path = __str_temp(text);
}

TEST_F(StrPool, TheMessagePathCanUseTemporariesAfterAnOverflow)
{
    msg_set_sink(message_path_using_the_pool);
    temp_pool.pool_index = pool_size;
    EXPECT_EQ(__str_temp("x"), &empty_str);
    ASSERT_NE(temporary_in_message_path, nullptr);
    EXPECT_NE(temporary_in_message_path, &empty_str);
    EXPECT_EQ(text_of(temporary_in_message_path), "Tabellen\x81" "berlauf");
    EXPECT_EQ(app_end_modes, std::vector<int>{1});
}

// Follows the index through nested frames. "outer" takes slot 0, so the caller's mark is 1; its
// own text takes slot 1, so the callee's mark is 2. A reset in the callee goes back to 2 and not
// to 0, which keeps both earlier texts alive. Leaving a frame restores the previous mark and frees
// what the frame had taken.
TEST_F(StrPool, RoutineFramesRestoreTheCallersMarksAndKeepItsTemporaries)
{
    str_obj* outer = __str_temp("outer");
    {
        pool_frame caller;
        str_obj* mine = __str_temp("caller's");
        {
            pool_frame callee;
            EXPECT_EQ(temp_pool.routine_mark, 2);
            __str_temp("callee's 1");
            __str_temp("callee's 2");
            __str_pool_reset(); // an assignment inside the callee
            EXPECT_EQ(temp_pool.pool_index, 2);
            __str_temp("callee's 3");
        }
        EXPECT_EQ(temp_pool.pool_index, 2);
        EXPECT_EQ(temp_pool.routine_mark, 1);
        EXPECT_EQ(text_of(mine), "caller's");
        __str_pool_reset();
        EXPECT_EQ(temp_pool.pool_index, 1);
    }
    EXPECT_EQ(temp_pool.pool_index, 1);
    EXPECT_EQ(temp_pool.routine_mark, 0);
    EXPECT_EQ(text_of(outer), "outer");
}

// While `user_depth` is above 0, the reset goes back to `user_mark`. With mark 2, "a" and "b" stay
// and only "c" is freed; with depth 0 the routine mark of 0 applies again.
TEST_F(StrPool, InsideUserFunctionsTheResetGoesToTheUserMark)
{
    __str_temp("a");
    __str_temp("b");
    temp_pool.user_depth = 1;
    temp_pool.user_mark = 2;
    __str_temp("c");
    __str_pool_reset();
    EXPECT_EQ(temp_pool.pool_index, 2);
    temp_pool.user_depth = 0;
    __str_pool_reset();
    EXPECT_EQ(temp_pool.pool_index, 0);
}

TEST_F(StrPool, SlotsKeepTheirLargestBufferAndConcatenationHasNoLimit)
{
    std::string long_text(5000, 'x');
    __str_temp(long_text.c_str());
    char* buffer = temp_pool.pool_slots[0].data;
    __str_pool_reset();
    str_obj* small = __str_temp("ab");
    // A reset frees the slot but not its memory, so the short text reuses the buffer of 5000.
    // Comparing the address proves it.
    EXPECT_EQ(small->data, buffer);
    EXPECT_EQ(small->capacity, 5000);

    str_obj* big = __str_temp(long_text.c_str());
    str_obj* joined = __str_concat({small, big, small});
    // 2 + 5000 + 2 characters. The same source may appear twice in the list.
    EXPECT_EQ(joined->len, 5004);
    EXPECT_EQ(text_of(joined), "ab" + long_text + "ab");
    EXPECT_EQ(joined->data[joined->len], 0);
}

TEST_F(StrPool, AssignmentGrowsToExactlyTheSourceAndResetsThePool)
{
    // Starts with room for only 4 characters, so assigning ten must enlarge the buffer.
    str_obj* var = __val_new_string(4, 1);
    __str_temp("x");
    str_obj* ten = __str_temp("ABCDEFGHIJ");
    __str_assign(var, ten);
    EXPECT_EQ(text_of(var), "ABCDEFGHIJ");
    EXPECT_EQ(var->capacity, 10);
    // The assignment ends the statement's use of temporaries: "x" and the source are both
    // released.
    EXPECT_EQ(temp_pool.pool_index, 0);

    __str_assign(var, __str_temp("XYZ"));
    EXPECT_EQ(text_of(var), "XYZ");
    // A shorter text does not shrink the buffer.
    EXPECT_EQ(var->capacity, 10);
    EXPECT_EQ(var->data[3], 0);

    char* before = var->data;
    __str_temp("pending");
    // Assigning a variable to itself must neither move nor lose its buffer, yet it still resets
    // the pool, dropping "pending".
    __str_assign(var, var);
    EXPECT_EQ(var->data, before);
    EXPECT_EQ(text_of(var), "XYZ");
    EXPECT_EQ(temp_pool.pool_index, 0);
}

// The result has exactly n characters: short sources are filled with blanks, long ones are cut,
// and n = 0 gives an empty text.
TEST_F(StrPool, FixedLengthAssignmentPadsOrCuts)
{
    struct Case {
        const char* source;
        int32_t n;
        const char* expected;
    } cases[] = {
        {"AB", 5, "AB   "},
        {"ABCDEFG", 5, "ABCDE"},
        {"", 3, "   "},
        {"ABC", 0, ""},
    };
    for (const Case& c : cases) {
        str_obj* var = __val_new_string(8, 1);
        __str_assign_fixed(var, c.n, __str_temp(c.source));
        EXPECT_EQ(text_of(var), c.expected) << c.source << " " << c.n;
        EXPECT_EQ(var->data[var->len], 0);
        EXPECT_EQ(temp_pool.pool_index, 0);
    }
    // The variable itself as source: its first n characters.
    str_obj* self = __val_new_string(7, 1);
    __str_assign(self, __str_temp("ABCDEFG"));
    // Source and target share one buffer here, so the text must survive being written onto itself.
    __str_assign_fixed(self, 5, self);
    EXPECT_EQ(text_of(self), "ABCDE");
}

TEST_F(StrPool, FixedLengthAssignmentToASmallerVariableGrowsItInsteadOfOverrunning)
{
    str_obj* var = __val_new_string(2, 1);
    // Six characters are asked of a variable made for two; the buffer has to grow before the
    // blanks and the final zero are written.
    __str_assign_fixed(var, 6, __str_temp("ABC"));
    EXPECT_EQ(text_of(var), "ABC   ");
    EXPECT_GE(var->capacity, 6);
    EXPECT_EQ(var->data[6], 0);
}

// Unlike an assignment, a change of length does not reset the pool, so a temporary made earlier in
// the statement stays valid.
TEST_F(StrPool, SetLengthPadsOrCutsAndLeavesThePoolAlone)
{
    str_obj* var = __val_new_string(0, 1);
    __str_assign(var, __str_temp("ABC"));
    __str_temp("live");
    __str_set_length(var, 6);
    EXPECT_EQ(text_of(var), "ABC   ");
    EXPECT_EQ(var->data[6], 0);
    EXPECT_EQ(temp_pool.pool_index, 1);
    __str_set_length(var, 2);
    EXPECT_EQ(text_of(var), "AB");
    EXPECT_EQ(var->data[2], 0);
}

// Flag 0 trims the left end and flag 1 the right, as with `__str_trim`, but the variable itself is
// changed. Its length and terminator must both move to the new end.
TEST_F(StrPool, TrimInPlaceCountsOnlyBlanks)
{
    struct Case {
        int flag;
        const char* text;
        const char* expected;
    } cases[] = {
        {0, "  A B  ", "A B  "},
        {1, "  A B  ", "  A B"},
        {1, "    ", ""},
        {0, "    ", ""},
        {1, "A\t", "A\t"},
        {0, "\tA", "\tA"},
    };
    for (const Case& c : cases) {
        str_obj* var = __val_new_string(0, 1);
        __str_assign(var, __str_temp(c.text));
        __str_trim_in_place(c.flag, var);
        EXPECT_EQ(text_of(var), c.expected) << c.flag << " '" << c.text << "'";
        EXPECT_EQ(var->data[var->len], 0);
    }
}

} // namespace

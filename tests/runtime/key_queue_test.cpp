// The key queue: key-string encoding, the two buffers' rules, the purge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "tests/support/key_drain.h"

namespace {

using namespace wolm;
using test_support::take_queued_codes;

// Emptying means setting both counts to 0; the stored entries stay behind and are overwritten by
// later pushes.
void reset() { key_queue.priority.count = key_queue.main.count = 0; }

// Takes a std::string because key strings may hold zero bytes. A caller with such bytes must give
// the length itself, as a plain literal would end at the first zero.
void push_raw(const std::string& bytes)
{
    key_push_bytes(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

TEST(KeyQueue, KeyStringFormsDecode)
{
    struct row {
        std::string bytes;
        std::vector<int> codes;
    };
    // FF and one byte give 1000 plus the byte (3B is 59, so 1059), except for FC to FF, which give
    // -4 to -1, and the longer forms behind 02, 03 and 05. The last two bytes of the 02 and 03
    // forms are added, not weighted: FA 32 is 250 + 50 = 300, which makes 7324 where 0A 00 makes
    // 7034.
    const std::vector<row> rows = {
        {"\xFF\x3B", {1059}},
        {"\xFF\xFF", {-1}},
        {"\xFF\xFE", {-2}},
        {"\xFF\xFD", {-3}},
        {"\xFF\xFC", {-4}},
        {std::string("\xFF\x02\x05\x00", 4), {2005}},
        {std::string("\xFF\x03\x02\x0A\x00", 5), {7034}},
        {"\xFF\x03\x02\xFA\x32", {7324}},
        {"\xFF\x05\x03", {5003}},
        {"ab\xFF\x48" "c", {'a', 'b', 1072, 'c'}},
        {"\xFF", {255}},  // a lone 0xFF is a character
        // Scan codes 1, 4, 6 and 7 are keys, not mouse signals.
        {"\xFF\x01\xFF\x04\xFF\x06\xFF\x07", {1001, 1004, 1006, 1007}},
    };
    for (const row& r : rows) {
        reset();
        push_raw(r.bytes);
        EXPECT_EQ(take_queued_codes(), r.codes) << "bytes of length " << r.bytes.size();
    }
}

TEST(KeyQueue, EveryEncodedCodeRoundTrips)
{
    std::vector<int> codes = {1, 9, 13, 27, 65, 0x84, 254, -1, -2, -3, -4, 1001, 1004, 1006, 1007, 1015, 1059,
                              1068, 1133, 1136, 1242, 1251, 2000, 2250, 2251, 2505, 5001, 5003, 5009, 5255,
                              6000, 7034, 7324, key_control_code(3, 505), key_control_code(3, 511),
                              key_control_code(63, 1)};
    for (int code : codes) {
        reset();
        unsigned char s[key_string_max];
        const int n = key_encode(code, s);
        ASSERT_GT(n, 0) << code;
        key_push_bytes(s, n);
        EXPECT_EQ(take_queued_codes(), std::vector<int>{code}) << code;
    }
    unsigned char s[key_string_max];
    // These codes must give length 0. Some would collide with other forms: 1002 would be FF 02,
    // the start of a menu string, and 1252 would be FF FC, which reads as -4.
    for (int none : {0, 500, 1002, 1252, 1255, 2506, 4000})
        EXPECT_EQ(key_encode(none, s), 0) << none;
    // The menu and control forms take the bytes the window layer builds.
    ASSERT_EQ(key_encode(2251, s), 4);
    // The 251 above 2000 is split as 250 + 1, hence FA 01.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s), 4), std::string("\xFF\x02\xFA\x01", 4));
    ASSERT_EQ(key_encode(7324, s), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s), 5), "\xFF\x03\x02\xFA\x32");
}

TEST(KeyQueue, MainBufferDropsWholeStringsPriorityCutsAtKeys)
{
    reset();
    // A plain character takes one entry, an escaped key one entry for each byte of its string. The
    // main buffer accepts a string only while the total stays below 1024.
    for (int i = 0; i < 1020; ++i)
        key_push_code('x');
    push_raw("\xFF\x03\x01\x02\x03");  // five entries: 1025 would be reached
    EXPECT_EQ(key_queue.main.count, 1020);
    push_raw("\xFF\x05\x03");  // three entries: 1023 held
    EXPECT_EQ(key_queue.main.count, 1023);
    push_raw("y");  // 1024 would be reached
    EXPECT_EQ(key_queue.main.count, 1023);

    reset();
    // Leaves exactly three free entries for the five bytes that follow.
    for (int i = 0; i < key_priority_capacity - 3; ++i)
        key_push_priority_code('x');
    const unsigned char keys[] = {'a', 0xFF, 0x48, 0xFF, 0x50};  // a, Up, Down
    key_push_priority_bytes(keys, 5);
    // Three entries were free: "a" and Up fit, Down is cut.
    EXPECT_EQ(key_queue.priority.count, key_priority_capacity);
    std::vector<int> codes = take_queued_codes();
    // Guards the index size() - 2 below; the codes before the last two are the filling 'x' keys.
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[codes.size() - 2], 'a');
    EXPECT_EQ(codes.back(), 1072);
}

TEST(KeyQueue, PriorityBufferIsReadFirst)
{
    reset();
    key_push_code('m');
    key_push_priority_code(1080);
    bool prio = false;
    // key_take reports through prio which buffer the key came from. 'm' was pushed first but has
    // to wait until the priority buffer is empty.
    EXPECT_EQ(key_take(prio), 1080);
    EXPECT_TRUE(prio);
    EXPECT_EQ(key_take(prio), 'm');
    EXPECT_FALSE(prio);
    EXPECT_EQ(key_take(prio), 0);
}

TEST(KeyQueue, PurgeRemovesOnlyControlEvents)
{
    reset();
    key_push_code('a');
    key_push_code(2003);  // FF 02 03 00
    push_raw(std::string("\xFF\x02\x00\x03", 4));  // also 2003: holds an escape-free "0, 3"
    // Control events stand between ordinary keys in the main buffer and ahead of 'p' in the
    // priority buffer, so the purge has to close gaps without disturbing the order of the rest.
    key_push_code(key_control_code(2, 10));
    // FF 03 would open a control event string, so 1003 cannot be encoded.
    key_push_code(1003 + 0);  // no key string: nothing pushed
    key_push_code(1059);
    key_push_priority_code(key_control_code(1, 300));
    key_push_priority_code('p');
    EXPECT_TRUE(key_event_queued());
    __key_purge_events();
    // The other escape forms are no control events.
    EXPECT_FALSE(key_event_queued());
    EXPECT_EQ(take_queued_codes(), (std::vector<int>{'p', 'a', 2003, 2003, 1059}));
    // An event in the priority buffer alone is enough for key_event_queued.
    key_push_priority_code(key_control_code(1, 300));
    EXPECT_TRUE(key_event_queued());
}

TEST(KeyQueue, ResetPushEmptiesBothBuffers)
{
    reset();
    key_push_code('a');
    key_push_priority_code('b');
    // The object points straight at a literal, so the called function may only read its
    // characters.
    str_obj keys{1, 1, const_cast<char*>("c")};
    __key_reset_push(1, &keys);
    EXPECT_EQ(take_queued_codes(), std::vector<int>{'c'});
    key_push_code('a');
    // With 0 nothing is emptied. 'c' is still read before the older 'a', so the pushed string goes
    // ahead of the keys in the main buffer.
    __key_reset_push(0, &keys);
    EXPECT_EQ(take_queued_codes(), (std::vector<int>{'c', 'a'}));
}

} // namespace

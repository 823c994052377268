// Saving and restoring the key bindings, and the event bindings with the
// slot texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/key_events.h"
#include "runtime/key_slots.h"
#include "runtime/str_obj.h"
#include "win/keybar_bind.h"
#include "win/keybar_save.h"
#include "win/keybar_state.h"

namespace {

using namespace wolm;

// The two handlers move this counter in opposite directions, so its value tells which one ran and
// with which argument: 12 through handler_a gives 12, through handler_b -12.
int calls = 0;
void handler_a(int argument) { calls += argument; }
void handler_b(int argument) { calls -= argument; }

// The binding arrays belong to the fixture, while events, slot texts and the bar are global and
// outlive a test, hence the clearing both before and after.
class KeybarSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        fk_prepare_slots(fk_builtin_function_keys);
        fk_bar_init();
        event_clear_all();
        // The arrays start uninitialised, and TearDown frees every entry of texts, so each must be
        // null or an owned allocation from here on.
        for (int i = 0; i < fk_key_count; ++i) {
            routines[i] = 0;
            texts[i] = nullptr;
        }
    }
    void TearDown() override
    {
        for (char*& t : texts) {
            std::free(t);
            t = nullptr;
        }
        event_clear_all();
        fk_bar_init();
    }
    // The saved string copied out of the temporary pool.
    static std::string saved(str_obj* s) { return std::string(s->data, static_cast<size_t>(s->len)); }
    // The result borrows the string's buffer without copying, so the string must outlive it and
    // keep its size; capacity equals the length, which leaves no room to grow.
    static str_obj as_str(std::string& s)
    {
        str_obj o;
        o.len = static_cast<int32_t>(s.size());
        o.capacity = o.len;
        o.data = s.data();
        return o;
    }
    int routines[fk_key_count];
    char* texts[fk_key_count];
};

TEST_F(KeybarSave, KeyBindingsRoundTripAndTheEmptyStringUnbindsAll)
{
    __fk_define_key(1, routines, texts, 1, "@hilfe.ico,Hilfe");
    __fk_define_key(9, routines, texts, 979, "Drucken");
    __fk_define_key(23, routines, texts, 512, "QZ4.M17.ENDPROG");
    // The second comma belongs to the text and must come back with it.
    __fk_define_key(38, routines, texts, 40, "@F7.ico,Vertrag, bearbeiten");
    __fk_define_key(42, routines, texts, 333, "");  // routine only
    __fk_define_key(20, routines, texts, -1, "");
    int before[fk_key_count];
    std::copy(routines, routines + fk_key_count, before);

    pool_frame frame;
    std::string image = saved(__fk_save_bar(routines, texts, 0));
    // Three digits for each routine, starting at key 1: 001, seven times 000 for keys 2 to 8, then
    // 979 for key 9 and 000 for key 10.
    EXPECT_EQ(image.substr(0, 30), "001000000000000000000000979000");
    // With everything unbound first, the values checked below can only come from the saved string.
    for (int k = 1; k < fk_key_count; ++k)
        __fk_define_key(k, routines, texts, -1, "");

    str_obj s = as_str(image);
    EXPECT_EQ(__fk_restore_bar(routines, texts, &s, 0), 1);
    for (int k = 1; k < fk_key_count; ++k)
        EXPECT_EQ(routines[k], before[k]) << k;
    EXPECT_STREQ(texts[1], "@hilfe.ico,Hilfe");
    EXPECT_STREQ(texts[9], "Drucken");
    EXPECT_STREQ(texts[23], "QZ4.M17.ENDPROG");
    EXPECT_STREQ(texts[38], "@F7.ico,Vertrag, bearbeiten");
    EXPECT_EQ(texts[2], nullptr);

    std::string empty;
    str_obj e = as_str(empty);
    __fk_restore_bar(routines, texts, &e, 0);
    for (int k = 1; k < fk_key_count; ++k) {
        EXPECT_EQ(routines[k], 0) << k;
        // Above fk_last_text_key the comparison is null with null, so only the routine is checked
        // there.
        EXPECT_EQ(k <= fk_last_text_key ? texts[k] : nullptr, nullptr) << k;
    }
}

TEST_F(KeybarSave, EventsAreRestoredByHandlerNumberNeverByAddress)
{
    event_handlers[5] = handler_a;
    event_arguments[5] = 12;
    event_handlers[1113] = handler_b;
    event_arguments[1113] = 979;
    __fk_set_key_text(3, "Suchen");
    __fk_set_key_text(24, "Ende");

    pool_frame frame;
    std::string image = saved(__fk_save_bar(routines, texts, 1));
    // 14 characters per event, three for each of the 24 slots, and the texts themselves: 6 for
    // "Suchen", 4 for "Ende".
    ASSERT_EQ(image.size(), static_cast<size_t>(event_count * 14 + 24 * 3 + 6 + 4));
    // Each event: its argument, then its handler's register number.
    long a = fk_handler_number(handler_a);
    char field[32];
    std::snprintf(field, sizeof field, "012%011ld", a);
    // Three digits of argument and eleven of handler number make 14; events count from 0, so event
    // 5 starts at character 70.
    EXPECT_EQ(image.substr(5 * 14, 14), field);

    event_clear_all();
    __fk_set_key_text(3, "");
    __fk_set_key_text(24, "");
    str_obj s = as_str(image);
    __fk_restore_bar(routines, texts, &s, 1);
    EXPECT_EQ(event_handlers[5], handler_a);
    EXPECT_EQ(event_arguments[5], 12);
    EXPECT_EQ(event_handlers[1113], handler_b);
    EXPECT_EQ(event_arguments[1113], 979);
    EXPECT_EQ(event_handlers[6], nullptr);
    EXPECT_STREQ(fkey_slot_texts[3], "Suchen");
    EXPECT_STREQ(fkey_slot_texts[24], "Ende");
    calls = 0;
    EXPECT_TRUE(event_call(5));
    EXPECT_EQ(calls, 12);

    // A handler number nobody registered (a forged or stale string) gives no
    // handler at all.
    std::string forged = "00199999999999";
    // Exactly one event record: event 0 gets argument 001 and handler number 99999999999, and the
    // string ends before event 1.
    str_obj f = as_str(forged);
    __fk_restore_bar(routines, texts, &f, 1);
    EXPECT_EQ(event_handlers[0], nullptr);
    EXPECT_EQ(event_arguments[0], 1);
    EXPECT_EQ(event_handlers[5], nullptr);  // past the end: cleared
    // Slot texts follow the event records, so a string this short clears them too.
    EXPECT_EQ(fkey_slot_texts[3], nullptr);
    EXPECT_FALSE(event_call(0));
}

} // namespace

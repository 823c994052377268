// A refused step: the message shown waiting (with its beep when asked), the
// cursor sent to the field of the mask named or of the current one, and
// nothing at all when the check passes; a table stops at its first blank.
#include "app/common/required_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/dispatch/app_dispatch.h"
#include "runtime/msg_sink.h"

namespace {

std::vector<std::string> shown;
int beeps = 0;

void record(int kind, const char* text)
{
    if (kind == wolm::msg_wait)
        shown.emplace_back(text);
}
void count_beep() { ++beeps; }

class Refusal : public ::testing::Test {
protected:
    void SetUp() override
    {
        old_sink = wolm::msg_set_sink(record);
        old_beep = wolm::msg_set_beep(count_beep);
        reset();
    }
    static void reset()
    {
        shown.clear();
        beeps = 0;
        qz4::current_mask = 4;  // the mask the routine runs in
        qz4::current_field = 2;
        qz4::nav_request = 0;
    }
    void TearDown() override
    {
        wolm::msg_set_sink(old_sink);
        wolm::msg_set_beep(old_beep);
        qz4::current_mask = 0;
        qz4::current_field = 0;
        qz4::nav_request = 0;
    }
    wolm::msg_sink_fn old_sink = nullptr;
    wolm::beep_fn old_beep = nullptr;
};

struct refusal_case {
    const char* what;
    int mask;        // the mask named (0: none)
    bool failed;
    int field;
    bool beep;
    bool refused;    // the answer
    int to_mask, to_field, request;  // where the cursor is sent
    int beeps;
};

const refusal_case cases[] = {
    {"the field of the mask named", 9, true, 5, false, true, 9, 5, 1, 0},
    {"the field of the current mask", 0, true, 5, true, true, 4, 5, 1, 1},
    {"a check that passes", 9, false, 5, true, false, 4, 2, 0, 0},
    // Field 0 stays in the field being left, which only a dialogue leaving
    // a field (nav_request -1) asks for: here no request is made.
    {"back to the field being left", 9, true, 0, false, true, 4, 2, 0, 0},
};

TEST_F(Refusal, TheMessageAndTheCursorOfEachForm)
{
    for (const refusal_case& c : cases) {
        reset();
        const bool refused = c.mask ? qz4::md_refused_at(c.mask, c.failed, "<Typ> fehlt!", c.field, c.beep)
                                    : qz4::md_refused(c.failed, "<Typ> fehlt!", c.field, c.beep);
        EXPECT_EQ(refused, c.refused) << c.what;
        EXPECT_EQ(shown, c.refused ? std::vector<std::string>{"<Typ> fehlt!"} : std::vector<std::string>{}) << c.what;
        EXPECT_EQ(beeps, c.beeps) << c.what;
        EXPECT_EQ(qz4::current_mask, c.to_mask) << c.what;
        EXPECT_EQ(qz4::current_field, c.to_field) << c.what;
        EXPECT_EQ(qz4::nav_request, c.request) << c.what;
    }
}

TEST_F(Refusal, ATableRefusesItsFirstBlankEntryOnly)
{
    EXPECT_TRUE(qz4::md_required_at(9, {
        {false, "<Leistungs-Typ> fehlt!", 3},
        {true, "<Preisliste> fehlt!", 6, true},
        {true, "<Bezeichnung> fehlt!", 7},
    }));
    EXPECT_EQ(shown, std::vector<std::string>{"<Preisliste> fehlt!"});
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(qz4::current_mask, 9);
    EXPECT_EQ(qz4::current_field, 6);

    reset();
    EXPECT_FALSE(qz4::md_required({{false, "<Typ> fehlt!", 3}, {false, "<Art> fehlt!", 6}}));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(qz4::current_mask, 4);
    EXPECT_EQ(qz4::nav_request, 0);
}

} // namespace

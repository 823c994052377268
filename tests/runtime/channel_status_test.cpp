// Channel status codes keep their own meaning in the 2000 range.
#include "runtime/channel_status.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace wolm;

TEST(ChannelStatus, EachChannelCodeHasItsOwnText)
{
    EXPECT_STREQ(ch_status_text(2001), "Kanalnummer au\xE1" "erhalb von 1..256");
    // Not "Datei oder Verzeichnis nicht gefunden", the text of system error 2.
    EXPECT_STREQ(ch_status_text(2002), "Kanal bereits ge\x94" "ffnet");
    EXPECT_STREQ(ch_status_text(2003), "Kanal nicht ge\x94" "ffnet");
    EXPECT_STREQ(ch_status_text(2004), "Satzl\x84nge au\xE1" "erhalb von 1..65534");
    EXPECT_STREQ(ch_status_text(2006), "Kanal nicht zum Lesen ge\x94" "ffnet");
    for (int code : {0, 2, 2000, 2005, 2007, 2028, 1071})
        EXPECT_EQ(ch_status_text(code), nullptr) << code;
}

} // namespace

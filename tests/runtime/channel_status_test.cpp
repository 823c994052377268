// Channel status codes keep their own meaning in the 2000 range.
#include "runtime/channel_status.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace wolm;

TEST(ChannelStatus, EachChannelCodeHasItsOwnText)
{
    EXPECT_STREQ(ch_status_text(2001), "Channel number outside 1..256");
    // Not "Datei oder Verzeichnis nicht gefunden", the text of system error 2.
    EXPECT_STREQ(ch_status_text(2002), "Channel already open");
    EXPECT_STREQ(ch_status_text(2003), "Channel not open");
    EXPECT_STREQ(ch_status_text(2004), "Record length outside 1..65534");
    EXPECT_STREQ(ch_status_text(2006), "Channel not open for input");
    for (int code : {0, 2, 2000, 2005, 2007, 2028, 1071})
        EXPECT_EQ(ch_status_text(code), nullptr) << code;
}

} // namespace

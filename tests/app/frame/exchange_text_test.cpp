// The character set of exchange files: UTF-8 with its byte-order mark or
// when well-formed with bytes above 127, Windows-1252 otherwise; both read
// into code page 850 alike.
#include <gtest/gtest.h>

#include <string>

#include "app/frame/exchange_text.h"
#include "runtime/cp850_text.h"

namespace {

using namespace qz4;
using namespace wolm::literals;

TEST(ExchangeText, CharsetOfTheWholeFileAndItsText)
{
    struct text_case {
        const char* what;
        std::string bytes;
        exchange_charset charset;
        std::string cp850;  // of the bytes after a byte-order mark
    };
    const text_case cases[] = {
        {"ASCII", "Ueber;12.5\r\n", exchange_charset::windows_1252, "Ueber;12.5\r\n"},
        {"Windows-1252", "\xDC" "ber \x80 Stra\xDF" "e", exchange_charset::windows_1252, "Über € Straße"_cp850},
        {"UTF-8", "\xC3\x9C" "ber \xE2\x82\xAC Stra\xC3\x9F" "e", exchange_charset::utf8, "Über € Straße"_cp850},
        {"UTF-8 with its mark, ASCII after it", "\xEF\xBB\xBF" "Bel_kj", exchange_charset::utf8, "Bel_kj"},
        {"UTF-8 then a Windows-1252 byte", "\xC3\x9C" "ber \xDC", exchange_charset::windows_1252,
         "Ã"_cp850 + std::string("o") + "ber Ü"_cp850},
        {"typographic quotes take the look-alike either way", "\xE2\x80\x9E" "a" "\xE2\x80\x9C",
         exchange_charset::utf8, "\"a\""},
        {"a character code page 850 lacks", "\xE2\x86\x92", exchange_charset::utf8, "?"},
    };
    for (const text_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(exchange_charset_of(c.bytes), c.charset);
        const std::string text = c.bytes.substr(exchange_bom_length(c.bytes));
        EXPECT_EQ(exchange_to_cp850(text, c.charset), c.cp850);
    }
    EXPECT_EQ(exchange_to_cp850("\x93" "a" "\x94", exchange_charset::windows_1252), "\"a\"");
}

} // namespace

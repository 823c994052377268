/*
 * Turns a status pair into message text and appends it to what the caller has already written.
 * pair_text picks the text from the system, the two tables or a numeric fallback, and
 * __db_error_text fits it into the space left.
 */
#include "db/db_status.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "plat/file.h"
#include "runtime/cp850_text.h"

namespace wolm {

namespace {

struct status_text {
    int32_t number;
    const char* text;  // code page 850
};

// Texts of the engine's reasons, by sub-code. Sub-codes of the range that
// are missing here (904, 924, 925, ...) have no text. "<datei>" stands in
// the texts as it is; no file name is put in its place.
constexpr status_text reason_texts[] = {
    {901, " Datei bereits offen."},
    {902, " Datei nicht offen."},
    {903, " Schlüssellänge falsch."_cp850},
    {905, " Knotengröße>1024"_cp850},
    {906, " Kollision bei CREATE."},
    {907, " Datei ist exklusiv gesperrt."},
    {908, " <datei>.wlm ist defekt."},
    {909, " Syntax-Fehler."},
    {910, " Falsches Kommando."},
    {911, " Kein Hauptspeicher mehr vorhanden."},
    {912, " Indexdatei ist defekt."},
    {914, " Datei-Struktur hat sich geändert."_cp850},
    {915, " <datei>.wlm nicht gefunden."},
    {916, " Dateityp WOLM/dBASE/C-ISAM stimmt nicht überein."_cp850},
    {917, " Reorganisation wurde abgebrochen."},
    {918, " dBASE-Dateistruktur ist falsch."},
    {919, " Ungültige Dateinummer."_cp850},
    {920, " Datendatei <datei> nicht vorhanden."},
    {921, " Sekundär-Key existiert nicht."_cp850},
    {922, " Datensatz enthält CHR$(0)."_cp850},
    {926, " Datensatz wurde inzwischen verändert."_cp850},
    {927, " Datensatz wurde inzwischen gelöscht."_cp850},
};

// Codes with a text of their own, used when the sub-code carries none.
constexpr status_text code_texts[] = {
    {1062, " Datensatz ist nicht gesperrt."},
    {1063, " Nur Lesezugriffe möglich."_cp850},
    {1098, " Lesezugriff abgebrochen."},
};

template <std::size_t N>
const char* lookup(const status_text (&table)[N], int32_t number)
{
    for (const status_text& t : table) {
        if (t.number == number)
            return t.text;
    }
    // Null lets the caller decide: a missing reason becomes empty text, a missing code text falls
    // through to the numeric one.
    return nullptr;
}

// The order of the tests decides: 1065/926 gets the reason's text, 1063/0 the code's own, 1051/0 "
// Fehler 1051 0". 1063/904 yields nothing, because a sub-code in the reason range never reaches
// the code texts.
std::string pair_text(int32_t code, int32_t sub_code)
{
    if (code >= 2001 && code <= 2099)
        return " " + plat::error_text(code - 2000);
    if (sub_code >= 1 && sub_code <= 99)
        return " " + plat::error_text(sub_code);
    if (sub_code >= 901 && sub_code <= 999) {
        const char* reason = lookup(reason_texts, sub_code);
        return reason != nullptr ? reason : "";
    }
    if (const char* own = lookup(code_texts, code))
        return own;
    return " Fehler " + std::to_string(code) + " " + std::to_string(sub_code);
}

} // namespace

int __db_error_text(char* buffer, std::size_t size, int32_t code, int32_t sub_code)
{
    if (buffer == nullptr || size == 0)
        return 1;
    std::size_t used = strnlen(buffer, size);
    if (used == size)
        return 1;
    std::string text = pair_text(code, sub_code);
    // used is below size here, so the subtraction cannot wrap. With size 10 and "ab" in the
    // buffer, 7 bytes of text fit and the last byte takes the NUL.
    std::size_t n = std::min(text.size(), size - 1 - used);
    std::memcpy(buffer + used, text.data(), n);
    buffer[used + n] = '\0';
    return 1;
}

} // namespace wolm

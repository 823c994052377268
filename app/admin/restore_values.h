#pragma once
// The values of a backup set's CSV file checked against their fields and
// turned into the stored form of the record variables, as the backup wrote
// them (backup_set.h): a number with "." as its decimal point and an
// optional leading "-" ("12.5", "-.5", "-0000012"), the empty text for 0;
// a date as yyyymmdd or DD.MM.YYYY that names a real day, or zeros or the
// empty text for no date. Anything else is refused, never read as some
// other value: "12,50", "1.234,56", "zwölf", "31.02.2024", or a number
// with more places than its field.
#include <string>
#include <string_view>

namespace qz4 {

// A number for a field of width digits (a negative one keeps a place for
// its "-") and decimals decimals: "" and the field digits in digits (width
// characters, zero-filled, the point implied, "-" first when negative), or
// what is wrong, in words (code page 850).
std::string restore_number(std::string_view value, int width, int decimals, std::string& digits);

// A date: "" and its eight digits yyyymmdd ("00000000" for no date), or
// what is wrong, in words.
std::string restore_date(std::string_view value, std::string& digits);

} // namespace qz4

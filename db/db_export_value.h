#pragma once
// The pieces of one line of the delimited export: a field's descriptor, its
// header name, its value text and the quoting of a value.
//
// Value rules by the field's type letter, applied to the text the field's
// record variable holds (text blank-filled, numbers as field digits, dates
// as eight digits yyyymmdd or six yymmdd):
//   A        the text without its trailing blanks
//   N, P     with decimals: the number as the 15-digit number text without
//            leading blank ("1234.5", "-.25"); without decimals: the digits
//            without their leading "0" characters, at least the last one
//            kept ("00001234" -> "1234", "-0001234" stays as it is)
//   D        the stored digits, or formatted by the date picture; a date
//            held as blanks (never filled) is written as zeros
//   other    as A
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wolm {

// A parsed field descriptor "N010002;RE.NETTO": type letter, width in three
// digits, for numbers (N, P) the decimals in three digits, ";" and the
// variable name.
struct export_field {
    char type = 'A';
    int32_t width = 0;      // the field's width in the record; 0 when not given
    int32_t decimals = 0;
    std::string_view name;  // points into the descriptor
};

// Parses a descriptor; a text without ";" gives an empty name.
export_field db_export_parse_field(const char* descriptor);

// The header name of a variable name: a trailing "$" removed, every "."
// replaced by "_", every letter A-Z after the first character lower-cased
// ("RE.NETTO" -> "Re_netto", "NAME$" -> "Name").
std::string db_export_header_name(std::string_view name);

// The value text of a field whose variable holds text (code page 850).
// picture empty or null: dates as stored.
std::string db_export_value(const export_field& field, std::string_view text, const char* picture);

// The value text of a number's field digits with decimals (an optional
// "-", then digits only, fewer than ten characters in all) into out (room
// for the digits and two more), its length in *length: the 15-digit number
// text of their value, which these digits give exactly ("0", "12.5",
// "-.25"). False for any other digits, whose value is taken through the
// number.
bool db_export_number_text(std::string_view digits, int32_t decimals, char* out, std::size_t* length);

// A date formatted by a picture: each of T t D d gives the next of the two
// day digits, M m the next month digit, J j Y y the next year digit (an
// eight-digit date with fewer than four year letters skips the leading year
// digits, so "JJ" gives the last two; six-digit dates have two year
// digits); a letter beyond the digits there are gives nothing; every other
// character is copied. "TT.MM.JJJJ" turns "20240131" into "31.01.2024".
// A date of other than six or eight characters is returned as it is.
std::string db_export_date(std::string_view date, const char* picture);

// Appends the value to the line. A value that holds the separator, a
// double quote, a CR or an LF is written between double quotes with every
// quote inside doubled, so a reader splits the line where it was joined;
// every other value is appended as it is.
void db_export_append_value(std::string& line, std::string_view value, char separator);

// The conversion of values for a separator: each code page 850 byte's
// Windows-1252 byte, and whether that byte calls for quotes.
struct export_conversion {
    std::array<unsigned char, 256> ansi{};
    std::array<bool, 256> quotes{};
};
export_conversion db_export_conversion(char separator);

// Writes a value text at to as the export writes every value: converted
// from code page 850 to Windows-1252, and between double quotes with its
// quotes doubled when a converted byte calls for quotes (to has room for
// twice the text and two quotes). Returns the end of what was written.
char* db_export_put_value(char* to, std::string_view value, const export_conversion& conversion);

// Writes a field's value as the export writes it at to: the value text,
// converted from code page 850 to Windows-1252, quoted as above; the same
// bytes as db_export_append_value(line, cp850_to_ansi(db_export_value(...)))
// without a string made for the value (an export writes every field of
// every record). to has room for twice the longest value text and two
// quotes. Returns the end of what was written.
char* db_export_put_field(char* to, const export_field& field, std::string_view text, const char* picture,
                          const export_conversion& conversion);

} // namespace wolm

#pragma once
// The pieces of one line of the delimited export: a field's descriptor, its
// header name, its value text and the quoting of a value.
//
// Value rules by the field's type letter (the variable holds the field as
// the record variables do: text blank-filled, numbers as field digits,
// dates as eight digits yyyymmdd or six yymmdd):
//   A        the text without its trailing blanks
//   N, P     with decimals: the number as the 15-digit number text without
//            leading blank ("1234.5", "-.25"); without decimals: the digits
//            without their leading "0" characters, at least the last one
//            kept ("00001234" -> "1234", "-0001234" stays as it is)
//   D        the stored digits, or formatted by the date picture; a date
//            held as blanks (never filled) is written as zeros
//   other    as A
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/str_obj.h"

namespace wolm {

// A parsed field descriptor "N010002;RE.NETTO": type letter, width in three
// digits, for numbers (N, P) the decimals in three digits, ";" and the
// variable name.
struct export_field {
    char type = 'A';
    int32_t decimals = 0;
    std::string_view name;  // points into the descriptor
};

// Parses a descriptor; a text without ";" gives an empty name.
export_field db_export_parse_field(const char* descriptor);

// The header name of a variable name: a trailing "$" removed, every "."
// replaced by "_", every letter A-Z after the first character lower-cased
// ("RE.NETTO" -> "Re_netto", "NAME$" -> "Name").
std::string db_export_header_name(std::string_view name);

// The value text of a field's variable (code page 850). picture empty or
// null: dates as stored.
std::string db_export_value(const export_field& field, const str_obj* var, const char* picture);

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

// Appends a field's value as the export writes it: the value text,
// converted from code page 850 to Windows-1252, quoted as above. The same
// as db_export_append_value(line, cp850_to_ansi(db_export_value(...)))
// without a string made for the value (an export writes every field of
// every record).
void db_export_append_field(std::string& line, const export_field& field, const str_obj* var, const char* picture,
                            char separator);

} // namespace wolm

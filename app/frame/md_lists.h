#pragma once
// The pick lists of the master-data masks: browse lists over a data file
// and array lists over the shared rows (text_array_medium), with the call
// arguments every mask uses.
#include <initializer_list>
#include <string>
#include <vector>

#include "mask/lst_db_state.h"

namespace qz4 {

// A browse list over file in the order of key (1 = the primary key),
// started at the key built from the record variables and limited to the
// records sharing its first `prefix` characters (0: all), under the column
// titles of `header` (";"-separated, one per column in order; a leading ";"
// only marks them as titles, so ";;Nr" leaves the first column's title
// empty and puts "Nr" over the second). Columns: field
// groups of the file ({field, -1 text / -2 date / decimals, nullptr,
// width}) or program-variable columns ({-1, -1, &variable, width}).
// 1 chosen (the record is in the variables), 0 cancelled, -1 empty.
int md_browse(int file, int key, int prefix, const std::string& title, const std::string& header,
              std::initializer_list<wolm::browse_column_group> columns);
int md_browse(int file, int key, int prefix, const std::string& title, const std::string& header,
              std::vector<wolm::browse_column_group> columns);

// The palette entries the coloured lists draw their rows with: 2 green,
// 4 dark red, 5 red, 6 yellow, 15 white.
void md_list_palette();

// Row n (1..7000) of the shared rows.
void md_set_row(int n, const std::string& text);
std::string md_row(int n);

// An array list over rows 1..count of the shared rows, columns separated
// by ";". A row that begins with the colour marker and a digit n is shown
// in colour class n (no marker: none); the bar is drawn in `bar_class`.
// The chosen row, 0 when left.
int md_array_list(int count, const std::string& title, const std::string& header,
                  const std::string& colour_marker = "", int bar_class = 3);

// The same over the long list rows (text_array_large, rows 1..50000) that
// the overviews fill.
void md_set_list_row(int n, const std::string& text);
std::string md_list_row(int n);
int md_list_rows(int count, const std::string& title, const std::string& header);

// Field n (from 1) of a ";"-separated text, "" when missing.
std::string md_cell(const std::string& row, int n);

} // namespace qz4

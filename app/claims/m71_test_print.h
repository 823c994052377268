#pragma once
// M71 "Test-Druck" (mask index 47, full screen): prints the position list
// (claim layout 6) from the range of billing positions typed in, to the
// printer through the print dialog, to the print preview, or into the file
// named in "Ausgabe in Datei". Opened from the main menu's "Parameter" /
// "Test-Druck".
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m71_index = 47;

// The "to" values of the range (nothing outside the mask reads them), the
// output name (blank: printer or preview) and the preview box ("X").
extern double REP_BIS_1, REP_BIS_2, REP_BIS_3, REP_BIS_4, REP_BIS_5, REP_BIS_6;
extern wolm::str_obj REP_DATEI_s, REP_DRUCK_VORSCHAU_s;

// Fields of M71.
namespace m71 {
constexpr int year = 1, number = 2, office = 3, receipt_year = 4, receipt = 5, position = 6;
constexpr int output_name = 13, preview = 14, print = 15;
}

int m71_build_mask();

// 411: the position record cleared, billing year 2019 to 2020, preview on.
int m71_init();
// 412: the print run; the cursor back on field 1 and the position record
// as it was before.
int m71_print();

// Registers the builder and routines 411 and 412.
int m71_register();

} // namespace qz4

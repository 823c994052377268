#pragma once
// M65 (mask index 45, a window of 16 x 78 titled by its opener): the
// imports of the home-nursing catalogue (HKP) and of a dental-lab price
// list (ZE).
//
// HKP file (";" between columns, first line a header, each line converted
// by the import fix-up): column 1 "1-2" or "3-3" a code of the legal basis
// or the kind of care (code table "SYLKB"/"PF   ", code column 2, text
// column 4), "4-6" a position (PREIS of type "SYLEA", kind "PF", list
// "HKP-BUND", number column 3, text column 4); other lines are ignored.
// Before the codes and positions the description of the HKP numbers
// (routine 777) is written.
//
// ZE file: a header block of key lines (column 1 key, column 2 value, any
// order: "VERTR_AB" contract date, "LEI_TYP" service type, "LEI_ART"
// service kind, "GUELT_AB" prices valid from; dates as yyyymmdd) ending at
// "Kopf_Ende", a line of column titles, then one position per line:
// column 2 the region (its price list), 3 the number (1 to 4 characters,
// stored with leading zeros to four), 5 the text, the price (decimal comma,
// "." between thousands) in column 7 for "NR", 8 for "BW", "BB", "BY",
// "HE", "RP", "SL", "SN", "ST", "TH" and 10 for "HB", "BE", "HH", "SH",
// "WL". Each region becomes a price list (TYP4 "VERTR"/type/kind/region and
// its contract term TYP5 "LGAB "), each position a PREIS record of it with
// a price period from the valid-from date (earlier periods closed). A
// number of more than four characters, a region without price column or a
// price that is no amount is a fault of its line.
//
// Both imports read and check the whole file before they write anything.
//
//   field  variable           routine
//   1      B_M65_QUELLE$      401 choose the HKP file
//   2      M65_PFAD$          -
//   3      B_M65_START$       402 HKP import
//   4      B_M65_ZE_QUELLE$   403 choose the ZE file
//   5      M65_PFAD_ZE$       -
//   6      B_M65_START_ZE$    404 ZE import
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m65_index = 45;

extern wolm::str_obj B_M65_QUELLE_s, B_M65_START_s, B_M65_ZE_QUELLE_s, B_M65_START_ZE_s;
extern wolm::str_obj M65_PFAD_s, M65_PFAD_ZE_s;

int m65_build_mask();

// Routines 400-404, 780 and 781. Each 1.
int m65_init();
int m65_pick_hkp_file();
int m65_import_hkp();
int m65_pick_ze_file();
int m65_import_ze();
int m65_ze_write_position();
int m65_ze_check_list_change();

} // namespace qz4

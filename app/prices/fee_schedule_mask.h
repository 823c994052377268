#pragma once
// M62 (mask index 43, full screen): the imports of the fee schedules GOÄ
// and GOZ (fee_schedule.h), the point-value table of each schedule (INFO
// type "PUWER": valid-from date and euros per point), a new price period
// for every position of a schedule from a chosen date and point value, and
// paging through the price periods with their texts.
//
//   field  variable               routine
//   1      BUT_M62_GOA$           385 choose the GOÄ file
//   2      GOA_PFAD$              -   (its path)
//   3      BUT_M62_GOA_START$     386 GOÄ import
//   4      BUT_M62_GOZ$           387 choose the GOZ file
//   5      GOZ_PFAD$              -
//   6      BUT_M62_GOA_START_2$   388 GOZ import
//   7      BUT_M62_TYP$           389 choose the table (list, 775 per row)
//   8      TYP$                   -   (the table's code)
//   9      H_TEXT$                -   (the text of a price period)
//   10     BUT_M62_DAT$           390 point values of the table
//   11     G_AB                   -   valid-from date
//   12     M62_PUW                -   point value, euros per point
//   13     BUT_M62_START_PUW$     391 point-value update
//   14     BUT_M62_SELECT$        392 list of all position texts
//   15     M62_VOR$               393 next price period
//   16     M62_VOR$               394 previous price period
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m62_index = 43;

namespace m62 {
constexpr int goa_path = 2;
constexpr int goz_path = 5;
constexpr int table_button = 7;
constexpr int table = 8;
constexpr int text = 9;
constexpr int dates_button = 10;
constexpr int date = 11;
constexpr int point_value = 12;
constexpr int update = 13;
} // namespace m62

extern wolm::str_obj BUT_M62_GOA_s, BUT_M62_GOA_START_s, BUT_M62_GOZ_s, BUT_M62_GOA_START_2_s, BUT_M62_TYP_s,
    BUT_M62_DAT_s, BUT_M62_START_PUW_s, BUT_M62_SELECT_s, M62_VOR_s;
extern wolm::str_obj GOA_PFAD_s, GOZ_PFAD_s;
// The table code shown ("GOÄ  " on opening; the GOÄ import leaves its price
// kind "AB  " in it).
extern wolm::str_obj TYP_s;
extern wolm::str_obj H_TEXT_s;
extern double M62_PUW;

int m62_build_mask();

// Routines 384-394, 774 and 775. Each 1.
int m62_init();
int m62_pick_goa_file();
int m62_import_goa();
int m62_pick_goz_file();
int m62_import_goz();
int m62_pick_table();
int m62_list_point_values();
int m62_update_point_value();
int m62_list_price_texts();
int m62_next_price_text();
int m62_show_price_text();
int m62_write_price_texts();
int m62_take_table();

} // namespace qz4

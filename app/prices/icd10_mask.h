#pragma once
// M51 "ICD-10 einlesen" (mask index 41, full screen with today's date in
// the title row): the ICD-10 catalogue (data file ICD10) replaced by a
// semicolon-separated file of 28 columns per code (the layout of the
// ICD-10-GM codes file: level, place, kind, chapter, group, code, code
// without asterisk, key code (ICD$, at most 5 characters), title, the
// titles of the three-, four- and five-character codes, the usage keys,
// the mortality and morbidity lists, sex and age rules, rarity, content
// and the two infection-law keys), and the button of the backup run.
//
// The first line is passed over when it is not a code line (its column 1
// no classification level 3, 4 or 5), so a file with a header line and
// the published file without one both keep every code. A line that is
// valid UTF-8 is read as such, any other as Windows-1252; both arrive in
// code page 850. A line whose key column is "KEY" is counted, not stored;
// of two lines with one key code the later one stays.
//
// The import asks first; then it reads and checks the whole file (a key
// code that is empty or longer than 5 characters is a fault of its line)
// into a fresh record set and puts it in place in one commit
// (app/frame/record_load_file.h). Any failure keeps the catalogue as it was.
//
//   field  variable               routine
//   1      H_MASKE$               -
//   2      BUT_M51_PFAD$          373 choose the file
//   3      M51_PFAD$              -
//   4      SICH_DAT               -   (the backup date M61 keeps)
//   5      BUT_M51_START_SICH$    374 backup run
//   6      BUT_M51_START$         375 import
#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m51_index = 41;

extern wolm::str_obj BUT_M51_PFAD_s, M51_PFAD_s, BUT_M51_START_SICH_s, BUT_M51_START_s;

int m51_build_mask();

// Routines 372, 373 and 375 (374 is the backup run of app/admin). Each 1.
int m51_init();
int m51_pick_source();
int m51_import_icd10();

} // namespace qz4

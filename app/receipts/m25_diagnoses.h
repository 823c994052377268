#pragma once
// M25, the diagnoses of a receipt's person (file DIA): an ICD-10 code found
// by a full-text search or from the catalogue, single-case or permanent,
// the begin and end of the incapacity to work, and the certificate of
// incapacity attached as a file in the certificate folder.
#include <string>
#include <vector>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m25_index = 22;

namespace m25 {
constexpr int search = 2, search_button = 3, browse_button = 4, single_case = 7, permanent = 8;
constexpr int stored_button = 9, begin = 10, end = 11, save_button = 12, delete_button = 13;
constexpr int attach_button = 14, show_button = 15, certificate = 16;
} // namespace m25

extern wolm::str_obj SUCH_s, R_M25_DIA_TYP_s;
extern wolm::str_obj BUT_M25_SUCH_s, BUT_M25_SUCH_2_s, BUT_M25_VON_s, BUT_M25_WRITE_s, BUT_M25_DELETE_s,
    BUT_M25_IMAGE_s, BUT_M25_ANZ_IMG_s;

// The most entries the list of search hits shows.
constexpr int diagnosis_search_rows = 1000;

// The full-text search over the ICD-10 catalogue: the number of hits, and
// the entries ("code;text") of at most the first 1000 of them.
int diagnosis_search(const std::string& text, std::vector<std::string>& entries);

// Routine 657: the certificate's file name written to every diagnosis of
// the person, family code and begin date in the DIA variables; the
// variables keep the current diagnosis.
int diagnosis_name_to_day();

int m25_build_mask();
void m25_register();

} // namespace qz4

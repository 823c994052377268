#pragma once
// M23 (mask index 20): the tariffs of one private insurer in PVTARIF with
// their statutory counterparts in PVKVPED, opened from the insurer pick M8
// and from the contract periods M14 (whose period a saved tariff is then
// assigned to).
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m23_index = 20;

extern wolm::str_obj BUT_M23_SELECT_s, BUT_M23_VERTRAG_s, BUT_M23_LEISTUNGEN_s, BUT_M23_GKV_PD_s;
extern wolm::str_obj BUT_M23_WRITE_s, BUT_M23_DELETE_s, GKV_PENDANTEN_s;

// Fields of M23.
namespace m23 {
constexpr int pick = 2, tariff = 3, designation = 4, link = 5, document = 6, open = 7, refund = 8;
constexpr int counterparts_button = 9, counterparts = 10, save = 13, remove = 14;
}

// The builder of mask index 20; returns its after-build routine (219).
int m23_build_mask();

// The tariff's counterparts: the trimmed kind codes of its PVKVPED records
// in key order, joined by ";" (routine 646).
std::string m23_counterparts(const std::string& insurer, const std::string& tariff);

// Registers the builder, routines 211-219 and 645-650.
int m23_register();

} // namespace qz4

#pragma once
// M26, the transport costs of a receipt (file ABRBF), and M27, the hints on
// transport costs. M26 is opened by the receipt entry (routine 581) with
// the transport receipt handed over; its save writes the transport record
// and turns that receipt into a receipt of service kind "BF".
#include <string>
#include <vector>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m26_index = 23, m27_index = 24;

namespace m26 {
constexpr int info_button = 4, trip_date = 5, main_button = 8, main_receipt = 9, from = 13, to = 14;
constexpr int reason_button = 15, means_button = 18, compensation = 23, distance = 24, legs = 25;
constexpr int accommodation = 26, total = 27, payment_date = 28, remark = 29, save_button = 30;
} // namespace m26

// BU_LAND$, the federal state's name, is the program variable M10 shows too
// (app/masterdata/m10_periods.h).
extern wolm::str_obj GRUNDSATZ_s, BU_LAND_KURZ_s, M26_LEI_ERBRINGER_s, M26_LEI_ART_s, LEI_ART_TEXT_s,
    M26_TRANS_GRUND_s, TRANSP_MITTEL_s, HINWEIS_s, BER_GRUNDLAGE_s, HINWEISE_s;
extern wolm::str_obj B_M26_TRANSP_INFO_s, B_M26_BELEG_s, B_M26_TRANS_GRUND_s, B_M26_TRANSP_MITTEL_s, M26_WRITE_s,
    B_M27_CLOSE_s;
extern double ZAHL_DATUM;  // payment date of the transport receipt

// The text of a stored reason or means code; empty for a code without one.
std::string transport_reason_text(int code);
std::string transport_means_text(int code);

// The entries ("code;text") of the reason list for the main receipt's
// service kind, and the hint that goes with them (*keep_hint: the hint
// stays as it was).
std::vector<std::string> transport_reason_entries(const std::string& service_kind, std::string& hint,
                                                  bool& keep_hint);

// Routine 658 on the trip date: the federal state and aid office of the
// entitled person's own aid-rate period valid on that date (none: empty
// state and a cleared aid-rate record).
void transport_legal_basis(long date);

// Routine 665: legs x compensation x distance + accommodation.
int transport_total();

// Routine 666: the transport record and the transport receipt written as
// one save; false when it failed (said, nothing changed).
bool transport_write();

int m26_build_mask();
int m27_build_mask();
void m26_register();

} // namespace qz4

#pragma once
// The general set-up ("Set-UP-Allgemein"): the standard catalogues of the
// code tables. Routine 507 runs 812, 813 and 814; each step runs only while
// the ones before left no navigation request. Every write is an insert or
// replace, so the set-up may run any number of times: it puts the seeded
// texts back and keeps what the user added.
//
//   812  SYNAT: 189 nationalities (891 each, 892 "LAEKZ" after the first)
//   813  SYPZU/SYVBH, SYVBH, SGERL: the 17 federal states (893 each) with
//        their info records under SYPZU/SYVBH
//   814  894 price-data import, 895 SYPTY, 896 (926 SYLEA/LEAKV, 777 SYAPB,
//        927 SYLEA/LEAPV, 928 VERTR and VERTV), 897 SYVTP, 898, 899 BHTYP,
//        900 KURBH, 901 KURPV, 727 the system values' catalogue
//
// Stamps: the set-up's own writes carry "Set-Up" and today; the stamping
// writers the user and today; the writers without stamp whatever the
// record variables held from the write before.
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

// Code and text of the entry routines 891 and 893 write, set before each call.
extern wolm::str_obj seed_code;
extern wolm::str_obj seed_text;

int app_setup_nationalities();         // 812
int app_setup_federal_states();        // 813
int app_setup_general();               // 814
int app_setup_write_country();         // 891
int app_setup_write_laekz_entry();     // 892
int app_setup_write_state();           // 893
int app_setup_partner_types();         // 895
int app_setup_service_catalogues();    // 896
int app_setup_pkv_contract_types();    // 897
int app_setup_reimbursement_types();   // 899
int app_setup_aid_reduction_reasons(); // 900
int app_setup_pkv_reduction_reasons(); // 901
int app_setup_service_types();         // 926
int app_setup_nursing_service_type();  // 927
int app_setup_contracts();             // 928

// Routine 507: the general set-up (the code-table set-ups 812, 813 and
// 814), then its notice: the success text, or the failures it met.
int app_setup_general_driver();

// What went wrong in the set-up since setup_report_begin: failed writes
// (code_write_failures) and price-data sets not taken over.
void setup_report_begin();
void setup_report_set_not_taken(const std::string& name);
// "" when nothing failed, else the closing message that names the failures.
std::string setup_report_failures();

// Registers the set-up's routines. 1.
int catalogue_setup_register();

} // namespace qz4

#pragma once
// Routine 777: the description of the home-nursing (HKP) position numbers
// in the code tables, "SYAPB"/"KVHKP" with eight level-3 groups; run before
// every HKP import and by the general set-up.
namespace qz4 {

int app_setup_hkp_catalogue();

} // namespace qz4

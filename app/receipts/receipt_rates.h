#pragma once
// The reference date (yyyymmdd) of the valid-rate look-ups (836, 837), as
// a rule the receipt's first day of treatment.
namespace qz4 {

extern double STICH_DAT;

} // namespace qz4

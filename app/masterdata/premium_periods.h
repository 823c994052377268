#pragma once
// The period list of the premium statement: the month rows grouped into
// runs of one year, person, family member and tariff.
#include <string>
#include <vector>

namespace qz4 {

// The period rows of the month rows (without their total row), and their
// total row last. A group is a run of consecutive rows with equal year
// (as a number), person, family code and tariff; its row holds year,
// person, family code, tariff, the walk date of its first row, the end of
// its last row, the sum of its amounts (12 wide) and, on the member's last
// group before another family code, the member's sum (empty when 0).
// The total row: "Anz;" + groups + ";;;;Summe = ;" + the sum of all groups.
std::vector<std::string> premium_period_rows(const std::vector<std::string>& month_rows);

} // namespace qz4

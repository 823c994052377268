#pragma once
// The household scan of the navigator, the common core of its counters and
// lists: the receipts of one household (the person number of the main
// beneficiary, whatever the family code) in the order of ABR key 6 (family
// code, invoice date), of which those of the year before last or later
// count when they are open in the scan's sense. The rows its lists show.
#include <functional>
#include <string>

namespace qz4 {

enum class household_kind {
    open_receipts,  // not paid yet (no payment date)
    open_refunds,   // the aid refund or the PKV refund not recorded yet
};

// Whether a receipt counts: its invoice year (the date as yyyymmdd) is at
// least reference_year and it is open in the kind's sense.
bool household_receipt_counts(household_kind kind, double invoice_date, double paid_date, double aid_refund,
                              double pkv_refund, int reference_year);

// The reference year: the current year minus 2.
int household_reference_year();

// What the F8 list left, reset at the start of every household scan:
// m37_row_chosen is set to 1 by the routine that Return runs on a row of
// the list when it took the row's receipt.
struct household_list_choice {
    double m37_row_chosen = 0;
};
extern household_list_choice household_choice;

struct household_count {
    bool found = false;  // the START found a record at or after the household's key
    int count = 0;
    double sum = 0;      // of the invoice amounts counted
};

// The scan over the household of BEMPF.BNR (its number taken at the
// start): the ABR variables are cleared and set to the household's first
// key, ABR is started by key 6 and read on while the person number is the
// household's. For every receipt counted `counted` runs with the receipt in
// the ABR variables and the count so far. When the START found a record,
// KJ holds the reference year afterwards. household_choice is reset at the start.
// With `most` above 0 the scan stops once that many receipts are counted.
household_count household_scan(household_kind kind, const std::function<void(int)>& counted = {}, int most = 0);

// An amount of a list row: width characters, 2 decimals, "," and "."
// ("  1.234,56").
std::string household_amount(double x, int width = 10);

// The row of the receipt in the ABR variables, columns separated by ";":
// year, number, billing year and number, family code, first_name, invoice
// amount, aid and PKV refund, the amount still open, due date, invoice
// date, provider, and the service kind when with_kind.
std::string household_row(const std::string& first_name, const std::string& provider, bool with_kind);

// The closing row: the count in column 4 and the sum, 12 wide, under the
// invoice amounts.
std::string household_total_row(int count, double sum);

} // namespace qz4

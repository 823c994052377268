#pragma once
// Creating a billing run of one entitled person (BNR_VON): every receipt of
// the person that was never billed (ABR.ABR.KJ 0) gets the run's year and
// number, the billed mark "*" and status 1, with its positions and its
// transport record, and the billing record ABRREC holds the count and the
// sums.
//
// The number is the highest of the current year + 1. It is taken by
// inserting the billing record before any receipt is touched, with an
// insert that fails on an existing key: a number another creation is
// taking or took meanwhile is passed over for the next free one, and a
// stored billing is never rewritten by a new one. The run is one whole save
// (app/save/whole_save.h) under the locks of its billing and of each
// receipt it takes: it ends either with its billing record written or with
// nothing of it stored, and says so.
namespace qz4 {

// The number a new billing of `year` gets: the highest stored + 1, 1 for
// the first of the year.
double billing_next_number(double year);

// What the last run of 631 did; reset when a run begins and when it is
// taken back.
struct billing_outcome {
    double billing_receipt_count = 0;  // receipts put into the new billing
    bool billing_written = false;      // the billing record was written
};
extern billing_outcome billing_result;

// 631: the open receipts of BNR_VON collected into the billing ABRREC_KJ /
// ABRREC_ID (ABRREC_ID becomes the number actually taken). A record that
// cannot be written, or a receipt another program is saving, is reported
// and ends the run with every change taken back ("Abrechnungvorgang
// abgebrochen!", billing_receipt_count 0). Without any receipt the taken
// number is given back and, called from M21, "Kein offener
// Beihilfesatz ..." is shown. 1.
int m21_collect_open_receipts();

// The positions of the receipt in the ABR variables get the billing year
// and number (0 and 0 to open them again); a failed write is reported.
void billing_mark_positions(double year, double number);
// The transport record of a "BF" receipt in the ABR variables gets the
// billing year and number; a receipt without one is left as it is.
void billing_mark_transport(double year, double number);

// Registers 631 and 851-853.
void billing_run_register();

} // namespace qz4

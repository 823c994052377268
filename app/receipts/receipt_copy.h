#pragma once
// A receipt as stored: its record and its positions, as record texts. A
// mask that edits a receipt keeps the copy it loaded; its save compares the
// copy with what is stored by then, so a receipt another program saved
// meanwhile is never overwritten without the user knowing (the save says
// so and offers to load the stored one).
#include <string>
#include <vector>

namespace qz4 {

struct receipt_copy {
    bool known = false;            // a copy was taken
    double year = 0, number = 0;   // of this receipt
    std::string receipt;           // the ABR record; empty when it was not stored
    std::vector<std::string> positions;  // its ABRP records in position order
    bool operator==(const receipt_copy& o) const { return receipt == o.receipt && positions == o.positions; }
};

// The receipt of that year and number as stored now; the ABR and ABRP
// record variables are left as they were.
receipt_copy receipt_copy_stored(double year, double number);

// The save's lock on the receipt (the engine's record lock, kept until its
// WRITE; db_statement_save.h) and the comparison with the copy the mask
// loaded (its positions too when `with_positions`). The ABR variables are
// left as they were. true when the save may go on: the stored receipt (or
// its absence) and its positions are those of `loaded`, or no copy of this
// receipt was kept. false after the message: another
// program holds the record ("... wird an einem anderen Arbeitsplatz
// bearbeitet"), or changed the receipt (the question whether to load the
// stored one: then *reload is set), or the read failed.
bool receipt_held_unchanged(const receipt_copy& loaded, bool with_positions, bool* reload);

// This program's own write of the receipt in the ABR variables: a copy of
// that receipt takes the record as written (so the save does not take the
// program's own change for another program's).
void receipt_copy_follow(receipt_copy& copy);

} // namespace qz4

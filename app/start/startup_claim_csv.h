#pragma once
// The claim export file "Abrechnung_temp.csv" in the claim export folder
// (fixed_temp_dir): rewritten at every start with its two header lines; the
// claim routines append the data lines later. It holds names, birth dates
// and bank data, so it is created readable by the user only.

namespace qz4 {

// Routine 505: (re)creates the file on channel 1, writes the header lines
// (routine 506) and closes the channel. A file that cannot be created is
// shown, waiting for RETURN ("-Datei kann nicht geöffnet werden!"), and
// the start goes on without it. 1.
int app_write_claim_csv_header();

// Routine 506: prints the two header lines of 168 columns to channel 1.
// An output error is shown ("2.Ausgabefehler" with its reason), waiting for
// RETURN. 1.
int app_write_claim_csv_header_b();

} // namespace qz4

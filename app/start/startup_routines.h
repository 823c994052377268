#pragma once
// The start-up routines: routine 1 runs before the data files are opened,
// routine 2 after; 502 to 506 are procedures only routine 1 uses. All
// follow the routine conventions (run through app_dispatch, stop after a
// called routine once nav_request or field_skip is 1) and return 1.
namespace qz4 {

// Routine 1: points every data file at the current directory, sets the
// screen to 28 x 80, runs routines 502 and 503 (data folders), the
// one-time upgrade and fetches the user name. When the upgrade question is
// not answered with "Ja", END runs (nothing is open yet) and the routine
// leaves with nav_request 1 and current_mask 0: app_main then returns
// without opening a file.
int app_start_before_open();

// Routine 2: with an empty code table 1 (TYP1) the set-up notice and the
// general set-up (routine 507); the backup reminder (508); F9 bound to the
// online help (509); with the code table's "BHTYP" record, the filing
// folder of the current year (510).
int app_start_after_open();

// Routine 502: the place of an upgrade step that this version does not need.
int app_upgrade_placeholder();

// Registers routines 1, 2 and 502 to 506 with the dispatcher. 1.
int startup_register_routines();

} // namespace qz4

#pragma once
// The administration part of the program: the beneficiary navigator (M37),
// the documents (M77) and the to-do list (M78), the backup to CSV sets and
// their restore (mask M61, the backup run of M51 and the 31 restore
// readers).
namespace qz4 {

// Registers their builder and routines with the dispatchers. 1.
int admin_register();

} // namespace qz4

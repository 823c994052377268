#pragma once
// The overviews, documents, to-do and backup functions: so far the
// beneficiary navigator (M37).
namespace qz4 {

// Registers the masks' builders and routines. 1.
int admin_register();

} // namespace qz4

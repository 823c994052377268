#pragma once
// Registering the billing runs and claims.
namespace qz4 {

// Registers M21 and M22 with their routines. 1.
int claims_register();

} // namespace qz4

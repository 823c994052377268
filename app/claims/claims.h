#pragma once
// Registering the billing runs and claims.
namespace qz4 {

// Registers M21 and M22 with their routines, and the claim layouts' field
// routines and print callbacks. 1.
int claims_register();

} // namespace qz4

#pragma once
// The master data: persons (M9), aid-rate periods (M10), partners (M11),
// partner times (M12), the PKV contracts (M8, M14, M23, M24), the premium
// statement (M35) and the document archive copy.
namespace qz4 {

// Registers the masks' builders and routines. 1.
int masterdata_register();

} // namespace qz4

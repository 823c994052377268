#pragma once
namespace qz4 {

// Registers the builders and routines of the import masks M51 (ICD-10),
// M62 (GOÄ and GOZ) and M65 (HKP and ZE). 1.
int import_masks_register();

} // namespace qz4

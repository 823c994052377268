#pragma once
// What the routines of M77 share.
namespace qz4 {

// DATEI_INFO$ from the document in the VODOC record variables: its date,
// time and size.
void m77_show_document_info();

// The stored default source folder into doc_start_folder, and the check
// box ticked when there is one.
void m77_read_default_folder();

// Registers routines 418-420, 783 and 784 (saving, listing, deleting and
// opening documents).
void m77_records_register();

} // namespace qz4

#pragma once
// Reorganisation: rebuilding a file's data and index files from its records.
//
// The live records are copied into a new data file (deleted records left
// out, the rest numbered anew from the first data record, each record cut
// or filled with blanks to the current record length), every key is built
// from the new records, sorted (in runs, merged through work files when they
// do not fit in one block) and inserted in ascending order into a new index,
// and the new files replace the old ones (reorg_commit.h says how a crash at
// any moment leaves a complete set).
//
// It runs for a repair at open, for the command that reorganises a file, for
// the command that empties one and for the command that loads a file anew
// from a record file (the restore of a backup). The engine is in reorganisation mode
// meanwhile: index pages go through the page cache, the definition file is
// not marked, and insertions add keys of existing records only.
namespace wolm {

enum isam_reorg_mode : int {
    reorg_repair = 1,  // repair at open: may ask first (below)
    reorg_rebuild = 2, // reorganise command: keeps the live records, asks nothing
    reorg_empty = 3,   // empty the file: no records are kept
    reorg_load = 4,    // load: the records of a record file replace the old ones
};

struct isam_reorg_request {
    int mode = reorg_repair;
    // The record length the definition file recorded; the old records are
    // read with it (the current file's record length is the new one).
    int old_record_length = 0;
    // Repair only: the question's first line names a changed structure
    // instead of a damaged file.
    bool structure_changed = false;
    // Repair only: the user was already asked during this open.
    bool asked = false;
    // Load only: the record file whose records make the new data file:
    // whole records of the current record length one after the other from
    // offset 0 (a dBASE record with its deletion byte), nothing else.
    const char* load_from = "";
};

// 1 (default): a repair at open asks "Soll die Datei reorganisiert werden ?"
// first; 0: it starts without asking.
extern int isam_ask_before_reorganise;

// Bytes of one copy block and one sort run (130000). Tests make it small to
// force many runs.
extern int isam_reorg_block_size;

// Rebuilds the current file (isam_work.file).
// Before: the file's name and current structure (key count, key
// descriptions, page size, record length, dBASE and program-file flags, key
// flags) are set, it is held exclusively (sharing 0 or 2), and for a dBASE
// file the current field table describes its fields. The old data and index
// files may be open or not; the old index is never read.
// After, success or not: the data, index and definition handles are closed,
// the user slot and all locks are released and the name is cleared; the
// structure stays, so the caller can open the file again.
// 0 done; -1 with the status: 1090/912 repair declined (the definition file
// keeps counter 1, so the question comes again at the next open), 1090/917 a
// duplicate primary key was not accepted, 1999/9999 record numbering out of
// step, 1071/errno a work file that cannot be created, 1903/errno the old
// dBASE header, 2000 + errno I/O. Before the commit a failure leaves the old
// set untouched and deletes the work files; after it the new set stands.
int __isam_reorganise(const isam_reorg_request& request);

} // namespace wolm

#pragma once
// Structural check of an index file, for tests and diagnosis: every page from
// 2 to next page - 1 is reached exactly once (a tree node, a free-list page,
// a free page or the user-slot page); every tree has its entries in order,
// within its separators' bounds, all leaves at one depth, and a leaf chain
// that matches the tree in both directions; every key holds the same record
// numbers as key 1 and as many as the live-record count; the free-record
// list holds numbers no key uses.
#include <string>

namespace wolm {

// Checks the index of file number file (open). Returns an empty text when
// sound, else a description of the first fault found. Page locks taken on a
// shared file are released before it returns.
std::string isam_check_index(int file);

// The index check above, with every entry of every key compared with the
// record it leads to (live, and carrying the entry's key where the file's
// keys can be built from its records, isam_record_key.h), then the data file
// against key 1: every live record up to the highest record number has its
// key-1 entry. The open uses it to trust a shared set that a changer left
// behind when it died while other programs held the set.
std::string isam_check_set(int file);

} // namespace wolm

#pragma once
// Sorting the key entries of a reorganisation: one run in memory, and the
// merge of many runs kept in a work file.
//
// A sort entry is a fixed number of bytes (the key text, then the record
// number); the caller's compare function orders them. Runs lie one after
// the other in the first work file, each run_bytes long except the last
// (last_run_bytes). Merging reads up to eight sequences at once and writes
// the merged sequence to the other work file; passes alternate between the
// two files until one sequence remains, and the sorted result always ends
// in the first file.
#include <string>

namespace wolm {

// -1, 0 or 1 for two entries, compared over compare_len bytes (or more, as
// the function defines it).
using isam_entry_compare = int (*)(const unsigned char* a, const unsigned char* b, int compare_len);

// The order of a rebuild's sort entries: the key text (text_len bytes) as
// unsigned bytes, then the record number after it (u32 little-endian), so
// of two records with the same text the earlier comes first. Sorting and
// merging in this order take a quicker way than with any other function.
int isam_sort_entry_order(const unsigned char* a, const unsigned char* b, int text_len);

// Sorts count entries of entry_size bytes in place. A run already in order is
// left as it is; a run in non-increasing order is reversed; anything else is
// sorted with entries that compare equal kept in their order (window
// messages are pumped once after the sort).
void __isam_sort_entries(unsigned char* entries, int entry_size, int count, isam_entry_compare compare,
                         int compare_len);

struct isam_merge_job {
    isam_entry_compare compare = nullptr;
    int compare_len = 0;
    int key_index = 0;        // shown in the progress text ("Merge Key-i: ...")
    std::string file1;        // holds the runs; receives the sorted result
    std::string file2;        // work file of the odd passes (deleted at the end)
    int runs = 0;             // number of runs in file1
    int run_bytes = 0;        // bytes of every run but the last: a multiple of entry_size
    int last_run_bytes = 0;   // bytes of the last run (1..run_bytes entries)
    int entry_size = 0;
};

// Merges the runs of file1 into one sorted sequence in file1, eight ways per
// pass. 1 done; -1 on an I/O error (status 2000 + errno, work files left for
// the caller to delete).
int __isam_merge_sort(const isam_merge_job& job);

} // namespace wolm

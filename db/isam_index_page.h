#pragma once
// Pages of an index file and their little-endian field access.
//
// An index file is a sequence of pages of P bytes (P = 512 or 1024, fixed per
// file); page n (n >= 1) lies at byte offset (n - 1) * P. Every byte a page
// does not use is a blank (0x20). With k keys (1..21): page 1 is the header,
// pages 2..k+1 are the roots of keys 1..k (key j's root is page j + 1 for its
// whole life), page k + 2 is the user-slot page; later pages are allocated as
// needed.
//
// Header page (page 1), rest blanks:
//   OFFSET SIZE DESCRIPTION
//   0      4    next page: the page the next append uses (k + 3 when new)
//   4      4    free-record head: first "D" list page, 0 = none
//   8      4    highest record number handed out (1 new own layout, 0 dBASE)
//   12     4    free-page head: first "L" list page, 0 = none
//   16     4    live records
//   24     8    changes begun   } change counters of a shared set
//   32     8    changes ended   } (isam_change_count.h): atomic u64 each,
//   40     8    holds taken     } raised through the mappings; blanks in
//   48     8    holds given back} a new index (equal pairs, like zeros)
// Bytes 20-23 and 56 on stay blank. The header's fields are written alone
// (20 bytes), never over the counters.
//
// Leaf page:
//   0      1    "B"
//   1      2    entry count n (read as signed 16-bit)
//   3      4    previous leaf of the same key, 0 = first leaf
//   7      4    next leaf, 0 = last leaf
//   11     n*E  entries ascending; entry i (1-based) at 11 + (i-1)*E:
//               key (L bytes) then the record number (u32)
//
// Inner page:
//   0      1    "K"
//   1      2    separator count n (n + 1 children)
//   3      4    child 0
//   7      n*E  separator j (1-based) at 7 + (j-1)*E: key (L bytes) then the
//               page number of child j (u32). Keys under child j-1 are <=
//               separator j, keys under child j are greater.
//
// Free-list page ("L" free index pages, "D" free record numbers):
//   0      1    "L" or "D"
//   1      2    count n
//   3      4    next (older) list page, 0 = none
//   7      4    previous (newer) list page, 0 on the head page
//   11     n*4  the numbers (u32); the last one is taken first
//
// Key 1 is unique: L = its declared length. Keys 2 and up store the text
// followed by the record number (u32), L = declared length + 4. The entry
// size is E = L + 4.
#include <cstdint>

namespace wolm {

constexpr int isam_page_max = 1024;      // largest page size
constexpr int isam_key_buffer = 128;     // room for the longest stored key

constexpr int isam_hdr_next_page = 0;
constexpr int isam_hdr_free_record_head = 4;
constexpr int isam_hdr_highest_record = 8;
constexpr int isam_hdr_free_page_head = 12;
constexpr int isam_hdr_live_records = 16;
constexpr int isam_hdr_fields = 20;  // bytes of the five fields above
constexpr int isam_hdr_changes_begun = 24;
constexpr int isam_hdr_changes_ended = 32;
constexpr int isam_hdr_holds_taken = 40;
constexpr int isam_hdr_holds_back = 48;
constexpr int isam_hdr_unmapped_changers = 56;

constexpr int isam_page_kind = 0;
constexpr int isam_page_count = 1;
constexpr int isam_leaf_prev = 3;
constexpr int isam_leaf_next = 7;
constexpr int isam_leaf_entries = 11;   // also the header size h of a leaf
constexpr int isam_inner_child0 = 3;
constexpr int isam_inner_entries = 7;   // also the header size h of an inner page
constexpr int isam_list_next = 3;
constexpr int isam_list_prev = 7;
constexpr int isam_list_numbers = 11;

constexpr char isam_kind_leaf = 'B';
constexpr char isam_kind_inner = 'K';
constexpr char isam_kind_free_pages = 'L';
constexpr char isam_kind_free_records = 'D';

uint16_t __isam_get_u16(const unsigned char* page, int offset);
uint32_t __isam_get_u32(const unsigned char* page, int offset);
void __isam_put_u16(unsigned char* page, int offset, uint16_t value);
void __isam_put_u32(unsigned char* page, int offset, uint32_t value);
// Blanks bytes [offset, page_size) of the page.
void __isam_blank_page(unsigned char* page, int offset, int page_size);

// The count field (signed 16-bit).
int isam_page_entries(const unsigned char* page);
void isam_set_page_entries(unsigned char* page, int n);

// Byte offset of entry i (1-based) of a leaf, separator j (1-based) of an
// inner page, and of child j (0-based) of an inner page, for entry size e.
inline int isam_leaf_entry_at(int i, int e) { return isam_leaf_entries + (i - 1) * e; }
inline int isam_separator_at(int j, int e) { return isam_inner_entries + (j - 1) * e; }
inline int isam_child_at(int j, int e) { return isam_inner_child0 + j * e; }

// Entries a leaf holds at most, separators an inner page holds at most, and
// numbers a free-list page holds at most.
inline int isam_leaf_capacity(int page_size, int e) { return (page_size - isam_leaf_entries) / e; }
inline int isam_inner_capacity(int page_size, int e) { return (page_size - isam_inner_entries) / e; }

// Compares two stored keys of length l: key 1 (primary) bytewise unsigned;
// secondary keys bytewise over the first l - 4 bytes, then the trailing
// record numbers as signed 32-bit. -1, 0 or 1.
int __isam_compare_keys(const unsigned char* a, const unsigned char* b, int l, bool primary);

} // namespace wolm

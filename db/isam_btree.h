#pragma once
// The B+-trees of an index file: one tree per key, rooted at page key + 1.
//
// All operations act on the current file (isam_work.file) and report
// failures through the command's status (isam_work.code / sub_code):
// 1051/0 not found or end of the key order, 1051/800 + key index an entry to
// remove is missing, 1061/0 duplicate key 1, 1062/0 record not locked by this
// process, 1041/903 key length, 1041/909 key number, 1021/0 key is not the
// current key, 1071/902 file not open, 2000 + errno page I/O. They return 0
// on success and -1 on failure; a failure in the middle of a split or merge
// is not undone (the update counter of the definition file makes the next
// open rebuild the index).
//
// Stored keys: key 1 is its text (L bytes); keys 2 and up are the text
// followed by the record number (u32), so every entry is unique.
//
// The descent and the insertion or removal that follows it share the
// command's working state in the global isam_work (one command at a time):
//   FIELD                        SET BY            MEANING
//   key, key_len, entry_size     isam_use_key      the key worked on, its L and E = L + 4
//   letter                       the entry         the command: 'I' and 'D' keep the locks
//                                                  of pages a change may still reach
//   reorganising                 the rebuild       pages through the cache, no locks; keys
//                                                  of existing records only
//   search                       the caller        the stored key looked for (key_len bytes)
//   depth, path_page[d],         __isam_descend    the pages from the root (level 0) to the
//   path_pos[d]                                    leaf (level depth - 1); at each inner page
//                                                  the position taken: child path_pos - 1
//   page, leaf_page, leaf_n,     __isam_descend    the leaf reached (its buffer has room for
//   leaf_i                                         one entry more), its count, and the first
//                                                  entry >= search (leaf_n + 1 when none)
//   found_leaf, found_leaf_page  positioning       the leaf of the last entry handed out, for
//                                                  the check after a record wait
// An insertion or removal walks path_page / path_pos upwards from the leaf
// to the parents it must change; on a shared file their locks are still
// held then (the descent let go only of pages above a safe one). The path
// is good only until the next descent, which is why the position after a
// change is set by a descent of its own, after every lock is let go.
#include <cstdint>

namespace wolm {

// Descends the current key's tree for isam_work.search. Leaves the leaf in
// isam_work.page, its number in leaf_page, its count in leaf_n, and in
// leaf_i the first entry >= the search key (leaf_n + 1 when none); records
// the path. On a shared file the locks above a safe page's parent are
// released on the way.
int __isam_descend();

// Whether the last descent took the last child (last) or the first child
// (!last) of every inner page: its leaf is then the last (first) of the
// key's leaves, and an end of the leaf chain there is the key's end.
bool isam_descent_at_edge(bool last);

// READ (command 'S', exact) or START ('G', first >= text). text holds the
// declared length of the key. Mode 0 makes the key the current key and
// stores the position; modes 2 and 3 leave the position alone; mode 3 on a
// shared file that keeps records locked requires this process to hold the
// record's lock. *record receives the entry's record number; found_text
// (optional) the entry's key text.
int __isam_position(char command, int key, int mode, const unsigned char* text, int text_len,
                    uint32_t* record, unsigned char* found_text);

// READ-NEXT / READ-PREVIOUS in the current key: the following / preceding
// entry's record number and key text (optional).
int __isam_next(int key, uint32_t* record, unsigned char* found_text);
int __isam_previous(int key, uint32_t* record, unsigned char* found_text);

// Inserts one stored key (l bytes). For key 1 outside a reorganisation, with
// a record_text, the record number is allocated and the record written first
// (*record out, record_text = record length bytes); otherwise *record is the
// record number the entry points to. A duplicate key 1 gives 1061/0 (or 1062/0) with the
// existing record's number in *record.
int __isam_insert_key(int key, const unsigned char* stored_key, uint32_t* record,
                      const char* record_text);

// Removes the entry equal to the stored key; *record receives its record number.
int __isam_delete_key(int key, const unsigned char* stored_key, uint32_t* record);

// Checks 1 <= key <= key count (1041/909) and that it is the current key
// (1021/0); selects it.
int __isam_select_key(int key);

// Stores the position after entry i of the leaf in isam_work.page (page
// number leaf_page, n entries).
void __isam_store_position(int i, int n);

// Whether page could be a leaf of a chain: none of the fixed pages (the
// header, the roots, which stay the roots, and the user-slot page).
bool isam_may_be_leaf(uint32_t page);

// Reads the leaf at page beside leaf page `from` into buf: it must be a leaf
// with entries whose pointer at `back` (isam_leaf_prev or isam_leaf_next)
// leads back to `from`. Anything else is a damaged index (the engine's
// damaged-file status, the update counter raised for a repair): entries
// are never moved into or out of such a page. 0 or -1.
int isam_read_neighbour_leaf(uint32_t page, uint32_t from, int back, unsigned char* buf);

// Sets the current key's position after a change of the entry with the
// stored key: on that entry (on_entry, after an insert) or, when it is gone,
// between its neighbours with no current entry, so READ-NEXT returns the
// entry that followed it and READ-PREVIOUS the one before it. Every page
// lock of the command is spared first: the descent starts at the root
// again, and waiting for a page above one still held would let two
// processes wait for each other, so they go before any wait.
int isam_position_after_change(const unsigned char* stored, bool on_entry);
// The same from the leaf still in hand (isam_work.page, leaf_page), when the
// change stayed inside it: leaf_i is where the entry is (after an insert) or
// where the entry that followed the removed one now is. No page is read.
int isam_position_in_leaf(const unsigned char* stored, bool on_entry);

// Releases the page locks of the command (shared files).
void isam_release_page_locks();

} // namespace wolm

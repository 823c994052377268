#pragma once
// Entry moves inside and between tree pages, for insertion and removal.
//
// A node is a page buffer of the current key: a leaf (11-byte head, entries
// of E bytes) or an inner page (7-byte head including child 0, separators of
// E bytes, each a key and the child to its right).
#include <cstdint>

namespace wolm {

// Whether the page can be read as a node of the current key: a leaf with
// 0..capacity entries or an inner page with 1..capacity separators, the
// slot after the last one blank. Pages that fail this are damage; nothing
// may move entries of such a page.
bool isam_node_valid(const unsigned char* page, int page_size);
// A leaf with at least one entry, as every leaf but an empty root is.
bool isam_leaf_valid(const unsigned char* page, int page_size);

// Header size of the node's kind.
int isam_node_head(const unsigned char* node);
// Byte offset of slot i (1-based entry or separator).
int isam_node_slot(const unsigned char* node, int i);

// Whether item (a key and its number) fits at slot i between its
// neighbours: above the key of slot i - 1 and below the key of slot i. A
// page whose keys would leave their order is damage; callers check this
// before they insert.
bool isam_node_fits(const unsigned char* node, int i, const unsigned char* item);

// Opens a gap of E bytes at slot i (moving slots i.. right) and copies item
// (E bytes) into it; count + 1. The buffer must hold one slot beyond P.
// Preconditions: 1 <= i <= count + 1, and the item fits there.
void isam_node_insert(unsigned char* node, int i, const unsigned char* item);
// Removes slot i (1 <= i <= count); count - 1; the freed tail becomes blanks.
void isam_node_remove(unsigned char* node, int i, int page_size);

// Starts an empty node of the kind (leaf: both neighbours 0; inner: child 0).
void isam_node_init(unsigned char* node, char kind, int page_size);

// Copies count slots of src from slot first (all present in src) into dst
// after its present slots (the buffer holds up to two pages).
void isam_node_append(unsigned char* dst, const unsigned char* src, int first, int count);
// Cuts the node to its first count slots (the rest blanks).
void isam_node_truncate(unsigned char* node, int count, int page_size);

// The key of slot i (1 <= i <= count; L bytes).
const unsigned char* isam_node_key(const unsigned char* node, int i);
// Overwrites the key part of slot j (1 <= j <= count).
void isam_node_set_key(unsigned char* node, int j, const unsigned char* key);

} // namespace wolm

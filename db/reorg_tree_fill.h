#pragma once
// The tree of one key of a rebuilt index, filled from its entries in
// ascending order: leaves are filled one after the other, each inner level
// receives the last key and page of every finished page below it, and the
// one page left at the top becomes the key's root. Every page is written
// once; nothing is read back. The tree has the layout of any other
// (db/isam_index_page.h): leaves chained both ways, all at one depth, the
// separator of a child its largest key. Pages are filled to capacity; the
// last two pages of a level share their entries so that neither is less than
// half full.
//
// The pages go to the current file's index (isam_cur()) from its next page
// on, allocated with __isam_alloc_page and written in blocks of consecutive
// pages straight to the file, past the page cache (which must hold no page
// of the file). The root (page key + 1) must be the empty leaf of a new
// index. Memory: two page buffers per level.
#include <cstdint>
#include <memory>
#include <vector>

namespace wolm {

class reorg_tree_fill {
public:
    // Fills key `key` (1-based; its stored key length from the file's key
    // lengths) of the current file.
    explicit reorg_tree_fill(int key);
    ~reorg_tree_fill();
    reorg_tree_fill(const reorg_tree_fill&) = delete;
    reorg_tree_fill& operator=(const reorg_tree_fill&) = delete;

    // Appends an entry: its stored key (the key's stored length) and the
    // record it leads to; it must be above every entry added before. 0 or -1
    // with the status (2000 + errno, or the page allocation's).
    int add(const unsigned char* stored_key, uint32_t record);
    // Writes every page still held, the root last. 0 or -1 as add.
    int finish();

private:
    struct level;
    int finish_node(int depth, int which);
    int push(int depth, const unsigned char* key, uint32_t page);
    int put_page(uint32_t number, const unsigned char* page);
    int flush_pages();

    int key_;
    int key_len_;
    int entry_size_;
    int page_size_;
    int handle_;
    std::vector<std::unique_ptr<level>> levels_;
    std::vector<unsigned char> pending_;  // consecutive pages not yet written
    uint32_t pending_first_ = 0;
};

} // namespace wolm

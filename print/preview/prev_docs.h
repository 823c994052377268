#pragma once
// The print preview's documents in memory: the whole recorder file read
// into a table of documents (one per "@S"), each a list of pages (one per
// "@N"), each page the record lines that follow its "@N", kept as text.
// Nothing else is interpreted when loading; the painter and the search read
// the lines each time they need them.
//
// Pages of a document are stacked without gaps: a page's top is the sum of
// the heights of the pages before it (twips).
#include <memory>
#include <string>
#include <vector>

#include "plat/backing.h"

namespace wolm {

constexpr int prev_max_documents = 1024;
// Files larger than this are read under the "Druckvorschau" progress window.
constexpr long long prev_progress_size = 1024 * 500;

constexpr int prev_file_missing = 7600;
constexpr int prev_no_page = 7601;

struct prev_page {
    int width = 0;           // twips ("@N" first value)
    unsigned height = 0;     // twips
    int orientation = 0, paper_bin = 0;
    double top = 0;          // twips from the document's top
    std::vector<std::string> records;  // the page's record lines, each starting with '@'
    // The current search hit: characters hit_start .. hit_end (exclusive)
    // of the text of record hit_record; only while hit_start < hit_end.
    int hit_start = 0, hit_end = 0, hit_record = 0;
};

struct prev_document {
    double total_height = 0;  // twips: the sum of its pages' heights
    double width = 0;         // twips: its widest page
    int colours = 0;          // the fifth value of its "@S"
    std::vector<std::unique_ptr<prev_page>> pages;
    int hit_page = -1, hit_record = -1;  // the current search hit, -1 none
    plat::rect mark;                     // window pixels of the band last marked
};

struct prev_doc_table_t {
    std::vector<std::unique_ptr<prev_document>> documents;
    int current = 0;
    int count() const { return static_cast<int>(documents.size()); }
    prev_document* shown() const
    {
        return current >= 0 && current < count() ? documents[static_cast<std::size_t>(current)].get() : nullptr;
    }
};

extern prev_doc_table_t prev_doc_table;

// Empties the table and reads the file (program path) into it: 0; 7600
// when the file cannot be opened; 7601 when no document holds a page.
// Documents read before a failure stay. A file larger than 512000 bytes is
// read under a progress window; the message line names the document being
// read. Messages are pumped meanwhile, but no key the user typed is taken.
// Documents past the 1024th are not read.
int __prev_load_file(const std::string& file);

// Frees every document.
void prev_free_documents();

} // namespace wolm

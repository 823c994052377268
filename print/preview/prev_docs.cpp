// Reading a recorder file into the preview's documents.
#include "print/preview/prev_docs.h"

#include <cstdio>

#include "plat/fs_ops.h"
#include "plat/pump.h"
#include "print/printer/rec_reader.h"
#include "runtime/con_screen.h"
#include "runtime/msg_sink.h"
#include "runtime/print_stmt.h"
#include "runtime/str_obj.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_open.h"

namespace wolm {

prev_doc_table_t prev_doc_table;

namespace {

// The recorder file line by line, with one line of push-back. Lines are
// kept to rec_line_limit bytes (the rest of a longer line is skipped).
class line_source {
public:
    bool open(const std::string& file) { return in_.open(file); }
    // The next line, or the pushed-back one again; null at the end. The
    // line stays valid until the next call.
    const std::string* next()
    {
        if (pushed_) {
            pushed_ = false;
            return &line_;
        }
        if (ended_ || !in_.next(line_)) {
            ended_ = true;
            return nullptr;
        }
        return &line_;
    }
    void unread() { pushed_ = true; }
    bool at_end() const { return ended_ && !pushed_; }

private:
    rec_reader in_;
    std::string line_;
    bool pushed_ = false, ended_ = false;
};

bool starts(const std::string& line, char tag) { return line.size() >= 2 && line[0] == '@' && line[1] == tag; }

// One page: its "@N" and the records up to the next "@S" or "@N" (pushed
// back). Lines before the "@N" are dropped; an "@S" before it belongs to
// the next document: it is pushed back and no page results.
std::unique_ptr<prev_page> read_page(line_source& in)
{
    const std::string* line = nullptr;
    for (;;) {
        line = in.next();
        if (!line)
            return nullptr;
        if (starts(*line, 'S')) {
            in.unread();
            return nullptr;
        }
        if (starts(*line, 'N'))
            break;
    }
    auto page = std::make_unique<prev_page>();
    rec_fields f(*line);
    page->width = static_cast<int>(f.number());
    const long long height = f.number();
    page->height = height > 0 ? static_cast<unsigned>(height) : 0u;
    page->orientation = static_cast<int>(f.number());
    page->paper_bin = static_cast<int>(f.number());
    while ((line = in.next()) != nullptr) {
        if (line->empty() || (*line)[0] != '@')
            continue;
        if (starts(*line, 'S') || starts(*line, 'N')) {
            in.unread();
            break;
        }
        page->records.push_back(*line);
    }
    return page;
}

// One document: its "@S" (lines before it are dropped) and its pages.
std::unique_ptr<prev_document> read_document(line_source& in)
{
    auto doc = std::make_unique<prev_document>();
    const std::string* line = nullptr;
    for (;;) {
        line = in.next();
        if (!line)
            return doc;
        if (starts(*line, 'S'))
            break;
    }
    rec_fields f(*line);
    for (int i = 0; i < 4; ++i)
        f.number();
    doc->colours = static_cast<int>(f.number());
    while (!in.at_end()) {
        std::unique_ptr<prev_page> page = read_page(in);
        if (!page)
            break;
        if (!doc->pages.empty()) {
            const prev_page& before = *doc->pages.back();
            page->top = before.top + before.height;
        }
        doc->total_height += page->height;
        if (page->width > doc->width)
            doc->width = page->width;
        doc->pages.push_back(std::move(page));
    }
    return doc;
}

// The "Druckvorschau" window of a long load.
struct progress_window {
    bool opened = false;
    void open()
    {
        const pool_frame frame;
        const int keep_row = win_pos_row, keep_col = win_pos_col;
        win_pos_row = win_pos_col = 0;
        opened = __win_open(0, 0, 5, 30, 3, 0, "Druckvorschau", 0) != 0;
        if (opened) {
            __con_locate(3, 4, 0);
            __ch_print_item(-1, nullptr, 1, __str_temp("Daten werden gelesen..."), ";");
        } else {
            win_pos_row = keep_row;
            win_pos_col = keep_col;
        }
    }
    void close()
    {
        if (opened)
            __win_close(0);
        opened = false;
    }
};

} // namespace

void prev_free_documents() { prev_doc_table.documents.clear(); }

int __prev_load_file(const std::string& file)
{
    prev_doc_table.documents.clear();
    prev_doc_table.current = 0;
    plat::path_status st;
    const long long size = plat::stat_path(file, st) == 0 ? st.size : -1;
    progress_window progress;
    if (size > prev_progress_size)
        progress.open();
    line_source in;
    if (!in.open(file)) {
        progress.close();
        return prev_file_missing;
    }
    bool some_page = false;
    while (!in.at_end() && prev_doc_table.count() < prev_max_documents) {
        char text[40];
        std::snprintf(text, sizeof text, "Dokument %d", prev_doc_table.count() + 1);
        msg_emit(msg_plain, text);
        // The progress window and the message line are painted; a key the
        // user types meanwhile stays in the queue for the preview.
        plat::pump(false);
        std::unique_ptr<prev_document> doc = read_document(in);
        if (!doc->pages.empty())
            some_page = true;
        prev_doc_table.documents.push_back(std::move(doc));
    }
    msg_emit(msg_plain, "");
    progress.close();
    return some_page ? 0 : prev_no_page;
}

} // namespace wolm

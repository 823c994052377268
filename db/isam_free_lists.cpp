#include "db/isam_free_lists.h"

#include "db/isam_header.h"
#include "db/isam_page_io.h"
#include "db/isam_page_locks.h"
#include "db/isam_plausible.h"
#include "db/isam_state.h"

namespace wolm {

namespace {

// Pages of the free lists, and pages freed, locked in the present header
// period of a shared file (from isam_read_header to __isam_write_header).
constexpr int most_list_pages = 8;
uint32_t list_pages[most_list_pages];
int list_page_count = 0;
int list_pages_file = 0;

void note_list_page(uint32_t page)
{
    if (!isam_locked_regime())
        return;
    if (list_pages_file != isam_work.file)
        list_page_count = 0;
    list_pages_file = isam_work.file;
    for (int k = 0; k < list_page_count; ++k)
        if (list_pages[k] == page)
            return;
    // More in one period would be a damaged list; the command's end lets
    // them go.
    if (list_page_count < most_list_pages)
        list_pages[list_page_count++] = page;
}

int read_list_page(uint32_t page, unsigned char* buffer)
{
    note_list_page(page);
    return __isam_read_page(page, buffer);
}

int write_list_page(uint32_t page, const unsigned char* buffer)
{
    note_list_page(page);
    return __isam_write_page(page, buffer);
}

bool has_room(int count, int page_size)
{
    return isam_list_numbers + (count + 1) * 4 < page_size;
}

void format_list(unsigned char* page, char kind, uint32_t number, uint32_t next)
{
    const int p = isam_cur().page_size;
    __isam_blank_page(page, 0, p);
    page[isam_page_kind] = static_cast<unsigned char>(kind);
    isam_set_page_entries(page, 1);
    __isam_put_u32(page, isam_list_next, next);
    __isam_put_u32(page, isam_list_prev, 0);
    __isam_put_u32(page, isam_list_numbers, number);
}

int set_prev(uint32_t list_page, uint32_t prev)
{
    unsigned char page[isam_page_max];
    if (read_list_page(list_page, page) < 0)
        return -1;
    __isam_put_u32(page, isam_list_prev, prev);
    return write_list_page(list_page, page);
}

int free_page_no_header(uint32_t p);

// Takes the last number of the list whose head is *head; an emptied list page
// leaves the list and is freed as an index page. 0 on failure.
uint32_t take_from_list(uint32_t* head)
{
    const int ps = isam_cur().page_size;
    unsigned char page[isam_page_max];
    uint32_t list_page = *head;
    if (read_list_page(list_page, page) < 0)
        return 0;
    int n = isam_page_entries(page);
    const char kind = head == &isam_cur().free_page_head ? isam_kind_free_pages : isam_kind_free_records;
    if (page[isam_page_kind] != static_cast<unsigned char>(kind) || n < 1 || isam_list_numbers + n * 4 > ps) {
        __isam_index_damaged();
        return 0;
    }
    uint32_t number = __isam_get_u32(page, isam_list_numbers + (n - 1) * 4);
    --n;
    isam_set_page_entries(page, n);
    __isam_blank_page(page, isam_list_numbers + n * 4, isam_list_numbers + (n + 1) * 4);
    if (n > 0)
        return write_list_page(list_page, page) < 0 ? 0 : number;
    uint32_t next = __isam_get_u32(page, isam_list_next);
    *head = next;
    if (next != 0 && set_prev(next, 0) < 0)
        return 0;
    if (free_page_no_header(list_page) < 0)
        return 0;
    return number;
}

int free_page_no_header(uint32_t p)
{
    isam_file_t& f = isam_cur();
    unsigned char page[isam_page_max];
    if (p + 1 == f.next_page) {
        f.next_page = p;
        return 0;
    }
    if (f.free_page_head == 0) {
        uint32_t list_page = f.next_page++;
        format_list(page, isam_kind_free_pages, p, 0);
        if (write_list_page(list_page, page) < 0)
            return -1;
        f.free_page_head = list_page;
        return 0;
    }
    if (read_list_page(f.free_page_head, page) < 0)
        return -1;
    int n = isam_page_entries(page);
    if (page[isam_page_kind] != static_cast<unsigned char>(isam_kind_free_pages) || n < 1 ||
        isam_list_numbers + n * 4 > f.page_size)
        return __isam_index_damaged();
    if (has_room(n, f.page_size)) {
        __isam_put_u32(page, isam_list_numbers + n * 4, p);
        isam_set_page_entries(page, n + 1);
        return write_list_page(f.free_page_head, page);
    }
    // Full head: its last number moves into p, which becomes the new head.
    uint32_t moved = __isam_get_u32(page, isam_list_numbers + (n - 1) * 4);
    isam_set_page_entries(page, n - 1);
    __isam_blank_page(page, isam_list_numbers + (n - 1) * 4, isam_list_numbers + n * 4);
    __isam_put_u32(page, isam_list_prev, p);
    if (write_list_page(f.free_page_head, page) < 0)
        return -1;
    format_list(page, isam_kind_free_pages, moved, f.free_page_head);
    if (write_list_page(p, page) < 0)
        return -1;
    f.free_page_head = p;
    return 0;
}

bool shared_header()
{
    return isam_locked_regime();
}

} // namespace

uint32_t __isam_alloc_page(int reread)
{
    isam_file_t& f = isam_cur();
    bool header = reread && shared_header();
    if (header && isam_read_header() < 0)
        return 0;
    uint32_t page;
    if (f.free_page_head == 0)
        page = f.next_page++;
    else
        page = take_from_list(&f.free_page_head);
    if (page == 0)
        return 0;
    if (header && __isam_write_header() < 0)
        return 0;
    return page;
}

int __isam_free_page(uint32_t page)
{
    bool header = shared_header();
    if (header && isam_read_header() < 0)
        return -1;
    note_list_page(page);
    // Another program may still hold a copy of the page from a step before
    // (a walk keeps its leaf): blanked, the page no longer reads as that
    // copy, so the walk takes up its position from the root again instead
    // of going on along a leaf that left its tree.
    if (header) {
        unsigned char blank[isam_page_max];
        __isam_blank_page(blank, 0, isam_cur().page_size);
        if (__isam_write_page(page, blank) < 0)
            return -1;
    }
    if (free_page_no_header(page) < 0)
        return -1;
    return header ? __isam_write_header() : 0;
}

uint32_t __isam_alloc_record()
{
    isam_file_t& f = isam_cur();
    bool header = shared_header();
    if (header && isam_read_header() < 0)
        return 0;
    uint32_t record;
    if (f.free_record_head == 0) {
        record = ++f.highest_record;
    } else {
        record = take_from_list(&f.free_record_head);
        if (record == 0)
            return 0;
    }
    // A header that lost track of its records (a page zeroed by a torn
    // write, a data file cut short) must not hand out a number whose
    // record is live: the insert would overwrite it and answer 0/0.
    if (isam_check_new_record(record) < 0)
        return 0;
    f.live_records++;
    if (header && __isam_write_header() < 0)
        return 0;
    return record;
}

int isam_release_record(uint32_t record)
{
    isam_file_t& f = isam_cur();
    if (record == f.highest_record) {
        --f.highest_record;
        return 0;
    }
    unsigned char page[isam_page_max];
    if (f.free_record_head != 0) {
        if (read_list_page(f.free_record_head, page) < 0)
            return -1;
        int n = isam_page_entries(page);
        if (page[isam_page_kind] != static_cast<unsigned char>(isam_kind_free_records) || n < 1 ||
            isam_list_numbers + n * 4 > f.page_size)
            return __isam_index_damaged();
        if (has_room(n, f.page_size)) {
            __isam_put_u32(page, isam_list_numbers + n * 4, record);
            isam_set_page_entries(page, n + 1);
            return write_list_page(f.free_record_head, page);
        }
    }
    uint32_t list_page = __isam_alloc_page(0);
    if (list_page == 0)
        return -1;
    uint32_t old_head = f.free_record_head;
    format_list(page, isam_kind_free_records, record, old_head);
    if (write_list_page(list_page, page) < 0)
        return -1;
    if (old_head != 0 && set_prev(old_head, list_page) < 0)
        return -1;
    f.free_record_head = list_page;
    return 0;
}

void isam_start_list_period()
{
    list_page_count = 0;
}

void isam_let_go_list_pages()
{
    if (list_pages_file == isam_work.file)
        for (int k = 0; k < list_page_count; ++k)
            isam_unlock_page(list_pages[k]);
    list_page_count = 0;
}

} // namespace wolm

/*
 * Remembers the page locks this process holds on index files, with the content of each page where
 * it is known. Locking a page enters it in a table, and locking it again is answered from there
 * without a call to the system. A page may be marked as spared, which keeps the lock but lets it
 * go when the table is full or the spared pages are released. Releasing moves table entries, so an
 * index into the table is good only until the next release. The table covers several files, while
 * most calls work on the current one.
 */
#include "db/isam_page_locks.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "db/isam_definition.h"
#include "db/isam_hooks.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_lock_wait.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "runtime/cp850_text.h"

namespace wolm {

namespace {

constexpr int max_held = 64;

struct held_lock {
    int file;
    uint32_t page;
    int handle;      // the index handle the lock was taken on
    bool has_copy;   // copies[k] holds the page as last read or written
    bool spared;     // no longer needed: released before any wait
};

// held[k] and copies[k] belong together: whoever moves an entry must move its copy too when
// has_copy is set.
held_lock held[max_held];
unsigned char copies[max_held][isam_page_max];
int held_count = 0;

int find_held(int file, uint32_t page)
{
    for (int k = 0; k < held_count; ++k)
        if (held[k].file == file && held[k].page == page)
            return k;
    return -1;
}

// Returns 0 or a negative errno. A page already held is taken back from the spared ones, so a
// later release of those does not drop it while it is in use again.
int try_lock(uint32_t page)
{
    const isam_file_t& f = isam_cur();
    const int k = find_held(isam_work.file, page);
    if (k >= 0) {
        held[k].spared = false;
        return 0;
    }
    // A full table first gives up the spared locks; only when all 64 entries are still needed does
    // the lock fail with -ENOLCK.
    if (held_count == max_held)
        isam_release_spared_pages();
    if (held_count == max_held)
        return -ENOLCK;
    isam_range r = isam_page_range(page, f.page_size);
    int rc = plat::file_lock(f.index_handle, r.start, r.length, plat::lock_exclusive);
    if (rc < 0)
        return rc;
    held[held_count++] = {isam_work.file, page, f.index_handle, false, false};
    return 0;
}

void release_at(int k)
{
    const isam_file_t& f = isam_files[held[k].file];
    isam_range r = isam_page_range(held[k].page, f.page_size);
    plat::file_unlock(f.index_handle, r.start, r.length);
    // The last entry fills the gap, so the order of the table is not kept. Its copy moves along
    // only when there is one, and only as many bytes as that entry's own file has in a page.
    const int last = --held_count;
    if (k != last) {
        held[k] = held[last];
        if (held[k].has_copy)
            std::memcpy(copies[k], copies[last], static_cast<std::size_t>(isam_files[held[k].file].page_size));
    }
}

// The table entry of a page whose lock is held on the file's present index
// handle, or -1.
int find_current(int file, uint32_t page)
{
    int k = find_held(file, page);
    // A file reopened on another handle no longer matches, so content kept under the old handle is
    // not given out.
    if (k < 0 || held[k].handle != isam_files[file].index_handle)
        return -1;
    return k;
}

const char* command_word(char letter)
{
    switch (letter) {
    case 'I': return "INSERT";
    case 'D': return "DELETE";
    case 'S': return "READ";
    case 'N': return "READ-NEXT";
    case 'P': return "READ-PREVIOUS";
    case 'G': return "START";
    default: return "";
    }
}

} // namespace

int isam_lock_page_once(uint32_t page)
{
    return try_lock(page) == 0 ? 0 : -1;
}

int isam_lock_page(uint32_t page)
{
    int waits_failed = 0;
    for (;;) {
        const int rc = isam_with_lock_wait([&] { return try_lock(page); });
        if (rc == 0)
            return 0;
        // Only a refused lock is worth waiting for; other errors end the call at once.
        if (rc != -EAGAIN)
            return isam_fail_io(-rc);
        // The first two failed waits go round again silently and the third asks. The counter is
        // not reset after the user chose to retry, so the fourth asks again.
        if (++waits_failed < 3)
            continue;
        if (__isam_ask_retry() != 0)
            return isam_fail_io(EAGAIN);
    }
}

void isam_unlock_page(uint32_t page)
{
    int k = find_held(isam_work.file, page);
    if (k >= 0)
        release_at(k);
}

void isam_spare_page(uint32_t page)
{
    const int k = find_held(isam_work.file, page);
    if (k >= 0)
        held[k].spared = true;
}

void isam_spare_page_locks()
{
    for (int k = 0; k < held_count; ++k)
        if (held[k].file == isam_work.file)
            held[k].spared = true;
}

void isam_release_spared_pages()
{
    // Runs downwards because release_at fills the gap with the last entry, which this loop has
    // then already looked at. With entries 0..3 and 1 and 3 spared, 3 goes first, then 1 is
    // replaced by entry 2, which was already passed over.
    for (int k = held_count - 1; k >= 0; --k)
        if (held[k].spared)
            release_at(k);
}

void isam_unlock_pages(int file)
{
    // Several pages go with one unlock over the span from the lowest to the
    // highest of them: unlocking bytes that are not locked changes nothing,
    // and this process's user and changer slots are held on a handle of
    // their own. Where they are held on the index handle (a file whose slot
    // handle could not be opened), the span leaves the user-slot page out:
    // two unlocks around it.
    const isam_file_t& f = isam_files[file];
    // With 3 keys this is page 5.
    const uint32_t slot_page = static_cast<uint32_t>(f.key_count + 2);
    int count = 0;
    bool one_span = true;
    int64_t low = 0;
    int64_t high = 0;
    for (int k = 0; k < held_count; ++k) {
        if (held[k].file != file)
            continue;
        // A lock on the slot page itself, or one taken on another handle, cannot be covered by the
        // span, so the pages are then released singly.
        if (held[k].page == slot_page || held[k].handle != f.index_handle)
            one_span = false;
        isam_range r = isam_page_range(held[k].page, f.page_size);
        if (count == 0 || r.start < low)
            low = r.start;
        if (count == 0 || r.start + r.length > high)
            high = r.start + r.length;
        ++count;
    }
    if (count < 2 || !one_span) {
        for (int k = held_count - 1; k >= 0; --k)
            if (held[k].file == file)
                release_at(k);
        return;
    }
    isam_range slots = isam_page_range(slot_page, f.page_size);
    const int64_t slots_end = slots.start + slots.length;
    // Example for the split: with the slot page at bytes 4096 to 5120, low 3072 and high 7168, the
    // unlocks cover 1024 bytes from 3072 and 2048 bytes from 5120. A span wholly on one side of
    // the slot page needs no split.
    if (f.slot_handle >= 0 || high <= slots.start || low >= slots_end) {
        plat::file_unlock(f.index_handle, low, high - low);
    } else {
        if (low < slots.start)
            plat::file_unlock(f.index_handle, low, slots.start - low);
        if (high > slots_end)
            plat::file_unlock(f.index_handle, slots_end, high - slots_end);
    }
    // Closes up the entries of other files in their old order. kept never passes k, so no entry is
    // overwritten before it has been moved.
    int kept = 0;
    for (int k = 0; k < held_count; ++k) {
        if (held[k].file == file)
            continue;
        if (kept != k) {
            held[kept] = held[k];
            if (held[kept].has_copy)
                std::memcpy(copies[kept], copies[k], static_cast<std::size_t>(isam_files[held[kept].file].page_size));
        }
        ++kept;
    }
    held_count = kept;
}

bool isam_page_locked(int file, uint32_t page)
{
    return find_held(file, page) >= 0;
}

bool isam_locked_page_get(int file, uint32_t page, unsigned char* buffer)
{
    int k = find_current(file, page);
    if (k < 0 || !held[k].has_copy)
        return false;
    std::memcpy(buffer, copies[k], static_cast<std::size_t>(isam_files[file].page_size));
    return true;
}

void isam_locked_page_keep(int file, uint32_t page, const unsigned char* buffer)
{
    int k = find_current(file, page);
    if (k < 0)
        return;
    std::memcpy(copies[k], buffer, static_cast<std::size_t>(isam_files[file].page_size));
    held[k].has_copy = true;
}

// Looks the page up without comparing handles, so a copy is dropped even when its lock was taken
// on an earlier handle. The lock itself stays.
void isam_locked_page_forget(int file, uint32_t page)
{
    int k = find_held(file, page);
    if (k >= 0)
        held[k].has_copy = false;
}

int __isam_ask_retry()
{
    const isam_file_t& f = isam_cur();
    __isam_message(1, "Indexdatei möglicherweise defekt. Bitte RETURN drücken"_cp850);
    std::string line1 = std::string(command_word(isam_work.letter)) + ": Datensatz in Indexdatei " +
                        f.base_name + (f.program_file ? ".PGI" : ".I1") + " ist gesperrt. ";
    const char* line2 = "Zugriff erneut versuchen ?";
    if (__isam_ask(line1.c_str(), line2) == 'J')
        return 0;
    char c = isam_work.letter;
    if (c != 'D' && c != 'I' && c != 'R')
        return -1;
    __isam_message(1, "Indexdatei wird defekt, falls kein erneuter Zugriffsversuch unternommen wird");
    if (__isam_ask("", line2) == 'J')
        return 0;
    // Reached only after both questions were refused; the mark is set before the command fails.
    __isam_mark_definition(1);
    return -1;
}

} // namespace wolm

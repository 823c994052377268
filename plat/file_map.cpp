#include "plat/file_map.h"

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/vfs.h>
#include <vector>

#include "plat/file.h"
#include "plat/power_notes.h"

namespace plat {

namespace {

// File systems whose kernel cache is the file's one copy.
constexpr unsigned long local_file_systems[] = {
    0xEF53,      // ext2, ext3, ext4
    0x58465342,  // XFS
    0x9123683E,  // Btrfs
    0xF2F52010,  // F2FS
    0x01021994,  // tmpfs
    0x794C7630,  // overlay
};

// A mapping is made larger than its file, so a growing file seldom needs a
// new one; at least this many bytes.
constexpr int64_t least_mapping = int64_t{1} << 20;
// Handles beyond this stay unmapped.
constexpr int most_handles = 4096;

struct file_mapping {
    char* base = nullptr;
    int64_t length = 0;  // bytes mapped
    int64_t known = 0;   // the file's length as this process last saw it
    bool writable = false;
};

std::vector<file_mapping> mappings;

bool taken_as_locked = false;

file_mapping* mapping_of(int handle)
{
    if (handle < 0 || static_cast<std::size_t>(handle) >= mappings.size())
        return nullptr;
    file_mapping& m = mappings[static_cast<std::size_t>(handle)];
    return m.base != nullptr ? &m : nullptr;
}

// The kernel's clients of network file systems whose locks reach the server
// and whose cache is checked against it under a lock.
constexpr unsigned long locking_network_file_systems[] = {
    0x6969,      // NFS
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
};

template <std::size_t n>
bool listed(unsigned long type, const unsigned long (&list)[n])
{
    for (unsigned long t : list)
        if (t == type)
            return true;
    return false;
}

bool on_local_file_system(int handle)
{
    return file_sharing_of(handle) == sharing_mapped;
}

int64_t mapping_length_for(int64_t file_length)
{
    const int64_t page = 64 * 1024;
    int64_t want = file_length * 2;
    if (want < least_mapping)
        want = least_mapping;
    return (want + page - 1) / page * page;
}

// --- Copies that survive a shortened file -------------------------------
//
// A copy from or into a mapped page that lies beyond the end of its file
// raises SIGBUS. While a guarded copy runs, the handler jumps back out of
// it and the copy reports the fault; any other SIGBUS goes to the handler
// that was there before, or ends the process as it would have.

struct sigaction previous_handler {};
bool handler_installed = false;
// Per thread: a fault in another thread is never taken for a guarded copy.
thread_local sigjmp_buf* volatile copy_escape = nullptr;

void on_bus_error(int signal, siginfo_t* info, void* context)
{
    sigjmp_buf* escape = copy_escape;
    if (escape != nullptr) {
        copy_escape = nullptr;
        siglongjmp(*escape, 1);
    }
    if ((previous_handler.sa_flags & SA_SIGINFO) != 0 && previous_handler.sa_sigaction != nullptr) {
        previous_handler.sa_sigaction(signal, info, context);
        return;
    }
    if ((previous_handler.sa_flags & SA_SIGINFO) == 0 && previous_handler.sa_handler != SIG_DFL &&
        previous_handler.sa_handler != SIG_IGN) {
        previous_handler.sa_handler(signal);
        return;
    }
    // Returning repeats the faulting access, which now ends the process.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(SIGBUS, &fallback, nullptr);
}

void install_handler()
{
    if (handler_installed)
        return;
    struct sigaction action {};
    action.sa_sigaction = on_bus_error;
    // The signal stays deliverable inside the handler: it leaves by a jump
    // that does not restore the signal mask.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGBUS, &action, &previous_handler) == 0)
        handler_installed = true;
}

struct copy_job {
    void* to;
    const void* from;
    std::size_t n;
};

// 0, or -EIO when the copy faulted.
int guarded_copy(const copy_job* job)
{
    sigjmp_buf escape;
    if (sigsetjmp(escape, 0) != 0)
        return -EIO;
    copy_escape = &escape;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(job->to, job->from, job->n);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    copy_escape = nullptr;
    return 0;
}

// Maps [0, length) of the handle's file into m. 0 or -errno.
int map_range(int handle, file_mapping& m, int64_t length)
{
    const int protection = PROT_READ | (m.writable ? PROT_WRITE : 0);
    void* base = ::mmap(nullptr, static_cast<std::size_t>(length), protection, MAP_SHARED, handle, 0);
    if (base == MAP_FAILED)
        return -errno;
    m.base = static_cast<char*>(base);
    m.length = length;
    return 0;
}

// Sees the file's length again when a transfer reaches beyond the known
// end, and widens the mapping when the file outgrew it.
void see_length(int handle, file_mapping& m)
{
    const int64_t size = file_size(handle);
    if (size >= 0)
        m.known = size;
}

void widen(int handle, file_mapping& m)
{
    if (m.known <= m.length)
        return;
    const int64_t length = mapping_length_for(m.known);
    void* moved = ::mremap(m.base, static_cast<std::size_t>(m.length), static_cast<std::size_t>(length),
                           MREMAP_MAYMOVE);
    if (moved != MAP_FAILED) {
        m.base = static_cast<char*>(moved);
        m.length = length;
        return;
    }
    file_unmap(handle);
}

bool inside(const file_mapping& m, std::size_t n, int64_t offset)
{
    const int64_t end = offset + static_cast<int64_t>(n);
    return offset >= 0 && end <= m.known && end <= m.length;
}

} // namespace

int file_map(int handle, bool writable)
{
    if (handle < 0 || handle >= most_handles)
        return 1;
    file_unmap(handle);
    if (!on_local_file_system(handle))
        return 1;
    const int64_t size = file_size(handle);
    if (size < 0)
        return 1;
    if (mappings.size() <= static_cast<std::size_t>(handle))
        mappings.resize(static_cast<std::size_t>(handle) + 1);
    install_handler();
    if (!handler_installed)
        return 1;
    file_mapping& m = mappings[static_cast<std::size_t>(handle)];
    m.writable = writable;
    m.known = size;
    if (map_range(handle, m, mapping_length_for(size)) < 0) {
        m = file_mapping{};
        return 1;
    }
    return 0;
}

void file_unmap(int handle)
{
    file_mapping* m = mapping_of(handle);
    if (m == nullptr)
        return;
    ::munmap(m->base, static_cast<std::size_t>(m->length));
    *m = file_mapping{};
}

bool file_mapped(int handle)
{
    return mapping_of(handle) != nullptr;
}

int64_t mapped_read_at(int handle, void* buffer, std::size_t n, int64_t offset)
{
    file_mapping* m = mapping_of(handle);
    if (m == nullptr)
        return file_read_at(handle, buffer, n, offset);
    if (!inside(*m, n, offset)) {
        see_length(handle, *m);
        widen(handle, *m);
        m = mapping_of(handle);
        if (m == nullptr || !inside(*m, n, offset))
            return file_read_at(handle, buffer, n, offset);
    }
    const copy_job job{buffer, m->base + offset, n};
    const int rc = guarded_copy(&job);
    return rc < 0 ? rc : static_cast<int64_t>(n);
}

int64_t mapped_write_at(int handle, const void* buffer, std::size_t n, int64_t offset)
{
    file_mapping* m = mapping_of(handle);
    if (m == nullptr || !m->writable)
        return file_write_at(handle, buffer, n, offset);
    if (!inside(*m, n, offset)) {
        const int64_t put = file_write_at(handle, buffer, n, offset);
        if (put > 0 && offset + put > m->known) {
            m->known = offset + put;
            widen(handle, *m);
        }
        return put;
    }
    const copy_job job{m->base + offset, buffer, n};
    const int rc = guarded_copy(&job);
    if (rc < 0)
        return rc;
    if (power_notes::recording)
        power_notes::written(handle, buffer, n, offset);
    return static_cast<int64_t>(n);
}

bool file_mappable(int handle)
{
    return handle >= 0 && on_local_file_system(handle);
}

file_sharing file_sharing_of(int handle)
{
    struct statfs fs {};
    if (::fstatfs(handle, &fs) != 0)
        return sharing_alone;
    const auto type = static_cast<unsigned long>(fs.f_type);
    if (listed(type, local_file_systems))
        return taken_as_locked ? sharing_locked : sharing_mapped;
    if (listed(type, locking_network_file_systems))
        return sharing_locked;
    return sharing_alone;
}

void file_sharing_taken_as_locked(bool on)
{
    taken_as_locked = on;
}

namespace {

enum counter_op { counter_load, counter_add, counter_store };

// One atomic access to the counter at offset, guarded like a copy.
bool counter_access(int handle, int64_t offset, counter_op op, uint64_t* value)
{
    file_mapping* m = mapping_of(handle);
    if (m == nullptr || offset % 8 != 0 || (op != counter_load && !m->writable))
        return false;
    if (!inside(*m, 8, offset)) {
        see_length(handle, *m);
        if (!inside(*m, 8, offset))
            return false;
    }
    auto* at = reinterpret_cast<uint64_t*>(m->base + offset);
    sigjmp_buf escape;
    if (sigsetjmp(escape, 0) != 0)
        return false;
    copy_escape = &escape;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::atomic_ref<uint64_t> counter(*at);
    switch (op) {
    case counter_load: *value = counter.load(std::memory_order_acquire); break;
    case counter_add: counter.fetch_add(*value, std::memory_order_seq_cst); break;
    case counter_store: counter.store(*value, std::memory_order_seq_cst); break;
    }
    std::atomic_signal_fence(std::memory_order_seq_cst);
    copy_escape = nullptr;
    if (op != counter_load && power_notes::recording) {
        const uint64_t now = counter.load(std::memory_order_acquire);
        power_notes::written(handle, &now, sizeof now, offset);
    }
    return true;
}

} // namespace

bool mapped_counter_load(int handle, int64_t offset, uint64_t* value)
{
    return counter_access(handle, offset, counter_load, value);
}

bool mapped_counter_add(int handle, int64_t offset, uint64_t delta)
{
    return counter_access(handle, offset, counter_add, &delta);
}

bool mapped_counter_store(int handle, int64_t offset, uint64_t value)
{
    return counter_access(handle, offset, counter_store, &value);
}

void file_map_resized(int handle, int64_t size)
{
    file_mapping* m = mapping_of(handle);
    if (m == nullptr)
        return;
    m->known = size;
    widen(handle, *m);
}

} // namespace plat

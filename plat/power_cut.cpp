/*
 * Records changes to the files of one folder and later rebuilds what a disk would hold had the
 * power gone at a chosen step. power_record takes a snapshot of names and bytes into rec; the
 * power_notes functions then append each change to rec.ops. power_lost_before replays these steps
 * on copies of the snapshot, in memory, and then brings the real folder to the result. As it
 * leaves rec alone, one recording serves for many steps and kinds of loss, until the next
 * power_record replaces it.
 */
#include "plat/power_cut.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "plat/power_notes.h"

namespace plat {

namespace {

enum class op_kind { write, cut, sync, create, remove, rename, link, make_folder, remove_folder, sync_folder };

// One noted step. Bytes belong to a file number and not to a name, so a write still finds its file
// after a rename. The notes fill the fields by position, so their order here matters.
struct op {
    op_kind kind;
    int file = -1;         // the file's number in the recording (bytes and syncs)
    std::string name, to;  // paths relative to the folder (names)
    int64_t offset = 0;    // write: where; cut: the length
    std::string bytes;
};

// names, folders and the contents read at the start stay as they were; later changes go into ops.
// A file created while recording gets an empty entry at the end of bytes.
struct recording_state {
    std::string root;  // native, absolute, without a final "/"
    // As the recording began.
    std::map<std::string, int> names;  // relative path -> file number
    std::set<std::string> folders;     // relative paths
    std::vector<std::string> bytes;    // by file number
    // The file number of each inode now.
    std::map<std::pair<dev_t, ino_t>, int> files;
    std::vector<op> ops;
    bool on = false;
};

recording_state rec;

// An absolute path with "//" and "/./" taken out.
std::string normal(const std::string& native)
{
    std::string path = native;
    if (path.empty() || path[0] != '/') {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd) == nullptr)
            return native;
        path = std::string(cwd) + "/" + path;
    }
    // Each part is added with a slash before it, which leaves none at the end: "/t//a/./b/"
    // becomes "/t/a/b". ".." and symbolic links are not resolved.
    std::string out;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(at, end - at);
        if (!part.empty() && part != ".")
            out += "/" + part;
        at = end + 1;
    }
    return out.empty() ? "/" : out;
}

// The path relative to the folder; false when it lies outside.
bool inside(const std::string& native, std::string& relative)
{
    const std::string path = normal(native);
    if (path == rec.root) {
        relative.clear();
        return true;
    }
    // The slash after the root is checked as well, or "/t/ab" would count as inside "/t/a".
    if (path.size() <= rec.root.size() + 1 || path.compare(0, rec.root.size(), rec.root) != 0 ||
        path[rec.root.size()] != '/')
        return false;
    relative = path.substr(rec.root.size() + 1);
    return true;
}

// Empty for a name directly in the root, which is also what inside() gives for the root itself; so
// a sync of the root covers these names.
std::string parent_of(const std::string& relative)
{
    const std::size_t slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

// Goes by device and inode, as a handle does not tell its name. -1 for a file the recording does
// not know; the callers then note nothing.
int file_of(int handle)
{
    struct stat st {};
    if (::fstat(handle, &st) != 0)
        return -1;
    const auto found = rec.files.find({st.st_dev, st.st_ino});
    return found == rec.files.end() ? -1 : found->second;
}

int new_file(const std::string& native)
{
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0)
        return -1;
    // The number is the index of the entry added next. If the system reuses the inode of a removed
    // file, the assignment below moves it to the new number.
    const int number = static_cast<int>(rec.bytes.size());
    rec.bytes.emplace_back();
    rec.files[{st.st_dev, st.st_ino}] = number;
    return number;
}

void note(op o) { rec.ops.push_back(std::move(o)); }

void write_into(std::string& content, int64_t offset, const std::string& bytes, std::size_t n)
{
    const std::size_t at = static_cast<std::size_t>(offset);
    // Grown first, since replace() throws when its start lies past the end. A gap reads as zeros:
    // 2 bytes written at 5 into a file of 3 make it 7 long, with zeros at 3 and 4.
    if (content.size() < at + n)
        content.resize(std::max(content.size(), at + n), '\0');
    content.replace(at, n, bytes, 0, n);
}

// The bytes of a write that reach the disk when the power goes in it: up
// to the middle of the last sector it reaches.
std::size_t torn_length(const op& o)
{
    constexpr int64_t sector = 512;
    const int64_t end = o.offset + static_cast<int64_t>(o.bytes.size());
    if (end == o.offset)
        return 0;
    // end - 1 is the last byte written, so a write ending at 1024 counts as ending in the sector
    // at 512, not in the one after it.
    const int64_t last = (end - 1) / sector * sector;
    const int64_t kept = last + sector / 2;
    // 1000 bytes at 0 end in the sector at 512, so 768 arrive. 1000 bytes at 100 end at 1100,
    // before the middle of their last sector (1280), and arrive whole. 100 bytes at 300 lie past
    // the middle of theirs (256): none arrive.
    return kept <= o.offset ? 0 : static_cast<std::size_t>(std::min(end, kept) - o.offset);
}

// Only a write can be torn; a cut takes effect whole, and one beyond the end lengthens the file
// with zeros.
void apply_bytes(std::vector<std::string>& content, const op& o, bool torn)
{
    std::string& c = content[static_cast<std::size_t>(o.file)];
    if (o.kind == op_kind::cut)
        c.resize(static_cast<std::size_t>(o.offset), '\0');
    else if (o.kind == op_kind::write)
        write_into(c, o.offset, o.bytes, torn ? torn_length(o) : o.bytes.size());
}

void apply_name(std::map<std::string, int>& names, std::set<std::string>& folders, const op& o)
{
    switch (o.kind) {
    case op_kind::create: names[o.name] = o.file; break;
    case op_kind::remove: names.erase(o.name); break;
    case op_kind::rename:
    case op_kind::link: {
        const auto from = names.find(o.name);
        if (from == names.end())
            break;
        // Copied before the erase, which ends the iterator. Erasing before the new name is set
        // also keeps a file that is renamed to its own name.
        const int file = from->second;
        if (o.kind == op_kind::rename)
            names.erase(from);
        names[o.to] = file;
        break;
    }
    case op_kind::make_folder: folders.insert(o.name); break;
    case op_kind::remove_folder: folders.erase(o.name); break;
    default: break;
    }
}

// These changes reach the disk by a sync of the folder that holds the name, writes and cuts by a
// sync of the file.
bool is_name_op(op_kind k)
{
    return k == op_kind::create || k == op_kind::remove || k == op_kind::rename || k == op_kind::link ||
           k == op_kind::make_folder || k == op_kind::remove_folder;
}

} // namespace

namespace power_notes {

bool recording = false;
bool syncs_skipped = false;

bool exists(const std::string& native)
{
    struct stat st {};
    return ::stat(native.c_str(), &st) == 0;
}

void opened(int handle, const std::string& native, bool existed, bool truncated)
{
    std::string relative;
    if (!inside(native, relative))
        return;
    // A new file starts empty, so its creation is the whole step and a truncation adds nothing.
    if (!existed) {
        const int file = new_file(native);
        if (file >= 0)
            note({op_kind::create, file, relative, "", 0, ""});
        return;
    }
    const int file = file_of(handle);
    if (truncated && file >= 0)
        note({op_kind::cut, file, "", "", 0, ""});
}

void written(int handle, const void* bytes, std::size_t n, int64_t offset)
{
    const int file = file_of(handle);
    // The bytes are copied, as the caller may reuse its buffer long before the replay.
    if (file >= 0)
        note({op_kind::write, file, "", "", offset, std::string(static_cast<const char*>(bytes), n)});
}

void cut(int handle, int64_t size)
{
    const int file = file_of(handle);
    if (file >= 0)
        note({op_kind::cut, file, "", "", size, ""});
}

bool synced(int handle)
{
    // After the recording has ended this still answers true, until power_syncs_made() clears the
    // flag.
    if (!recording)
        return syncs_skipped;
    // False for a file the recording does not know, so that its sync is really made.
    const int file = file_of(handle);
    if (file < 0)
        return false;
    note({op_kind::sync, file, "", "", 0, ""});
    return true;
}

bool folder_synced(const std::string& native)
{
    if (!recording)
        return syncs_skipped;
    std::string relative;
    if (!inside(native, relative))
        return false;
    note({op_kind::sync_folder, -1, relative, "", 0, ""});
    return true;
}

// Just the name goes. The file keeps its number and bytes, because a loss that drops this step
// brings the name back.
void removed(const std::string& native)
{
    std::string relative;
    if (inside(native, relative))
        note({op_kind::remove, -1, relative, "", 0, ""});
}

void renamed(const std::string& from, const std::string& to)
{
    std::string a, b;
    if (inside(from, a) && inside(to, b))
        note({op_kind::rename, -1, a, b, 0, ""});
}

void linked(const std::string& from, const std::string& to)
{
    std::string a, b;
    if (inside(from, a) && inside(to, b))
        note({op_kind::link, -1, a, b, 0, ""});
}

void folder_made(const std::string& native)
{
    std::string relative;
    if (inside(native, relative))
        note({op_kind::make_folder, -1, relative, "", 0, ""});
}

void folder_removed(const std::string& native)
{
    std::string relative;
    if (inside(native, relative))
        note({op_kind::remove_folder, -1, relative, "", 0, ""});
}

} // namespace power_notes

namespace test {

void power_record(const std::string& folder)
{
    rec = recording_state{};
    // Set before the walk: new names are cut off after the root and one slash, which fits because
    // normal() leaves no slash at the end.
    rec.root = normal(folder);
    namespace fs = std::filesystem;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(rec.root)) {
        const std::string relative = e.path().string().substr(rec.root.size() + 1);
        if (e.is_directory()) {
            rec.folders.insert(relative);
            continue;
        }
        if (!e.is_regular_file())
            continue;
        // new_file() adds the entry of rec.bytes that the contents are read into, so it has to
        // come first.
        const int file = new_file(e.path().string());
        std::ifstream in(e.path(), std::ios::binary);
        rec.bytes[static_cast<std::size_t>(file)].assign(std::istreambuf_iterator<char>(in), {});
        rec.names[relative] = file;
    }
    // Switched on after the snapshot is complete; syncs_skipped outlasts the recording.
    power_notes::recording = true;
    power_notes::syncs_skipped = true;
}

void power_syncs_made() { power_notes::syncs_skipped = false; }

int power_steps() { return static_cast<int>(rec.ops.size()); }

void power_record_end() { power_notes::recording = false; }

int power_lost_before(int step, power_loss how)
{
    // step may equal power_steps(): the power then goes after the last noted step.
    if (step < 0 || step > power_steps())
        return -EINVAL;
    // The last sync before the step of each file and of each folder.
    std::map<int, int> file_synced;
    std::map<std::string, int> folder_synced;
    for (int i = 0; i < step; ++i) {
        const op& o = rec.ops[static_cast<std::size_t>(i)];
        if (o.kind == op_kind::sync)
            file_synced[o.file] = i;
        else if (o.kind == op_kind::sync_folder)
            folder_synced[o.name] = i;
    }
    // Whether change i was on disk: the last sync of its file or folder must come after it. With a
    // write at 2, a sync at 4 and a write at 5, the first is kept and the second is not.
    const auto synced_after = [](const auto& syncs, const auto& key, int i) {
        const auto found = syncs.find(key);
        return found != syncs.end() && found->second > i;
    };
    std::map<std::string, int> names = rec.names;
    std::set<std::string> folders = rec.folders;
    std::vector<std::string> content = rec.bytes;
    content.resize(rec.bytes.size() + rec.ops.size());
    // Each file's changes not synced, in order.
    std::map<int, std::vector<int>> unsynced;
    for (int i = 0; i < step; ++i) {
        const op& o = rec.ops[static_cast<std::size_t>(i)];
        if (is_name_op(o.kind)) {
            // A rename or link touches two folders and needs a later sync of both; for the other
            // kinds "to" is empty.
            const bool kept = how == power_loss::torn ||
                              (synced_after(folder_synced, parent_of(o.name), i) &&
                               (o.to.empty() || synced_after(folder_synced, parent_of(o.to), i)));
            if (kept)
                apply_name(names, folders, o);
        } else if (o.kind == op_kind::write || o.kind == op_kind::cut) {
            // Synced changes can go in at once: those a file has not synced all come after its
            // last sync, so applying them later keeps their order.
            if (synced_after(file_synced, o.file, i))
                apply_bytes(content, o, false);
            else
                unsynced[o.file].push_back(i);
        }
    }
    // With unsynced writes 3, 5 and 8 of one file, names_lost applies 3 and 5 whole and 8 torn,
    // torn applies 8 alone. A list here has at least one entry, made by push_back, so back() is
    // valid.
    for (const auto& [file, changes] : unsynced) {
        if (how == power_loss::dropped)
            continue;
        if (how == power_loss::names_lost)
            for (std::size_t k = 0; k + 1 < changes.size(); ++k)
                apply_bytes(content, rec.ops[static_cast<std::size_t>(changes[k])], false);
        apply_bytes(content, rec.ops[static_cast<std::size_t>(changes.back())], true);
    }

    // What the folder holds now is changed only where it differs: most of
    // its files are as they were, and writing them all anew would cost
    // the disk more than the start that follows.
    namespace fs = std::filesystem;
    std::error_code ec;
    // A name counts only when each folder above it survived: "a/b/c" needs both "a/b" and "a",
    // even if its own creation was synced.
    const auto reachable = [&folders](const std::string& name) {
        for (std::string up = parent_of(name); !up.empty(); up = parent_of(up))
            if (folders.count(up) == 0)
                return false;
        return true;
    };
    // Collected first and removed afterwards, so that the walk does not lose folders it is still
    // in. A path already gone with its folder is no error for remove_all.
    std::vector<fs::path> stale;
    for (fs::recursive_directory_iterator it(rec.root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string relative = it->path().string().substr(rec.root.size() + 1);
        // Folders and files are looked up apart, so a folder standing where a file belongs is
        // removed too.
        const bool wanted = it->is_directory() ? folders.count(relative) && reachable(relative)
                                               : names.count(relative) && reachable(relative);
        if (!wanted)
            stale.push_back(it->path());
    }
    for (const fs::path& p : stale)
        fs::remove_all(p, ec);
    // Before the files, as opening an ofstream makes no folders.
    for (const std::string& f : folders)
        if (reachable(f))
            fs::create_directories(rec.root + "/" + f, ec);
    for (const auto& [name, file] : names) {
        if (!reachable(name))
            continue;
        const std::string path = rec.root + "/" + name;
        const std::string& c = content[static_cast<std::size_t>(file)];
        {
            // A file that cannot be opened counts as different, so a missing one is written even
            // when it is to be empty. The block closes the reader before the file is opened for
            // writing.
            std::ifstream in(path, std::ios::binary);
            if (in && std::string(std::istreambuf_iterator<char>(in), {}) == c)
                continue;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(c.data(), static_cast<std::streamsize>(c.size()));
        if (!out)
            return -EIO;
    }
    return 0;
}

} // namespace test

} // namespace plat

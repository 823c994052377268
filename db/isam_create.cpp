// Command 'C': creating a new file set.
#include "db/isam_open.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "db/isam_dbase_header.h"
#include "db/isam_definition.h"
#include "db/isam_file_names.h"
#include "db/isam_key_description.h"
#include "db/isam_new_index.h"
#include "db/isam_state.h"
#include "plat/file.h"

namespace wolm {

namespace {

// The truncate flag empties a data or index file already standing under that name. Whether a set
// already exists is decided earlier, by the definition file alone.
constexpr unsigned create_flags =
    plat::open_read | plat::open_write | plat::open_create | plat::open_truncate | plat::open_private;

// A short write carries no error number of its own, so it is reported under code as ENOSPC, disk
// full.
int write_all(int handle, const void* data, std::size_t n, int64_t offset, int code)
{
    int64_t put = plat::file_write_at(handle, data, n, offset);
    if (put < 0)
        return isam_fail(code, static_cast<int>(-put));
    return put < static_cast<int64_t>(n) ? isam_fail(code, ENOSPC) : 0;
}

} // namespace

// The definition file is made first and acts as the claim on the name, then the data file gets its
// first bytes, then the index is built. The current file's fields must be filled before that,
// because the definition text, the paths and the dBASE header are all taken from them.
int __isam_create(const isam_open_args& a)
{
    isam_file_t& f = isam_cur();
    if (a.key_count == 0 || a.page_size == 0)
        return isam_fail(st_syntax);
    if (f.name[0] != '\0')
        return isam_fail(st_already_open);
    isam_reset_file(isam_work.file);
    isam_store_key_flags(a.key_flags);
    int page_size = a.page_size;
    // A request of 300 becomes 512 and one of 700 becomes isam_page_max; anything above
    // isam_page_max is refused, not rounded down.
    if (page_size > isam_page_max)
        return isam_fail(st_node_size);
    // Only 512 and 1024 can be opened again.
    page_size = page_size <= 512 ? 512 : isam_page_max;
    isam_key_description d;
    // Only a plain dBASE file may have records shorter than 11 bytes. The key count in the
    // description must also equal the one passed separately.
    if (!isam_parse_key_description(a.key_desc, &d) || d.key_count != a.key_count ||
        (!a.dbase && !a.program_file && d.record_length < 11) || (a.program_file && d.record_length < 11))
        return isam_fail(st_syntax);
    isam_apply_key_description(d);
    f.page_size = page_size;
    f.program_file = a.program_file;
    f.dbase = a.program_file ? 0 : a.dbase;
    f.shared = a.sharing;
    f.writable = 1;
    isam_set_name(a.name);
    const std::string def_path = isam_definition_name();
    // A filled name means "already open" to the check at the top, so each failure from here until
    // both files are open must clear it.
    auto abandon = [&](int rc) {
        f.name[0] = '\0';
        return rc;
    };
    if (isam_file_exists(def_path))
        return abandon(isam_fail(st_create_collision));
    // Exclusive creation closes the gap after the existence check: if another process makes the
    // file in between, this open fails and its definition is not overwritten.
    int def = plat::file_open(def_path, plat::open_write | plat::open_create | plat::open_exclusive |
                                            plat::open_private);
    if (def < 0)
        return abandon(isam_fail(open_error(-def)));
    plat::file_close(def);
    f.changed = 0;
    const int sharing = f.shared;
    f.shared = 0;  // the definition is written whole, as by a single user
    int rc = __isam_write_definition();
    f.shared = sharing;
    if (rc < 0)
        return abandon(-1);
    int data = plat::file_open(isam_data_path(), create_flags);
    if (data < 0)
        return abandon(isam_fail(open_error(-data)));
    int index = plat::file_open(isam_index_path(), create_flags);
    if (index < 0) {
        plat::file_close(data);
        return abandon(isam_fail(open_error(-index)));
    }
    if (f.dbase) {
        rc = __isam_write_dbase_header(data) == 1 ? 0 : -1;
        if (rc < 0)
            isam_work.code = db_create_write;  // the header's 1904 becomes 1072, its error number kept
    } else {
        // In the engine's own layout record 1 holds the highest record number, here "1" padded
        // with blanks, as only the reserved record exists.
        std::string record1(static_cast<std::size_t>(f.record_length), ' ');
        record1[0] = '1';
        rc = write_all(data, record1.data(), record1.size(), 0, db_create_write);
    }
    if (rc == 0) {
        int irc = isam_write_new_index(index, f.key_count, f.page_size, f.dbase ? 0 : 1);
        if (irc < 0)
            rc = isam_fail(create_write_error(-irc));
    }
    plat::file_close(data);
    plat::file_close(index);
    // The state is reset on success too: both handles are closed, so the new set has to be opened
    // before use.
    isam_reset_file(isam_work.file);
    if (rc < 0)
        return -1;
    isam_set_status(ok());
    return 0;
}

} // namespace wolm

// Command 'O': opening a file set, with the checks of the stored structure
// and the repair of an index that cannot be trusted.
#include "db/isam_open.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "db/field_table.h"
#include "db/isam_dbase_header.h"
#include "db/isam_change_count.h"
#include "db/isam_definition.h"
#include "db/isam_file_names.h"
#include "db/isam_lock_wait.h"
#include "db/isam_user_slots.h"
#include "db/isam_hooks.h"
#include "db/isam_integrity.h"
#include "db/isam_key_description.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_plausible.h"
#include "db/isam_record_key.h"
#include "db/isam_shared_use.h"
#include "db/isam_state.h"
#include "db/reorg_commit.h"
#include "db/reorg_run.h"
#include "plat/file.h"
#include "plat/file_map.h"
#include "plat/file_share.h"
#include "runtime/cp850_text.h"

namespace wolm {

namespace {

// How many of the bytes [start, start + count) of the file are locked by
// other handles: tried through a handle of our own, each lock given back at
// once. One attempt over the whole range answers the common case (none).
int locked_bytes(int handle, int64_t start, int count)
{
    if (plat::file_lock(handle, start, count, plat::lock_exclusive) == 0) {
        plat::file_unlock(handle, start, count);
        return 0;
    }
    int locked = 0;
    for (int b = 0; b < count; ++b) {
        if (plat::file_lock(handle, start + b, 1, plat::lock_exclusive) == 0)
            plat::file_unlock(handle, start + b, 1);
        else
            ++locked;
    }
    return locked;
}

// Other programs with the set open (user slots held) and, of those, the
// ones that changed it and still run (changer slots held).
struct others_t {
    int holders = 0;
    int changers = 0;
};

others_t other_programs(const std::string& index_path, int key_count, int page_size)
{
    others_t o;
    int h = plat::file_open(index_path, plat::open_read | plat::open_write);
    if (h < 0)
        return o;
    const isam_range users = isam_user_slots_from(key_count, page_size, 0);
    const isam_range changers = isam_changer_slots_from(page_size, 0);
    o.holders = locked_bytes(h, users.start, static_cast<int>(users.length));
    if (o.holders > 0)
        o.changers = locked_bytes(h, changers.start, static_cast<int>(changers.length));
    plat::file_close(h);
    return o;
}

// Closes the data and index files __isam_open_data opened, giving back the
// user slot and the shared use.
void close_set_files()
{
    isam_file_t& f = isam_cur();
    __isam_user_slot(0);
    isam_release_shared_use(isam_work.file);
    isam_close_handle(&f.data_handle);
    isam_close_handle(&f.index_handle);
    f.data_open = 0;
}

// A shared set whose counter says a changer died, opened while other
// programs hold it and none of them changes it: the data and index files
// are opened and checked (every tree, the leaf chains, the free lists, each
// key against key 1 and the live count, the data file against key 1). A
// sound set gets its counter back to 0 (only running changers may stand in
// it, and there are none) and stays open; otherwise the files are closed
// again. 0 sound, -1 not (or not checkable).
int verify_left_set(const isam_definition_t& def)
{
    isam_file_t& f = isam_cur();
    if (def.counter < 0 || __isam_open_data() < 0)
        return -1;
    const bool sound = isam_check_set(isam_work.file).empty();
    if (sound && __isam_format_definition(f.def_handle) == 0)
        return 0;
    close_set_files();
    return -1;
}

// A set to repair that other programs still hold: it is refused with
// 1071/912, and the user is told in words why and what to do, as the pair
// alone does not say that closing the other programs is all it takes.
int refuse_while_held(int holders)
{
    const std::string others = holders == 1 ? "1 anderen Programm" : std::to_string(holders) + " anderen Programmen";
    const std::string text = std::string("Die Datei ") + isam_cur().base_name +
                             " ist defekt und muss reorganisiert werden. Das geht erst, wenn kein anderes "
                             "Programm sie mehr geöffnet hat: sie ist noch in "_cp850 + others +
                             " geöffnet. Bitte "_cp850 + (holders == 1 ? "das andere Programm" : "die anderen Programme") +
                             " beenden und die Datei dann erneut öffnen; sie wird dabei reorganisiert."_cp850;
    __isam_message(1, text.c_str());
    return isam_fail(st_index_broken);
}

// The other programs on the set, looked at once, when first asked (which
// must come before this program takes its own user slot). Without an index
// there is nobody to look for.
class others_on_set {
public:
    explicit others_on_set(bool have_index) : have_index_(have_index) {}

    const others_t& get()
    {
        if (!known_ && have_index_) {
            const isam_file_t& f = isam_cur();
            others_ = other_programs(isam_index_path(), f.key_count, f.page_size);
        }
        known_ = true;
        return others_;
    }

private:
    bool have_index_;
    bool known_ = false;
    others_t others_;
};

// Gives up the open: the definition file is closed and the file number
// free again. Answers rc.
int abandon_open(int rc)
{
    isam_file_t& f = isam_cur();
    isam_close_handle(&f.def_handle);
    f.name[0] = '\0';
    return rc;
}

// The file number made ready for the set: everything reset but the key
// flags set beforehand, then the flags, kind and name of the arguments.
void take_up_file(const isam_open_args& a)
{
    isam_file_t& f = isam_cur();
    char kept_flags[isam_max_keys + 1];
    std::memcpy(kept_flags, f.key_flags, sizeof kept_flags);
    isam_reset_file(isam_work.file);
    std::memcpy(f.key_flags, kept_flags, sizeof kept_flags);
    isam_store_key_flags(a.key_flags);
    f.program_file = a.program_file;
    f.dbase = a.program_file ? 0 : a.dbase;
    isam_set_name(a.name);
}

// The definition and data files must be there. A dBASE data file's field
// descriptors are compared with the program's field table when it
// describes this file (the dictionary loads it before the open). The open's
// result when it ends here.
std::optional<int> check_files(const std::string& def_path, bool have_index, bool have_data)
{
    const isam_file_t& f = isam_cur();
    if (!isam_file_exists(def_path))
        return abandon_open(isam_fail(have_index || have_data ? st_definition_missing : st_nothing_there));
    if (!have_data)
        return abandon_open(isam_fail(st_data_file_missing));
    if (f.dbase && db_field_table.file == isam_work.file) {
        int h = plat::file_open(isam_data_path(), plat::open_read);
        if (h < 0)
            return abandon_open(isam_fail(open_error(-h)));
        int rc = isam_check_dbase_fields(h);
        plat::file_close(h);
        if (rc < 0)
            return abandon_open(-1);
    }
    return std::nullopt;
}

// Opens the definition file (for writing when shared or for a rebuild) and,
// for shared use, waits for its lock. The open's result when it ends here.
std::optional<int> open_definition(const isam_open_args& a, const std::string& def_path)
{
    isam_file_t& f = isam_cur();
    const bool shared_request = a.sharing == 1;
    const bool def_writable = shared_request || a.sharing == 2;
    f.def_handle = plat::file_open(def_path, def_writable ? plat::open_read | plat::open_write : plat::open_read);
    if (f.def_handle < 0) {
        int err = -f.def_handle;
        f.def_handle = -1;
        return abandon_open(isam_fail(open_error(err)));
    }
    if (shared_request) {
        const int rc = isam_lock_range_waiting(f.def_handle, isam_definition_range);
        if (rc < 0)
            return abandon_open(isam_fail(rc == -EAGAIN ? st_held_exclusively : open_error(-rc)));
    }
    return std::nullopt;
}

// Reads the definition file and makes its structure the file's. The open's
// result when it ends here.
std::optional<int> take_stored_structure(isam_definition_t* def, isam_key_description* stored)
{
    isam_file_t& f = isam_cur();
    if (isam_read_definition(f.def_handle, def) < 0)
        return abandon_open(-1);
    if (def->dbase != f.dbase)
        return abandon_open(isam_fail(st_type_mismatch));
    stored->record_length = def->record_length;
    stored->key_count = def->key_count;
    for (int k = 1; k <= def->key_count; ++k) {
        stored->key[k] = def->key_line[k];
        stored->key_len[k] = def->key_len[k];
    }
    isam_apply_key_description(*stored);
    f.page_size = def->page_size;
    return std::nullopt;
}

// Rebuilds the set from its records as the request says (its records from
// load_from of the arguments), held exclusively (the data file open "deny
// read/write" meanwhile), then opens it again as asked.
int rebuild_set(const isam_open_args& a, isam_reorg_request request)
{
    isam_file_t& f = isam_cur();
    isam_close_handle(&f.def_handle);
    f.shared = 0;
    f.writable = 1;
    f.data_handle = isam_open_set_file(isam_data_path(), plat::open_read, plat::share_deny_read_write);
    if (f.data_handle < 0)
        return abandon_open(request.structure_changed ? isam_fail(st_structure_changed) : -1);
    request.load_from = a.load_from;
    if (__isam_reorganise(request) < 0)
        return -1;
    isam_open_args again = a;
    again.rebuild = 0;
    again.load_from = "";
    return __isam_open(again);
}

// The structure the program gives (its compiled key description) parsed
// into wanted; true when it is the stored one.
bool same_structure(const isam_open_args& a, const isam_key_description& stored, isam_key_description* wanted)
{
    bool same = isam_parse_key_description(a.key_desc, wanted) && wanted->record_length == stored.record_length &&
                wanted->key_count == stored.key_count && wanted->key_count == a.key_count;
    for (int k = 1; same && k <= wanted->key_count; ++k)
        same = wanted->key[k] == stored.key[k];
    return same;
}

// A changed structure: the program's values replace the stored ones, and
// the records are rebuilt into them when the user agrees.
int restructure(const isam_open_args& a, const isam_key_description& wanted, const isam_key_description& stored)
{
    if (!isam_auto_reorganise || wanted.key_count != a.key_count || wanted.key_count < 1)
        return abandon_open(isam_fail(st_structure_changed));
    isam_apply_key_description(wanted);
    const std::string line1 = std::string(a.name) + ": Datei-Struktur hat sich geändert."_cp850;
    if (__isam_ask(line1.c_str(), "Soll die Datei reorganisiert werden ?") != 'J')
        return abandon_open(isam_fail(st_structure_changed));
    return rebuild_set(a, {.mode = reorg_repair, .old_record_length = stored.record_length, .structure_changed = true,
                        .asked = true});
}

// A structure that differs from the stored one, or a rebuild the program
// asks for, rebuilds the set before it is opened. The open's result when
// it ends here.
std::optional<int> rebuild_when_asked(const isam_open_args& a, const isam_definition_t& def,
                                      const isam_key_description& stored)
{
    if (a.key_desc && a.key_desc[0] != '\0') {
        isam_key_description wanted;
        if (!same_structure(a, stored, &wanted))
            return restructure(a, wanted, stored);
    }
    if (a.rebuild) {
        const bool load = a.load_from != nullptr && a.load_from[0] != '\0';
        return rebuild_set(a, {.mode = load ? reorg_load : reorg_rebuild, .old_record_length = def.record_length, .asked = true});
    }
    return std::nullopt;
}

// Raises of programs that changed the set and still run are theirs to
// take back: each holds its changer slot. A raise beyond them is a changer
// that died or an update given up: the index cannot be trusted.
bool counter_trusted(const isam_definition_t& def, bool have_index, others_on_set& others)
{
    const bool interrupted = !have_index || def.counter != 0 || !def.has_n;
    if (!interrupted)
        return true;
    const int running_changers = others.get().changers;
    return have_index && def.has_n && def.counter <= running_changers;
}

// A set the counter does not let pass, or one that does not fit its files
// (a header page zeroed by a torn write, an index cut to nothing or a data
// file cut short), is rebuilt when no other program has it open. Nothing is
// rebuilt under a running program; while none of the others is changing
// (the definition file's lock, held here, keeps a new changer from
// starting), a shared set a changer left behind is checked instead, and
// used when index and records agree (verified). The open's result when it
// ends here.
std::optional<int> repair_untrusted(const isam_open_args& a, const isam_definition_t& def, bool have_index,
                                    others_on_set& others, bool* verified)
{
    const bool trusted = counter_trusted(def, have_index, others);
    const std::string fault = trusted ? isam_check_plausible() : std::string();
    if (trusted && fault.empty())
        return std::nullopt;
    const others_t& o = others.get();
    if (o.holders == 0) {
        if (!isam_auto_reorganise && !have_index)
            return abandon_open(isam_fail(st_index_broken));
        return rebuild_set(a, {.mode = reorg_repair, .old_record_length = def.record_length});
    }
    const bool shared_request = a.sharing == 1;
    if (!fault.empty() || !have_index || !def.has_n || o.changers > 0 || !shared_request || verify_left_set(def) < 0)
        return abandon_open(refuse_while_held(o.holders));
    *verified = true;
    return std::nullopt;
}

// Shared use: the data and index files are opened now, counters left
// unequal are put level and the definition file is closed. The open's
// result when it ends here.
std::optional<int> open_shared(others_on_set& others, bool verified)
{
    isam_file_t& f = isam_cur();
    const others_t& o = others.get();  // before this program's own user slot is taken
    if (!f.data_open && __isam_open_data() < 0) {
        isam_close_handle(&f.def_handle);
        return -1;
    }
    // Change counters left unequal belong to programs that died: with
    // no other program on the set, or none changing it after the check
    // above, they are put level (isam_change_count.h). The definition
    // file's lock, still held, keeps others from opening meanwhile.
    if (o.holders == 0)
        isam_level_counters(true);
    else if (verified)
        isam_level_counters(false);
    // A program that changes the set without its mapping keeps the
    // others' reads under their locks while it has it open.
    if (f.writable && !plat::file_mapped(f.index_handle)) {
        const int rc = isam_count_unmapped_changer(o.holders == 0);
        if (rc < 0) {
            close_set_files();
            return abandon_open(isam_fail(rc == -EAGAIN ? st_held_exclusively : open_error(-rc)));
        }
    }
    isam_close_handle(&f.def_handle);
    return std::nullopt;
}

// The last step by the kind of use: shared (above), exclusive for a
// rebuild (the definition file is rewritten when writable and stays open),
// exclusive (the definition file is closed). The open's result when it
// ends here.
std::optional<int> open_for_use(others_on_set& others, bool verified)
{
    isam_file_t& f = isam_cur();
    if (f.shared == 1)
        return open_shared(others, verified);
    if (f.shared == 2) {
        if (f.writable && __isam_write_definition() < 0)
            return abandon_open(-1);
    } else {
        isam_close_handle(&f.def_handle);
    }
    return std::nullopt;
}

} // namespace

int __isam_open(const isam_open_args& a)
{
    isam_file_t& f = isam_cur();
    if (f.name[0] != '\0')
        return isam_fail(st_already_open);
    take_up_file(a);
    const std::string def_path = isam_definition_name();
    // A rebuild that a crash interrupted after its commit is completed first.
    if (isam_reorg_recover(f.name, f.program_file, f.dbase) < 0) {
        f.name[0] = '\0';
        return -1;
    }
    const bool have_index = isam_file_exists(isam_index_path());
    const bool have_data = isam_file_exists(isam_data_path());
    if (auto ended = check_files(def_path, have_index, have_data))
        return *ended;
    if (auto ended = open_definition(a, def_path))
        return *ended;
    isam_definition_t def;
    isam_key_description stored;
    if (auto ended = take_stored_structure(&def, &stored))
        return *ended;
    if (auto ended = rebuild_when_asked(a, def, stored))
        return *ended;
    f.shared = a.sharing;
    f.writable = a.access != 0;
    isam_plan_record_keys();
    others_on_set others(have_index);
    bool verified = false;
    if (auto ended = repair_untrusted(a, def, have_index, others, &verified))
        return *ended;
    f.changed = 0;
    f.current_key = 0;
    if (auto ended = open_for_use(others, verified))
        return *ended;
    isam_lock_mode[isam_work.file] = 1;
    isam_set_status(ok());
    return 0;
}

} // namespace wolm

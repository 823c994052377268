#include "app/save/save_rollback.h"

#include <cstring>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/save/save_locks.h"
#include "app/save/whole_save.h"
#include "db/db_file_ops.h"
#include "db/db_statement_keys.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "runtime/cp850_text.h"
#include "runtime/kept_values.h"
#include "runtime/status_pair.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int not_found = 1051;

std::vector<char> record_buffer(int file, const std::string& text)
{
    const int32_t length = wolm::db_file[file].record_length;
    std::vector<char> b(static_cast<std::size_t>(length > 0 ? length : 0) + 1 + text.size(), '\0');
    std::memcpy(b.data(), text.data(), text.size());
    return b;
}

std::string key_list_of(int file, const std::string& text)
{
    std::vector<char> list(wolm::db_key_list_size, '\0');
    const std::string copy = text;  // NUL-terminated for the dictionary
    wolm::db_key_list_of_text(file, copy.c_str(), list.data());
    return list.data();
}

void step(const char* name)
{
    if (whole_save_step_hook)
        whole_save_step_hook(name);
}

// One record back as the change found it. A record already as it was
// (a change that failed, or one put back before the program ended) is
// left alone.
bool restore(const journal_change& c)
{
    const int file = c.file;
    const std::string kept = md_record_text(file);
    const std::string list = key_list_of(file, c.text);
    const std::string key = save_primary_key(list.c_str());
    std::string stored;
    int code = save_read_stored(file, key, stored, false);
    const bool as_it_was = c.existed ? code == 0 && stored == c.text : code == not_found || (code == 0 && stored != c.text);
    wolm::status_set(0, 0);
    if (!as_it_was && (code == 0 || code == not_found))
        code = save_read_stored(file, key, stored, true);
    if (as_it_was) {
        // nothing to do: a record inserted by the save and changed by
        // someone else since is left as it is, too
    } else if (code == 0) {
        std::string old_list = key_list_of(file, stored);
        std::vector<char> new_list(list.begin(), list.end());
        new_list.push_back('\0');
        if (c.existed) {
            std::vector<char> record = record_buffer(file, c.text);
            wolm::db_file_ops.rewrite[file](file, record.data(), old_list.c_str(), new_list.data());
        } else {
            std::vector<char> record = record_buffer(file, stored);
            std::vector<char> keys(old_list.begin(), old_list.end());
            keys.push_back('\0');
            wolm::db_file_ops.del[file](file, record.data(), keys.data());
        }
    } else if (code == not_found) {
        std::vector<char> record = record_buffer(file, c.text);
        std::vector<char> keys(list.begin(), list.end());
        keys.push_back('\0');
        wolm::db_file_ops.insert[file](file, record.data(), keys.data());
    } else {
        wolm::status_set(code, 0);
    }
    const bool ok = wolm::status_pair.code == 0 && wolm::status_pair.sub_code == 0;
    const wolm::status_pair_t status = wolm::status_pair;
    md_put_record_text(file, kept);
    wolm::status_pair = status;
    return ok;
}

std::string owners_text(const std::vector<save_owner>& owners)
{
    std::string text;
    for (const save_owner& o : owners)
        text += (text.empty() ? "" : ", ") + owner_text(o);
    return text;
}

// One journal left behind, claimed (handle h).
void roll_back_left(const std::string& path, int h)
{
    const journal_content content = save_journal_read(h);
    if (!content.damage.empty()) {
        plat::file_close(h);
        plat::rename_file(path, path + ".bad");
        md_wait("Das Speicherprotokoll " + path + " ist beschädigt: "_cp850 + content.damage +
                ".\r\nDie unterbrochene Speicherung konnte nicht zurückgenommen werden; das Protokoll liegt als "_cp850 +
                path + ".bad vor.");
        return;
    }
    std::vector<save_owner> locked;
    for (const save_owner& o : content.owners) {
        if (!save_lock_take(o))
            break;
        locked.push_back(o);
    }
    if (locked.size() == content.owners.size()) {
        if (save_roll_back(content.changes)) {
            plat::remove_file(path);
            md_wait("Eine unterbrochene Speicherung (" + owners_text(content.owners) + ") wurde zurückgenommen."_cp850);
        } else {
            md_wait("Eine unterbrochene Speicherung (" + owners_text(content.owners) +
                    ") konnte nicht zurückgenommen werden: "_cp850 +
                    statement_error_text(".\r\nSie wird beim nächsten Start wieder versucht."_cp850));
        }
    }
    for (const save_owner& o : locked)
        save_lock_release(o);
    plat::file_close(h);
}

} // namespace

int save_read_stored(int file, const std::string& key1, std::string& out, bool hold)
{
    const int32_t length = wolm::db_file[file].record_length;
    std::vector<char> record(static_cast<std::size_t>(length > 0 ? length : 0) + 2, '\0');
    std::vector<char> work(wolm::db_key_list_size, '\0');
    int result = 0, code = 0, sub_code = 0;
    {
        const wolm::kept_values kept(wolm::isam_update_read[file]);
        if (hold)
            wolm::isam_update_read[file] = 1;
        wolm::db_file_ops.engine('S', file, 1, &result, 2, 0, key1.c_str(), work.data(), record.data(), 0, 0, &code,
                                 &sub_code, 0);
    }
    if (code == 0)
        out.assign(record.data(), strnlen(record.data(), static_cast<std::size_t>(length)));
    return code;
}

std::string save_primary_key(const char* key_list)
{
    const char* bar = std::strchr(key_list, '|');
    return bar ? std::string(key_list, static_cast<std::size_t>(bar - key_list)) : std::string(key_list);
}

bool save_roll_back(const std::vector<journal_change>& changes)
{
    for (auto c = changes.rbegin(); c != changes.rend(); ++c) {
        if (c->voided)
            continue;
        step("restore");
        if (!restore(*c))
            return false;
    }
    return true;
}

void save_roll_back_journals_left()
{
    for (const std::string& path : save_journal_files()) {
        const int h = save_journal_claim(path);
        if (h < 0)
            continue;  // its program still saves, or it is gone
        if (save_journal_temporary(path)) {
            // Nothing was changed under it; an empty one may be another
            // program's in the moment before it locks it.
            if (plat::file_size(h) > 0)
                plat::remove_file(path);
            plat::file_close(h);
            continue;
        }
        roll_back_left(path, h);
    }
}

} // namespace qz4

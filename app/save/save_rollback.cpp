/*
 * Undoes the changes of a save that did not finish, using the entries of its journal.
 * save_roll_back_journals_left claims each journal left behind; roll_back_left then locks the
 * owners and compares the stored records with the states the journal knows before anything is
 * written. The changes are undone from last to first, the data files synced and the journal
 * removed, in that order, so that an interruption part way leaves the journal to start again from.
 * A journal that is damaged or does not fit the data is renamed and reported, and its records are
 * not touched.
 */
#include "app/save/save_rollback.h"

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/save/rolled_back_sums.h"
#include "app/save/save_locks.h"
#include "app/save/whole_save.h"
#include "db/db_file_ops.h"
#include "db/db_statement_keys.h"
#include "db/isam_sync.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "runtime/cp850_text.h"
#include "runtime/kept_values.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The engine's code for a key without a record. Here it is a valid answer, the state "absent";
// another nonzero code is a failed read.
constexpr int not_found = 1051;

// Puts the text at the front of a zeroed buffer, so that the record's bytes past a short text are
// NUL: with a record length of 100 and a text of 30 bytes the buffer has 131 bytes, of which 30 to
// 130 are zero. A length below 0 counts as 0.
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
    const kept_record kept(file);
    const std::string list = key_list_of(file, c.text);
    const std::string key = save_primary_key(list.c_str());
    std::string stored;
    int code = save_read_stored(file, key, stored, false);
    // A record that existed is as it was when its stored text equals c.text. One the save inserted
    // needs no work when it is absent or no longer has the inserted text: inserted as "A" and now
    // stored as "B", it is left and not deleted.
    const bool as_it_was = c.existed ? code == 0 && stored == c.text : code == not_found || (code == 0 && stored != c.text);
    md_set_status(0, 0);
    // The first read took no hold, so the record is read again with hold before it is written; the
    // branches below go by this second answer.
    if (!as_it_was && (code == 0 || code == not_found))
        code = save_read_stored(file, key, stored, true);
    if (as_it_was) {
        // nothing to do: a record inserted by the save and changed by
        // someone else since is left as it is, too
    } else if (code == 0) {
        // The keys to be replaced are worked out from the text stored now, which need not be the
        // journal's `after`.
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
        // Another read error goes into the status, so that md_ok() below reports it and
        // save_roll_back stops here instead of passing over the record.
        md_set_status(code, 0);
    }
    return md_ok();
}

// The owners of a save as a message names them: each one, or, for a
// billing with more receipts than a line holds, the billing and how many
// receipts it took ("Abrechnung <2025-1> mit 26 Belegen").
std::string owners_text(const std::vector<save_owner>& owners)
{
    constexpr std::size_t receipts_named = 3;
    std::size_t receipts = 0;
    bool billing = false;
    for (const save_owner& o : owners) {
        receipts += o.kind == owner_kind::receipt;
        billing = billing || o.kind == owner_kind::billing;
    }
    // The short form needs both a billing and more than three receipts: a billing with 3 receipts
    // gives four names, one with 4 gives the billing and "mit 4 Belegen", and 4 receipts without a
    // billing are all named.
    const bool counted = billing && receipts > receipts_named;
    std::string text;
    for (const save_owner& o : owners)
        if (!counted || o.kind == owner_kind::billing)
            text += (text.empty() ? "" : ", ") + owner_text(o);
    if (counted)
        text += " mit " + std::to_string(receipts) + " Belegen";
    return text;
}

// What a user is to check when a save may be half: the owners, or that
// they cannot be read.
std::string check_advice(const std::vector<save_owner>& owners)
{
    if (owners.empty())
        return "Welcher Beleg oder welche Abrechnung betroffen ist, ist nicht lesbar: bitte prüfen Sie die "
               "zuletzt gespeicherten Belege und Abrechnungen (Positionen, Anzahl und Summen) und speichern Sie "
               "sie nötigenfalls neu, oder sichern Sie die Daten zurück."_cp850;
    return "Bitte prüfen Sie "_cp850 + owners_text(owners) +
           " (Positionen, Anzahl und Summen) und speichern Sie nötigenfalls neu, oder sichern Sie die Daten "
           "zurück."_cp850;
}

// The state of a record: its text, or none (absent).
using record_state = std::optional<std::string>;

// Part way between two states: a write of the record cut short.
bool between(const record_state& stored, const record_state& a, const record_state& b)
{
    // An absent record cannot be part way, and a rewrite that changed the length of the text is
    // not recognised as cut short.
    if (!stored || !a || !b || stored->size() != a->size() || stored->size() != b->size())
        return false;
    // Each byte must come from one of the two states: between "AAAA" and "BBBB" the text "BBAA"
    // passes and "BBXA" does not.
    for (std::size_t i = 0; i < stored->size(); ++i)
        if ((*stored)[i] != (*a)[i] && (*stored)[i] != (*b)[i])
            return false;
    return true;
}

// A journal left behind set aside as "*.bad" with what is known said.
void set_aside(const std::string& path, int h, const std::string& why, const std::vector<save_owner>& owners)
{
    // The handle is closed here, so a caller returns afterwards without closing it again.
    plat::file_close(h);
    // The new ending takes the file out of the names save_journal_files looks for, so later starts
    // do not try this journal again.
    plat::rename_file(path, path + ".bad");
    md_wait("Das Speicherprotokoll " + path + why + ".\r\n" +
            (owners.empty() ? std::string("Eine unterbrochene Speicherung")
                            : "Die unterbrochene Speicherung (" + owners_text(owners) + ")") +
            " ist vielleicht nur zum Teil geschrieben und wurde nicht zurückgenommen. "_cp850 + check_advice(owners) +
            "\r\nDas Protokoll liegt als " + path + ".bad vor.");
}

// One journal left behind, claimed (handle h).
void roll_back_left(const std::string& path, int h)
{
    const journal_content content = save_journal_read(h);
    if (!content.damage.empty()) {
        set_aside(path, h, " ist beschädigt: "_cp850 + content.damage, content.owners);
        return;
    }
    std::vector<save_owner> locked;
    // The locks are taken in the journal's order and the loop ends at the first one refused;
    // `locked` holds just those to be released below.
    for (const save_owner& o : content.owners) {
        if (!save_lock_take(o))
            break;
        locked.push_back(o);
    }
    // With an owner's lock missing nothing is changed or said: the journal stays under its name
    // for a later call. The comparison with the stored records comes after the locks, so that no
    // other save for these owners changes them between the check and the rollback.
    if (locked.size() == content.owners.size()) {
        const std::string mismatch = save_journal_mismatch(content.changes);
        if (!mismatch.empty()) {
            for (const save_owner& o : locked)
                save_lock_release(o);
            set_aside(path, h,
                      " gehört nicht zum Stand der Dateien ("_cp850 + mismatch +
                          "): sie wurden nach der unterbrochenen Speicherung ersetzt oder geändert"_cp850,
                      content.owners);
            return;
        }
        // The order matters: a sync only after every change was undone, and the journal removed
        // only after the sync. Removed earlier, a power loss could leave records half put back
        // with no journal to repeat the work. When either step fails the journal stays.
        if (save_roll_back(content.changes) && save_sync_files(content.changes) == 0) {
            save_journal_remove(path);
            std::string differences;
            for (const save_owner& o : content.owners) {
                const std::string d = rolled_back_difference(o);
                if (!d.empty())
                    differences += "\r\n" + d;
            }
            md_wait("Eine unterbrochene Speicherung (" + owners_text(content.owners) + ") wurde zurückgenommen."_cp850 +
                    (differences.empty() ? std::string() : differences + "\r\n" + check_advice(content.owners)));
        } else {
            md_wait("Eine unterbrochene Speicherung (" + owners_text(content.owners) +
                    ") konnte nicht zurückgenommen werden: "_cp850 +
                    statement_error_text(".\r\nSie wird beim nächsten Start wieder versucht."_cp850));
        }
    }
    for (const save_owner& o : locked)
        save_lock_release(o);
    // The handle holds the journal's lock, so closing it last keeps other programs from claiming
    // the same journal while its records are put back.
    plat::file_close(h);
}

} // namespace

// Reads the record stored under a primary key and returns the engine's code. `out` is set only
// when the code is 0; otherwise it keeps what the caller had in it.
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
    // The text ends at the first NUL or at the record length, so the padding of a short record
    // does not count when it is compared with a journal's text.
    if (code == 0)
        out.assign(record.data(), strnlen(record.data(), static_cast<std::size_t>(length)));
    return code;
}

// The primary key is the part of the list before the first bar: "K1|K2" gives "K1", and a list
// without a bar is returned whole.
std::string save_primary_key(const char* key_list)
{
    const char* bar = std::strchr(key_list, '|');
    return bar ? std::string(key_list, static_cast<std::size_t>(bar - key_list)) : std::string(key_list);
}

// Goes backwards because a record may have changed more than once. Inserted as "A" and rewritten
// to "B", it first becomes "A" again and is then recognised as the inserted record and deleted;
// forwards, the insert would find "B" and leave it. The first failure ends the run, with the
// earlier changes still in place.
bool save_roll_back(const std::vector<journal_change>& changes)
{
    for (auto c = changes.rbegin(); c != changes.rend(); ++c) {
        // A refused insert made no record; undoing it could delete a record of the same key and
        // text that was there before.
        if (c->voided)
            continue;
        step("restore");
        if (!restore(*c))
            return false;
    }
    return true;
}

// Syncs each changed file once, however many changes name it, and returns the first error without
// trying the files after it.
int save_sync_files(const std::vector<journal_change>& changes)
{
    std::set<int> files;
    for (const journal_change& c : changes)
        files.insert(c.file);
    for (int file : files) {
        const int rc = wolm::isam_sync_file(file);
        if (rc != 0)
            return rc;
    }
    return 0;
}

std::string save_journal_mismatch(const std::vector<journal_change>& changes)
{
    // The states each record went through, by file and primary key.
    std::map<std::pair<int, std::string>, std::vector<record_state>> states;
    // Keeps the records in the order the journal first names them, so the mismatch reported is the
    // first in the journal and not the first by file and key.
    std::vector<std::pair<int, std::string>> order;
    for (const journal_change& c : changes) {
        if (c.voided)
            continue;
        const std::pair<int, std::string> at{c.file, save_primary_key(key_list_of(c.file, c.text).c_str())};
        std::vector<record_state>& chain = states[at];
        // Only a record's first change gives the state before it; later ones add just their
        // result. "A" rewritten to "B" and then deleted gives the chain "A", "B", absent.
        if (chain.empty()) {
            order.push_back(at);
            chain.push_back(c.existed ? record_state(c.text) : record_state());
        }
        chain.push_back(!c.existed ? record_state(c.text) : c.rewritten ? record_state(c.after) : record_state());
    }
    for (const auto& at : order) {
        const std::vector<record_state>& chain = states[at];
        std::string text;
        const int code = save_read_stored(at.first, at.second, text, false);
        const record_state stored = code == 0 ? record_state(text) : record_state();
        if (code != 0 && code != not_found)
            return "Datei " + std::to_string(at.first) + ", Satz " + at.second + " nicht lesbar";
        bool known = false;
        // An earlier state is as good as the last one, since a rollback that was itself
        // interrupted may have put back some records already. Part way is accepted only between
        // neighbours in the chain.
        for (std::size_t i = 0; i < chain.size() && !known; ++i)
            known = chain[i] == stored || (i + 1 < chain.size() && between(stored, chain[i], chain[i + 1]));
        if (!known)
            return "Datei " + std::to_string(at.first) + ", Satz " + at.second;
    }
    return "";
}

void save_roll_back_journals_left()
{
    // Each journal is handled by itself: one that cannot be opened, claimed or rolled back does
    // not keep the next from its turn.
    for (const std::string& path : save_journal_files()) {
        const int h = save_journal_open(path);
        if (h < 0)
            continue;  // it is gone
        step("claim");
        // A refused claim has already closed the handle, so there is nothing to close before going
        // on.
        if (save_journal_claim(h, path) != 0)
            continue;  // its program still saves, or it is gone
        // The temporary name means the journal was never renamed, so there are no changes to roll
        // back and no owners to lock.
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

/*
 * Keeps one lock per data folder for all the sets this program has open there. A claim works from
 * the current file's name and data handle, so the data file has to be open by then; what sharing
 * that handle allows decides the mode in which the folder's lock file is locked. One map counts
 * the sets per folder and another notes which folder a file number claimed, so a release needs
 * only the number.
 */
#include "db/isam_shared_use.h"

#include <cerrno>
#include <map>
#include <set>
#include <string>

#include "db/isam_hooks.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "plat/file_map.h"
#include "plat/path.h"
#include "runtime/cp850_text.h"

namespace wolm {

namespace {

struct folder_use {
    int handle = -1;  // the lock file, open for the run
    int sets = 0;     // this program's sets of the folder that hold the lock
};

std::map<std::string, folder_use> folders;
// The folder of each file number whose set holds its folder's lock.
std::map<int, std::string> claimed;
// The folders this run has said so of already.
std::set<std::string> told_folders;

// The folder of the set's files as messages show it ("/" between folders,
// whichever separators the program gave).
std::string folder_of(const isam_file_t& f)
{
    // The result is both the key of the folder map and the path of the lock file: "daten/kunden"
    // is cut to "daten", and a name without a separator gives ".".
    const std::string name = f.name;
    const std::size_t slash = name.find_last_of("/\\");
    return plat::shown_path(slash == std::string::npos ? std::string(".") : name.substr(0, slash));
}

void tell_once(const std::string& folder)
{
    if (!told_folders.insert(folder).second)
        return;
    const std::string text = "Der Datenordner " + folder +
                             " liegt auf einem Laufwerk, über das nur ein Arbeitsplatz zugleich mit den Daten "
                             "arbeiten kann (z. B. gvfs oder sshfs)."_cp850;
    __isam_message(1, text.c_str());
}

int refuse(const std::string& text)
{
    __isam_message(1, text.c_str());
    return isam_fail(st_held_exclusively);
}

} // namespace

int isam_claim_shared_use()
{
    const isam_file_t& f = isam_cur();
    const bool alone = plat::file_sharing_of(f.data_handle) == plat::sharing_alone;
    const std::string folder = folder_of(f);
    if (alone)
        tell_once(folder);
    folder_use& use = folders[folder];
    // Only the first set locks: two opens take sets from 0 to 1 with the lock and on to 2 without
    // it, and the closes unlock at the step from 1 to 0. After a failure sets is still 0, so the
    // next claim tries again, on the handle kept from before.
    if (use.sets == 0) {
        if (use.handle < 0) {
            const int h = plat::file_open(folder + "/" + isam_folder_lock_file,
                                          plat::open_read | plat::open_write | plat::open_create | plat::open_private);
            if (h < 0)
                return isam_fail(open_error(-h));
            use.handle = h;
        }
        const int rc = plat::file_lock(use.handle, isam_folder_lock_range.start, isam_folder_lock_range.length,
                                       alone ? plat::lock_exclusive : plat::lock_shared);
        // An exclusive request collides with any holder, a shared one only with an exclusive
        // holder, so alone is enough to pick the right explanation.
        if (rc == -EAGAIN) {
            const std::string file = std::string("Die Datei ") + f.base_name + " im Ordner " + folder;
            if (alone)
                return refuse(file + " ist schon in einem anderen Programm geöffnet. Der Ordner liegt auf einem "
                                     "Laufwerk, über das Programme einander nicht sicher sehen: dort arbeitet nur "
                                     "ein Programm zugleich mit den Daten."_cp850);
            return refuse(file + " ist in einem Programm geöffnet, das über ein Laufwerk ohne gemeinsame Nutzung "
                                 "(z. B. gvfs oder sshfs) arbeitet: solange es läuft, kann kein weiteres Programm mit "
                                 "den Daten arbeiten."_cp850);
        }
        if (rc < 0)
            return isam_fail(open_error(-rc));
    }
    ++use.sets;
    // Noted only on success, so a release after a refused claim finds no entry and leaves the
    // count as it is.
    claimed[isam_work.file] = folder;
    return 0;
}

void isam_release_shared_use(int file)
{
    const auto at = claimed.find(file);
    if (at == claimed.end())
        return;
    folder_use& use = folders[at->second];
    claimed.erase(at);
    if (--use.sets == 0)
        plat::file_unlock(use.handle, isam_folder_lock_range.start, isam_folder_lock_range.length);
}

} // namespace wolm

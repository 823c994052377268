#include "app/prices/setup_price_import.h"

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "app/common/last_status.h"
#include "app/common/question.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/prices/catalogue_setup.h"
#include "app/prices/claim_form_folder.h"
#include "app/start/app_end.h"
#include "app/start/app_open_files.h"
#include "plat/dir.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The shipped sets: the engine names its files in lower case, dBASE data
// files with ".dbf", PREISZ (a file of the engine's own records) without
// an extension.
struct shipped_set {
    const char* name;
    bool own_records;
};
const shipped_set shipped_sets[] = {
    {"preis", false}, {"preisz", true}, {"preist", false}, {"typ1", false},
    {"typ2", false},  {"typ3", false},  {"typ4", false},   {"typ5", false},
};

const char* const taken_over_suffix = ".neu";

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The working folder's files by their lower-case names.
std::map<std::string, std::string> files_of(const std::string& folder)
{
    std::map<std::string, std::string> by_lower;
    std::vector<plat::dir_entry> entries;
    if (plat::dir_read(folder, entries) == 0)
        for (const plat::dir_entry& e : entries)
            if (!e.is_dir)
                by_lower.emplace(lower(e.name), e.name);
    return by_lower;
}

// How much of a set the source holds.
enum class shipped_state { none, incomplete, complete };

shipped_state state_of(const std::map<std::string, std::string>& shipped, const std::vector<std::string>& names)
{
    std::size_t found = 0;
    for (const std::string& n : names)
        found += shipped.count(lower(n));
    return found == 0 ? shipped_state::none
                      : found < names.size() ? shipped_state::incomplete : shipped_state::complete;
}

// Copies a complete set (found in source without regard to case, named as
// given in target, the definition file last) into target, whole: under
// temporary names first, then renamed. false when it was not taken over.
bool take_over(const std::map<std::string, std::string>& shipped, const std::string& source,
               const std::string& target, const std::vector<std::string>& names)
{
    std::vector<std::string> copied;
    bool ok = true;
    for (const std::string& n : names) {
        const std::string temporary = target + n + taken_over_suffix;
        ok = plat::copy_file(source + shipped.at(lower(n)), temporary, true) == 0;
        if (!ok)
            break;
        copied.push_back(temporary);
    }
    if (!ok) {
        for (const std::string& t : copied)
            plat::remove_file(t);
        return false;
    }
    for (const std::string& n : names)
        ok = plat::rename_file(target + n + taken_over_suffix, target + n) == 0 && ok;
    return ok;
}

// A single shipped file into target; not shipped: nothing happens.
void take_over_file(const std::map<std::string, std::string>& shipped, const std::string& source,
                    const std::string& target, const std::string& name)
{
    if (state_of(shipped, {name}) == shipped_state::complete && !take_over(shipped, source, target, {name}))
        setup_report_set_not_taken(name);
}

// Whether the shipped data file holds records: a dBASE file counts them
// in its header (bytes 4 to 7, lowest byte first), a file of the engine's
// own records holds nothing else. A set without records would replace the
// prices and code tables by nothing.
bool holds_records(const std::string& path, bool own_records)
{
    plat::path_status status;
    if (plat::stat_path(path, status) != 0)
        return false;
    if (own_records)
        return status.size > 0;
    const int h = plat::file_open(path, plat::open_read);
    if (h < 0)
        return false;
    unsigned char header[8] = {};
    const bool read = plat::file_read_at(h, header, sizeof header, 0) == static_cast<int64_t>(sizeof header);
    plat::file_close(h);
    return read && (header[4] | header[5] | header[6] | header[7]) != 0;
}

std::vector<std::string> set_files(const shipped_set& s)
{
    const std::string name = s.name;
    return {name + (s.own_records ? "" : ".dbf"), name + ".i1", name + ".wlm"};
}

} // namespace

int app_import_price_data()
{
    const int answer =
        md_ask_centred("Datenimport Preisdaten", "Vorhandene Preisdateien werden überschrieben. Fortfahren?"_cp850, 2);
    if (answer != 1)
        return 1;
    const std::string here = plat::current_dir() + "/";
    const std::map<std::string, std::string> shipped = files_of(here);

    app_set_claim_form_folder();
    take_over_file(shipped, here, text_of(claim_form_folder) + "\\", claim_form_template);
    if (!app_call(924))
        return 1;
    take_over_file(shipped, here, text_of(user_dir) + "\\", "Abrechnung_temp.csv");
    if (!app_call(924))
        return 1;

    // The data files are closed only when there is a set to take over.
    std::vector<const shipped_set*> complete;
    for (const shipped_set& s : shipped_sets) {
        const shipped_state state = state_of(shipped, set_files(s));
        if (state == shipped_state::complete && !holds_records(here + shipped.at(lower(set_files(s)[0])), s.own_records))
            setup_report_set_not_taken(std::string(s.name) + " (ohne Datensätze)"_cp850);
        else if (state == shipped_state::complete)
            complete.push_back(&s);
        else if (state == shipped_state::incomplete)
            setup_report_set_not_taken(std::string(s.name) + " (unvollständig)"_cp850);
    }
    if (complete.empty())
        return 1;
    app_end(999);
    for (const shipped_set* s : complete)
        if (!take_over(shipped, here, text_of(data_dir), set_files(*s)))
            setup_report_set_not_taken(s->name);
    app_open_files(999);
    if (md_status_code() != 0)
        setup_report_set_not_taken("Dateien nicht wieder geöffnet"_cp850);
    return 1;
}

int app_import_after_copy() { return 1; }

} // namespace qz4

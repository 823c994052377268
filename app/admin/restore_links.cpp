#include "app/admin/restore_links.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "app/admin/backup_set.h"
#include "app/admin/restore_set_file.h"
#include "app/admin/restore_values.h"
#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_buffers.h"
#include "app/dictionary/record_fields.h"
#include "db/db_export_value.h"
#include "db/db_status.h"
#include "plat/path.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// A child's fields and the parent's primary key fields they name, in the
// same order, what the parent is called in a message, and whether a child
// whose first field is 0 names no parent (a receipt not billed).
struct link {
    int child;
    int child_fields[2];
    int parent;
    int parent_fields[2];
    const char* parent_is;
    bool may_name_none;
};

const link links[] = {
    {dd_abrp, {abrp::bel_kj, abrp::bel_nr}, dd_abr, {abr::bel_kj, abr::bel_nr}, "der Beleg", false},
    {dd_abr, {abr::qz4_nr, abr::bhe_ber_s}, dd_bempf, {bempf::bnr, bempf::ber_s}, "der Beihilfeempfänger"_cp850, true},
    {dd_abr, {abr::abr_kj, abr::nr}, dd_abrrec, {abrrec::kj, abrrec::id}, "die Abrechnung", true},
};
constexpr std::size_t link_count = std::size(links);

// A key is its values joined by this byte: numbers without leading zeros
// (0 as ""), texts without trailing blanks.
constexpr char part_end = '\x1F';

// What a restore noted of one side of a link: the children's keys with
// their lines, or the parents' keys, and the CSV file they came from.
struct children {
    bool read = false;
    std::string path;
    std::vector<std::pair<std::string, int>> keys;
};
struct parents {
    bool read = false;
    std::string path;
    std::unordered_set<std::string> keys;
};
children child_notes[link_count];
parents parent_notes[link_count];

// The sides the file being read has: the link, whether it is the child,
// and the columns of the link's two fields.
struct side {
    std::size_t link;
    bool child;
    int file;
    int fields[2];
    int columns[2];
};
std::vector<side> reading;

bool is_number(int file, int field) { return dd_file(file)->fields[field - 1].type == 'N'; }

std::string number_part(const std::string& digits)
{
    const bool minus = !digits.empty() && digits[0] == '-';
    const std::size_t first = digits.find_first_not_of("-0");
    const std::string whole = first == std::string::npos ? "" : digits.substr(first);
    return minus && !whole.empty() ? "-" + whole : whole;
}

// Whether a child's key names no parent: its first number is 0 where
// the link allows that.
bool names_none(const std::string& key, const link& l) { return l.may_name_none && key[0] == part_end; }

// A key as the user reads it: "Bel_kj 2024, Bel_nr 17".
std::string shown_key(const std::string& key, int file, const int fields[2])
{
    std::string text;
    std::size_t at = 0;
    for (int p = 0; p < 2; ++p) {
        const std::size_t end = key.find(part_end, at);
        std::string value = key.substr(at, end - at);
        if (value.empty() && is_number(file, fields[p]))
            value = "0";
        text += std::string(p > 0 ? ", " : "") + wolm::db_export_header_name(dd_file(file)->fields[fields[p] - 1].var) +
                " " + value;
        at = end + 1;
    }
    return text;
}

// The key of the record in the file's variables.
std::string stored_key(int file, const int fields[2])
{
    std::string key;
    for (int p = 0; p < 2; ++p) {
        if (is_number(file, fields[p])) {
            const long long n = std::llround(field_number(file, fields[p]));
            key += n == 0 ? "" : std::to_string(n);
        } else {
            key += field_trimmed(file, fields[p]);
        }
        key += part_end;
    }
    return key;
}

// Walks every record of a data file in the folder, handing each key of
// fields to take: "" or the message of a read that failed. The file's
// variables are kept.
template <class Take>
std::string walk_folder_file(int file, const int fields[2], Take take)
{
    const kept_record kept(file);
    app_init_record(file);
    bool ok = md_start(file);
    for (; ok; ok = md_next(file))
        take(stored_key(file, fields));
    const bool to_end = md_status_code() == wolm::db_not_found;
    return to_end ? "" : statement_error_text(" beim Lesen der Datei <" + backup_csv_name(file) + ">!");
}

std::string in_folder(int file) { return "der Datei <" + backup_csv_name(file) + "> im Datenordner"; }

std::string check_link(std::size_t i)
{
    const link& l = links[i];
    const children& c = child_notes[i];
    const parents& p = parent_notes[i];
    if (c.read) {
        std::unordered_set<std::string> folder_keys;
        if (!p.read)
            if (std::string fault = walk_folder_file(l.parent, l.parent_fields,
                                                     [&](std::string key) { folder_keys.insert(std::move(key)); });
                !fault.empty())
                return fault;
        const std::unordered_set<std::string>& keys = p.read ? p.keys : folder_keys;
        for (const auto& [key, line] : c.keys)
            if (!keys.count(key) && !names_none(key, l))
                return restore_fault_at(c.path, line) + l.parent_is + " (" + shown_key(key, l.child, l.child_fields) +
                       ") fehlt in " + (p.read ? plat::shown_path(p.path) : in_folder(l.parent));
        return "";
    }
    if (!p.read)
        return "";
    // The parents restored alone: the children in the folder keep theirs.
    std::string orphan;
    if (std::string fault = walk_folder_file(l.child, l.child_fields,
                                             [&](const std::string& key) {
                                                 if (orphan.empty() && !p.keys.count(key) &&
                                                     !names_none(key, l))
                                                     orphan = key;
                                             });
        !fault.empty())
        return fault;
    if (orphan.empty())
        return "";
    return "Fehler in der Datei " + plat::shown_path(p.path) + ": " + l.parent_is + " (" +
           shown_key(orphan, l.child, l.child_fields) + ") fehlt, ein Satz in " + in_folder(l.child) +
           " verweist darauf";
}

} // namespace

void restore_links_begin()
{
    for (std::size_t i = 0; i < link_count; ++i) {
        child_notes[i] = children{};
        parent_notes[i] = parents{};
    }
    reading.clear();
}

void restore_links_file(int file, const std::vector<int>& fields, const std::string& path)
{
    reading.clear();
    for (std::size_t i = 0; i < link_count; ++i)
        for (const bool child : {true, false}) {
            const link& l = links[i];
            if ((child ? l.child : l.parent) != file)
                continue;
            side s{i, child, file, {}, {-1, -1}};
            for (int p = 0; p < 2; ++p) {
                s.fields[p] = child ? l.child_fields[p] : l.parent_fields[p];
                const auto at = std::find(fields.begin(), fields.end(), s.fields[p]);
                if (at != fields.end())
                    s.columns[p] = static_cast<int>(at - fields.begin());
            }
            if (child)
                child_notes[i] = children{true, path, {}};
            else
                parent_notes[i] = parents{true, path, {}};
            reading.push_back(s);
        }
}

void restore_links_note(const std::vector<std::string>& values, exchange_charset charset, int line)
{
    std::string digits;
    for (const side& s : reading) {
        std::string key;
        for (int p = 0; p < 2; ++p) {
            const std::string value = s.columns[p] >= 0 ? values[static_cast<std::size_t>(s.columns[p])] : "";
            if (is_number(s.file, s.fields[p])) {
                const dd_field_row& f = dd_file(s.file)->fields[s.fields[p] - 1];
                restore_number(value, dd_record_vars(s.file)[s.fields[p]]->len, f.decimals, digits);
                key += number_part(digits);
            } else {
                key += trimmed(exchange_to_cp850(value, charset));
            }
            key += part_end;
        }
        if (s.child)
            child_notes[s.link].keys.emplace_back(std::move(key), line);
        else
            parent_notes[s.link].keys.insert(std::move(key));
    }
}

std::string restore_links_check(const std::vector<int>& restored)
{
    for (std::size_t i = 0; i < link_count; ++i) {
        // Noted by a file not restored after all (a run refused before).
        if (std::find(restored.begin(), restored.end(), links[i].child) == restored.end())
            child_notes[i] = children{};
        if (std::find(restored.begin(), restored.end(), links[i].parent) == restored.end())
            parent_notes[i] = parents{};
        if (std::string fault = check_link(i); !fault.empty())
            return fault;
    }
    return "";
}

} // namespace qz4

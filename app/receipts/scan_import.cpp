// Scans taken in (routines 21 and 517) and the after-read action on the
// scan file (515).
#include <cstdint>
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/receipts/m06_scan.h"
#include "app/receipts/receipt_numbers.h"
#include "app/receipts/scan_picture.h"
#include "plat/dir.h"
#include "plat/fs_ops.h"
#include "plat/system_info.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;


namespace {

constexpr int after_read_of_scans = 1;
constexpr std::size_t stored_name_width = 50;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_letters(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

// The name matches "*." + suffix: "*" every name, an empty suffix only a
// name without an extension, otherwise the extension (in any case, as the
// file system the pattern was written for compares names).
bool matches_suffix(const std::string& name, const std::string& suffix)
{
    if (suffix == "*")
        return true;
    const std::size_t dot = name.rfind('.');
    if (suffix.empty())
        return dot == std::string::npos;
    return dot != std::string::npos && same_letters(name.substr(dot + 1), suffix);
}

long local_date(std::int64_t seconds)
{
    const plat::local_time t = plat::to_local_time(seconds);
    return static_cast<long>(t.year) * 10000 + t.month * 100 + t.day;
}

// The scan of that stored name, found on key 2; the variables are left on
// the record found (or cleared).
bool name_registered(const std::string& stored)
{
    app_init_record(dd_scan);
    set_field(dd_scan, scan::ori_name_s, stored);
    if (!md_start(dd_scan, 2)) {
        app_init_record(dd_scan);
        return false;
    }
    return field_trimmed(dd_scan, scan::ori_name_s) == trimmed(stored);
}

// The year of the latest receipt of the person, family code and number
// (key 3 holds no year); 0 when there is none.
double latest_receipt_year(double person, const std::string& family, double number)
{
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, person);
    set_field(dd_abr, abr::bhe_ber_s, family);
    set_field_number(dd_abr, abr::bel_nr, number);
    double year = 0;
    for (bool ok = md_start(dd_abr, 3); ok; ok = md_next(dd_abr, 3)) {
        if (field_number(dd_abr, abr::qz4_nr) != person || field_text(dd_abr, abr::bhe_ber_s) != family ||
            field_number(dd_abr, abr::bel_nr) != number)
            break;
        if (field_number(dd_abr, abr::bel_kj) > year)
            year = field_number(dd_abr, abr::bel_kj);
    }
    return year;
}

} // namespace

std::string scan_store_folder() { return text_of(scan_inbox_dir); }

bool scan_register_file(const std::string& folder, const std::string& name, std::int64_t size, long date)
{
    const double number = receipts_next_number(dd_scan, scan::lfd, 999999999);
    md_line("SCAN-Dateiname = " + name);
    app_init_record(dd_scan);
    set_field_number(dd_scan, scan::lfd, number);
    set_field(dd_scan, scan::ori_name_s, name);
    set_field_number(dd_scan, scan::dat_kb, static_cast<double>((size + 50) / 100));
    set_field(dd_scan, scan::ber_s, "");
    set_field_number(dd_scan, scan::ori_date, static_cast<double>(date));
    md_stamp(dd_scan, scan::erf_datum, scan::erf_sb_s);
    const std::string filled = md_record_text(dd_scan);
    // The name is compared as it is stored: a name cut to the field's
    // width is the same file on every import.
    if (name_registered(name.substr(0, std::min(name.size(), stored_name_width)))) {
        md_wait("Original-SCAN-Dateiname bereits eingelesen!");
        return false;
    }
    // The file is in the store before its record is written: a scan is
    // never registered without its file. A file read in from the store
    // itself is already in place.
    const std::string stored = scan_store_folder() + name;
    if (!plat::same_file(folder + name, stored)) {
        const int copied = plat::copy_file(folder + name, stored, true);
        if (copied != 0) {
            md_wait("Fehler beim Kopieren der SCAN-Datei - " + name + ": " + plat::system_error_text(-copied) +
                    "; die Datei wurde nicht eingelesen.");
            return false;
        }
    }
    md_put_record_text(dd_scan, filled);
    if (!md_write(dd_scan)) {
        md_statement_error(" bei write <scan>!");
        return false;
    }
    return true;
}

int scan_import_folder()
{
    app_clear_event(after_read_of_scans);
    const std::string folder = trimmed(text_of(M6_QUELL_PFAD_s));
    const std::string suffix = trimmed(text_of(M6_SUFFIX_s));
    std::vector<plat::dir_entry> entries;
    int registered = 0;
    // Without a folder, or with one that cannot be read, the button would do
    // nothing visible: the user is told why.
    const int read = folder.empty() ? 0 : plat::dir_read(folder, entries);
    if (folder.empty())
        md_wait("Bitte zunächst den Quellpfad der SCAN-Dateien eintragen!"_cp850);
    else if (read != 0)
        md_wait("Quellpfad " + folder + " kann nicht gelesen werden: " + plat::system_error_text(-read));
    if (!folder.empty() && read == 0)
        for (const plat::dir_entry& e : entries)
            if (!e.is_dir && !e.name.empty() && e.name[0] != '.' && matches_suffix(e.name, suffix))
                registered += scan_register_file(folder, e.name, e.size, local_date(e.modified)) ? 1 : 0;
    app_bind_event(after_read_of_scans, 515);
    return registered;
}

int scan_after_read()
{
    const double person = field_number(dd_scan, scan::bhnr);
    const std::string family = field_text(dd_scan, scan::ber_s);
    const double number = field_number(dd_scan, scan::bnr);
    const double year = number != 0 ? latest_receipt_year(person, family, number) : 0;
    app_init_record(dd_abr);
    if (year != 0) {
        set_field_number(dd_abr, abr::bel_kj, year);
        set_field_number(dd_abr, abr::bel_nr, number);
        if (!md_read(dd_abr))
            app_init_record(dd_abr);
    }
    QZ4_NR = field_number(dd_abr, abr::qz4_nr);
    set_text(BER_s, field_text(dd_abr, abr::bhe_ber_s));
    set_text(ABR_RE_NR_s, field_text(dd_abr, abr::re_nr_s));
    set_text(NAME_s, field_trimmed(dd_abr, abr::b_name_s) + ", " + field_trimmed(dd_abr, abr::b_vname_s));
    set_text(C_M6_VERKNUEPFT_s, number != 0 ? "X" : "");
    md_mark_disabled(m06::suffix);
    scan_show();
    if (nav_request != 1) {
        scan_picture.row = scan_picture.column = 1;
        md_redisplay();
    }
    return 1;
}

} // namespace qz4

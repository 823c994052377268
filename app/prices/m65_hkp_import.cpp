// M65, routine 402: the HKP import (hkp_ze_mask.h). The file is read and
// checked first; only then are the description of the HKP numbers, the
// codes and the positions written. Positions go to the list "HKP-BUND",
// billable, stamped with today and the user; a code or position imported
// again replaces the stored one.
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/common/messages.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/global_procs.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_table.h"
#include "app/prices/hkp_ze_mask.h"
#include "app/prices/import_file.h"
#include "app/prices/price_import_write.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

struct hkp_entry {
    bool position;       // "4-6"; otherwise a code of "1-2" or "3-3"
    std::string code;    // the code (column 2) or the position number (column 3)
    std::string text;    // column 4
};

bool read_hkp(const std::string& name, std::vector<hkp_entry>& entries)
{
    return read_import_file(name, [&](int line, const std::string& raw, import_fault& fault) {
        if (line == 1)
            return true;
        const std::vector<std::string> columns = import_columns(app_fixed_import_text(raw, import_charset()));
        const std::string kind = trimmed(import_column(columns, 1));
        const bool position = kind == "4-6";
        if (!position && kind != "1-2" && kind != "3-3")
            return true;
        // The code or the position number, and the text: a position goes
        // to PREIS, a code to the third code level.
        const int number_column = position ? 3 : 2;
        const char* const number_caption = position ? "Positionsnummer" : "Code";
        const int file = position ? dd_preis : dd_typ3;
        if (!import_value_present(columns, number_column, number_caption, line, fault) ||
            !import_value_present(columns, 4, "Text", line, fault, true) ||
            !import_text_fits(import_column(columns, number_column), number_column, number_caption, file,
                              position ? preis::pos_s : typ3::typ3_s, line, fault) ||
            !import_text_fits(import_column(columns, 4), 4, "Text", file, position ? preis::bez_s : typ3::bez_s,
                              line, fault))
            return false;
        entries.push_back({position, import_column(columns, number_column), import_column(columns, 4)});
        return true;
    });
}

} // namespace

int m65_import_hkp()
{
    const std::string name = trimmed(text_of(M65_PFAD_s));
    std::vector<hkp_entry> entries;
    const bool read = read_hkp(name, entries);
    if (read && entries.empty())
        show_no_data_lines(name);
    else if (read) {
        const bulk_insert_scope bulk;
        const int failures_before = code_writes.code_write_failures;
        int failures = 0;
        if (!app_call(777))
            return 1;
        int n = 0;
        for (const hkp_entry& e : entries) {
            ++n;
        show_import_progress("Import für Satz Nummer: "_cp850, n, n == static_cast<int>(entries.size()));
            if (e.position) {
                failures += write_imported_position({"SYLEA", "PF", "HKP-BUND", e.code}, e.text, md_user_name());
                continue;
            }
            app_init_record(dd_typ3);
            code_entry_set(3, {"SYLKB", "PF", e.code}, e.text);
            if (!app_call(778))
                return 1;
        }
        if (failures == 0 && code_writes.code_write_failures == failures_before) {
            const std::string done = "Import der CSV-Datei: <" + name + "> abgeschlossen!";
            md_wait(done);
        }
    }
    app_refuse_input();
    return 1;
}

} // namespace qz4

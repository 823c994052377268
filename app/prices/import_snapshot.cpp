/*
 * Copies the records of data files into record files before an import and loads them back if the
 * import fails. Both the copying and the later comparison walk a data file from its start in key
 * order, so the nth record read belongs to the nth one kept. take has to succeed before the import
 * writes anything, since put_back can restore only what was kept.
 */
#include "app/prices/import_snapshot.h"

#include <cctype>
#include <cstring>

#include "app/common/app_toolkit.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_layouts.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/record_load_file.h"
#include "app/prices/import_file.h"
#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "plat/file.h"

namespace qz4 {

// Defined here because destroying the unique_ptr members needs the complete record_load_file,
// which the header only declares.
import_snapshot::import_snapshot() = default;
import_snapshot::~import_snapshot() = default;

std::string import_snapshot::take(const std::vector<int>& files)
{
    kept_.clear();
    for (const int file : files) {
        auto records = std::make_unique<record_load_file>(file);
        std::string name = trimmed(dd_file(file)->name);
        // tolower is undefined for negative values, hence the detour over unsigned char.
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A file named TYP5 is kept as typ5_vor_import.
        int err = records->create(name + "_vor_import");
        app_init_record(file);
        md_start(file);
        while (err == 0 && md_ok()) {
            err = records->add();
            md_next(file);
        }
        if (err == 0)
            err = records->finish();
        if (err != 0)
            return statement_error_text(2000 + err, 0,
                                        " beim Sichern der Datei <" + name + ">: " + plat::error_text(err));
        // Reached only after finish succeeded, so an incomplete copy is never loaded back.
        kept_.push_back(std::move(records));
        names_.push_back(name);
        files_.push_back(file);
    }
    return "";
}

namespace {

// Whether the file holds exactly the kept records (in key order, as they
// were taken): a file the import did not change is left alone.
bool unchanged(int file, const record_load_file& kept)
{
    // A kept file that cannot be opened counts as changed, which makes put_back try the load and
    // report its failure.
    const int h = plat::file_open(kept.path(), plat::open_read);
    if (h < 0)
        return false;
    const int32_t length = wolm::db_file[file].record_length;
    std::string record(static_cast<std::size_t>(length), '\0');
    uint32_t n = 0;
    bool same = true;
    app_init_record(file);
    md_start(file);
    while (same && md_ok()) {
        dd_pack_record(0, file);
        // Records lie end to end: with a length of 100 the third one (n = 2) starts at byte 200. A
        // short read counts as a difference.
        same = plat::file_read_at(h, record.data(), record.size(), static_cast<int64_t>(n) * length) == length &&
               std::memcmp(record.data(), *wolm::db_dictionary.record_buffer, record.size()) == 0;
        ++n;
        md_next(file);
    }
    plat::file_close(h);
    // The count catches records missing at the end of the data file, where every comparison made
    // was equal.
    return same && n == kept.count();
}

} // namespace

bool import_snapshot::put_back()
{
    bool whole = true;
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        if (unchanged(files_[i], *kept_[i]))
            continue;
        const int result = kept_[i]->load();
        // A failed load does not stop the loop; the remaining files are still put back.
        if (result != 1) {
            show_load_failure(result, *kept_[i], names_[i].c_str(), false);
            whole = false;
        }
    }
    return whole;
}

} // namespace qz4

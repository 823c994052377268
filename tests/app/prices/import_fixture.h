#pragma once
// The imports on real data files in a temporary folder: import files
// written by the test, the routines run as the masks' buttons run them,
// and the bytes of every data file for the check that a refused import
// wrote nothing.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "price_masks_fixture.h"
#include "tests/support/file_bytes.h"

namespace import_test {

using namespace qz4;

class Imports : public price_test::PriceMasks {
protected:
    // Writes the import file (its bytes as given) and returns its path.
    std::string import_file(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Every file of the data folder with its bytes.
    std::map<std::string, std::vector<unsigned char>> data_files() const
    {
        std::map<std::string, std::vector<unsigned char>> files;
        for (const auto& e : std::filesystem::directory_iterator(dir.file("Dateien")))
            if (e.is_regular_file())
                files[e.path().filename().string()] = test_support::read_bytes(e.path().string());
        return files;
    }

    // The positions in PREIS, in key order: "type/kind/list/number text
    // billable writer date".
    static std::vector<std::string> positions()
    {
        std::vector<std::string> all;
        app_init_record(dd_preis);
        wolm::__db_start(1, dd_preis, 0);
        while (wolm::status_pair.code == 0) {
            all.push_back(field_trimmed(dd_preis, preis::lei_typ_s) + "/" + field_trimmed(dd_preis, preis::typ_s) +
                          "/" + field_trimmed(dd_preis, preis::vertrag_s) + "/" +
                          field_trimmed(dd_preis, preis::pos_s) + " " + field_trimmed(dd_preis, preis::bez_s) + " " +
                          field_text(dd_preis, preis::abr_faeh_s) + " " + field_trimmed(dd_preis, preis::erf_sb_s) +
                          " " + field_text(dd_preis, preis::erf_dat));
            wolm::__db_read_next(1, dd_preis, 0);
        }
        return all;
    }
    // The closing message of an import of the file in the test's folder.
    std::string done(const std::string& file) const
    {
        return "Import der CSV-Datei: <" + dir.file(file) + "> abgeschlossen!";
    }

    // The texts of the waiting messages, in order.
    static std::vector<std::string> waited()
    {
        std::vector<std::string> t;
        for (const app_test::shown_message& m : app_test::messages)
            if (m.kind == wolm::msg_wait)
                t.push_back(m.text);
        return t;
    }
    // The one waiting message that begins with prefix ("" when none does).
    static std::string waited_starting(const std::string& prefix)
    {
        for (const std::string& t : waited())
            if (t.rfind(prefix, 0) == 0)
                return t;
        return std::string();
    }
};

} // namespace import_test

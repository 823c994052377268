#pragma once
// The records of the data files an import changes, kept before it writes
// anything, so that an import that fails midway (a full disk, a file grown
// to its limit) can put every file back as it was: the import is whole or
// none. The records are kept in record files beside the data files
// (app/frame/record_load_file.h); putting them back replaces each file's records
// in one commit of the engine's load.
#include <memory>
#include <string>
#include <vector>

namespace qz4 {

class record_load_file;

class import_snapshot {
public:
    import_snapshot();
    ~import_snapshot();  // removes the record files
    import_snapshot(const import_snapshot&) = delete;
    import_snapshot& operator=(const import_snapshot&) = delete;

    // Keeps every record of the data files: "" or the message of the
    // failure (code page 850).
    std::string take(const std::vector<int>& files);
    // Puts the kept records back in place of the records of every file
    // that changed. true when every file holds its kept records again; else
    // the failures have been shown.
    bool put_back();

private:
    std::vector<std::unique_ptr<record_load_file>> kept_;
    std::vector<std::string> names_;
    std::vector<int> files_;
};

} // namespace qz4

#pragma once
// The document archive: copies of any files kept in the data folder's
// "DOK_Archiv" under a name made of the source file's last-write time and
// size, the suffix after a dot. The records that name the copies (VODOC,
// VODOCR) are the document mask's; this file knows the names, the copy and
// the source file's facts.
#include <cstdint>
#include <string>

namespace qz4 {

// The title proposed for a file name, and its suffix: commas, hyphens,
// blanks and apostrophes become "_", umlauts and "ß" are spelt out in
// small letters, the suffix after the last dot is cut off, every other dot
// becomes "_", and each "__" of one left-to-right pass becomes "_". The
// title is one the save takes as it stands (no dot). A name without a dot
// is its own title and all suffix: "LIESMICH", "LIESMICH".
struct doc_title {
    std::string title;
    std::string suffix;
};
doc_title doc_title_proposal(const std::string& file_name);

// The archive file name: yyyymmdd "-" hhmmss (from "hh:mm:ss") "-" the size
// in ten digits "." suffix.
std::string doc_archive_name(double date, const std::string& time, double size, const std::string& suffix);

// The program path of an archive file name in `folder`; empty when the
// name is no plain file name (it would lie outside the folder).
std::string doc_archive_path(const std::string& folder, const std::string& name);

// A file as the directory listing of its folder shows it: size, last-write
// date (yyyymmdd) and time of day ("hh:mm:ss"), local time. found is false
// when the folder has no file of exactly that name.
struct doc_file_facts {
    bool found = false;
    int64_t size = 0;
    double date = 0;
    std::string time;
};
doc_file_facts doc_file_info(const std::string& folder, const std::string& name);

// Copies source to the archive path `target`. The copy is written under a
// temporary name beside the target and renamed when complete, so the
// target is either absent, the earlier copy or the whole new one.
//   doc_copied       the copy is in place (new)
//   doc_same         the target already holds exactly these bytes
//   doc_differs      the target holds other bytes: it is kept, nothing copied
//   doc_copy_failed  nothing was copied; `error` is the system error number
enum doc_copy_outcome { doc_copied, doc_same, doc_differs, doc_copy_failed };
doc_copy_outcome doc_archive_copy(const std::string& source, const std::string& target, int& error);

} // namespace qz4

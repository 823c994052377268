#pragma once
// M77 (mask index 48), the documents of a business object: a file picked
// from anywhere is copied into the document archive and linked to the
// reference text REF_KEY$ of the mask that opened M77 (VODOC holds the
// archived file, VODOCR each link of it). The mask lists the reference's
// documents, opens one with the desktop's program for it, and deletes a
// link, the archived file with the last one.
//
// The opener sets REF_KEY$, the current person record (BEMPF), the year,
// kind and sub-kind of new links in VODOCR.KJ, VODOCR.TYP$, VODOCR.UTYP$,
// and the caption doc_mask_title (m77_open does the rest).
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m77_index = 48;

// The button captions and the mask's own fields.
extern wolm::str_obj B_77_DOK_QUELLE_s, B_77_WRITE_s, B_77_DELETE_s, B_77_LFD_s;
extern wolm::str_obj M77_DOK_QUELLE_s;   // path of the picked file (shown)
extern wolm::str_obj DOK_QUELL_PFAD_s;   // "X": the source folder is kept as the default
extern wolm::str_obj DATEI_INFO_s;       // the picked or chosen document's date, time and size

// Where the file dialog starts (the stored default); the folder of the
// last picked file, which lives for the whole run (the data folder until
// the first pick); the picked file and its suffix; year, kind and sub-kind
// of new links as the opener left them.
extern wolm::str_obj doc_start_folder, last_doc_folder, doc_source_path, doc_suffix;
extern double doc_ref_year;
extern wolm::str_obj doc_ref_kind, doc_ref_subkind;
// What routine 783 counted, reset by its caller before it runs: the number
// of links of the current document.
struct doc_reference_count {
    double doc_ref_count = 0;
};
extern doc_reference_count doc_refs;

// Fields of M77.
namespace m77 {
constexpr int reference = 1, source_button = 2, source = 3, keep_folder = 4, title = 5, save = 6, remove = 7;
constexpr int list_button = 8, list_title = 9, info = 10;
}

// The builder of mask index 48; returns its after-build routine (421).
int m77_build_mask();

// Opens M77 with this caption as a nested dialogue in a centred window
// and closes its window when it returns.
void m77_open(const std::string& title);

// The archive path of the document in the VODOC record variables (its
// stored suffix); empty when that name would not be a plain file name.
std::string m77_archive_path();

// After a link was deleted: when no link of the document in the VODOC
// record variables remains, its record and then its archived file are
// deleted (a failure is shown). false when the record could not be deleted.
bool m77_drop_unlinked_document();

// Registers the builder and routines 413-421, 783 and 784.
int m77_register();

} // namespace qz4

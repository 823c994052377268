// Routines 413-417 and 421 of M77: the opening, the source file picked and
// the default source folder.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/documents/doc_archive.h"
#include "app/documents/m77_documents.h"
#include "app/documents/m77_support.h"
#include "app/frame/events.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_table.h"
#include "app/frame/md_documents.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/frame/nested_mask.h"
#include "runtime/cp850_text.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

// Takes a picked file from the dialog to a proposed title, suffix and document key (date, time and
// size), on which saving, listing and deleting then work. Opening the mask first remembers the
// kind of link the opener asked for and reads the default source folder. The pick fills the VODOC
// record variables, and the save routine reads them together with doc_source_path and doc_suffix.
// The archive path is computed from those same record variables, so they must hold the intended
// document whenever it is asked for.
wolm::str_obj doc_start_folder, last_doc_folder, doc_source_path, doc_suffix;
double doc_ref_year = 0;
wolm::str_obj doc_ref_kind, doc_ref_subkind;

namespace {

constexpr std::size_t title_width = 80;

// last_doc_folder holds the data folder until the first pick of the run.
bool folder_picked = false;

// The path up to its last separator, which is dropped: "D:\scan\a.pdf" gives "D:\scan". A name
// without a separator has no folder and gives an empty text.
std::string folder_of(const std::string& path)
{
    const std::size_t cut = path.find_last_of("\\/:");
    if (cut == std::string::npos)
        return "";
    // With the separator in first place, as in "\a.pdf", a length of 0 would lose the root, so
    // that one character is kept.
    return path.substr(0, cut == 0 ? 1 : cut);
}

// The rest after the last separator, "a.pdf" for "D:\scan\a.pdf"; a path that ends in a separator
// gives an empty name.
std::string name_of(const std::string& path)
{
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The stored default source folder: where the dialog starts, and the box.
void read_default_folder()
{
    set_text(doc_start_folder, app_read_setting(setting::default_doc_folder));
    // The box has no stored state of its own: it is ticked exactly when the setting just read is
    // not empty.
    set_text(DOK_QUELL_PFAD_s, text_of(doc_start_folder).empty() ? "" : "X");
}

// 413
int m77_init()
{
    app_clear_key(fkey_slot::f11);
    set_text(B_77_DOK_QUELLE_s, "DOK-Quelle");
    set_text(B_77_WRITE_s, "Speichern");
    // Only captions with umlauts need the conversion, since plain ASCII letters have the same
    // codes in CP850.
    set_text(B_77_DELETE_s, "Löschen"_cp850);
    set_text(B_77_LFD_s, "Dokumentauswahl");
    set_field(dd_vodoc, vodoc::titel_s, "");
    set_field(dd_vodoc, vodoc::erf_sb_s, "");
    set_text(DATEI_INFO_s, "");
    set_text(M77_DOK_QUELLE_s, "");
    set_field_number(dd_vodoc, vodoc::erf_dat, 0);
    // A date of 0 counts as a missing document in routine 418, so nothing can be saved until a
    // file is picked or a document chosen.
    set_field_number(dd_vodoc, vodoc::dok_datum, 0);
    // Copied now because routine 420 clears the VODOCR record before it lists. Routine 418 writes
    // these copies into every new link, whatever was listed in between.
    doc_ref_year = field_number(dd_vodocr, vodocr::kj);
    set_text(doc_ref_kind, field_text(dd_vodocr, vodocr::typ_s));
    set_text(doc_ref_subkind, field_text(dd_vodocr, vodocr::utyp_s));
    if (!folder_picked)
        set_text(last_doc_folder, text_of(data_dir));
    read_default_folder();
    md_line("DOK-Quelle: " + text_of(doc_start_folder));
    return 1;
}

// 414
int m77_enter_field()
{
    // Entry routine of the buttons, the source path and the title field, so F7 has no leftover
    // meaning on them.
    app_clear_key(fkey_slot::f7);
    return 1;
}

// 415: the file dialog, the title proposed and the file's facts.
int m77_pick_file()
{
    set_text(DATEI_INFO_s, "");
    if (text_of(DOK_QUELL_PFAD_s) == "X") {
        app_write_setting(setting::default_doc_folder, text_of(last_doc_folder));
        set_text(DOK_QUELL_PFAD_s, text_of(doc_start_folder).empty() ? "" : "X");
    }
    // Locked before the dialog opens and released only at the end, once a file has been chosen.
    // Deleting stays locked even then, because a fresh pick has no link yet; routine 418 enables
    // it after saving and 420 after a choice.
    md_enable(m77::save, false);
    md_enable(m77::remove, false);
    md_mark_enterable(m77::title, false);
    std::string path;
    const bool chosen = md_choose_file("Datei auswählen"_cp850, "Alle Dateien|*.*|", text_of(doc_start_folder), path) ==
                        1;
    // Any result but 1 counts as no choice. The steps below still run, with an empty path, so that
    // title, suffix and key do not remain those of an earlier pick when the refusal comes.
    if (!chosen)
        path.clear();
    set_text(doc_source_path, path);
    set_text(last_doc_folder, folder_of(path));
    folder_picked = true;

    const doc_title proposal = doc_title_proposal(name_of(path));
    set_field(dd_vodoc, vodoc::titel_s, proposal.title.substr(0, title_width));
    set_text(doc_suffix, proposal.suffix);
    // Size, date and time together are the key of the document: key_to_reference copies them into
    // its links, and the archive name is built from them.
    const doc_file_facts facts = doc_file_info(text_of(last_doc_folder), name_of(path));
    set_field_number(dd_vodoc, vodoc::dok_size, static_cast<double>(facts.size));
    set_field_number(dd_vodoc, vodoc::dok_datum, facts.date);
    set_field(dd_vodoc, vodoc::dok_uhrz_s, facts.time);
    m77_show_document_info();
    md_redisplay(m77::info);

    if (md_refused(!chosen, "Bitte ein Dokument holen!", 0))
        return 1;
    set_text(M77_DOK_QUELLE_s, path);
    md_redisplay();
    md_mark_enterable(m77::title, true);
    md_enable(m77::save, true);
    return 1;
}

// 416
int m77_show_source()
{
    md_line("DOK-Quelle: " + text_of(doc_start_folder));
    return 1;
}

// 417: the folder of the last pick becomes the default, ticked or not.
int m77_store_source_dir()
{
    app_write_setting(setting::default_doc_folder, text_of(last_doc_folder));
    return 1;
}

// 421
int m77_after_build()
{
    // Nothing is picked or chosen when the mask appears, so saving, deleting and typing a title
    // wait for routine 415 or 420.
    md_enable(m77::save, false);
    md_enable(m77::remove, false);
    md_mark_enterable(m77::title, false);
    return 1;
}

} // namespace

void m77_show_document_info()
{
    set_text(DATEI_INFO_s, "Dok-Datum=" + md_date_text(static_cast<long>(field_number(dd_vodoc, vodoc::dok_datum))) +
                               ", Uhrz=" + field_text(dd_vodoc, vodoc::dok_uhrz_s) + ", Größe="_cp850 +
                               md_number_text(field_number(dd_vodoc, vodoc::dok_size)));
}

// Makes the file-local reader available to routine 418, which stores a new default and then needs
// doc_start_folder and the box to follow it.
void m77_read_default_folder() { read_default_folder(); }

std::string m77_archive_path()
{
    // The suffix comes from the record, not from doc_suffix, so a document read back finds its own
    // file. Routine 418 must therefore set suf_s before it asks for the path. Callers have to test
    // for an empty result before using it.
    const std::string name =
        doc_archive_name(field_number(dd_vodoc, vodoc::dok_datum), field_text(dd_vodoc, vodoc::dok_uhrz_s),
                         field_number(dd_vodoc, vodoc::dok_size), field_trimmed(dd_vodoc, vodoc::suf_s));
    return doc_archive_path(text_of(doc_archive_dir), name);
}

void m77_open(const std::string& title)
{
    // Without a caption variable the mask still opens, just without the new title.
    if (wolm::str_obj* caption = app_mask_title_var(m77_index))
        set_text(*caption, title);
    // Routine 420 sets the same two globals to place its list, so they are set again before each
    // opening.
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    md_open_nested(m77_index);
}

int m77_register()
{
    app_register_builder(m77_index, &m77_build_mask);
    // The other routines of the mask, 418 to 420, 783 and 784, are registered by
    // m77_records_register below.
    const struct {
        int n;
        routine_fn fn;
    } routines[] = {
        {413, &m77_init},         {414, &m77_enter_field},      {415, &m77_pick_file},
        {416, &m77_show_source},  {417, &m77_store_source_dir}, {421, &m77_after_build},
    };
    for (const auto& r : routines)
        app_register_routine(r.n, r.fn);
    m77_records_register();
    return 1;
}

} // namespace qz4

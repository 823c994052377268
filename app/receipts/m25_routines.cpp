// Routines 224-233, 656 and 657 of M25, the diagnoses.
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/doc_copy.h"
#include "app/frame/events.h"
#include "app/frame/help_key.h"
#include "app/frame/masks_build.h"
#include "app/frame/md_documents.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/receipts/m25_diagnoses.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "runtime/cp850_text.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The lines of a text file (LF ends a line, a CR before it is dropped).
bool read_lines(const std::string& path, std::vector<std::string>& lines)
{
    // Returns false when the file can't be opened or is not read in full, and in both cases adds
    // no lines.
    const int fd = plat::file_open(path, plat::open_read);
    if (fd < 0)
        return false;
    // A negative size counts as 0, so the buffer is never given a negative length.
    std::string bytes(static_cast<std::size_t>(std::max<int64_t>(0, plat::file_size(fd))), '\0');
    const bool ok = plat::file_read_at(fd, bytes.data(), bytes.size(), 0) == static_cast<int64_t>(bytes.size());
    plat::file_close(fd);
    std::size_t from = 0;
    // A last line without LF is taken up to the end of the file, so "a", CR, LF, "b" gives the two
    // lines a and b. An LF at the very end adds no empty line, but empty lines in between are
    // kept.
    while (ok && from < bytes.size()) {
        std::size_t end = bytes.find('\n', from);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(from, end - from);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        from = end + 1;
    }
    return ok;
}

// Locks the stored list and both dates for a single case; m25_type enables the same three fields
// for a permanent diagnosis.
void single_case_fields()
{
    md_enable(m25::stored_button, false);
    md_enable(m25::begin, false);
    md_enable(m25::end, false);
}

int m25_init()
{
    // Nothing is prepared when routine 513 returns 0.
    if (!app_call(513))
        return 1;
    bind_help_key();
    set_text(BUT_M25_SUCH_s, "Start-Text");
    set_text(BUT_M25_SUCH_2_s, "Start-ICD10");
    set_text(BUT_M25_WRITE_s, "Speichern");
    set_text(BUT_M25_DELETE_s, "Löschen"_cp850);
    set_text(BUT_M25_VON_s, "Beginn/Ende");
    set_text(BUT_M25_IMAGE_s, "Image anhängen"_cp850);
    set_text(BUT_M25_ANZ_IMG_s, "Anzeigen");
    // The person and the issuer of the diagnosis come from the receipt, and the checks before a
    // save or delete refuse a value of 0 in either.
    set_field_number(dd_dia, dia::part_id, field_number(dd_abr, abr::qz4_nr));
    set_field_number(dd_dia, dia::ler_id, field_number(dd_abr, abr::ler));
    // The mask opens on a single-case diagnosis.
    if (trimmed(text_of(R_M25_DIA_TYP_s)).empty())
        set_text(R_M25_DIA_TYP_s, "E");
    return 1;
}

int m25_after_build()
{
    // The mask starts with the fields of a permanent diagnosis closed; choosing D runs 227, which
    // opens them.
    md_enable(m25::stored_button, false);
    md_mark_disabled(m25::begin);
    md_mark_disabled(m25::end);
    return 1;
}

int m25_search()
{
    std::vector<std::string> entries;
    // The number of hits can exceed the entries returned: with 1500 hits the message says 1500,
    // while the list offers the first 1000.
    const int hits = diagnosis_search(trimmed(text_of(SUCH_s)), entries);
    md_wait(" " + md_number_text(hits) + " Datensätze gefunden"_cp850);
    if (hits > 0) {
        // The rows of the list count from 1 and the vector from 0, hence the i + 1.
        for (std::size_t i = 0; i < entries.size(); ++i)
            md_set_row(static_cast<int>(i + 1), entries[i]);
        const int chosen = md_array_list(static_cast<int>(entries.size()), "Gefundene Datensätze"_cp850,
                                         "ICD10;Bezeichnung");
        if (chosen > 0) {
            // The chosen row reaches 656 through work_text, since a routine called by number takes
            // no arguments.
            set_text(work_text, md_row(chosen));
            app_dispatch(656);
        }
    }
    md_redisplay();
    md_goto(m25::single_case);
    return 1;
}

// 656: the chosen hit's code and text.
int m25_hit_chosen()
{
    const std::string row = text_of(work_text);
    // Only the first semicolon separates, so "A;B;C" gives the code A and the text "B;C". Without
    // a semicolon the whole row is the code and the text stays empty.
    const std::size_t cut = row.find(';');
    set_field(dd_icd10, icd10::icd_s, row.substr(0, cut));
    set_field(dd_icd10, icd10::bez_s, cut == std::string::npos ? "" : row.substr(cut + 1));
    return 1;
}

int m25_browse()
{
    app_init_record(dd_icd10);
    const int count = wolm::db_file_ops.count[dd_icd10](dd_icd10);
    const int r = md_browse(dd_icd10, 1, 0, "Auswahl IDC-10. Anzal Sätze: "_cp850 + md_number_text(count),
                            "IDC-10;Bezeichnung", {{icd10::icd_s, -1, nullptr, 0}, {icd10::bez_s, -1, nullptr, 60}});
    // Leaving the list empties the ICD10 variables, so no half-chosen entry stays. After a choice
    // they hold the entry, from where a save copies its code and text.
    if (r == 0) {
        app_init_record(dd_icd10);
    } else if (r == -1) {
        md_wait("Kein ICD10-Datensatz vorhanden!");
        md_back_to_field();
        return 1;
    }
    md_redisplay();
    return 1;
}

int m25_type()
{
    // Any value other than D is treated as a single case: the dates are locked and the cursor goes
    // to saving.
    if (trimmed(text_of(R_M25_DIA_TYP_s)) == "D") {
        for (int field : {m25::stored_button, m25::begin, m25::end})
            md_enable(field, true);
        md_goto(m25::begin);
    } else {
        single_case_fields();
        md_goto(m25::save_button);
    }
    return 1;
}

int m25_stored()
{
    // The person and family code are taken from the receipt, and the code and begin are emptied so
    // that the list starts at the first of that person's diagnoses.
    set_field_number(dd_dia, dia::part_id, field_number(dd_abr, abr::qz4_nr));
    set_field(dd_dia, dia::ber_s, field_text(dd_abr, abr::bhe_ber_s));
    set_field(dd_dia, dia::icd10_s, "");
    set_field_number(dd_dia, dia::von, 0);
    const int r = md_browse(dd_dia, 2, 13, "Auswahl hinterlegter Diagnosen", "ICD10;von;bis;Typ;Bezeichnung",
                            {{dia::icd10_s, -1, nullptr, 0}, {dia::von, -2, nullptr, 0}, {dia::bis, -2, nullptr, 0},
                             {dia::typ, 0, nullptr, 0}, {dia::bez_s, -1, nullptr, 40}});
    if (r == 1) {
        // The code and text are copied to the ICD10 variables, because the mask shows them from
        // there and a save takes them from there. Without this, saving again would store whatever
        // code was shown before.
        set_field(dd_icd10, icd10::icd_s, field_text(dd_dia, dia::icd10_s));
        set_field(dd_icd10, icd10::bez_s, field_text(dd_dia, dia::bez_s));
        // Type 1 in the record is the permanent diagnosis; any other number shows as a single
        // case.
        set_text(R_M25_DIA_TYP_s, field_number(dd_dia, dia::typ) == 1 ? "D" : "E");
        md_changes_settled();  // the stored diagnosis shown
        md_redisplay();
        md_goto(m25::begin);
    } else if (r == -1) {
        md_beep();
        md_wait("Kein Diagnosedatensatz gefunden!");
    }
    return 1;
}

// The checks of a save or delete on the DIA variables; true when one
// refused.
bool refused(bool with_code)
{
    // A delete passes false and so does without the ICD-10 code. The begin is demanded for both
    // types, which is why a save fills it in for a single case before calling this.
    return md_required({{field_number(dd_dia, dia::part_id) == 0, "Anspruchsträger fehlt!"_cp850, 0, true},
                        {with_code && field_trimmed(dd_dia, dia::icd10_s).empty(), "<ICD10-Code> fehlt!", 0, true},
                        {field_trimmed(dd_dia, dia::ber_s).empty(), "Anspruchsberechtigter fehlt!", 0, true},
                        {field_number(dd_dia, dia::ler_id) == 0, "Diagnoseersteller fehlt!", 0, true},
                        {field_number(dd_dia, dia::bel_nr) == 0, "Belegnummer fehlt!", 0, true},
                        {field_number(dd_dia, dia::von) == 0, "Arbeitsunfähigkeits-Beginn fehlt!"_cp850, 0, true}});
}

int m25_save()
{
    // The record is filled again from the receipt and the ICD10 variables, so it belongs to the
    // receipt shown even if the DIA variables came from the stored list.
    set_field_number(dd_dia, dia::part_id, field_number(dd_abr, abr::qz4_nr));
    set_field(dd_dia, dia::ber_s, field_text(dd_abr, abr::bhe_ber_s));
    set_field_number(dd_dia, dia::ler_id, field_number(dd_abr, abr::ler));
    set_field_number(dd_dia, dia::bel_nr, field_number(dd_abr, abr::bel_nr));
    set_field(dd_dia, dia::icd10_s, field_text(dd_icd10, icd10::icd_s));
    set_field(dd_dia, dia::bez_s, field_text(dd_icd10, icd10::bez_s));
    // D is stored as 1 and E as 0; with any other value the record keeps the type it has.
    const std::string type = trimmed(text_of(R_M25_DIA_TYP_s));
    if (type == "E" || type == "D")
        set_field_number(dd_dia, dia::typ, type == "D" ? 1 : 0);
    // A single-case diagnosis keeps its begin locked: unless one was set,
    // it begins on the receipt's first day of service.
    if (type == "E" && field_number(dd_dia, dia::von) == 0)
        set_field_number(dd_dia, dia::von, field_number(dd_abr, abr::lei_von));
    // Checked after the fields are filled in, so that the values just taken over, the default
    // begin among them, count.
    if (refused(true))
        return 1;
    md_stamp(dd_dia, dia::erf_dat, dia::erf_sb_s);
    if (!md_rewrite(dd_dia)) {
        md_statement_error(" bei write <dia>!");
        return 1;
    }
    // Reached only after a successful write, so a failed save leaves the changes marked as open.
    md_changes_settled();
    md_wait("Datensatz gespeichert");
    md_redisplay();
    return 1;
}

int m25_delete()
{
    if (refused(false))
        return 1;
    // The error text is passed as a function and so is built only when it is called, not before
    // the delete has been tried.
    asked_delete d(dd_dia, [] { return statement_error_text(" bei delete <dia>!"); });
    d.done = "Datensatz gelöscht"_cp850;
    md_delete_asked(d);
    return 1;
}

int m25_attach()
{
    if (md_refused(field_number(dd_dia, dia::part_id) == 0, "Bitte zunächst eine Diagnose auswählen!"_cp850, 0))
        return 1;
    // The read tests whether the diagnosis is stored, since a file can be attached only to a
    // stored one. On failure the kept text brings back what the user had entered.
    const std::string kept = md_record_text(dd_dia);
    if (!md_read(dd_dia)) {
        md_put_record_text(dd_dia, kept);
        md_wait("Diagnosedatensatz noch nicht gespeichert!");
        md_back_to_field();
        return 1;
    }
    std::string path;
    const int code = md_choose_file("Auswahl gesannte AU-Bescheinigung (Quelldatei+Pfad)", "DATEI|*.*|",
                                    text_of(sick_note_dir), path);
    // Code 1 means a file was chosen. Code 0 offers to remove the existing link instead, and any
    // other code ends the routine with nothing changed.
    if (code == 1) {
        // Person 12, family code 01, code J45 and begin 500 give AU-12-01J45-500, followed by the
        // surname and first name. There is no hyphen between the family code and the ICD-10 code.
        const std::string base = "AU-" + md_number_text(field_number(dd_dia, dia::part_id)) + "-" +
                                 field_trimmed(dd_dia, dia::ber_s) + field_trimmed(dd_dia, dia::icd10_s) + "-" +
                                 md_number_text(field_number(dd_dia, dia::von)) + "-" +
                                 field_trimmed(dd_bempf, bempf::name_s) + "-" + field_trimmed(dd_bempf, bempf::vname_s);
        // Works on a copy of the folder name and takes off one closing separator, if there is one,
        // before the name is passed on.
        std::string folder = text_of(sick_note_dir);
        if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
            folder.pop_back();
        set_field(dd_dia, dia::pfad_img_s, doc_copy_document(path, base, folder));
    } else if (code == 0) {
        if (md_ask("AU-Image-Verknüpfung"_cp850, "Soll die Dokumentenverknüpfung aufgelöst werden?"_cp850) != 1)
            return 1;
        set_field(dd_dia, dia::pfad_img_s, "");
    } else {
        return 1;
    }
    md_redisplay(m25::certificate);
    // The new or emptied name is so far only in the variables. Routine 657 writes it, and it does
    // so for every diagnosis of that person with the same begin, so removing a link removes it
    // from all of them.
    app_dispatch(657);
    return 1;
}

int m25_show()
{
    // A begin of 0 shows that no diagnosis is loaded yet, and the check names the button that
    // lists the stored ones.
    if (md_required({{field_number(dd_dia, dia::von) == 0,
                      "Bitte zunächst eine Diagnose auswählen!"_cp850, m25::stored_button}}))
        return 1;
    // The stored name is appended to the folder directly, with no separator put in between.
    md_open_document(text_of(sick_note_dir) + field_trimmed(dd_dia, dia::pfad_img_s));
    return 1;
}

int run_name_to_day()
{
    diagnosis_name_to_day();
    return 1;
}

} // namespace

int diagnosis_search(const std::string& text, std::vector<std::string>& entries)
{
    // The search writes its hits to a work file and returns the file's name in the output string,
    // which has room for 255 characters. The term is copied first because the string object needs
    // a pointer to writable data.
    entries.clear();
    char name[256] = {};
    wolm::str_obj output{0, 255, name};
    std::string term = text;
    wolm::str_obj search{static_cast<int32_t>(term.size()), static_cast<int32_t>(term.size()), term.data()};
    const int hits = wolm::__db_search_to_file(dd_icd10, 1, &search, 0, 0, 0, &output, &wolm::empty_str, 0, 0, 0, 0);
    const std::string work(output.data, static_cast<std::size_t>(output.len));
    // Without hits a work file may still have been named, so it is removed here too. A negative
    // result, which signals an error, is returned as 0 hits.
    if (hits <= 0) {
        if (!work.empty())
            plat::remove_file(work);
        return hits < 0 ? 0 : hits;
    }
    std::vector<std::string> lines;
    if (!read_lines(work, lines))
        md_wait("Fehler " + md_number_text(md_status_code()) + " bei OPEN " + work);
    // Each line is unpacked through the ICD10 variables, so the entry the mask shows is kept and
    // comes back when the function ends.
    const kept_record kept(dd_icd10);
    for (const std::string& line : lines) {
        if (static_cast<int>(entries.size()) >= diagnosis_search_rows)
            break;
        // An empty line has to be skipped, because substr(1) on an empty string throws.
        if (line.empty())
            continue;
        // The first character of a line is not part of the record and is cut off before the rest
        // is put into the variables.
        md_put_record_text(dd_icd10, line.substr(1));
        entries.push_back(field_trimmed(dd_icd10, icd10::icd_s) + ";" + field_trimmed(dd_icd10, icd10::bez_s));
    }
    plat::remove_file(work);
    return hits;
}

int diagnosis_name_to_day()
{
    const kept_record current(dd_dia);
    // The name and the key values are copied out first, because the scan below overwrites the DIA
    // variables with each record it reads.
    const std::string name = field_text(dd_dia, dia::pfad_img_s);
    const double person = field_number(dd_dia, dia::part_id), day = field_number(dd_dia, dia::von);
    const std::string family = field_text(dd_dia, dia::ber_s);
    std::vector<std::string> same_day;
    // With the code emptied, the start on the second key finds the first diagnosis of the day, not
    // the one currently shown.
    set_field(dd_dia, dia::icd10_s, "");
    for (bool ok = md_start(dd_dia, 2); ok; ok = md_next(dd_dia, 2)) {
        // The records of one person, family code and begin follow each other in this key, so the
        // first one that differs ends the scan.
        if (field_number(dd_dia, dia::part_id) != person || field_text(dd_dia, dia::ber_s) != family ||
            field_number(dd_dia, dia::von) != day)
            break;
        same_day.push_back(md_record_text(dd_dia));
    }
    // The records are collected first and written afterwards, so the rewrites can't disturb the
    // position of the scan. A failed write is reported, and the remaining records are still tried.
    for (const std::string& record : same_day) {
        md_put_record_text(dd_dia, record);
        set_field(dd_dia, dia::pfad_img_s, name);
        if (!md_rewrite(dd_dia))
            md_statement_error(" bei write <dia>!");
    }
    return 1;
}

void m25_register()
{
    // The numbers 225 to 232 must agree with the exits in m25_build_mask; 656 and 657 are run from
    // the routines above.
    app_register_builder(m25_index, &m25_build_mask);
    app_register_routine(224, &m25_init);
    app_register_routine(225, &m25_search);
    app_register_routine(226, &m25_browse);
    app_register_routine(227, &m25_type);
    app_register_routine(228, &m25_stored);
    app_register_routine(229, &m25_save);
    md_ask_before_leaving(m25_index, 229);
    app_register_routine(230, &m25_delete);
    app_register_routine(231, &m25_attach);
    app_register_routine(232, &m25_show);
    app_register_routine(233, &m25_after_build);
    app_register_routine(656, &m25_hit_chosen);
    app_register_routine(657, &run_name_to_day);
}

} // namespace qz4

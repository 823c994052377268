// Routines 17-32, 516 and 521 of M6, the scan intake.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/help_key.h"
#include "app/frame/masks_build.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/md_persons.h"
#include "app/receipts/m06_scan.h"
#include "app/receipts/scan_picture.h"
#include "runtime/cp850_text.h"
#include "runtime/str_obj.h"
#include "win/dlg_file_select.h"
#include "win/picture_items.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Handles the buttons and fields of the scan mask as numbered routines that m06_register() hands
// to the dispatcher. The work runs over two current records, SCAN and ABR, and over the person
// kept in QZ4_NR, BER_s and NAME_s. A scan is picked, then a person, then one of the person's
// receipts, and m6_assign() writes person and receipt number into the scan. Reading a scan
// normally fires routine 515, so a routine that moves through SCAN for its own ends suspends that
// event first and has to arm it again on each way out.
constexpr int after_read_of_scans = 1, person_row_filter = 93;

void arm_after_read() { app_bind_event(after_read_of_scans, 515); }
void suspend_after_read() { app_clear_event(after_read_of_scans); }

void forget_person()
{
    QZ4_NR = 0;
    set_text(BER_s, "");
    set_text(NAME_s, "");
}

std::string person_name()
{
    return field_trimmed(dd_bempf, bempf::name_s) + ", " + field_trimmed(dd_bempf, bempf::vname_s);
}

// Both parts are needed: the number alone names the entitled person, the family code says which
// member is meant. forget_person() sets exactly the values that make this false.
bool person_chosen() { return QZ4_NR != 0 && !trimmed(text_of(BER_s)).empty(); }

void linked_from_scan() { set_text(C_M6_VERKNUEPFT_s, field_number(dd_scan, scan::bnr) != 0 ? "X" : ""); }

int m6_init()
{
    // When routine 513 fails, the mask is left before a caption or event has been set.
    if (!app_call(513))
        return 1;
    bind_help_key();
    set_text(BUT_M6_QUELL_PFAD_s, "Quell-Pfad");
    set_text(BUT_M6_SUFFIX_s, "Suffix");
    set_text(BUT_M6_SCAN_s, "SCAN's einlesen");
    set_text(BUT_M6_LADEN_s, "Bild laden");
    set_text(BUT_M6_BHNR_s, "Person");
    set_text(BUT_M6_ABR_BELEG_s, "ABR-Beleg");
    set_text(BUT_M6_PERSON_ZUOR_s, "zuordnen");
    set_text(BUT_M6_NEXT_IMG_s, "Next Image");
    set_text(BUT_M6_PREV_IMG_s, "Vorher-Image");
    set_text(BUT_M6_IMG_GROESSER_s, "Größe ändern"_cp850);
    forget_person();
    set_text(ABR_RE_NR_s, "");
    arm_after_read();
    // These are the values that m6_choose_folder() and m6_suffix_chosen() stored, so folder and
    // suffix survive the end of the program.
    set_text(M6_QUELL_PFAD_s, app_read_setting(setting::scan_folder));
    set_text(M6_SUFFIX_s, app_read_setting(setting::scan_suffix));
    return 1;
}

// 18: the source folder from the folder browser.
int m6_choose_folder()
{
    char answer[256] = {};
    // The string object writes into answer and is given 255 of its 256 bytes. The result therefore
    // stays readable after the frame of the temporaries below has ended.
    wolm::str_obj result{0, 255, answer};
    double code = 0;
    {
        const wolm::pool_frame frame;
        using wolm::__str_temp;
        wolm::__win_file_select(&result, &code, __str_temp("Quellverzeichnis auswählen"_cp850), __str_temp(""),
                                __str_temp(trimmed(text_of(M6_QUELL_PFAD_s)).c_str()), __str_temp(""),
                                __str_temp(""), 1, 0, __str_temp(""), 0);
    }
    // Leaving the dialog without a choice keeps the folder, its field and the stored setting as
    // they were.
    if (static_cast<int>(code) != wolm::file_select_chosen)
        return 1;
    std::string folder(result.data, static_cast<std::size_t>(result.len));
    // The source folder has to end with a backslash: a chosen "C:\Scans" becomes "C:\Scans\".
    set_text(M6_QUELL_PFAD_s, folder + "\\");
    md_redisplay(m06::source);
    app_write_setting(setting::scan_folder, trimmed(folder + "\\"));
    return 1;
}

// 19: the suffix from the list "tif" / "*".
int m6_choose_suffix()
{
    md_set_row(1, "tif");
    md_set_row(2, "*");
    const int chosen = md_array_list(2, "Auswahl", "Suffix");
    if (chosen > 0) {
        // The chosen row travels to routine 516 in work_text; that routine sets the field and
        // stores the setting.
        set_text(work_text, md_row(chosen));
        app_dispatch(516);
    } else {
        // Only the field is emptied here. The stored setting is not touched, so the next m6_init()
        // brings the earlier suffix back.
        set_text(M6_SUFFIX_s, "");
    }
    md_redisplay(m06::suffix);
    return 1;
}

// 516: the chosen entry up to its first ";" becomes the suffix.
int m6_suffix_chosen()
{
    const std::string suffix = md_cell(text_of(work_text), 1);
    set_text(M6_SUFFIX_s, suffix);
    app_write_setting(setting::scan_suffix, suffix);
    return 1;
}

int m6_import()
{
    scan_import_folder();
    return 1;
}

// 22: a scan from the list of scans, shown and offered in the viewer.
int m6_pick_scan()
{
    {
        const wolm::pool_frame frame;
        wolm::__win_remove_picture(wolm::__str_temp(scan_work_picture().c_str()), 0, 0);
    }
    // While the list is open, reads of SCAN must not run routine 515, which would load a receipt
    // and a picture for them.
    suspend_after_read();
    // The list shows the records from its start key on: every scan, from
    // the first.
    app_init_record(dd_scan);
    const int r = md_browse(dd_scan, 1, 0, "Auswahl Image", "lfd;NAME;Bel-Nr;Status;ERF.DATUM",
                            {{scan::lfd, 0, nullptr, 0}, {scan::ori_name_s, -1, nullptr, 30},
                             {scan::bnr, 0, nullptr, 0}, {scan::stat, 0, nullptr, 0},
                             {scan::erf_datum, -2, nullptr, 0}});
    // Armed before the md_read() below on purpose: that read is the one that fires routine 515,
    // which loads the scan's receipt and shows its picture. scan_picture.not_found is tested only
    // after it.
    arm_after_read();
    if (r == -1) {
        md_wait("Kein Datensatz in Datei <scan> gefunden!");
        return 1;
    }
    md_read(dd_scan);
    if (r == 1) {
        if (nav_request != 1 && !scan_picture.not_found)
            scan_viewer();
        md_goto(m06::number);
    } else {
        scan_picture.path.clear();
    }
    return 1;
}

// 23: the entitled person, then the person or family member.
int m6_pick_person()
{
    if (md_required({{field_number(dd_scan, scan::lfd) == 0,
                      "Bitte zunächst ein SCAN-Dokument auswählen!"_cp850, m06::number}}))
        return 1;
    app_init_record(dd_bempf);
    // The row filter belongs to the first list alone. It is cleared before the second one, which
    // also has to offer the family members.
    app_bind_event(person_row_filter, 521);
    const std::string title = "Auswahl BH-Empfänger"_cp850;
    const int r = md_browse(dd_bempf, 2, 0, title, "Name;Nr;Vorname",
                            {{bempf::name_s, -1, nullptr, 20}, {bempf::bnr, 0, nullptr, 0},
                             {bempf::vname_s, -1, nullptr, 15}});
    app_clear_event(person_row_filter);
    if (r == 1) {
        set_text(NAME_s, field_trimmed(dd_bempf, bempf::name_s));
        QZ4_NR = field_number(dd_bempf, bempf::bnr);
        // With the family code emptied, the second list starts at the first record of the chosen
        // number, and the prefix length 10 keeps it within that number.
        set_field(dd_bempf, bempf::ber_s, "");
        const int member = md_browse(dd_bempf, 1, 10, title, "Name;Nr;Vorname",
                                     {{bempf::name_s, -1, nullptr, 20}, {bempf::bnr, 0, nullptr, 0},
                                      {bempf::vname_s, -1, nullptr, 15}});
        if (member == 1) {
            set_text(BER_s, field_text(dd_bempf, bempf::ber_s));
            set_text(NAME_s, person_name());
        } else if (member == 0) {
            forget_person();
        } else {
            md_wait("Kein entsprechender Datensatz vorhanden!");
        }
    } else if (r == 0) {
        // Backing out of either list (result 0) drops the whole person, so no number stays behind
        // without a member. If the first list finds no record (-1), the earlier person is kept.
        forget_person();
    }
    md_redisplay();
    md_goto(m06::assign_button);
    return 1;
}

int m6_skip()
{
    field_skip = 1;
    return 1;
}

// 26: one of the person's receipts.
int m6_pick_receipt()
{
    if (md_required({{!person_chosen(), "Bitte zunächst eine Person auswählen!"_cp850, m06::person_button}}))
        return 1;
    // The current scan is held while the receipt list runs and put back before the event is armed
    // again, so m6_assign() still works on the scan the user sees.
    const kept_record scan_kept(dd_scan);
    suspend_after_read();
    app_init_record(dd_abr);
    // Person number and family code form the start of the key, and the prefix length 13 in the
    // call below keeps the list to receipts of this one person.
    set_field_number(dd_abr, abr::qz4_nr, QZ4_NR);
    set_field(dd_abr, abr::bhe_ber_s, text_of(BER_s));
    // The list shows the records from its start key on: it starts at the
    // person's first receipt.
    set_field_number(dd_abr, abr::bel_nr, 0);
    const int r = md_browse(dd_abr, 3, 13,
                            "Auswahl Rechnung/Beleg für: "_cp850 + md_number_text(QZ4_NR) + "-" + text_of(NAME_s),
                            "REC-Dat;REC-Nr;REC-Betrag;Beleg-Nr;Name",
                            {{abr::re_dat, -2, nullptr, 0}, {abr::re_nr_s, -1, nullptr, 17},
                             {abr::re_netto, 2, nullptr, 0}, {abr::bel_nr, 0, nullptr, 0},
                             {abr::b_name_s, -1, nullptr, 20}});
    if (r == 1) {
        // The chosen receipt also stays behind as the current ABR record; m6_assign() takes the
        // receipt number from there and not from this field.
        set_text(ABR_RE_NR_s, field_text(dd_abr, abr::re_nr_s));
        md_goto(m06::next_button);
    } else if (r == -1) {
        md_wait("Kein passender Datensatz in <ABR> gefunden!");
    }
    scan_kept.put_back();
    arm_after_read();
    return 1;
}

// 27: the scan assigned to the person and receipt.
int m6_assign()
{
    if (md_required({{!person_chosen(), "Bitte zunächst eine Person auswählen!"_cp850, m06::person_button}}))
        return 1;
    const double receipt = field_number(dd_abr, abr::bel_nr);
    if (md_required({{receipt == 0, "Bitte zunächst einen Abrechnungsbeleg suchen!"_cp850, m06::receipt_button}}))
        return 1;
    // Must come before the read of SCAN: routine 515 would fill the person fields from the receipt
    // the scan had so far and overwrite the choice that is about to be stored.
    suspend_after_read();
    // Only a stored scan is assigned: without one nothing would be written
    // but a scan record without a file.
    if (!md_read(dd_scan)) {
        arm_after_read();
        md_wait("Bitte zunächst ein SCAN-Dokument auswählen!"_cp850);
        md_goto(m06::number);
        return 1;
    }
    // The question comes only when a different receipt is recorded. With 0 or 12 stored and
    // receipt 12 chosen the write goes ahead at once; with 11 stored the user is asked, and answer
    // 2 leaves the record unwritten.
    const double stored = field_number(dd_scan, scan::bnr);
    if (stored != 0 && stored != receipt &&
        md_ask("SCAN-Beleg Person zuordnen",
               "SCAN-Beleg ist bereits einer anderen Belegnummer ;zugeordnet. Soll eine Änderung erfolgen?"_cp850) ==
            2) {
        md_wait("Zuordnung abgebrochen!");
        arm_after_read();
        return 1;
    }
    set_field_number(dd_scan, scan::bhnr, QZ4_NR);
    set_field(dd_scan, scan::ber_s, text_of(BER_s));
    set_field_number(dd_scan, scan::bnr, receipt);
    if (!md_write(dd_scan))
        md_statement_error(" bei write <scan>!");
    linked_from_scan();
    arm_after_read();
    md_goto(m06::next_button);
    return 1;
}

// 28 and 29: the next or previous scan; at either end the current one stays.
bool step_scan(bool forward)
{
    // The event is still suspended on return, whether the step succeeded or not. The caller shows
    // the scan itself and then arms the event.
    suspend_after_read();
    md_read(dd_scan);
    // A step past either end may leave other contents in the record variables, so the text of the
    // current scan is kept and put back when no further record is found.
    const std::string kept = md_record_text(dd_scan);
    const bool moved = forward ? md_next(dd_scan) : md_previous(dd_scan);
    if (!moved) {
        md_put_record_text(dd_scan, kept);
        md_wait(forward ? "Dateiende erreicht" : "Dateianfang erreicht!");
    }
    return moved;
}

int m6_next_scan()
{
    step_scan(true);
    linked_from_scan();
    // Called directly because routine 515, which otherwise shows the picture, is suspended during
    // the step.
    scan_show();
    md_redisplay();
    arm_after_read();
    // A scan without a receipt takes the cursor to the assign button; for one already assigned the
    // cursor is not moved.
    if (field_number(dd_scan, scan::bnr) == 0)
        md_goto(m06::assign_button);
    return 1;
}

int m6_previous_scan()
{
    step_scan(false);
    scan_show();
    md_redisplay();
    arm_after_read();
    return 1;
}

int m6_bind_picture_keys()
{
    app_bind_key(fkey_slot::up, 524, "QZ4.M6.ON.F7.BILD.HOCH");
    app_bind_key(fkey_slot::down, 525, "QZ4.M6.ON.F8.BILD.UNTEN");
    app_bind_key(fkey_slot::right, 526, "QZ4.M6.BILD.GROESSER");
    return 1;
}

int m6_unbind_picture_keys()
{
    // Clears the left slot too, although m6_bind_picture_keys() binds only up, down and right.
    for (int slot : {fkey_slot::down, fkey_slot::up, fkey_slot::right, fkey_slot::left})
        app_clear_key(slot);
    return 1;
}

int m6_after_build()
{
    // The suffix cannot be typed in; it changes through the list of m6_choose_suffix().
    md_mark_disabled(m06::suffix);
    return 1;
}

int m6_after_read()
{
    scan_after_read();
    return 1;
}

} // namespace

// The numbers are a contract with the callers: arm_after_read() relies on 515 and
// m6_choose_suffix() on 516. Routines 24 and 25 share one function.
void m06_register()
{
    app_register_builder(m06_index, &m06_build_mask);
    app_register_routine(17, &m6_init);
    app_register_routine(18, &m6_choose_folder);
    app_register_routine(19, &m6_choose_suffix);
    app_register_routine(21, &m6_import);
    app_register_routine(22, &m6_pick_scan);
    app_register_routine(23, &m6_pick_person);
    app_register_routine(24, &m6_skip);
    app_register_routine(25, &m6_skip);
    app_register_routine(26, &m6_pick_receipt);
    app_register_routine(27, &m6_assign);
    app_register_routine(28, &m6_next_scan);
    app_register_routine(29, &m6_previous_scan);
    app_register_routine(30, &m6_bind_picture_keys);
    app_register_routine(31, &m6_unbind_picture_keys);
    app_register_routine(32, &m6_after_build);
    app_register_routine(515, &m6_after_read);
    app_register_routine(516, &m6_suffix_chosen);
    scan_picture_register();
}

} // namespace qz4

// The receipt's image: linked after a save (589) and from F6 (590).
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/doc_copy.h"
#include "app/frame/md_documents.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/receipts/receipt_attachments.h"
#include "app/receipts/receipt_image_path.h"
#include "app/receipts/receipt_texts.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int receipt_button = 3;

// The file dialog's result: the chosen path, or none after a message for
// the dialog's errors (a cancel says nothing).
bool chosen_file(const std::string& title, const std::string& filters, const std::string& folder, std::string& path)
{
    // Only code 1 yields a path to use. The negative codes listed below each give a message, and
    // every other code returns false silently.
    const int code = md_choose_file(title, filters, folder, path);
    switch (code) {
    case 1: return true;
    case -1: md_wait("Platz in <H$> reicht nicht aus für die Speicherung"_cp850); break;
    case -2: md_wait("Syntaxfehler im Filter"); break;
    case -3: md_wait("Fehler im Filenamecodes"); break;
    case -4: md_wait("Zuwenig Speicher vorhanden für Subclass Listbox"_cp850); break;
    case -5: md_wait("Dateiname ist ungültig"_cp850); break;
    case -9: md_wait("Sonstiger Fehler"); break;
    default: break;
    }
    return false;
}

// The folder of a chosen path, up to and including its last separator.
std::string folder_of(const std::string& path)
{
    // Accepts both kinds of separator and keeps the last one: "C:\Scan\Mai\r.pdf" gives
    // "C:\Scan\Mai\". A bare file name gives an empty folder.
    const std::size_t last = path.find_last_of("\\/");
    return last == std::string::npos ? std::string() : trimmed(path.substr(0, last + 1));
}

void rewrite_receipt()
{
    // A failed write is reported here and not passed on, so callers carry on as after a successful
    // one.
    if (!md_rewrite(dd_abr))
        md_statement_error(" bei write abr!");
}

std::string ten_digits(double number)
{
    const std::string digits = md_number_text(number);
    // 4711 becomes "0000004711". The length is tested first because the subtraction is unsigned
    // and would wrap for a number of more than ten digits; such a number is left whole.
    return std::string(digits.size() < 10 ? 10 - digits.size() : 0, '0') + digits;
}

std::string image_base(double year, double number)
{
    // Year 2024 and number 4711 give "IMG-REC-2024-0000004711". The name depends on the receipt
    // alone, so linking another file to the same receipt uses the same base name.
    return "IMG-REC-" + md_number_text(year) + "-" + ten_digits(number);
}

} // namespace

std::string receipt_image_name(const std::string& source, double year, double number)
{
    return doc_stored_name(source, image_base(year, number));
}

void receipt_link_image(const std::string& source)
{
    // Year and number must already be final in the ABR variables, as they form the stored name.
    // The copy is made before the receipt is written, because the name to store is what the
    // copying returns.
    const std::string base = image_base(field_number(dd_abr, abr::bel_kj), field_number(dd_abr, abr::bel_nr));
    set_field(dd_abr, abr::rec_img_s, doc_copy_document(source, base, text_of(scan_dir)));
    rewrite_receipt();
}

int m15_link_receipt_image()
{
    md_put_record_text(dd_abr, text_of(ABR_SATZ_ALT_s));
    // The kept text supplies the key, and the read then brings in the stored record, so that the
    // link is added to the receipt as saved.
    md_read(dd_abr);
    if (md_ask("Rechnungs-Image", "", "&Verknüfen;&Abbrechen"_cp850, "1;2", 1, "") != 1)
        return 1;
    std::string path;
    if (!chosen_file("Auswahl Rechnungsimage", "DATEI|*.*|", app_read_setting(setting::receipt_image_folder), path))
        return 1;  // cancelled: the receipt and the folder setting stay as they were
    // Reached only with a chosen file; the folder is remembered as the starting point of the next
    // dialog.
    app_write_setting(setting::receipt_image_folder, folder_of(path));
    receipt_link_image(path);
    return 1;
}

int m15_receipt_image()
{
    // Without a receipt number there is no record to link to or show, so the menu does not open.
    if (md_required({{field_number(dd_abr, abr::bel_nr) == 0,
                      "Bitte zunächst eine Belegnumemr auswählen"_cp850, receipt_button, true}}))
        return 1;
    const std::string image = field_trimmed(dd_abr, abr::rec_img_s);
    // The preselected answer follows the state of the receipt: show when an image is linked, link
    // when none is.
    const int answer = md_ask("Rechnungs-Image", "", "&Anzeigen;&Verknüfen;&Löschen;&Abbrechen"_cp850, "1;2;3;4",
                              image.empty() ? 2 : 1, "");
    std::string path;
    if (answer == 1) {
        receipt_open_image();
    } else if (answer == 2) {
        // The folder's year comes from the invoice date, not from the receipt's own year. The
        // date's digits begin with the year, so 20240315 gives "2024" and the dialog opens in
        // "2024\REC" under the filing folder. Unlike 589, the chosen folder is not remembered.
        const std::string year = md_number_text(field_number(dd_abr, abr::re_dat)).substr(0, 4);
        if (chosen_file("Auswahl Rechnungs-Image", "Alle Dateien|*.*", text_of(year_filing_dir) + year + "\\REC",
                        path))
            receipt_link_image(path);
    } else if (answer == 3 && !image.empty()) {
        if (md_ask("Rechnungsimage-Verknüpfung"_cp850, "Soll die Rechnungs-Verknüpfung aufgelöst werden?"_cp850,
                   "&Ja;&Nein", "1;2", 2) != 2) {
            // Only the name in the receipt is emptied; the image file in the scan folder is not
            // deleted here.
            set_field(dd_abr, abr::rec_img_s, "");
            rewrite_receipt();
        }
    }
    return 1;
}

} // namespace qz4

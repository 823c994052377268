// The documents of a billing on M22: the merged application linked (204)
// and shown (206), and the billing's folder of claim documents (635).
#include <set>
#include <string>

#include "app/claims/billing_receipts.h"
#include "app/claims/m22_billing.h"
#include "app/common/app_toolkit.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/doc_copy.h"
#include "app/frame/masks_current.h"
#include "app/frame/md_documents.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "runtime/cp850_text.h"
#include "runtime/file_ops.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Fills up with zeros on the left and cuts off a fraction: digits(42, 6) gives "000042". A number
// longer than the width is kept whole, so 1234567 with width 6 stays "1234567".
std::string digits(double x, int width)
{
    std::string s = std::to_string(static_cast<long long>(x));
    return s.size() < static_cast<std::size_t>(width) ? std::string(static_cast<std::size_t>(width) - s.size(), '0') + s
                                                      : s;
}

// A separator already there is not doubled. An empty folder becomes "\".
std::string with_separator(std::string folder)
{
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

// One folder level made (504); an existing folder is no error.
void make_folder(const std::string& folder)
{
    // app_make_folder takes no argument and finds the name in the shared new_folder, so the text
    // has to be set before each call. Parents have to be made before their children.
    set_text(new_folder, folder);
    app_make_folder();
}

// A copy of `from` to `to`, replacing a file of that name; the outcome in
// KOPIE_ERGEBNIS.
void copy(const std::string& from, const std::string& to)
{
    const wolm::pool_frame frame;
    // KOPIE_ERGEBNIS is overwritten by each call and describes the latest copy, so a caller has to
    // look at it before the next one.
    wolm::__sys_copy_file(wolm::__str_temp(from.c_str()), wolm::__str_temp(to.c_str()), &KOPIE_ERGEBNIS);
}

// A notice or application linked to the billing, copied from the notices
// folder into the claim folder; names that are no plain file names (or
// none) are not copied.
void copy_notice(int field)
{
    // The copy keeps its name. claim_folder has to be set before this runs and already ends with
    // "\", which is why a separator is added to the notices folder but not to the target.
    const std::string name = field_trimmed(dd_abrrec, field);
    if (doc_is_plain_name(name))
        copy(trimmed(text_of(notices_dir)) + "\\" + name, text_of(claim_folder) + name);
}

// The text after the last "." of a name (none without one).
std::string suffix_of(const std::string& name)
{
    // "scan.01.tif" gives "tif", while "scan" and "scan." both give an empty text.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

} // namespace

std::string billing_document_base(const std::string& prefix)
{
    // Overwrites the PART record with the office named in the current ABRREC, so ABRREC has to
    // hold the billing first. Without such an office the name goes on as an empty text and becomes
    // ten blanks in the stem.
    app_init_record(dd_part);
    set_field_number(dd_part, part::id, field_number(dd_abrrec, abrrec::bh_stell));
    return billing_document_name(prefix, md_read(dd_part) ? field_text(dd_part, part::name_s) : std::string());
}

std::string billing_document_name(const std::string& prefix, const std::string& office_name)
{
    // substr cuts long names and resize pads short ones, so the office part has ten characters in
    // either case: "Amt" gets seven blanks.
    std::string office = office_name.substr(0, 10);
    office.resize(10, ' ');
    const std::string name = text_of(NAME_s);
    // NAME$ has the form "surname, first name". "Muster, Eva, Dr." gives "Muster" and "Eva", as
    // the text after a second comma is dropped. Without a comma the whole name is the surname and
    // the first name stays empty. With prefix "BHA-", office "Landesamt Nord", year 2024 and
    // number 17 the stem is "BHA-Muster-Eva-Landesamt -2024-17".
    const std::size_t comma = name.find(',');
    const std::string surname = trimmed(name.substr(0, comma));
    std::string first = comma == std::string::npos ? std::string() : name.substr(comma + 1);
    first = trimmed(first.substr(0, first.find(',')));
    return prefix + surname + "-" + first + "-" + office + "-" + md_number_text(field_number(dd_abrrec, abrrec::kj)) +
           "-" + md_number_text(field_number(dd_abrrec, abrrec::id));
}

document_link billing_link_document(int field, const std::string& prefix, const std::string& start_folder,
                                    const std::string& unlink_title, int shown_field)
{
    // The stem is built before the dialog opens, so PART is read again even when the user then
    // cancels.
    return billing_link_document_named(field, billing_document_base(prefix), start_folder, unlink_title, shown_field);
}

document_link billing_link_document_named(int field, const std::string& base, const std::string& start_folder,
                                          const std::string& unlink_title, int shown_field)
{
    std::string path;
    const int chosen =
        md_choose_file("Auswahl SCAN-Beihilfeantrag (Quelldatei+Pfad)"_cp850, "DATEI|*.*|", start_folder, path);
    // Whether a document is linked is taken from the record before it is changed, since this
    // decides if a cancelled dialog leads to the question about unlinking.
    const bool linked = !field_trimmed(dd_abrrec, field).empty();
    std::string stored;
    if (chosen == 1) {
        stored = doc_copy_document(path, base, trimmed(text_of(notices_dir)));
        // The link names only a document that is there; a failed copy has
        // been shown by the copy's report.
        if (KOPIE_ERGEBNIS != 0)
            return document_link::unchanged;
    } else if (chosen != 0 || !linked ||
               md_ask(unlink_title, "Soll die Dokumentenverknüpfung aufgelöst werden?"_cp850) != 1) {
        return document_link::unchanged;
    }
    // On the way through unlinking, stored is still empty, so this same line clears the link. The
    // return value is told apart by that too.
    set_field(dd_abrrec, field, stored);
    if (!md_rewrite(dd_abrrec))
        md_statement_error(" bei write abrrec!");
    md_redisplay(shown_field);
    return stored.empty() ? document_link::unlinked : document_link::linked;
}

void billing_show_document(int field)
{
    const std::string name = field_trimmed(dd_abrrec, field);
    if (doc_is_plain_name(name))
        md_open_document(trimmed(text_of(notices_dir)) + "\\" + name);
}

int m22_collect_images()
{
    // The folders are made from the top down, as each depends on the one before. With filing
    // folder "D:\Ablage", year 2024, person 4711, first name "Eva" and billing 17 the result is
    // "D:\Ablage\2024\ABR\0000004711_Eva\000017\", provided doc_plain_name leaves "Eva" as it is.
    // ABRREC_KJ, ABRREC_ID and the BEMPF record have to be set by the caller.
    const std::string filing = with_separator(text_of(year_filing_dir));
    const std::string year = md_number_text(ABRREC_KJ);
    make_folder(filing + year);
    make_folder(filing + year + "\\REC");
    make_folder(filing + year + "\\ABR");
    const double person = field_number(dd_bempf, bempf::bnr);
    const std::string person_folder = filing + year + "\\ABR\\" + digits(person, 10) + "_" +
                                      doc_plain_name(field_text(dd_bempf, bempf::vname_s).substr(0, 3));
    make_folder(person_folder);
    make_folder(person_folder + "\\" + digits(ABRREC_ID, 6));
    // Set before the copies below, because copy_notice builds its target from claim_folder.
    set_text(claim_folder, person_folder + "\\" + digits(ABRREC_ID, 6) + "\\");

    copy_notice(abrrec::bh_besch_s);
    copy_notice(abrrec::pv_besch_s);
    copy_notice(abrrec::bh_antrag_s);

    // Holds the target names of this run. Files left in the folder by an earlier run are not in it
    // and are replaced by copies of the same name.
    std::set<std::string> taken;
    for (bool ok = billing_receipts_first(person); ok; ok = billing_receipts_next(person)) {
        app_init_record(dd_part);
        set_field_number(dd_part, part::id, field_number(dd_abr, abr::ler));
        // The id was written into the record as the search key, so after a failed read it would
        // still be above 0. Clearing the record makes the test below fall back to the image's own
        // name.
        if (!md_read(dd_part))
            app_init_record(dd_part);
        const std::string image = field_trimmed(dd_abr, abr::rec_img_s);
        const std::string base =
            field_number(dd_part, part::id) > 0
                ? field_trimmed(dd_part, part::name_s).substr(0, 15) + "_" + md_number_text(field_number(dd_abr, abr::re_dat))
                : image;
        // Provider "Apotheke", invoice date 20240315 and image "b7.tif" give
        // "REC_Apotheke_20240315.tif", if doc_plain_name changes nothing in them. A second such
        // receipt with number 52 becomes "REC_Apotheke_20240315_52.tif".
        std::string name = "REC_" + doc_plain_name(base);
        const std::string suffix = "." + doc_plain_name(suffix_of(image));
        // Name and suffix are compared together, so two receipts that differ in the suffix alone
        // both keep the short name.
        if (taken.count(name + suffix))
            name += "_" + md_number_text(field_number(dd_abr, abr::bel_nr));
        taken.insert(name + suffix);
        if (doc_is_plain_name(image)) {
            copy(trimmed(text_of(scan_dir)) + "\\" + image, text_of(claim_folder) + name + suffix);
        } else {
            // No copy runs on this branch, so the result is set by hand; otherwise 549 would find
            // the one of the previous copy.
            KOPIE_ERGEBNIS = 1;  // no image, or one outside the scan folder
        }
        // Runs for each receipt, copied or not, once KOPIE_ERGEBNIS has its value for it.
        app_call(549);
    }
    return 1;
}

namespace {

// 204: the button "fusionierte Antragsdokumente andocken".
int m22_link_application()
{
    // Both conditions are checked before the dialog, since the file name is built from the
    // billing's number and from the person's name.
    if (md_required({{field_number(dd_abrrec, abrrec::id) == 0,
                      "Bitte zunächst einen Abrechnungsdatensatz auswählen"_cp850, m22::number_button, true},
                     {trimmed(text_of(NAME_s)).empty(),
                      "Bitte zunächst eine Beihilfeabrechnung auswählen!"_cp850, m22::number_button}}))
        return 1;
    if (billing_link_document(abrrec::bh_antrag_s, "BHA-", text_of(application_doc_dir),
                              "Beihilfeantragsverknüpfung"_cp850, m22::link) == document_link::linked) {
        md_enable(m22::open_claim, true);
        md_goto(m22::open_claim);
        return 1;
    }
    // Reached when the link was removed or left alone. 636 sets the button for showing the
    // document by what the record holds now.
    app_call(636);
    return 1;
}

// 206: the linked application opened with its program.
int m22_show_application()
{
    billing_show_document(abrrec::bh_antrag_s);
    return 1;
}

} // namespace

// 635 has no button of its own in the mask; m22_list_billings calls it by number after a billing
// is picked.
void m22_documents_register()
{
    app_register_routine(204, &m22_link_application);
    app_register_routine(206, &m22_show_application);
    app_register_routine(635, &m22_collect_images);
}

} // namespace qz4

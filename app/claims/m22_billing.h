#pragma once
// M22 "Abrechnung bearbeiten" (mask index 19, full screen): a calendar year
// and one of its billing runs are picked, the run's sums and person shown,
// the merged application document linked, the run exported (F7), opened
// for its claims, closed, reopened or deleted. Opened from the main menu's
// "Abrechnung" / "bearbeiten".
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m22_index = 19;

extern wolm::str_obj BUT_M22_KJ_s, BUT_M22_ABR_NR_s, BUT_M22_BH_ANTR_s, BUT_M22_ANTR_BH_s, BUT_M22_BELEGE_s,
    BUT_M22_OK_s, BUT_M22_DELETE_s;
// The signer of the claim letters, the folder the application file dialog
// starts in, and the chosen billing's document folder (ends with "\").
extern wolm::str_obj UNTERZ_s, application_doc_dir, claim_folder;
// The style value the claim tiles are created with; the claim e-mail
// passes it on as its logon flag.
extern double mail_logon_new_session;

// Fields of M22.
namespace m22 {
constexpr int year_button = 1, year = 2, number_button = 3, number = 4, closed = 5, sum = 6, date = 7, person = 8,
              name = 9, link_button = 10, link = 11, show_application = 12, open_claim = 13, close = 14,
              remove = 15;
}

// The chosen billing's folder of claim documents (635): the folders made,
// the notices and the application copied, every receipt's image copied as
// "REC_" + provider (15 characters) + "_" + invoice date, or the image's own
// name without a provider, + "." + the image's suffix. A name another
// receipt of the run already took gets "_" + the receipt number; names
// from the records never leave the folder. claim_folder is set.
int m22_collect_images();

// The name stem a billing's linked document is stored under: prefix +
// surname + "-" + first name (of NAME$) + "-" + the first 10 characters of
// the office's name + "-" + year + "-" + number. The copy
// (doc_copy_document) spells it out and removes its blanks.
std::string billing_document_name(const std::string& prefix, const std::string& office_name);
// The same for the billing's aid office (PART read; blanks when missing).
std::string billing_document_base(const std::string& prefix);

// A document of the billing (the ABRREC text field `field`) linked from the
// file dialog (started in start_folder): the chosen file copied into the
// notices folder under the billing's name with `prefix`, and the link
// stored only when the copy succeeded; the dialog cancelled while a
// document is linked asks (unlink_title) whether to unlink it, and only
// "&Ja" does. The record is stored and `shown_field` of the mask shown
// again whenever the link changed.
enum class document_link { linked, unlinked, unchanged };
document_link billing_link_document(int field, const std::string& prefix, const std::string& start_folder,
                                    const std::string& unlink_title, int shown_field);
// The same with the name stem given (billing_document_name).
document_link billing_link_document_named(int field, const std::string& base, const std::string& start_folder,
                                          const std::string& unlink_title, int shown_field);

// The linked document of the ABRREC field opened with the desktop's
// program for it; a name that is no plain file name opens nothing.
void billing_show_document(int field);

// The builder of mask index 19.
int m22_build_mask();

// Registers the builder and the routines of M22 and of the export, the
// close, the reopening and the deletion.
int m22_register();

// Parts registered by m22_register.
void m22_documents_register();
void m22_open_claim_register();
void billing_close_register();
void billing_export_register();

} // namespace qz4

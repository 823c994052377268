// The claim e-mail (670) with its letter text (861) and attachments (862,
// 863): the claim data file and the external form first (859, 860), then
// the mail handed to the desktop's mail client, which shows it for the
// user to check and send. The claim's control sheet follows only a mail
// the client took (routine 253).
#include "app/claims/m29_mail.h"

#include <string>

#include "app/claims/billing_receipts.h"
#include "app/claims/claim_layout_vars.h"
#include "app/claims/claim_texts.h"
#include "app/claims/m07_mask.h"
#include "app/claims/m22_billing.h"
#include "app/claims/m29_claim.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/mask_call.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/receipts/receipt_image_path.h"
#include "plat/codepage.h"
#include "plat/mail.h"
#include "runtime/channel_table.h"
#include "runtime/cp850_text.h"
#include "runtime/mail_send.h"
#include "runtime/str_obj.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

wolm::str_obj claim_data_file_name, mail_recipients, mail_subject, mail_text, mail_sender, mail_profile;
std::vector<std::string> mail_attachments;
claim_mail_outcome mail_outcome;

namespace {

constexpr int data_channel = 1;
constexpr int claim_mask_number = 29;

// A text as the mail client gets it: trailing blanks cut, Windows code page.
std::string ansi(const std::string& cp850) { return plat::cp850_to_ansi(trimmed(cp850)); }

std::string letter_text()
{
    // The reader turns each stored "^" into CR LF.
    return app_read_email_text();
}

// M7 opened over the claim for the letter; the person of the claim stays
// in the record variables whatever the user picks there.
void enter_letter()
{
    const kept_record person(dd_bempf);
    const int level = wolm::current_level;
    app_call_mask(m7_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
    if (wolm::current_level > level)
        wolm::__win_close(1);
}

// The mail client's answer as the user is told it; "" when the mail layer
// has told it already (no mail client) or there is nothing to tell.
std::string failure_text(int result)
{
    if (result <= 0)
        return "";
    std::string cause;
    switch (result) {
    case plat::mail_attachment_missing:
        cause = "eine Anlage der Email ist nicht vorhanden";
        break;
    case plat::mail_attachment_unreadable:
        cause = "eine Anlage der Email kann nicht gelesen werden";
        break;
    case plat::mail_recipient_refused:
        cause = "ein Empfänger ist keine gültige Email-Adresse"_cp850;
        break;
    default:
        cause = "das Email-Programm hat die Email nicht übernommen"_cp850;
        break;
    }
    return "Fehler: " + std::to_string(result) + " - " + cause + ". Die Email wurde nicht erstellt.";
}

// 861: subject, proposed sender and text of the mail. Without a stored
// letter the letter settings M7 are opened; left without one, the mail
// run ends.
int m29_mail_text()
{
        std::string text = letter_text();
    if (trimmed(text).empty()) {
        caller_mask_number = claim_mask_number;
        md_wait("Email-Text noch nicht erfasst.\r\nEs wird in die Erfassung des Email-Textes verzweigt!");
        enter_letter();
        text = letter_text();
        if (trimmed(text).empty()) {
            md_wait("Email-Text immer noch nicht erfasst!");
            mail_outcome.stopped = true;
            return 1;
        }
    }
    set_text(mail_sender, field_trimmed(dd_bempf, bempf::email_s));
    set_text(mail_subject, "Antrag auf Erstattung von Leistungsausgaben");
    app_call(916);
    // The letter is signed: a letter of the user's own without the signer
    // of the letter settings gets the signer as its last line.
    const std::string signer = trimmed(app_read_setting(setting::email_signer));
    if (!signer.empty() && text.find(signer) == std::string::npos)
        text = trimmed(text) + "\r\n\r\n" + signer;
    set_text(mail_text, text + "\r\nRechnungsunterlagen für "_cp850 + field_trimmed(dd_bempf, bempf::vname_s) + " " +
                            field_trimmed(dd_bempf, bempf::name_s) + text_of(person_id_text));
    return 1;
}

// 862: the scanned image of each receipt of the billing.
int m29_attach_receipt_images()
{
    mail_attachments.clear();
    const double person = field_number(dd_abrrec, abrrec::bhnr);
    for (bool ok = billing_receipts_first(person); ok; ok = billing_receipts_next(person)) {
        std::string image;
        if (!receipt_image_path(image)) {
            mail_outcome.stopped = true;
            return 1;
        }
        if (!field_trimmed(dd_abr, abr::rec_img_s).empty())
            mail_attachments.push_back(image);
    }
    return 1;
}

// 863: the billing's merged receipt documents.
int m29_attach_merged_documents()
{
    mail_attachments.clear();
    const std::string merged = field_trimmed(dd_abrrec, abrrec::bh_antrag_s);
    // A claim without its receipts is no claim: the run ends.
    if (merged.empty()) {
        md_wait("Fusionierte Rechnungsunterlagen fehlen!");
        mail_outcome.stopped = true;
    } else {
        mail_attachments.push_back(trimmed(text_of(notices_dir)) + "\\" + merged);
    }
    return 1;
}

} // namespace

int m29_send_claim_mail()
{
    mail_outcome = claim_mail_outcome{};
    app_init_record(dd_part);
    set_field_number(dd_part, part::id, field_number(dd_abrrec, abrrec::bh_stell));
    if (!md_read(dd_part))
        app_init_record(dd_part);
    set_text(mail_recipients, field_trimmed(dd_part, part::email_s));
    const std::string address = trimmed(text_of(mail_recipients));
    if (address.empty()) {
        md_wait("Beihilfestelle hat keine Email-Adresse!");
    } else if (!plat::is_mail_address(plat::cp850_to_utf8(address))) {
        // Only the aid office's own address may receive the claim: a text
        // that a mail client reads as more (a second address, a "mailto:"
        // with attachments or hidden copies, an option) is refused.
        md_wait("Die Email-Adresse \"" + address + "\" der Beihilfestelle " + field_trimmed(dd_part, part::name_s) +
                " (Partner " + md_number_text(field_number(dd_part, part::id)) +
                ") ist keine einzelne gültige Adresse. Die Email wurde nicht erstellt."_cp850);
        mail_outcome.stopped = true;
        return 1;
    }

    // The claim data file reads the person's aid-rate records; the rate
    // record of the claim (its form and the attachment switch, as the page
    // shows them) is the one the rest of the run goes by.
    const std::string rate_record = md_record_text(dd_bhsatz);
    set_text(transport_note_flag, "");
    if (!app_call(859))
        return 1;
    wolm::__ch_close(data_channel);
    md_put_record_text(dd_bhsatz, rate_record);

    if (trimmed(text_of(M29_EXT_FORMULAR_s)) == "X" && !field_trimmed(dd_bhsatz, bhsatz::ant_vordr_s).empty() &&
        !app_call(860))
        return 1;
    if (!app_call(861) || mail_outcome.stopped)
        return 1;
    // "Einzelrechnung an Email anfügen": the receipts one by one, else the
    // merged documents.
    if (!app_call(field_trimmed(dd_bhsatz, bhsatz::rec_einzel_s) == "X" ? 862 : 863) || mail_outcome.stopped)
        return 1;
    set_text(transport_note_flag, "");

    const std::string form = trimmed(text_of(claim_attachment_name));
    mail_attachments.push_back(trimmed(text_of(fixed_temp_dir)) + "\\" +
                               (form.empty() ? trimmed(text_of(claim_data_file_name)) : form));
    set_text(mail_profile, "");
    std::vector<std::string> files;
    for (const std::string& path : mail_attachments)
        files.push_back(ansi(path));
    const int result = wolm::mail_send_files(static_cast<int>(mail_logon_new_session), "",
                                             ansi(text_of(mail_subject)).c_str(), ansi(text_of(mail_text)).c_str(),
                                             ansi(text_of(mail_recipients)).c_str(), files, 0,
                                             ansi(text_of(mail_sender)).c_str());
    mail_outcome.claim_mail_handed_over = result == 0;
    const std::string failure = failure_text(result);
    if (!failure.empty())
        md_wait(failure);
    return 1;
}

void m29_mail_register()
{
    app_register_routine(670, &m29_send_claim_mail);
    app_register_routine(859, &m29_write_claim_data_file);
    app_register_routine(860, &m29_open_external_form);
    app_register_routine(861, &m29_mail_text);
    app_register_routine(862, &m29_attach_receipt_images);
    app_register_routine(863, &m29_attach_merged_documents);
}

} // namespace qz4

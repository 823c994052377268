// Routines 33-37 of M7, the e-mail letter settings.
#include <string>

#include "app/common/typed_changes.h"
#include "app/claims/m07_mask.h"
#include "app/claims/m22_billing.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/md_persons.h"
#include "mask/display_redisplay.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int claim_mail_mask = 29;  // the claim e-mail step's mask
const char* const crlf = "\r\n";

// The bank box as it was read or last stored: a click on it is a change
// to save.
std::string stored_bank;
std::string bank_shown() { return trimmed(text_of(C_M7_BANK_s)); }

std::string breaks(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += crlf;
    return s;
}

} // namespace

std::string m7_default_letter(const std::string& bank_block, const std::string& signer)
{
    return "Guten Tag," + breaks(2) +
           "anbei erhalten sie Rechnungen sowie die Aufstellung in Anspruch genommener Leistungen." + breaks(2) +
           "Die Daten des Anspruchsberechtigten sind den Anlagen zu entnehmen. Änderungen der Anspruchsgrundlagen "
           "nach der letzten Abrechnung haben sich nicht ergeben."_cp850 +
           breaks(2) + "Den zustehenden Gesamtbetrag überweisen sie bitte auf folgendes Konto:"_cp850 + breaks(2) +
           bank_block + breaks(2) + "Vielen Dank." + breaks(2) + "Mit freundlichen Grüßen"_cp850 + breaks(2) + signer +
           breaks(2) + "Anlagen:";
}

int m7_init()
{
    set_text(BUT_M7_ANSP_TRAEGER_s, "Anspruchsträger"_cp850);
    set_text(BUT_M7_MUSTER_TEXT_s, "Mustertext");
    set_text(BUT_M7_WRITE_s, "Speichern");
    set_text(UNTERZ_s, app_read_setting(setting::email_signer));
    set_text(C_M7_BANK_s, app_read_setting(setting::email_bank_account));
    stored_bank = bank_shown();
    set_text(M7_TEXT_s, app_read_email_text());
    return 1;
}

int m7_pick_person()
{
    app_init_record(dd_bempf);
    const int r = md_browse_entitled_persons(2);
    if (r == -1) {
        md_beep();
        md_wait("Keinen Beihilfe-Empfänger-Datensatz gefunden!"_cp850);
        md_back_to_field();
    } else if (r == 0) {
        app_init_record(dd_bempf);
        md_redisplay();
        md_goto(m7::bank_box);
    } else {
        md_redisplay();
    }
    return 1;
}

int m7_bank_switch() { return 1; }

int m7_default_text()
{
    // Always the entitled person of the current number.
    set_field(dd_bempf, bempf::ber_s, "000");
    if (!md_read(dd_bempf, 1))
        app_init_record(dd_bempf);
    std::string bank;
    if (trimmed(text_of(C_M7_BANK_s)) == "X")
        bank = "Bank: " + field_text(dd_bempf, bempf::bank_s) + crlf + "IBAN: " + field_text(dd_bempf, bempf::iban_s) +
               crlf + "BIC: " + field_text(dd_bempf, bempf::bic_s);
    else
        bank = std::string("Bank: ") + crlf + "IBAN: " + crlf + "BIC: ";
    set_text(M7_TEXT_s, m7_default_letter(bank, trimmed(text_of(UNTERZ_s))));
    if (current_mask == m7_index) {
        md_redisplay(m7::letter);
        md_changes_made();  // the stored letter is replaced only when saved
    }
    md_goto(m7::save_button);
    return 1;
}

int m7_save()
{
    if (md_required({{trimmed(text_of(UNTERZ_s)).empty(), "<Unterzeichnter> fehlt!", m7::signer}}))
        return 1;
    const std::string letter = text_of(M7_TEXT_s);
    if (md_required({{trimmed(letter).empty(), "Email-Text> fehlt!", m7::letter}}))
        return 1;
    // A "^" is how the file marks a line break: typed into the letter it
    // would come back as one. The letter stays in the field, unchanged.
    if (md_refused(!app_email_text_storable(letter),
                   "Das Zeichen \"^\" ist im Email-Text nicht zulässig!"_cp850, m7::letter))
        return 1;
    // The fields hold their values blank-padded; the file keeps them
    // without the padding, as every reader cuts it.
    app_write_setting(setting::email_signer, trimmed(text_of(UNTERZ_s)));
    if (app_write_setting(setting::email_bank_account, bank_shown()))
        stored_bank = bank_shown();
    app_write_email_text(trimmed(letter));
    md_changes_settled();
    if (static_cast<int>(caller_mask_number) == claim_mail_mask)
        app_leave_mask();
    return 1;
}

int m7_register()
{
    app_register_builder(m7_index, &m7_build_mask);
    app_register_routine(33, &m7_init);
    app_register_routine(34, &m7_pick_person);
    app_register_routine(35, &m7_bank_switch);
    app_register_routine(36, &m7_default_text);
    app_register_routine(37, &m7_save);
    md_ask_before_leaving(m7_index, 37);
    md_ask_when_unsaved(m7_index, [] { return bank_shown() != stored_bank; }, [] { stored_bank = bank_shown(); });
    return 1;
}

} // namespace qz4

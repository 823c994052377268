// Routines 6-16 of M5, the Parameters mask.
#include <string>

#include "app/frame/help_key.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/m05_mask.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_build.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "mask/ctl_state.h"
#include "mask/display_redisplay.h"
#include "runtime/cp850_text.h"
#include "win/dlg_file_select.h"
#include "win/dlg_font.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int field_email_button = 12;
constexpr int field_folder = 14;
constexpr int field_font = 16;
constexpr int email_mask_index = 4;  // M7

// Which key each check box of the mask shows.
struct switch_key {
    wolm::str_obj* var;
    setting key;
};
const switch_key switch_keys[] = {
    {&C_M5_RE_NR_s, setting::invoice_number_lock},
    {&C_M5_RE_ZAHL_DAT_s, setting::payment_date_lock},
    {&C_M5_LER_s, setting::provider_lock},
    {&C_M5_VERORDN_s, setting::prescriber_lock},
    {&C_M5_LAR_s, setting::billing_agent_lock},
    {&C_M5_PKV_TARIF_s, setting::pkv_tariff_recording},
    {&C_M5_ANSPR_ZEIT_s, setting::entitlement_check},
    {&C_M5_EINZELPOS_s, setting::single_positions},
    {&C_M5_BEI_RUEK_s, setting::premium_refund_check},
    {&C_M5_BEIH_EMAIL_s, setting::claim_by_email},
};

void write(setting key, const wolm::str_obj& var) { app_write_setting(key, text_of(var)); }
void write_trimmed(setting key, const wolm::str_obj& var) { app_write_setting(key, trimmed(text_of(var))); }

// Field 12, the e-mail text, can be used only while claims go by e-mail.
void enable_email_button()
{
    const bool on = app_switch_on(setting::claim_by_email, text_of(C_M5_BEIH_EMAIL_s));
    wolm::__fld_enable(on ? 1 : 0, field_email_button, cur_mask_tables.desc, cur_mask_tables.tab_order,
                       cur_field_count);
}

} // namespace

int m5_init()
{
    set_text(BUT_M5_EMAIL_s, "Email-Text bei Versand Beihilfeunterlagen per Email");
    set_text(VERTRAG_DOK_PFAD1_s, "Vertrags-Dokumenten-Quellpfad");
    set_text(B_5_SCHRIFT_ART_s, "Schriftart");
    if (!app_call(513) || !app_call(511))
        return 1;
    bind_help_key();
    for (const switch_key& s : switch_keys)
        set_text(*s.var, app_read_setting(s.key));
    set_text(VERTRAG_DOK_PFAD_s, app_read_setting(setting::contract_doc_folder));
    set_text(SCHRIFT_ART_s, app_read_setting(setting::print_font));
    return 1;
}

int m5_receipt_locks()
{
    write_trimmed(setting::invoice_number_lock, C_M5_RE_NR_s);
    write_trimmed(setting::payment_date_lock, C_M5_RE_ZAHL_DAT_s);
    write_trimmed(setting::provider_lock, C_M5_LER_s);
    write_trimmed(setting::prescriber_lock, C_M5_VERORDN_s);
    write_trimmed(setting::billing_agent_lock, C_M5_LAR_s);
    write_trimmed(setting::premium_refund_check, C_M5_BEI_RUEK_s);
    write_trimmed(setting::pkv_tariff_assignment, C_M5_PKV_TARIF_s);
    return 1;
}

int m5_pkv_tariff_switch()
{
    write(setting::pkv_tariff_recording, C_M5_PKV_TARIF_s);
    // Recording PKV tariffs needs the entitlement periods checked. A check
    // box's exit routine runs only when the box is activated, never when its
    // field is merely left, so the box checked here is stored at once:
    // what the mask shows is what the receipt masks read.
    if (app_switch_on(setting::pkv_tariff_recording, text_of(C_M5_PKV_TARIF_s))) {
        set_text(C_M5_ANSPR_ZEIT_s, "X");
        write(setting::entitlement_check, C_M5_ANSPR_ZEIT_s);
    }
    wolm::__msk_redisplay(0);
    return 1;
}

int m5_entitlement_check()
{
    write(setting::entitlement_check, C_M5_ANSPR_ZEIT_s);
    write(setting::single_positions, C_M5_EINZELPOS_s);
    wolm::__msk_redisplay(0);
    return 1;
}

int m5_single_positions()
{
    write(setting::single_positions, C_M5_EINZELPOS_s);
    wolm::__msk_redisplay(0);
    return 1;
}

int m5_premium_refund()
{
    write_trimmed(setting::premium_refund_check, C_M5_BEI_RUEK_s);
    return 1;
}

int m5_claim_by_email()
{
    write_trimmed(setting::claim_by_email, C_M5_BEIH_EMAIL_s);
    if (current_mask == m5_index)
        enable_email_button();
    return 1;
}

int m5_email_text()
{
    const int level = wolm::current_level;
    app_call_mask(email_mask_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
    // The letter's window is closed; a mask that did not open (not offered
    // yet) left none.
    if (wolm::current_level > level)
        wolm::__win_close(1);
    return 1;
}

int m5_contract_folder()
{
    // The folder is handed over as it stands: a path is never converted,
    // so every character of it reaches the browser unchanged.
    const std::string current = trimmed(text_of(VERTRAG_DOK_PFAD_s));
    char answer[256] = {};
    wolm::str_obj result{0, 255, answer};
    double code = 0;
    {
        const wolm::pool_frame frame;
        using wolm::__str_temp;
        wolm::__win_file_select(&result, &code, __str_temp("Quellverzeichnis auswählen"_cp850), __str_temp(""),
                                __str_temp(current.c_str()), __str_temp(""), __str_temp(""), 1, 0, __str_temp(""),
                                0);
    }
    if (static_cast<int>(code) == wolm::file_select_chosen) {
        set_text(VERTRAG_DOK_PFAD_s, std::string(result.data, static_cast<std::size_t>(result.len)) + "\\");
        wolm::__msk_redisplay(field_folder);
    }
    write_trimmed(setting::contract_doc_folder, VERTRAG_DOK_PFAD_s);
    return 1;
}

int m5_print_font()
{
    const std::string current = trimmed(text_of(SCHRIFT_ART_s));
    char face_text[64] = {};
    const std::size_t n = current.size() < 63 ? current.size() : 63;
    current.copy(face_text, n);
    wolm::str_obj face{static_cast<int32_t>(n), 63, face_text};
    char style_text[64] = {};
    wolm::str_obj style{0, 63, style_text};
    int size = -1, chosen = 0;
    wolm::__win_choose_font(1, &face, &style, &size, &chosen);
    // Cancelling keeps the font and its key as they were.
    if (chosen != 1)
        return 1;
    set_text(SCHRIFT_ART_s, trimmed(std::string(face.data, static_cast<std::size_t>(face.len))));
    wolm::__msk_redisplay(field_font);
    write_trimmed(setting::print_font, SCHRIFT_ART_s);
    return 1;
}

int m5_after_build()
{
    enable_email_button();
    return 1;
}

int m5_register()
{
    app_register_builder(m5_index, &m5_build_mask);
    app_register_routine(6, &m5_init);
    app_register_routine(7, &m5_receipt_locks);
    app_register_routine(8, &m5_pkv_tariff_switch);
    app_register_routine(9, &m5_entitlement_check);
    app_register_routine(10, &m5_single_positions);
    app_register_routine(11, &m5_premium_refund);
    app_register_routine(12, &m5_claim_by_email);
    app_register_routine(13, &m5_email_text);
    app_register_routine(14, &m5_contract_folder);
    app_register_routine(15, &m5_print_font);
    app_register_routine(16, &m5_after_build);
    return 1;
}

} // namespace qz4

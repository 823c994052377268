// M31: the builder, its init and after-build (269, 287), the entry
// routines of its buttons (270, 278) and M39 by F7 (694).
#include "app/common/app_toolkit.h"
#include "app/common/fkey_slot.h"
#include "app/frame/help_key.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_field_names.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/contract_mask.h"
#include "app/prices/point_value_mask.h"
#include "app/prices/price_decimal.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "runtime/cp850_text.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

wolm::str_obj BUT_M31_G_AB_s, B_31_G_AB_WRITE_s, B_31_DOK_s, B_31_DOK_2_s, B_31_POSITIONEN_s;
wolm::str_obj B_31_POS_PREIS_s, BUT_M31_UEBERN_s, BUT_M31_DELETE_s;

namespace {

wolm::str_obj* var(int file, int field) { return dd_record_vars(file)[field]; }

wolm::field_var number(double* cell) { return {nullptr, cell}; }

} // namespace

int m31_build_mask()
{
    static const mask_frame_decl frames[] = {
        {"0200206075S09ÇL"_cp850, "   Vertragsdaten", 255, 233, 210},
        {"0800220075S09ÇL"_cp850, "Vertragspositionspreise", 255, 255, 204},
    };
    static const mask_label_decl labels[] = {
        {"SNÇ010012003"_cp850, "Gesamtpreis"},
        {"SNÇ010013003"_cp850, "Anzahl"},
        {"SNÇ010014003"_cp850, "Faktor"},
        {"SNÇ010015003"_cp850, "Punkte"},
        {"SNÇ010016003"_cp850, "Punktwert"},
        {"SNÇ010017003"_cp850, "Einzelpreis €"_cp850},
        {"01001", "M31"},
    };
    const mask_field_decl fields[] = {
        {"030301500 NBDJIAJ           N270271A00              003&&&&&&&&&&&&&&&", "WOLM_TYPE_04;1;;;J;J;L;A;;;N",
         {&BUT_M31_G_AB_s, nullptr}},
        {"032000800NNHDJI             J272273D00              020^^.^^.^^^^", nullptr, number(&G_AB)},
        {"033100800NNHDJI             J000274D00              031^^.^^.^^^^", nullptr, number(&G_BIS)},
        {"034202100 NBDJIAJ           N270275A00              042&&&&&&&&&&&&&&&&&&&&&", "WOLM_TYPE_01;;;;J;J;L;A;;;N",
         {&B_31_G_AB_WRITE_s, nullptr}},
        {"050301500 NBDJIAJ           N270276A00              003&&&&&&&&&&&&&&&", "WOLM_TYPE_04;1;;;J;J;L;A;;;N",
         {&B_31_DOK_s, nullptr}},
        {"054202100 NBDJIAJ           N000277A00              042&&&&&&&&&&&&&&&&&&&&&", "WOLM_TYPE_03;;;;J;J;L;A;;;N",
         {&B_31_DOK_2_s, nullptr}},
        {"090301500 NBDJIAJ           N278279A00              003&&&&&&&&&&&&&&&", "WOLM_TYPE_04;1;;;J;J;L;A;;;N",
         {&B_31_POSITIONEN_s, nullptr}},
        {"092001000 NDDNIAJ          0N000000A1711            020&&&&&&&&&&", "010", {var(dd_preis, preis::pos_s), nullptr}},
        {"093104400 NDDNIAJ          0N000000A170             031&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&", "255",
         {var(dd_preis, preis::bez_s), nullptr}},
        {"100301500 NBDJIAJ           N270280A00              003&&&&&&&&&&&&&&&", "WOLM_TYPE_04;1;;;J;J;L;A;;;N",
         {&B_31_POS_PREIS_s, nullptr}},
        {"102000800NNHDJI             J000281D00              020^^.^^.^^^^", nullptr, number(&G_AB2)},
        {"103100800NNHDJI             J000282D00              031^^.^^.^^^^", nullptr, number(&G_BIS2)},
        {"122001002NNDDJI            0J270000N21              020$$.$$$.$$#,##", nullptr,
         {var(dd_preisz, preisz::ges_preis), nullptr}},
        {"132000500NNDDJI            0N270283N21              020$$$$#", nullptr,
         {var(dd_preisz, preisz::anzahl), nullptr}},
        {"142001006NNDDJI            0N270284N21              020$$$#,######", nullptr,
         {var(dd_preisz, preisz::faktor), nullptr}},
        {"152000800NNDDNI            0N000000N2111            020$$$$$$$#", nullptr,
         {var(dd_preisz, preisz::pu), nullptr}},
        {"162001206NNDDNI            0N000000N2111            020$$$$$#,######", nullptr,
         {var(dd_preisz, preisz::puw), nullptr}},
        {"172001406NNDDNI            0J000000N2111            020$$.$$$.$$#,######", nullptr,
         {var(dd_preisz, preisz::ezp), nullptr}},
        {"192001900 NBDJIAJ           N270285A00              020&&&&&&&&&&&&&&&&&&&", "WOLM_TYPE_01;;;;J;J;L;A;;;N",
         {&BUT_M31_UEBERN_s, nullptr}},
        {"194502000 NBDJIAJ           N270286A00              045&&&&&&&&&&&&&&&&&&&&", "WOLM_TYPE_02;;;;J;J;L;A;;;N",
         {&BUT_M31_DELETE_s, nullptr}},
    };
    mask_layout m;
    m.index = m31_index;
    m.frames = frames;
    m.frame_count = 2;
    m.labels = labels;
    m.label_count = 7;
    m.fields = fields;
    m.field_count = 20;
    return app_build_protocol(m);
}

int m31_init()
{
    set_text(BUT_M31_G_AB_s, "Laufzeit von/bis");
    set_text(B_31_POSITIONEN_s, "Positionen");
    set_text(B_31_G_AB_WRITE_s, "Laufzeit speichern");
    set_text(B_31_DOK_s, "Vertragsdokument verknüpfen"_cp850);
    set_text(B_31_DOK_2_s, "Vertragsdokument anzeigen");
    set_text(B_31_POS_PREIS_s, "Preis von/bis");
    set_text(BUT_M31_DELETE_s, "Löschen"_cp850);
    set_text(BUT_M31_UEBERN_s, "Speichern + Übernahme"_cp850);
    bind_help_key();
    const int64_t factor = field_units(dd_abrp, abrp::faktor);
    if (caller_mask_number == 15 && factor != 0) {
        taken_over_factor = static_cast<double>(factor) / 1e6;
        set_field(dd_preisz, preisz::pos_s, field_text(dd_abrp, abrp::lei_uart_s));
    } else {
        taken_over_factor = 0;
    }
    G_AB2 = 0;
    G_BIS2 = 0;
    return 1;
}

int m31_after_build()
{
    enable_fields(m31_index, {m31::term_button}, true);
    enable_fields(m31_index, {m31::doc_show, m31::term_write}, false);
    if (!blank(field_text(dd_preis, preis::pos_s))) {
        enable_fields(m31_index, {m31::period_button}, true);
        app_goto_field(m31_index, m31::period_button);
    } else {
        enable_fields(m31_index, {m31::period_button}, false);
    }
    return 1;
}

int m31_enter_button()
{
    app_clear_key(fkey_slot::f7);
    return 1;
}

int m31_bind_f7_new()
{
    remember_calling_field(m31_number);
    app_bind_key(fkey_slot::f7, 694, "@f7.ico,F7-Bearbeitung/Neuanlage Vertragspositionen ");
    return 1;
}

int m31_open_position_prices()
{
    if (text_of(calling_field_name) != "B_31_POSITIONEN$")
        return 1;
    // Without a list M39 would make and delete periods of no list.
    if (blank(text_of(PREIS_LISTE_s))) {
        md_wait("<Preisliste> fehlt!");
        md_back_to_field();
        return 1;
    }
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    set_text(position_prices_mask_title, "Pflegen Positionen für Vertrag: "_cp850 +
                                             field_trimmed(dd_preisz, preisz::vertrag_s) + " - " +
                                             trimmed(text_of(PREIS_LISTE_BEZ_s)));
    const kept_record position(dd_preis);
    app_call_mask(m39_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
    wolm::__win_close(1);
    return 1;
}

} // namespace qz4

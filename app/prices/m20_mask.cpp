// M20: the builder, its init and after-build (179, 192) and the entry
// routines of its buttons (180, 182, 187).
#include "app/common/app_toolkit.h"
#include "app/common/fkey_slot.h"
#include "app/frame/help_key.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_field_names.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/price_list_mask.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

wolm::str_obj BUT_M20_TYP_s, BUT_M20_ART_s, B_20_PREIS_LISTE_s, BUT_M20_POS_s, BUT_M20_ABR_FAEH_s;
wolm::str_obj BUT_M20_WRITE_s, BUT_M20_DELETE_s, BUT_M20_ZEITSATZ_s;

namespace {

wolm::str_obj* var(int file, int field) { return dd_record_vars(file)[field]; }

const mask_label_decl labels[] = {{"01001", "M20"}, {"07002", "Positionsbez"}};

} // namespace

int m20_build_mask()
{
    const mask_field_decl fields[] = {
        {"020201300 NBDJIAJ           N180181A00              002&&&&&&&&&&&&&", "WOLM_TYPE_04;1;;;J;J;L;A;;;N",
         {&BUT_M20_TYP_s, nullptr}},
        {"021600500 NDDNIAJ          0N000000A0711            016&&&&&", "005", {var(dd_typ2, typ2::typ2_s), nullptr}},
        {"022705300 NDDNIAJ          0N000000A070             027&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"
         "&&&",
         "080", {var(dd_typ2, typ2::bez_s), nullptr}},
        {"030201300 NBDJIAJ           N182183A00              002&&&&&&&&&&&&&", "WOLM_TYPE_04;1;;;J;J;L;A;;;N",
         {&BUT_M20_ART_s, nullptr}},
        {"031600500 NDDNIAJ          0N000000A1711            016&&&&&", "005", {var(dd_preis, preis::typ_s), nullptr}},
        {"032705300 NHDNIAJ           N000000A000             027&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"
         "&&&",
         "055", {&LISTEN_ART_s, nullptr}},
        {"040201300 NBDJIAJ           N182184A00              002&&&&&&&&&&&&&", "WOLM_TYPE_04;1;;;J;J;L;A;;;N",
         {&B_20_PREIS_LISTE_s, nullptr}},
        {"041601000 NHDNIAJ           N000000A0011            016&&&&&&&&&&", "010", {&PREIS_LISTE_s, nullptr}},
        {"042705300 NHDNIAJ           N000000A0011            027&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"
         "&&&",
         "080", {&PREIS_LISTE_BEZ_s, nullptr}},
        {"060201300 NBDJIAJ           N180185A00              002&&&&&&&&&&&&&", "WOLM_TYPE_04;1;;;J;J;L;A;;;N",
         {&BUT_M20_POS_s, nullptr}},
        {"061601600 NDDJIAJ          0N000186A17              016&&&&&&&&&&&&&&&&", "010",
         {var(dd_preis, preis::pos_s), nullptr}},
        {"071606400 NEDJIAJ           N187000A00              016&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"
         "&&&&&&&&&&&&&&",
         "0025503JNNJJNNJLN00NN               NNNN1JJJJJJJJJJJJJJJJJ", {&BEZ_s, nullptr}},
        {"100201300 NBDJIAJ           N180188A00              002&&&&&&&&&&&&&", "WOLM_TYPE_04;1;;;J;J;L;A;;;N",
         {&BUT_M20_ABR_FAEH_s, nullptr}},
        {"101600100 NDDNIAJ          0N000000A1711            016&", "001", {var(dd_preis, preis::abr_faeh_s), nullptr}},
        {"101802600 NHDNIAJ           N000000A0011            018&&&&&&&&&&&&&&&&&&&&&&&&&&", "026",
         {&ABR_FAEH_s, nullptr}},
        {"121702000 NBDJIAJ           N180189A00              017&&&&&&&&&&&&&&&&&&&&", "WOLM_TYPE_01;;;;J;J;L;A;;;N",
         {&BUT_M20_WRITE_s, nullptr}},
        {"124202000 NBDJIAJ           N180190A00              042&&&&&&&&&&&&&&&&&&&&", "WOLM_TYPE_02;;;;J;J;L;A;;;N",
         {&BUT_M20_DELETE_s, nullptr}},
        {"142902000 NBDJIAJ           N000191A00              029&&&&&&&&&&&&&&&&&&&&", "WOLM_TYPE_03;;;;J;J;L;A;;;N",
         {&BUT_M20_ZEITSATZ_s, nullptr}},
    };
    mask_layout m;
    m.index = m20_index;
    m.labels = labels;
    m.label_count = 2;
    m.fields = fields;
    m.field_count = 18;
    return app_build_protocol(m);
}

int m20_init()
{
    if (!app_call(513))
        return 1;
    bind_help_key();
    set_text(BUT_M20_TYP_s, "Leistungs-Typ");
    set_text(B_20_PREIS_LISTE_s, "Preisliste");
    set_text(BUT_M20_ART_s, "Preis-Art");
    set_text(BUT_M20_POS_s, "Abrechnungsposition");
    set_text(BUT_M20_WRITE_s, "Speichern Abrechnungspositon");
    set_text(BUT_M20_DELETE_s, "Löschen Abrechnungsposition"_cp850);
    set_text(BUT_M20_ZEITSATZ_s, "Bearbeiten Vertrag und Preise");
    set_text(BUT_M20_ABR_FAEH_s, "Abrechnungsfähigkeit"_cp850);
    set_text(LISTEN_ART_s, "");
    app_init_record(dd_preisz);
    if (caller_mask_number == 15)
        app_call(622);
    return 1;
}

int m20_after_build()
{
    enable_fields(m20_index, {m20::type_button, m20::kind_button, m20::billability_button, m20::write, m20::erase,
                              m20::list_button},
                  false);
    if (caller_mask_number == 1) {
        enable_fields(m20_index, {m20::type_button}, true);
        set_text(BEZ_s, "");
        set_text(PREIS_LISTE_s, "");
    } else if (caller_mask_number == 15) {
        enable_fields(m20_index, {m20::position_button}, true);
        if (!blank(field_text(dd_preis, preis::pos_s))) {
            enable_fields(m20_index, {m20::contract}, true);
            set_field(dd_preis, preis::lei_typ_s, text_of(LEI_TYP_s));
            set_field(dd_preis, preis::typ_s, field_text(dd_abr, abr::lei_art_s));
            set_field(dd_preis, preis::vertrag_s, text_of(PREIS_LISTE_s));
            md_read(dd_preis);
            set_text(BEZ_s, field_trimmed(dd_preis, preis::bez_s));
            md_redisplay(m20::text);
        }
        set_field(dd_typ2, typ2::typ1_s, "SYLEA");
        set_field(dd_typ2, typ2::typ2_s, text_of(LEI_TYP_s));
        if (!md_read(dd_typ2))
            app_init_record(dd_typ2);
    } else {
        enable_fields(m20_index, {m20::type_button}, true);
    }
    md_redisplay();
    return 1;
}

int m20_enter_button()
{
    app_clear_key(fkey_slot::f7);
    return 1;
}

int m20_bind_f7_new()
{
    const std::string field = remember_calling_field(m20_number);
    if (field == "BUT_M20_ART$")
        set_text(F7_TEXT_s, "F7-Bearbeitung/Neuanlage einer Preisart");
    else if (field == "B_20_PREIS_LISTE$")
        set_text(F7_TEXT_s, "F7-Bearbeitung/Neuanlage einer Preisliste");
    app_bind_key(fkey_slot::f7, 623, ("@f7.ico," + text_of(F7_TEXT_s)).c_str());
    return 1;
}

} // namespace qz4

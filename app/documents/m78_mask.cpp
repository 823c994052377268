// The builder of M78, the to-do list.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/documents/m78_todo.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

wolm::str_obj B_78_LFD_s, BUT_78_AUFT_GEB_s, BUT_78_AUFT_NEHM_s, BUT_78_PRIO_s, BUT_78_ERL_GRAD_s;
wolm::str_obj BUT_78_WRITE_s, BUT_78_DELETE_s, B_78_DOK_s;
wolm::str_obj M78_AUFT_GEBER_s, M78_AUFT_NEHMER_s, M78_PRIO_s, M78_STATUS_s;

namespace {

constexpr const char* choose_button = "WOLM_TYPE_04;1;;;J;J;L;A;;;N";
constexpr const char* text_box_options = "0025502JNNJNNNJLN13NJ               NNNN1JJJJJJJJJJJJJJJJJ";
constexpr const char* result_box_options = "0025502JNNNJNNJLN13NJ               NNNN1JJJJJJJJJJJJJJJJJ";

} // namespace

int m78_build_mask()
{
    static const mask_frame_decl frames[] = {{"0200320059S09ÇZ"_cp850, "TO-DO", 155, 247, 162}};
    static const mask_label_decl labels[] = {
        {"SNÇ010003022"_cp850, "(0=Neuanlage)"}, {"SNÇ010004004"_cp850, "Beschreibung"},
        {"SNÇ010008004"_cp850, "Datum"},         {"SNÇ010009004"_cp850, "Zieldatum"},
        {"SNÇ010012004"_cp850, "Bearb-Status"},  {"SNÇ010013004"_cp850, "Erl-Datum"},
        {"SNÇ010014004"_cp850, "Ergebnis"},      {"01001", "M78"},
    };
    wolm::str_obj** t = dd_record_vars(dd_votodo);
    const mask_field_decl fields[] = {
        {"010505400 NHDNIAJ           N000000A0011            005&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"
         "&&&&&&",
         "065", {&TODO_REF_s, nullptr}},
        {"030401000 NBDJIAJ           N423424A00              004&&&&&&&&&&", choose_button, {&B_78_LFD_s, nullptr}},
        {"031700400NNDDNI            0N000000N2611            017$$$#", nullptr, {t[votodo::lf], nullptr}},
        {"041704200 NEDJIAJ         D N423000A26              017&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
         text_box_options, {t[votodo::beschreib_s], nullptr}},
        {"060401000 NBDJIAJ           N423425A00              004&&&&&&&&&&", choose_button,
         {&BUT_78_AUFT_GEB_s, nullptr}},
        {"061701000NNDDNI            1N423000N2611            017$$$$$$$$$#", nullptr, {t[votodo::auft_geb], nullptr}},
        {"062803100 NHDNIAJ           N000000A000             028&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&", "100",
         {&M78_AUFT_GEBER_s, nullptr}},
        {"070401000 NBDJIAJ           N423426A00              004&&&&&&&&&&", choose_button,
         {&BUT_78_AUFT_NEHM_s, nullptr}},
        {"071701000NNDDNI            2N427000N2611            017$$$$$$$$$#", nullptr, {t[votodo::auft_nehm], nullptr}},
        {"072803100 NHDNIAJ           N000000A000             028&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&", "100",
         {&M78_AUFT_NEHMER_s, nullptr}},
        {"081700800NNDDJI            0J423000D26              017^^.^^.^^^^", nullptr, {t[votodo::datum], nullptr}},
        {"091700800NNDDJI            0J423428D26              017^^.^^.^^^^", nullptr, {t[votodo::ziel_dat], nullptr}},
        {"100401000 NBNJIAJ           N423429A00              004&&&&&&&&&&", choose_button, {&BUT_78_PRIO_s, nullptr}},
        {"101700200NNDDNI            0N423000N2611            017$#", nullptr, {t[votodo::prio], nullptr}},
        {"102003900 NHDNIAJ           N000000A000             020&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&", "061",
         {&M78_PRIO_s, nullptr}},
        {"110401000 NBDJIAJ           N423430A00              004&&&&&&&&&&", choose_button,
         {&BUT_78_ERL_GRAD_s, nullptr}},
        {"111700300NNDDNI            0N423000N2611            017$$#", nullptr, {t[votodo::erl_vh], nullptr}},
        {"112100100 NCDNIAJ         D N423000A26              021&", nullptr, {t[votodo::erl_s], nullptr},
         md_caption("Erledigt")},
        {"121700200 NDDNIAJ          0N423000A2611            017&&", "002", {t[votodo::bearb_stat_s], nullptr}},
        {"122001300 NHDNIAJ           N000000A000             020&&&&&&&&&&&&&", "061", {&M78_STATUS_s, nullptr}},
        {"131700800NNDDJI            0J423000D26              017^^.^^.^^^^", nullptr, {t[votodo::erl_dat], nullptr}},
        {"141704200 NEDJIAJ         D N423000A26              017&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
         result_box_options, {t[votodo::ergeb_s], nullptr}},
        {"171701200 NBNJIAJ           N423431A00              017&&&&&&&&&&&&", "WOLM_TYPE_01;;;;J;J;L;A;;;N",
         {&BUT_78_WRITE_s, nullptr}},
        {"173101200 NBDJIAJ           N423432A00              031&&&&&&&&&&&&", "WOLM_TYPE_02;;;;J;J;L;A;;;N",
         {&BUT_78_DELETE_s, nullptr}},
        {"191004000 NBDJIAJ           N423433A00              010&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
         "f8.ico;;;;J;J;L;A;;;N", {&B_78_DOK_s, nullptr}},
    };
    return app_build_declared(m78_index, fields, labels, frames);
}

} // namespace qz4

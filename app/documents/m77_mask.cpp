// The builder of M77, the documents.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/documents/m77_documents.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

wolm::str_obj B_77_DOK_QUELLE_s, B_77_WRITE_s, B_77_DELETE_s, B_77_LFD_s;
wolm::str_obj M77_DOK_QUELLE_s, DOK_QUELL_PFAD_s, DATEI_INFO_s;

int m77_build_mask()
{
    static const mask_frame_decl frames[] = {{"0200212073S09ÇZ"_cp850, "Dokumente", 255, 215, 215}};
    static const mask_label_decl labels[] = {{"SNÇ010007003"_cp850, "Neuer Name"}, {"01001", "M77"}};
    wolm::str_obj* title = dd_record_vars(dd_vodoc)[vodoc::titel_s];
    const mask_field_decl fields[] = {
        {"030307000 NHDNIAJ           N000000A0011            003&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"
         "&&&&&&&&&&&&&&&&&&&&&&",
         "050", {&REF_KEY_s, nullptr}},
        {"050301100 NBDJIAJ           N414415A00              003&&&&&&&&&&&", "WOLM_TYPE_04;1;;;J;J;L;A;;;N",
         {&B_77_DOK_QUELLE_s, nullptr}},
        {"051605700 NHDNIAJ           N414000A0011            016&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"
         "&&&&&&&&&",
         "500", {&M77_DOK_QUELLE_s, nullptr}},
        {"061600100 NCSJIAJ           N416417A00              016&", nullptr, {&DOK_QUELL_PFAD_s, nullptr},
         md_caption("DOK-Quellpfad als Voreinstellung markieren")},
        {"071605700 NDDJIAJ          0N414000A25              016&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"
         "&&&&&&&&&",
         "080", {title, nullptr}},
        {"092101700 NBDJIAJ           N414418A00              021&&&&&&&&&&&&&&&&&", "WOLM_TYPE_01;;;;J;J;L;A;;;N",
         {&B_77_WRITE_s, nullptr}},
        {"094101700 NBDJIAJ           N414419A00              041&&&&&&&&&&&&&&&&&", "WOLM_TYPE_02;;;;J;J;L;A;;;N",
         {&B_77_DELETE_s, nullptr}},
        {"110301100 NBDJIAJ           N414420A00              003&&&&&&&&&&&", "WOLM_TYPE_04;1;;;J;J;L;A;;;N",
         {&B_77_LFD_s, nullptr}},
        {"111605700 NDDJIAJ          0N000000A25              016&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"
         "&&&&&&&&&",
         "080", {title, nullptr}},
        {"140307100 NHDNIAJ           N000000A000             003&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"
         "&&&&&&&&&&&&&&&&&&&&&&&",
         "078", {&DATEI_INFO_s, nullptr}},
    };
    return app_build_declared(m77_index, fields, labels, frames);
}

} // namespace qz4

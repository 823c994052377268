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

// Lays out the document dialogue and binds its fields to program variables or to the title of the
// VODOC record. The last two numbers of a field are the routines run on entering and leaving it,
// so the source button runs 414 and then 415. Those numbers must stay in step with the ones that
// m77_register and m77_records_register hand to the dispatcher.
wolm::str_obj B_77_DOK_QUELLE_s, B_77_WRITE_s, B_77_DELETE_s, B_77_LFD_s;
wolm::str_obj M77_DOK_QUELLE_s, DOK_QUELL_PFAD_s, DATEI_INFO_s;

// Fields are added in the order of the constants in namespace m77, from the reference as 1 to the
// info line as 10. The routines enable and redisplay fields by those constants, so a field
// inserted or moved here needs them renumbered.
int m77_build_mask()
{
    static const mask_frame_decl frames[] = {{"0200212073S09ÇZ"_cp850, "Dokumente", 255, 215, 215}};
    static const mask_label_decl labels[] = {{"SNÇ010007003"_cp850, "Neuer Name"}, {"01001", "M77"}};
    wolm::str_obj* title = dd_record_vars(dd_vodoc)[vodoc::titel_s];
    md_layout l;
    l.value(3, 3, 70, &REF_KEY_s, "050");
    l.button(5, 3, 11, 414, 415, &B_77_DOK_QUELLE_s);
    md_field_spec m77_dok_quelle{5, 16, 57, 'H', 'A', 414, 0};
    m77_dok_quelle.enabled = false;
    m77_dok_quelle.style = "11";
    l.add(m77_dok_quelle, &M77_DOK_QUELLE_s, "500");
    md_field_spec dok_quell_pfad{6, 16, 1, 'C', 'A', 416, 417};
    dok_quell_pfad.colour = 'S';
    l.add(dok_quell_pfad, &DOK_QUELL_PFAD_s, nullptr, md_caption("DOK-Quellpfad als Voreinstellung markieren"));
    md_field_spec title_field{7, 16, 57, 'D', 'A', 414, 0};
    title_field.colour = 'D';
    title_field.key = '0';
    title_field.file = dd_vodoc;
    l.add(title_field, title, "080");
    l.add({9, 21, 17, 'B', 'A', 414, 418}, &B_77_WRITE_s, "WOLM_TYPE_01;;;;J;J;L;A;;;N");
    l.add({9, 41, 17, 'B', 'A', 414, 419}, &B_77_DELETE_s, "WOLM_TYPE_02;;;;J;J;L;A;;;N");
    l.button(11, 3, 11, 414, 420, &B_77_LFD_s);
    // Bound to the same title variable as field 5, so a document chosen through routine 420
    // changes both.
    md_field_spec title_2{11, 16, 57, 'D', 'A'};
    title_2.colour = 'D';
    title_2.key = '0';
    title_2.file = dd_vodoc;
    l.add(title_2, title, "080");
    md_field_spec datei_info{14, 3, 71, 'H', 'A'};
    datei_info.enabled = false;
    datei_info.style = "0 ";
    l.add(datei_info, &DATEI_INFO_s, "078");
    return l.build(m77_index, labels, frames);
}

} // namespace qz4

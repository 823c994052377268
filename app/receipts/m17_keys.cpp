// Routines 600, 601 and 612 of M17: the claim's documents (F11), its to-do
// list (F13) and the receipt's image (F6).
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/documents/m77_documents.h"
#include "app/documents/m78_todo.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m17_support.h"
#include "app/receipts/receipt_image_path.h"
#include "app/receipts/refund_distribution.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// 600
int m17_documents()
{
    app_clear_key(fkey_slot::f11);
    set_field_number(dd_vodocr, vodocr::kj, ABRREC_KJ);
    set_field(dd_vodocr, vodocr::typ_s, "ABREC");
    set_field(dd_vodocr, vodocr::utyp_s, field_text(dd_abr, abr::lei_art_s));
    m77_open("Dokumente bearbeiten für: BH-Empf-"_cp850 + last_digits(field_number(dd_bempf, bempf::bnr), 10) +
             ", BER-" + field_text(dd_bempf, bempf::ber_s) + ", Typ-" + field_text(dd_vodocr, vodocr::typ_s) +
             ", UTyp-" + field_text(dd_vodocr, vodocr::utyp_s));
    app_bind_key(fkey_slot::f11, 600, "@f8.ico,<F11>-Dokument <Beihilfeabrechnung>");
    return 1;
}

// 601: the to-do list of the process key; afterwards F13 is bound again,
// and F11 to the receipt claim's documents under the claim's reference
// rebuilt.
int app_open_todo_list()
{
    m78_open_for_process();
    app_bind_key(fkey_slot::f13, 601, "@werkzeug.ico,<F13>-<TODO> verwalten");
    set_text(REF_KEY_s, m17_reference_key());
    app_bind_key(fkey_slot::f11, 600, "@f8.ico,<F11>-Dokument <Einzelrechnung>");
    return 1;
}

// 612: the receipt's image handed to the desktop's document opener (never
// to a shell).
int m17_receipt_image()
{
    receipt_open_image();
    return 1;
}

} // namespace

void m17_keys_register()
{
    app_register_routine(600, &m17_documents);
    app_register_routine(601, &app_open_todo_list);
    app_register_routine(612, &m17_receipt_image);
}

} // namespace qz4

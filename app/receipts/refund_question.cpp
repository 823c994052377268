// The refund mask's kept receipt and its save question.
#include "app/receipts/refund_question.h"

#include "app/common/app_toolkit.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/startup_text.h"
#include "app/receipts/m15_support.h"
#include "app/receipts/position_grid.h"

namespace qz4 {

// Tells unsaved changes by comparing the receipt's current record text with an image kept when the
// mask opened. m17_keep_receipt has to run before m17_ask_save, which would otherwise compare with
// an older or empty image. The hook set at registration keeps the stored copies in step with the
// program's own writes.
wolm::str_obj refund_receipt_copy;
refund_question_flags refund_flags;
receipt_copy refund_loaded_copy;

int m17_keep_receipt()
{
    refund_flags = refund_question_flags{};
    set_text(refund_receipt_copy, md_record_text(dd_abr));
    refund_loaded_copy = receipt_copy_stored(field_number(dd_abr, abr::bel_kj), field_number(dd_abr, abr::bel_nr));
    return 1;
}

int m17_ask_save()
{
    refund_flags.refund_save_cancelled = 0;
    // POS_GEAENDERT alone is enough to raise the question, even when the record text still equals
    // the image.
    const bool changed = md_record_text(dd_abr) != text_of(refund_receipt_copy) || POS_GEAENDERT == 1;
    if (!changed || refund_flags.refund_question_off != 0)
        return 1;
    // Answer 2 runs nothing and leaves the cancel flag at 0.
    const int answer = md_ask("A C H T U N G", "Sollen die Daten gespeichert werden ?", "&Ja;&Nein;&Abbrechen", "1;2;3");
    if (answer == 1)
        app_call(912);
    else if (answer == 3)
        refund_flags.refund_save_cancelled = 1;
    return 1;
}

void refund_question_register()
{
    app_register_routine(841, &m17_ask_save);
    md_set_written([](int file) {
        if (file != dd_abr)
            return;
        receipt_copy_follow(refund_loaded_copy);
        receipt_copy_follow(grid_loaded_copy);
        receipt_copy_follow(m15_loaded_copy);
    });
}

} // namespace qz4

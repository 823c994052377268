/*
 * Shows the upgrade question and passes the dialog's result on unchanged, so callers must compare
 * with 1 for consent.
 */
#include "app/start/startup_question.h"

#include "app/common/question.h"
#include "runtime/cp850_text.h"
#include "runtime/kept_values.h"
#include "runtime/str_obj.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

int ask_upgrade_question()
{
    // The final 2 puts the focus on the second button, so a hasty RETURN does not start the
    // upgrade.
    return md_ask_centred("Neue Version 1.03",
                          "Datensicherung unter der Vorgängerversion ist unbedingt\r\n"
                          "durchzuführen, bevor die neue Version gestartet wird!\r\n"
                          "Sonst gehen Daten verloren!\r\n"
                          "Neue Version starten?"_cp850,
                          2);
}

} // namespace qz4

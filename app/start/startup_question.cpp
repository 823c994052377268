#include "app/start/startup_question.h"

#include "mask/msg_box.h"
#include "runtime/cp850_text.h"
#include "runtime/kept_values.h"
#include "runtime/str_obj.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

int ask_upgrade_question()
{
    using wolm::__str_temp;
    const wolm::kept_values kept(wolm::temp_pool.pool_index);
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    const int answer = wolm::__msg_box(
        __str_temp("Neue Version 1.03"),
        __str_temp("Datensicherung unter der Vorgängerversion ist unbedingt\r\n"
                   "durchzuführen, bevor die neue Version gestartet wird!\r\n"
                   "Sonst gehen Daten verloren!\r\n"
                   "Neue Version starten?"_cp850),
        __str_temp("&Ja;&Nein"), __str_temp("1;2"), __str_temp(";"), __str_temp("stop.ico"), 0, 2, 2, 1.1, 1.5, 12,
        6, 6, 0, 255, 0, 0, -1, -1, -1);
    return answer;
}

} // namespace qz4

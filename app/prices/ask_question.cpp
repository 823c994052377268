/*
 * Puts questions to the user through the runtime's message box; the yes/no form only supplies
 * captions and values and leaves the rest to the general one, whose answer it returns.
 */
#include "app/prices/ask_question.h"

#include "mask/msg_box.h"
#include "runtime/str_obj.h"
#include "win/win_level.h"

namespace qz4 {

int ask_choice(const char* title, const char* text, const char* captions, const char* values, int default_button)
{
    using wolm::__str_temp;
    const wolm::pool_frame frame;
    // Row and column 0 leave the box centred.
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    return wolm::__msg_box(__str_temp(title), __str_temp(text), __str_temp(captions), __str_temp(values),
                           __str_temp(";"), __str_temp("stop.ico"), 0, default_button, 2, 1.1, 1.5, 12, 6, 6, 0,
                           255, 0, 0, -1, -1, -1);
}

int ask_yes_no(const char* title, const char* text, int default_button)
{
    return ask_choice(title, text, "&Ja;&Nein", "1;2", default_button);
}

} // namespace qz4

/*
 * Puts questions to the user through the mask engine's message box. Both variants end in md_ask,
 * which makes the box call, so they differ only in the arguments and the window position they hand
 * on.
 */
#include "app/common/question.h"

#include "mask/msg_box.h"
#include "runtime/str_obj.h"
#include "win/win_level.h"

namespace qz4 {

int md_ask(const std::string& title, const std::string& text, const std::string& captions, const std::string& values,
           int preselect, const std::string& picture)
{
    // Stands before the __str_temp calls so that the frame spans them and the box call.
    const wolm::pool_frame frame;
    using wolm::__str_temp;
    return wolm::__msg_box(__str_temp(title.c_str()), __str_temp(text.c_str()), __str_temp(captions.c_str()),
                           __str_temp(values.c_str()), __str_temp(";"), __str_temp(picture.c_str()), 0, preselect, 2,
                           1.1, 1.5, 12, 6, 6, 0, 255, 0, 0, -1, -1, -1);
}

bool md_ask_no_first(const std::string& title, const std::string& text, const std::string& picture)
{
    return md_ask(title, text, "&Ja;&Nein", "1;2", 2, picture) == 1;
}

int md_ask_centred(const std::string& title, const std::string& text, int preselect, const std::string& captions,
                   const std::string& values)
{
    // md_ask places the box where the window position stands, so it must be reset before the call.
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    return md_ask(title, text, captions, values, preselect);
}

} // namespace qz4

// The clipboard of the field editor, through the platform's clipboard.
#include "mask/edit_clipboard.h"

#include <string>

#include "plat/clipboard.h"

namespace wolm {

int __msk_clipboard_copy(int mode, const char* text)
{
    if (mode == -1)
        return plat::clipboard_clear() ? 1 : -1;
    return plat::clipboard_put_text(text ? text : "") ? 1 : -1;
}

str_obj* __msk_clipboard_paste(int)
{
    std::string text;
    if (!plat::clipboard_get_text(text))
        return __str_temp("");
    return str_temp_n(text.data(), static_cast<int32_t>(text.size()));
}

} // namespace wolm

// Routines 511, 513 and 514.
#include "app/frame/global_procs.h"

#include <string>

#include "app/common/messages.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "plat/codepage.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_output.h"
#include "runtime/str_obj.h"
#include "win/keybar_bind.h"
#include "win/picture_items.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Clears the hooks that masks leave behind, shows the current mask's number and repairs the
// characters of imported text. Strings of the runtime are copied into std::string by text_of,
// changed there and written back by set_text. Routine 514 takes this path with work_text, while
// app_fixed_import_text does the actual conversion and can also be called directly with a
// character set.
std::string text_of(const wolm::str_obj& v) { return v.data ? std::string(v.data, v.len) : std::string(); }

void set_text(wolm::str_obj& v, const std::string& text)
{
    const wolm::pool_frame frame;
    wolm::__str_assign(&v, wolm::str_temp_n(text.data(), static_cast<int32_t>(text.size())));
}

void replace_all(std::string& s, std::string_view from, const char* to)
{
    const std::string by = to;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever. The searched text must not be empty, as it would match at every
    // position.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + by.size()))
        s.replace(at, from.size(), by);
}

void replace_all(std::string& s, char from, const char* to) { replace_all(s, std::string_view(&from, 1), to); }

} // namespace

int app_reset_mask_hooks()
{
    for (int event : {2, 11, 137, 93, 110})
        app_clear_event(event);
    wolm::__fk_set_key_text(10, "");
    for (int key : {11, 6, 7, 8, 9, 11, 13})
        app_clear_key(key);
    app_clear_event(4);
    {
        const wolm::pool_frame frame;
        wolm::__win_remove_picture(wolm::__str_temp(""), 0, 0);
    }
    app_call(815);
    return 1;
}

int app_show_mask_number()
{
    const int m = app_mask_number(current_mask);
    mask_number_value = m;
    set_text(H_MASKE_s, "M" + std::to_string(m));
    return 1;
}

std::string app_fixed_import_text(std::string s, exchange_charset charset)
{
    if (charset == exchange_charset::utf8) {
        // The paragraph sign, which the files of the Windows world write
        // as code 245, is the word here too.
        replace_all(s, "\u00A7", "Paragraph");  // "§" as UTF-8
        s = exchange_to_cp850(s, charset);
    } else {
        // This must come before the conversion: Windows-1252 0xF5 is "õ", which becomes 0xE4 in
        // code page 850 and would then be turned into "ä" below.
        replace_all(s, static_cast<char>(245), "Paragraph");
        s = plat::ansi_to_cp850(s);
    }
    // These replacements work on code page 850 bytes. A proper Windows-1252 "ö" (0xF6) is already
    // 0x94 by now and stays untouched; only a byte that is still 0xF6 after the conversion is
    // replaced. Every underscore is affected, so "a_b" becomes "aüb".
    replace_all(s, '_', "ü"_cp850);
    replace_all(s, static_cast<char>(246), "ö"_cp850);
    replace_all(s, static_cast<char>(228), "ä"_cp850);
    replace_all(s, static_cast<char>(223), "ß"_cp850);
    replace_all(s, static_cast<char>(220), "Ü"_cp850);
    return s;
}

int app_fix_import_text()
{
    set_text(work_text, app_fixed_import_text(text_of(work_text)));
    return 1;
}

} // namespace qz4

// Routine 509: the online help of the current mask.
#include <cctype>
#include <string>

#include "app/dispatch/app_dispatch.h"
#include "app/frame/global_procs.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "runtime/str_obj.h"
#include "runtime/str_table.h"
#include "win/util_sys_shell.h"

namespace qz4 {

namespace {

struct help_row {
    int m;
    const char* page;
};

const help_row help_pages[] = {
    {1, "scan.html"},
    {5, "maskenfuehrung.html"},
    {6, "scan.html"},
    {8, "pkv-tarife.html"},
    {9, "anspruchsberechtigte.html"},
    {11, "partner.html"},
    {13, "leistungsarten-01.html"},
    {14, "pkv-erstattungssatz.html"},
    {15, "belege.html"},
    {17, "erstattung-bearbeiten.html"},
    {18, "kuerzungsgruende-bearbeiten.html"},
    {20, "positionen.html"},
    {21, "erstellen.html"},
    {22, "belege-bearbeiten.html"},
    {23, "pkv-tarife-bearbeiten.html"},
    {24, "tarife-zuordnen.html"},
    {26, "befoerderungskosten-01.html"},
    {31, "positions-zeitsatz.html"},
    {37, "personen.html"},
    {42, "neuer-kuerzungsgrund.html"},
    {61, "datensicherung.html"},
};

bool starts_with_nocase(const std::string& s, const char* prefix)
{
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    return true;
}

// The result call_result receives when the address is not opened.
constexpr int not_opened = -1;

} // namespace

const char* app_help_page(int m)
{
    for (const help_row& r : help_pages)
        if (r.m == m)
            return r.page;
    return "";
}

int app_is_web_address(const std::string& address)
{
    if (!starts_with_nocase(address, "http://") && !starts_with_nocase(address, "https://"))
        return 0;
    for (unsigned char c : address)
        if (c <= ' ' || c == 127)
            return 0;
    return 1;
}

int app_online_help()
{
    const int m = wolm::__str_list_item(mask_number_table, current_mask);
    set_text(mask_number_text, std::to_string(m));
    const char* page = app_help_page(m);
    if (*page)
        set_text(help_page, page);
    const std::string base = app_read_setting(setting::online_help_address);
    const std::string address = base + text_of(help_page);
    set_text(help_address, address);
    // Only a web address is handed to the desktop's opener: the base comes
    // from a settings file, which must not be able to start a program or
    // open a local file.
    if (!app_is_web_address(address)) {
        call_result = not_opened;
        return 1;
    }
    const wolm::pool_frame frame;
    call_result = wolm::__sys_shell_execute(wolm::__str_temp("open"), &help_address, 0);
    return 1;
}

} // namespace qz4

#pragma once
// Global procedures that several masks use (routines 508-514; 507 is the
// general set-up's, app/prices/catalogue_setup.h). They are registered with
// the whole program's routines (app_register_frame_routines,
// app/main/app_main.h).
#include <string>

#include "app/frame/exchange_text.h"

namespace qz4 {

// Routine 508: asks for a backup when the last one is older than the
// interval of the settings ("Sicherung nach Tagen", 7 when unset).
int app_backup_reminder();
// Routine 509: opens the online-help page of the current mask.
int app_online_help();
// Routine 510: the filing folder of the current year (made once a year).
int app_year_folder();
// Routine 511: clears the events, keys and picture that masks bind.
int app_reset_mask_hooks();
// Routine 512 is app_main_menu_command (app/main/main_menu.h).
// Routine 513: the M number of the current mask into H_MASKE_s.
int app_show_mask_number();
// Routine 514: the character fix-up of an imported text in work_text.
int app_fix_import_text();
// That fix-up of a text: every byte 0xF5 becomes "Paragraph", the text is
// converted from Windows-1252 to code page 850, then every "_" becomes
// "ü" and the bytes 0xF6, 0xE4, 0xDF and 0xDC left become "ö", "ä", "ß" and
// "Ü". A text of a UTF-8 file has its "§" made "Paragraph" and is converted
// from UTF-8 instead.
std::string app_fixed_import_text(std::string text, exchange_charset charset = exchange_charset::windows_1252);

// The online-help page of an M number ("" when it has none).
const char* app_help_page(int m);

// 1 when the address may be handed to the desktop's opener: it starts with
// "http://" or "https://" (any case) and holds no blank or control character.
int app_is_web_address(const std::string& address);

} // namespace qz4

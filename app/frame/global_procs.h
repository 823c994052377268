#pragma once
// Global procedures that several masks use (routines 507-514), and the
// registration of the frame's routines and of the start screen's builder.
#include <string>

#include "app/frame/exchange_text.h"

namespace qz4 {

// Routine 507: the general set-up (the code-table set-ups 812, 813 and
// 814), then its notice: the success text, or the failures it met.
int app_setup_general_driver();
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

// Registers routines 3, 4, 5 and 507-514 and the builder of the start
// screen M1, the application's own masks M5 (Parameters) and M100
// (calendar) with their routines, the price functions (code tables and
// their masks, the catalogue set-up) and the master data. 1.
int app_register_frame_routines();

} // namespace qz4

#pragma once
// M1, the start screen: a full-screen mask without fields that shows the
// program title and version and carries the main menu. Having no fields,
// it runs its field-less routine (4, the main menu) instead of a field walk.
#include <string>

namespace qz4 {

// The program's title, as the main window's caption shows it.
extern const char* const program_title;
// "Version 1.09 Stand: "
extern const char* const program_version_line;
// The version line of the start screen with the date the program was built
// (build_date as the compiler's __DATE__ gives it, "Mmm dd yyyy") as
// DD.MM.YYYY; the line alone when the date cannot be read.
std::string program_version_text(const char* build_date);

// The builder of mask index 1. Returns its after-build routine (5).
int m1_build_mask();

// Routine 3: init (the mask hooks are reset).
int m1_init();
// Routine 4: defines the main menu and shows it; every command runs
// routine 512 inside the menu's wait.
int m1_menu();
// Routine 5: after-build: the title and the version line.
int m1_title();

} // namespace qz4

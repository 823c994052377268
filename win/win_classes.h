#pragma once
// The window classes of the program.
namespace wolm {

// Class of the level windows.
constexpr const char* level_class_name = "wolm_wnd";
// Class of the status window.
constexpr const char* status_class_name = "status_wnd";

// Registers the main class ("wolm_" + program name), the level class and the
// status class with their procedures. true when all three are registered
// (already registered classes count).
bool win_register_classes(const char* program_name);
// The main class name of the program.
const char* win_main_class_name();

} // namespace wolm

#pragma once
// The master-data process picture (F11 on the persons and partner masks).
namespace qz4 {

// The picture's name; the window shows it as a picture the program carries.
extern const char* const md_process_picture_name;

// Routine 543: a window "Stammdaten-Prozess" with the picture, closed after
// "Schließen" is confirmed. A picture that cannot be shown is reported with
// the picture layer's result code, and the window is closed as well. 1.
int md_show_process_picture();

} // namespace qz4

#pragma once
// The emblem of a federal state beside the masks that show one: the
// picture named by the state's code (trailing blanks cut) followed by
// "-ICO", at a cell of the current mask's window. A code without a picture
// shows nothing.
#include <string>

namespace qz4 {

// Shows the picture of the state `code` at row, column, height x width
// cells; the picture layer's answer (0 shown).
int app_show_state_picture(const std::string& code, double row, double column, double height, double width);

} // namespace qz4

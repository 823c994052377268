#pragma once
// The desktop's common dialogs: file open and save (filters, multi-select),
// folder browser, font and colour.
//
// One code page at the interface: every text given to or returned by these
// functions is code page 850, as the program holds it; the dialogs show and
// answer UTF-8, and the conversion happens here, in both directions. A
// chosen name that code page 850 cannot hold is not handed back with
// substitute characters (it would name another file): the answer is then
// dialog_status::bad_name.
//
// Each dialog is modal and runs inside the caller: while it is open the
// program's one pump keeps delivering events, posted messages and timers.
// The working directory after a dialog is the one before it.
//
// Test seam: while scripted answers are switched on (dialog_script.h) no
// dialog is shown; each call takes the next scripted answer instead, so
// tests never block.
#include <string>
#include <vector>

#include "plat/window.h"

namespace plat {

enum class dialog_status {
    chosen,     // the user chose; the result fields hold the choice
    cancelled,  // the user closed the dialog without choosing
    bad_name,   // the chosen name has characters code page 850 lacks
};

// Where a dialog stands on the screen (screen pixels, outer size).
struct dialog_frame {
    int x = 0, y = 0, width = 0, height = 0;
};

// Called once when the dialog is about to appear, with its natural frame
// (centred on the screen); whatever the hook leaves in frame is applied.
using dialog_place_hook = void (*)(dialog_frame& frame);

// One entry of a file dialog's filter choice. Patterns are separated by
// ';' ("*.jpg;*.bmp").
struct file_filter {
    std::string description;
    std::string patterns;
};

struct file_dialog_request {
    std::string title;                // empty: the desktop's own title
    std::vector<file_filter> filters; // at least one
    int filter_index = 1;             // 1-based filter shown first; out of range: the first
    std::string initial_dir;          // program path ("\" and drive letters allowed); empty: current
    std::string default_name;         // file name (program path allowed) preset in the name box
    std::string default_ext;          // appended (with ".") to a saved name that has none
    bool multi_select = false;        // open only: several files of one folder may be chosen
    bool save = false;                // save dialog instead of open dialog
    Window owner = no_window;         // window the dialog stands over (may be none)
    dialog_place_hook place = nullptr;
};

struct file_dialog_result {
    dialog_status status = dialog_status::cancelled;
    // Full paths of the chosen files ("/" separated), in the order chosen;
    // one entry unless multi_select. Empty unless chosen.
    std::vector<std::string> files;
};

// Runs the open or save dialog. Precondition: request.filters is not empty.
file_dialog_result file_dialog(const file_dialog_request& request);

// The folder the user has just selected in the folder browser (code page
// 850), each time the selection changes.
using folder_selected_hook = void (*)(const std::string& folder);

struct folder_dialog_request {
    std::string title;
    std::string initial_dir;  // program path; empty: current directory
    dialog_place_hook place = nullptr;
    folder_selected_hook selected = nullptr;
};

struct folder_dialog_result {
    dialog_status status = dialog_status::cancelled;
    std::string folder;  // full path of the chosen folder when chosen
};

// Runs the folder browser (no owner window).
folder_dialog_result folder_dialog(const folder_dialog_request& request);

struct font_dialog_request {
    std::string face;         // initial face (Windows faces are mapped to installed ones)
    std::string style;        // initial style name as the font database names it; empty: regular
    int point_size = 0;       // initial size in points; 0: the desktop's default
    Window owner = no_window;
    dialog_place_hook place = nullptr;
};

struct font_dialog_result {
    dialog_status status = dialog_status::cancelled;
    std::string face;          // family of the chosen font
    std::string style;         // style name of the chosen font
    int point_size_tenths = 0; // chosen size in tenths of a point
};

// Runs the font dialog over the installed fonts.
font_dialog_result font_dialog(const font_dialog_request& request);

struct colour_dialog_request {
    std::string title;
    int red = 0, green = 0, blue = 0;  // initial colour, each 0..255
    Window owner = no_window;
    dialog_place_hook place = nullptr;
};

struct colour_dialog_result {
    dialog_status status = dialog_status::cancelled;
    int red = 0, green = 0, blue = 0;  // chosen colour when chosen
};

// Runs the colour dialog, fully opened, with its 16 custom colours all set
// to white (255, 255, 255) first.
colour_dialog_result colour_dialog(const colour_dialog_request& request);

} // namespace plat

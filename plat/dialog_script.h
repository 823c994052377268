#pragma once
// Test seam of the common dialogs: scripted answers instead of the
// desktop's dialogs, and a record of what each dialog was asked.
//
// Answers and records are in the dialogs' own terms (UTF-8, the filter
// lines as the dialog shows them), so the conversions of dialog.h run as
// they do for a real dialog. While scripting is on, a dialog takes the
// oldest queued answer; with the queue empty, or with an answer meant for
// another kind of dialog, it is cancelled. Nothing ever waits for a user.
#include <string>
#include <vector>

#include "plat/dialog.h"

namespace plat::test {

enum class dialog_kind { file, folder, font, colour, print };

struct dialog_answer {
    dialog_kind kind = dialog_kind::file;
    bool choose = false;              // false: the user cancels
    std::vector<std::string> paths;   // file: chosen files; folder: the folder (UTF-8, full paths)
    std::string face, style;          // font (UTF-8)
    int point_size_tenths = 0;
    int red = 0, green = 0, blue = 0; // colour
    std::string change_dir;           // the dialog leaves this as working directory (as
                                      // some desktops' dialogs do); empty: unchanged
    std::string queue;                // print: the chosen queue (UTF-8); empty: paths[0] is
                                      // the PDF file chosen as output; neither: the
                                      // printer or PDF file the dialog showed first
    int orientation = 0;              // print: 1 portrait, 2 landscape, 0 as offered
    int paper_bin = 0;                // print
    int first_page = 0, last_page = 0; // print: the page range chosen; 0: as offered
};

// What a dialog was shown with, as the desktop's dialog would get it.
struct dialog_record {
    dialog_kind kind = dialog_kind::file;
    bool answered = false;            // a scripted answer of the right kind was used
    std::string title;                // UTF-8
    std::vector<std::string> filters; // file: the filter lines, "Description (*.a *.b)"
    std::string selected_filter;      // file: the line shown first
    std::string initial_dir;          // UTF-8 native path
    std::string default_name;         // UTF-8
    std::string default_suffix;       // UTF-8
    bool multi_select = false;
    bool save = false;
    Window owner = no_window;
    std::string face, style;          // font: initial face and style (UTF-8)
    int point_size = 0;
    int red = 0, green = 0, blue = 0; // colour: initial colour
    std::vector<int> custom_colours;  // colour: the 16 custom colours as 0xRRGGBB
    std::string queue;                // print: the printer offered first (UTF-8)
    std::string pdf_path;             // print: the PDF file offered first (UTF-8 native path)
    bool setup_only = false;          // print: printer set-up without pages
    int orientation = 0;              // print: the orientation offered
    bool orientation_fixed = false;   // print
    int first_page = 0, last_page = 0; // print: the pages offered
    dialog_frame frame;               // where the dialog was placed
};

// Switches scripted answers on or off; switching clears queue and records.
void script_dialogs(bool on);
bool dialogs_scripted();
void queue_dialog_answer(const dialog_answer& answer);
int dialog_answers_left();
// Every dialog run while scripted, oldest first.
const std::vector<dialog_record>& dialog_records();

} // namespace plat::test

namespace plat::detail {

// Used by the dialog implementations while scripting is on: records the
// request and takes the next answer; false (cancel) when there is none of
// that kind. The frame in the record is placed by the hook from a nominal
// 400 x 300 frame at the screen's centre.
bool take_scripted_answer(test::dialog_record record, dialog_place_hook place, test::dialog_answer& answer);

} // namespace plat::detail

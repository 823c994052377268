#pragma once
// The desktop's print dialog: which printer (a CUPS queue, or a PDF file
// when the user chooses file output), the orientation, the paper bin and
// the pages. Modal and pumped like the other common dialogs (dialog.h),
// with the same test seam: while dialogs are scripted (dialog_script.h) a
// call takes the next scripted answer of kind print instead.
#include <string>

#include "plat/dialog.h"

namespace plat {

struct print_dialog_request {
    std::string title;          // code page 850; empty: the desktop's own title
    std::string queue;          // printer shown first (code page 850); empty: the default
    std::string pdf_path;       // without a queue: output into this PDF file shown
                                // first (program path); empty: the default printer
    bool setup_only = false;    // printer set-up: no page choice
    int orientation = 0;        // shown first: 0 the printer's default, 1 portrait, 2 landscape
    bool orientation_fixed = false;  // the orientation is not the user's to choose
    int first_page = 0;         // pages offered 1..last_page with this range preset;
    int last_page = 0;          // 0 and 0: no page choice
    Window owner = no_window;
    dialog_place_hook place = nullptr;
};

struct print_dialog_result {
    dialog_status status = dialog_status::cancelled;
    std::string queue;          // the chosen CUPS queue (code page 850), or empty when
    std::string pdf_path;       // the output goes into this PDF file (program path)
    int orientation = 0;        // 1 portrait, 2 landscape (the request's when fixed)
    int paper_bin = 0;          // 0 the printer's default
    int first_page = 0;         // the chosen page range; 0 and 0: every page
    int last_page = 0;
};

print_dialog_result print_dialog(const print_dialog_request& request);

} // namespace plat

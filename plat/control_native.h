#pragma once
// Inside plat/ only: the record of each control and the pieces the control
// files share. Plain types; the .cpp files cast the native pointers back.
#include <string>
#include <vector>

#include "plat/control.h"

namespace plat::detail {

struct control_rec {
    control_kind kind = control_kind::push_button;
    unsigned style = 0;
    int id = 0;
    Window parent = no_window;
    void* inner = nullptr;       // the QWidget* that is the control proper
    WndProc filter = nullptr;
    Font font = no_font;
    bool programmatic = false;   // the program is changing the text: no change notification
    bool pressed = false;
    bool is_default = false;
    int limit = 0;               // edit: maximum characters, 0 none
    scroll_info scroll;          // scroll bar: what the program set
    std::vector<int> tab_stops;  // list box: pixels
    int extent = 0;              // list box: horizontal extent
    colour last_text = 0;        // colours applied at the last erase
    colour last_back = 0;
    int coloured = -1;           // -1 never asked, 0 desktop colours, 1 own colours
    bool frame = false;          // focus frame shown
    colour frame_pen = 0;
    int frame_inset = 0;
};

// The record of a live control, or null.
control_rec* control_of(Window w);

// Sends msg::command with the code to the control's parent.
void control_notify(Window w, int code);

// The kind-specific widgets, made as children of the control's container
// (a QWidget*). Each returns the inner QWidget*.
void* make_edit_widget(Window w, void* container, const control_params& p);
void* make_list_widget(Window w, void* container, const control_params& p);
void* make_combo_widget(Window w, void* container, const control_params& p);
void* make_scroll_widget(Window w, void* container, const control_params& p);

// Texts of the kind-specific widgets (code page 850); false when the kind
// is not theirs.
bool edit_widget_set_text(control_rec& rec, const std::string& cp850);
bool edit_widget_text(const control_rec& rec, std::string& cp850);
bool combo_widget_set_text(control_rec& rec, const std::string& cp850);
bool combo_widget_text(const control_rec& rec, std::string& cp850);

} // namespace plat::detail

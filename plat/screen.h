#pragma once
// Screen metrics of the display the program runs on.
namespace plat {

struct screen_metrics {
    int width = 0, height = 0;              // whole screen in pixels
    int work_left = 0, work_top = 0;        // area not taken by panels/taskbars
    int work_right = 0, work_bottom = 0;
    int dpi_x = 96;                          // horizontal pixels per inch
    int dpi_y = 96;                          // vertical pixels per inch
    // Window decorations are outside the client area on this platform, so
    // caption and frame sizes are 0; scroll bars are drawn inside the window.
    int caption_height = 0;
    int frame_width = 0, frame_height = 0;  // sizing frame
    int dlgframe_width = 0, dlgframe_height = 0;
    int border_height = 0;
    int vscroll_width = 0, hscroll_height = 0;
};

screen_metrics screen();

} // namespace plat

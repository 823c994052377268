#pragma once
// The picture of the current scan on M6: sized to the mask, drawn, its
// information line, moved up and down, zoomed in a key loop, paged through
// the scans in a viewer loop and printed with its caption lines.
//
// The routines draw the work picture "tmp.bmp" in the work folder, which
// is made from the scan's file (TIFF, JPEG or BMP) before its size is read.
#include <string>

namespace qz4 {

struct scan_picture_state {
    double full_rows = 0, full_columns = 0;  // the picture at full size in cells
    double ratio = 0;                        // full rows / full columns
    double height = 0, width = 0;            // rows and columns on the mask
    double row = 1, column = 1;              // the position the move routines remember
    bool not_found = false;                  // the picture could not be read
    int status = 0;                          // result of the last draw
    std::string path;                        // the scan's file
};
extern scan_picture_state scan_picture;

// The size on the mask of a picture of rows x columns cells at full size:
// at most 30 rows and 98 columns, never enlarged, rounded to two decimals;
// a width over 50 gives 13 rows x 30 columns.
void scan_fit(double rows, double columns, double& height, double& width);

// One key of the zoom loops on the width and height: "+" 1.25 times as
// wide, "-" 1.25 times narrower but at least 8 columns, the height by the
// ratio. false (nothing changed) for other keys or when both stay as they
// were.
bool scan_zoom_step(int key, double ratio, double& height, double& width);

// The work picture's path in the work folder.
std::string scan_work_picture();

// Makes the work picture from the scan's file: read by its format and
// written as BMP. false (and no work picture) when the file cannot be read.
bool scan_make_work_picture(const std::string& source);

// Routines 518, 519, 520, 523-526, 820 and 821.
int scan_info_line();
int scan_geometry();
int scan_viewer();
int scan_show();
int scan_move_up();
int scan_move_down();
int scan_zoom();
int scan_draw();
int scan_print();

void scan_picture_register();

} // namespace qz4

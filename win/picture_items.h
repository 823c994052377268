#pragma once
// Pictures at cell positions and the other paint items a level owns besides
// its text: picture items ("6") kept in step with the picture layer, the
// grid of small squares ("4") and the removal of line and box items.
//
// The picture layer (loading and drawing picture files) lies above the
// window system; it installs its operations in picture_hooks. Without it no
// picture can be loaded (7500).
#include "plat/dc.h"
#include "runtime/str_obj.h"

namespace wolm {

constexpr int picture_not_loaded = 7500;

struct picture_layer_hooks {
    // Places a picture object on a level's window; 0 or an error code.
    int (*show)(plat::Window w, int level, const char* name, double row, double column, int mode, double height,
                double width, int type, int cell_h, int cell_w, int red, int green, int blue) = nullptr;
    // Moves the picture object of that name; its answer is passed on.
    int (*move)(const char* name, double row, double column, double old_row, double old_column, int cell_h,
                int cell_w) = nullptr;
    // 0 with the picture's pixel size, 7500 when it cannot be loaded.
    int (*size)(const char* name, int* width, int* height) = nullptr;
    // Removes the picture objects of a window matching name and/or position.
    int (*remove)(plat::Window w, const char* name, int cell_h, int cell_w, double row, double column,
                  int flag) = nullptr;
};
extern picture_layer_hooks picture_hooks;

// Shows a picture on the current level and records it (mode 1 with its
// far corner); pictures of types 1 and 2 replace the level's others. 0, the
// picture layer's error code, or -1 on a level that is not an ordinary one.
int __win_show_picture(double row, double column, double height, double width, int mode, int type,
                       const str_obj* name);
// Moves the first picture item of that name at the old cell (0: any) and
// the picture object; the picture layer's answer.
int __win_move_picture(const str_obj* name, double row, double column, double old_row, double old_column);
// 0 with the picture's height and width in pixels; 7500 with both 0.
int __win_picture_size(const str_obj* name, int* height, int* width);
// Removes the pictures of that name at the cell from the current level
// (window and paint list); 7500 on a level that is not an ordinary one.
int __win_remove_picture(const str_obj* name, double row, double column);

// Removes the line ("2") and filled-box ("3") items at exactly that cell of
// the current level; all filled-box items when both are 0. 1.
int __win_remove_lines_at(double row, double column);

// Draws squares of size pixels (at least 1) in the colour every row_step
// rows and column_step columns over the current level's grid; flag 0
// applies the scroll offset of level 0. 1.
int __win_draw_square_grid(int flag, plat::Dc& dc, double row_step, double column_step, int size, int red,
                           int green, int blue);

} // namespace wolm

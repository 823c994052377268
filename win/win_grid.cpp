// Shared grid metrics of the main window.
#include "win/win_grid.h"

namespace wolm {

int grid_rows = 24, grid_cols = 80;
int cell_width = 8;
int cell_height = 16;
int fixed_pitch_grid = 1;
int grid_left_margin = 0;
int centring_offset = 0;
int keybar_height = 0;
int keybar_button_width = 0;
int status_height = 0;
int grid_scroll_x = 0;
int grid_scroll_y = 0;
int& scroll_offset_x = grid_scroll_x;
int& scroll_offset_y = grid_scroll_y;
int grid_at_smallest = 0;
int window_state = 1;
int start_grid_rows = 24;
int start_grid_cols = 80;

// Window decorations lie outside the client area on this platform, so the
// client top is the key bar's height.
int __win_main_client_top() { return keybar_height; }

} // namespace wolm

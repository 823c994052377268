#pragma once
// The framework's settings of section "wolm" in the program's ini file.
//
// One global record holds every setting with its start value (the value in
// force while the file lacks the key). __ini_load (config_file.h) fills it
// from the file, __ini_save writes it back. The window system, the font and
// look code, the key bar and the print preview read their settings here and
// keep them here when the user changes them, so that the next save writes
// what is in force. Field names are the key names.
//
// Texts are code page 850, NUL-terminated, within their arrays.
#include <cstdint>

namespace wolm {

constexpr int ini_font_name_size = 50;   // face names: up to 49 characters
constexpr int ini_style_text_size = 127; // control styles: up to 126 characters

struct wolm_settings {
    // Main window placement. sizemax: 0 normal, 1 maximised, 2 started
    // minimised. Positions -999: not set (the window is centred).
    int32_t sizemax = 0;
    int32_t pixel_x = 560;
    int32_t pixel_y = 480;
    int32_t mainpos_x = -999;
    int32_t mainpos_y = -999;
    int32_t pixel_x_rest = 0;  // restored size; the start-up computes it from the screen
    int32_t pixel_y_rest = 0;
    // 1 when pixel_x and pixel_y came from the settings file: the size the
    // window had when the program last ended (not the 640 x 480 design's).
    int32_t pixel_saved = 0;

    // Fonts: faces, character cell in pixels (0 = derived from the window).
    char font[ini_font_name_size] = "Arial";
    char fontfixed[ini_font_name_size] = "Courier New";
    int32_t fonthoe = 0;
    int32_t fontbrei = 0;
    int32_t gr_fontheight = 0;  // above 0: fixed font height, main window scrolls
    int32_t gr_fontwidth = 0;   // width zoom of the proportional fonts in percent; 0 = natural width
    int32_t gr_fieldfont = 0;   // font classes of input fields, mask texts, list selections
    int32_t gr_textfont = 0;
    int32_t gr_selectfont = 0;

    // Look.
    int32_t gr_standard_color = 1;
    int32_t gr_wolm_standard = 1;
    // Colours as red, green, blue; a negative component means the default colour.
    int32_t gr_mark_backgroundcolor[3] = {-1, -1, -1};
    int32_t gr_hilite_backgroundcolor[3] = {-1, -1, -1};
    int32_t gr_select_backgroundcolor[3] = {-1, -1, -1};
    int32_t gr_main_backgroundcolor[3] = {-1, -1, -1};
    int32_t gr_window_backgroundcolor[3] = {-1, -1, -1};
    int32_t wolm_tabcontrol = 1;
    int32_t iconrand = 1;
    int32_t grayicons = 1;  // key-bar buttons: 0 raised, 1 flat, 2 flat with grey icons
    int32_t gr_fieldstyle = 1;
    int32_t gr_selectstyle = 10;
    int32_t wolm_hilitemode = 7;
    // Control styles of push buttons, radio buttons and check boxes; the
    // empty text is stored in the file as "<standard>".
    char wolm_pushbutton[ini_style_text_size] = "WOLM_TYPE_00;;;;;J";
    char wolm_radiobutton[ini_style_text_size] = "WOLM_TYPE_00;;;;;J";
    char wolm_checkbox[ini_style_text_size] = "WOLM_TYPE_00;;;;;J";
    // Background gradients: red, green, blue of colour 1, of colour 2,
    // direction; a first number of -1 means no gradient.
    int32_t main_gradient[7] = {-1, 0, 0, 0, 0, 0, 0};
    int32_t win_gradient[7] = {-1, 0, 0, 0, 0, 0, 0};

    // Print preview: zoom in percent, placement (-9999 = default place, 0 = default size).
    int32_t zoom = 100;
    int32_t preview_pos_y = -9999;
    int32_t preview_pos_x = -9999;
    int32_t preview_size_y = 0;
    int32_t preview_size_x = 0;
};

extern wolm_settings ini_settings;

// Puts every setting back to its start value.
void ini_settings_reset();

} // namespace wolm

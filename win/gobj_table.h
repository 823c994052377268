#pragma once
// Graphic objects: what the window system draws on its windows itself
// instead of leaving it to controls: drawn push buttons, check boxes and
// radio buttons (a shape layer, gobj_style.h), pictures placed on a
// window (a picture layer, gobj_picture.h) and charts (a chart layer, kept
// by the chart layer above the window system). Every object of the process
// lives in one table of 1024 entries, searched from the first entry; a new
// object takes the first empty entry.
//
// Positions are character cells of the owner window (1-based, fractions
// allowed); level 0 is the main window, whose contents scroll.
#include <memory>
#include <string>

#include "plat/dc.h"
#include "plat/font.h"
#include "plat/window.h"
#include "win/img_cache.h"
#include "win/img_dib.h"

namespace wolm {

constexpr int gobj_table_size = 1024;

// One loaded picture. The picture and icon are shared with the picture
// cache when they came from it (gobj_picture.h releases them).
struct gr_picture {
    std::string key;
    picture_ref bitmap;      // the picture, or none
    dib_block dib;           // used when there is no bitmap
    picture_ref icon;        // an icon (with transparency), or none
    int width = 0, height = 0;
    int transparent = 0;     // pixels of the transparent colour are not drawn
    plat::colour transparent_colour = 0;
};

// One line of a caption: a part of the shape's text.
struct shape_line {
    std::size_t start = 0, length = 0;
    int hotkey = -1;         // index of the character that followed '&', -1 none
    int width = 0, height = 0;  // pixels, measured when painted
};

constexpr int shape_max_lines = 10;

// The look and state of one drawn control.
struct gr_shape {
    char kind = 'B';                 // 'B' push button, 'C' check box, 'R' radio button
    double height = 0;               // rows
    double default_height = 0;
    int framed = 0, three_d = 0, three_d_fixed = 0;
    int transparent_background = 0;
    int plain = 1;                   // no descriptor asked for a drawn control
    int focus = 0, down = 0, held = 0, disabled = 0;
    int repaint = 0;                 // a change waits to be painted
    plat::colour background = 0, text_colour = 0, highlight = 0;
    int text_follows_system = 0;
    int background_index = -1;       // entry of the window colours, -1 none
    int picture_transparent[3] = {-1, -1, -1};
    int kind_text[3] = {-1, -1, -1};
    plat::colour focus_text = 0, focus_background = 0;
    int standard_colour = 0, standard_look = 0;
    shape_line lines[shape_max_lines];
    int line_count = 0;
    std::string text;                // the caption as given (code page 850)
    std::string shown;               // its lines, '&' taken out; lines point into it
    double text_offset_x = 0, text_offset_y = 0;
    double font_factor = 1.0;
    std::string font_face;
    plat::Font font = plat::no_font;
    bool font_borrowed = false;
    double font_made_factor = 0;
    int font_made_height = 0, font_made_width = 0;
    int label_rect[4] = {0, 0, 0, 0};  // caption of a check box or radio button: x, y, w, h
    double caption_cells = 0;        // check box or radio button: the cells from its left edge its
                                     // caption may reach (0: as many as the caption needs)
    char image_align = 'L', image_size_mode = 'A';
    double image_width = 0, image_height = 0;
    std::string face_name;           // upper-cased first face name, empty none
    int type = 0;                    // built-in type, -1 a picture face, 0 none
    char icon_class = ' ';           // 'G' large, 'K' small type icons
    std::string descriptor;
    bool has_descriptor = false;
    std::unique_ptr<gr_picture> images[4];  // normal, down, focus, focus and down
    int field = 0;                   // the mask field it belongs to
};

// The chart layer of an object: a chart kept by the chart layer above the
// window system, which draws it. Freeing the layer frees the chart's model.
struct gr_chart {
    virtual ~gr_chart() = default;
    // Draws the chart into dc: outer is the object's pixel rectangle,
    // inner the part title, legend and plot are laid out in (x, y, width,
    // height each), background the colour behind it. 0, or the chart's
    // failure code.
    virtual int draw(int level, plat::Window w, plat::Dc& dc, const int outer[4], const int inner[4],
                     plat::colour background) = 0;
};

struct gr_object {
    double column = 0, row = 0, width = 0, height = 0;
    char placement = 'G';            // 'G' given size, 'O' own size, 'T' the client area
    plat::Window window = plat::no_window;
    int level = 0;
    int id = 0;                      // control id of a drawn control; 0 pictures
    int painted[4] = {0, 0, 0, 0};   // x, y, width, height of the last paint
    std::unique_ptr<gr_picture> picture;
    std::unique_ptr<gr_shape> shape;
    std::unique_ptr<gr_chart> chart;
};

extern std::unique_ptr<gr_object> gobj_table[gobj_table_size];

// A new object (not entered into the table).
std::unique_ptr<gr_object> __gobj_new(plat::Window w, int level, int id, double column, double row, double width,
                                      double height, char placement, std::unique_ptr<gr_picture> picture,
                                      std::unique_ptr<gr_shape> shape, std::unique_ptr<gr_chart> chart = nullptr);
// Frees an object with its layers (the picture released, gobj_picture.h,
// the chart with its model).
void __gobj_free(std::unique_ptr<gr_object>& object);

// Enters a drawn control: an object of this id already there is freed and
// the new one takes its entry, else the first empty entry. 1, or 0 when
// the table is full (the shape then stays with the caller).
int __gobj_add(plat::Window w, int level, int id, int column, int row, double width, double height,
               std::unique_ptr<gr_shape>& shape);
// The index of the first object with this id, or -1.
int __gobj_find(int id);
// The shape of the object with this id, or null.
gr_shape* __gobj_shape_of(int id);
// Forgets the captured object, then frees every object of the window that
// has a shape (pictures stay).
void __gobj_remove_window(plat::Window w);
// Frees every object (the window layer's end, tests).
void gobj_free_all();

} // namespace wolm

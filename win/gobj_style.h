#pragma once
// Drawn controls and their style descriptors.
//
// A style descriptor is a text of at most eleven fields separated by ';'
// (more are ignored), each trimmed, an empty field counting as not given:
//
// | field | content                         | effect                                   |
// |-------|---------------------------------|------------------------------------------|
// | 0     | face: up to four names by ','   | "WOLM_TYPE_nn" a built-in type, else a picture file; names 2-4 give, by their first character, the pictures of the down, focus and focus-and-down states |
// | 1     | height (decimal)                | the control's height in rows             |
// | 2     | x,y (decimals)                  | caption offset in hundredths of columns and rows |
// | 3     | font factor                     | caption font = window font height x factor (0: 1.0) |
// | 4     | 'J'                             | framed (matters for a picture face only) |
// | 5     | 'J'/'N'                         | 3-D or flat look, then fixed             |
// | 6     | 'L', 'M', 'R'                   | image alignment                          |
// | 7     | 'A', 'T', 'O', 'G'              | image size: aspect, whole, own, field 8  |
// | 8     | w,h (decimals)                  | image size in columns and rows for 'G'   |
// | 9     | 'J'/'N'                         | no effect                                |
// | 10    | 'J'                             | transparent background                   |
//
// Built-in types: a face of exactly 12 characters beginning "WOLM_TYPE_"
// (upper-cased first); push buttons 00-05 (above: 00), check boxes and
// radio buttons 00-03 (above: 00). A shape is plain (a standard control is
// made instead) while no descriptor gave fields 0, 2, 3, 4 or 5, nor field
// 1 for a check box or radio button.
#include <memory>
#include <string>

#include "win/gobj_table.h"

namespace wolm {

// A new plain shape: kind 'B', 'C' or 'R'; default height in rows; the
// kind's caption colour and the pictures' transparent colour (components
// -1 when not set); the look switches in force; the mask field.
std::unique_ptr<gr_shape> __gobj_shape_new(char kind, double default_height, int kind_red, int kind_green,
                                           int kind_blue, int transparent_red, int transparent_green,
                                           int transparent_blue, int standard_colour, int standard_look, int field);
// The same for a field kind ('P' counts as 'B'), with the descriptor
// parsed and kept.
std::unique_ptr<gr_shape> __gobj_shape_from_type(char kind, const char* descriptor, double default_height,
                                                 int kind_red, int kind_green, int kind_blue, int transparent_red,
                                                 int transparent_green, int transparent_blue, int standard_colour,
                                                 int standard_look, int field);
// Parses a descriptor (none: only the reset) into the shape; keep: keep a
// copy of it.
void __gobj_parse_style(gr_shape& shape, const char* descriptor, bool keep);
// A setting's descriptor: parsed when the shape is still plain, else only
// its 3-D field taken (unless the shape's own descriptor fixed it).
void __gobj_set_style(gr_shape& shape, const char* descriptor);
// Field 5: 1 for 'J'/'j', 0 for 'N'/'n' (*given 1); otherwise 1 (*given 0).
int __gobj_style_3d(const char* descriptor, int* given);
// The caption (text; null keeps it) and the font face (null keeps it).
// Lines are cut at "\r\n", "\r" or "\n", at most ten; the first '&' of a
// line is removed and marks its hotkey.
void __gobj_set_text(gr_shape& shape, const char* text, const char* face);
void __gobj_set_colours(gr_shape& shape, plat::colour text, plat::colour background, plat::colour highlight,
                        int text_follows_system, int background_index);
// Frees a shape that is not used after all, and releases one (images,
// font unless borrowed).
void __gobj_free_shape(std::unique_ptr<gr_shape>& shape);
void __gobj_shape_release(std::unique_ptr<gr_shape>& shape);

// The name of a type image: "WOLM" + kind + "R" + the face's two digits;
// for a push button with size class 'K' "WOLK..." and ".ico" appended to
// a push button's name.
std::string __gobj_type_image_name(char kind, const std::string& face, char size_class);
// Loads the push button's type icons of the size class (released and
// pressed); without them the button is drawn as type 00.
void __gobj_shape_load_type_icons(gr_shape& shape, char size_class);

} // namespace wolm

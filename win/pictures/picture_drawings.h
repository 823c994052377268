#pragma once
// The drawing functions of the program's own pictures, one file of this
// folder each; the table (picture_set.cpp) names which draws what. Each
// takes the picture's name (upper case, without extension) and makes the
// picture in out.
#include <string>

#include "plat/backing.h"

namespace wolm {

// button_pictures.cpp: the push buttons' type icons "WOLMBR01" ... and the
// check and radio marks "WOLMCR03" ...
void draw_button_type(const std::string& name, plat::pixel_image& out);
void draw_mark(const std::string& name, plat::pixel_image& out);
// key_pictures.cpp: the function keys' icons as 32 x 32 icons, the file and
// the font icon.
void draw_key_icon(const std::string& name, plat::pixel_image& out);
void draw_file_icon(const std::string& name, plat::pixel_image& out);
void draw_font_icon(const std::string& name, plat::pixel_image& out);
// symbol_pictures.cpp: the stop sign, the magnifier, the receipt image,
// the tool, writing and the spreadsheet.
void draw_stop(const std::string& name, plat::pixel_image& out);
void draw_magnifier(const std::string& name, plat::pixel_image& out);
void draw_image_icon(const std::string& name, plat::pixel_image& out);
void draw_tool(const std::string& name, plat::pixel_image& out);
void draw_writing(const std::string& name, plat::pixel_image& out);
void draw_spreadsheet(const std::string& name, plat::pixel_image& out);
// tab_pictures.cpp: the configuration dialog's tab pictures.
void draw_tab_picture(const std::string& name, plat::pixel_image& out);
// state_pictures.cpp: the federal states' pictures "BW-ICO" ...
void draw_state(const std::string& name, plat::pixel_image& out);
// process_picture.cpp: the master-data process.
void draw_master_data_process(const std::string& name, plat::pixel_image& out);

} // namespace wolm

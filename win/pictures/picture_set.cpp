// The table of the program's own pictures and the look-up by name.
#include "win/pictures/picture_set.h"

#include "runtime/str_case.h"
#include "win/pictures/picture_drawings.h"

namespace wolm {

namespace {

// Short names for the two forms, so that each table row below fits its columns; they apply in this
// file only.
constexpr picture_form icon = picture_form::icon;
constexpr picture_form bitmap = picture_form::bitmap;

// File names kept as plain labels in each entry's source field. The look-up never reads them; a
// row moved to another drawing file needs its label changed by hand.
constexpr char buttons[] = "button_pictures.cpp";
constexpr char keys[] = "key_pictures.cpp";
constexpr char symbols[] = "symbol_pictures.cpp";
constexpr char tabs[] = "tab_pictures.cpp";
constexpr char states[] = "state_pictures.cpp";
constexpr char process[] = "process_picture.cpp";

// One row per name and form. Names must stand in upper case, because the look-up raises the wanted
// name and then compares exactly; a row in lower case would never be found. Rows may share a
// drawing function, since it is handed the name and can choose by it. The function keys go from F9
// to F11, so a request for "F10" fails.
const std::vector<picture_entry> pictures = {
    // Push buttons: type 1 to 5, released and pressed, large and small.
    {"WOLMBR01", icon, draw_button_type, buttons}, {"WOLMBR02", icon, draw_button_type, buttons},
    {"WOLMBR03", icon, draw_button_type, buttons}, {"WOLMBR04", icon, draw_button_type, buttons},
    {"WOLMBR05", icon, draw_button_type, buttons}, {"WOLMBP01", icon, draw_button_type, buttons},
    {"WOLMBP02", icon, draw_button_type, buttons}, {"WOLMBP03", icon, draw_button_type, buttons},
    {"WOLMBP04", icon, draw_button_type, buttons}, {"WOLMBP05", icon, draw_button_type, buttons},
    {"WOLKBR01", icon, draw_button_type, buttons}, {"WOLKBR02", icon, draw_button_type, buttons},
    {"WOLKBR03", icon, draw_button_type, buttons}, {"WOLKBR04", icon, draw_button_type, buttons},
    {"WOLKBR05", icon, draw_button_type, buttons}, {"WOLKBP01", icon, draw_button_type, buttons},
    {"WOLKBP02", icon, draw_button_type, buttons}, {"WOLKBP03", icon, draw_button_type, buttons},
    {"WOLKBP04", icon, draw_button_type, buttons}, {"WOLKBP05", icon, draw_button_type, buttons},
    // Check boxes and radio buttons, not ticked and ticked.
    {"WOLMCR03", bitmap, draw_mark, buttons}, {"WOLMCP03", bitmap, draw_mark, buttons},
    {"WOLMRR03", bitmap, draw_mark, buttons}, {"WOLMRP03", bitmap, draw_mark, buttons},
    // The function keys.
    {"F1", icon, draw_key_icon, keys}, {"F2", icon, draw_key_icon, keys}, {"F3", icon, draw_key_icon, keys},
    {"F4", icon, draw_key_icon, keys}, {"F5", icon, draw_key_icon, keys}, {"F6", icon, draw_key_icon, keys},
    {"F7", icon, draw_key_icon, keys}, {"F8", icon, draw_key_icon, keys}, {"F9", icon, draw_key_icon, keys},
    {"F11", icon, draw_key_icon, keys}, {"F12", icon, draw_key_icon, keys}, {"F13", icon, draw_key_icon, keys},
    {"F14", icon, draw_key_icon, keys}, {"PRNTR", icon, draw_key_icon, keys}, {"LEER", icon, draw_key_icon, keys},
    {"HILFE", icon, draw_key_icon, keys}, {"G_FILE", icon, draw_file_icon, keys},
    {"SCHRIFT", icon, draw_font_icon, keys},
    // Symbols of messages and keys.
    {"STOP", icon, draw_stop, symbols}, {"LUPE", icon, draw_magnifier, symbols},
    {"IMAGE", icon, draw_image_icon, symbols}, {"WERKZEUG", icon, draw_tool, symbols},
    {"WRITE_5", icon, draw_writing, symbols}, {"EXCEL", icon, draw_spreadsheet, symbols},
    // The configuration dialog's tabs.
    {"BSCHRIFT", bitmap, draw_tab_picture, tabs}, {"BCONTROL", bitmap, draw_tab_picture, tabs},
    {"BICON", bitmap, draw_tab_picture, tabs}, {"B13", bitmap, draw_tab_picture, tabs},
    // The federation and the federal states.
    {"DE-ICO", bitmap, draw_state, states}, {"BW-ICO", bitmap, draw_state, states},
    {"BY-ICO", bitmap, draw_state, states}, {"BE-ICO", bitmap, draw_state, states},
    {"BB-ICO", bitmap, draw_state, states}, {"HB-ICO", bitmap, draw_state, states},
    {"HE-ICO", bitmap, draw_state, states}, {"HH-ICO", bitmap, draw_state, states},
    {"MV-ICO", bitmap, draw_state, states}, {"NI-ICO", bitmap, draw_state, states},
    {"NW-ICO", bitmap, draw_state, states}, {"RP-ICO", bitmap, draw_state, states},
    {"SL-ICO", bitmap, draw_state, states}, {"SN-ICO", bitmap, draw_state, states},
    {"ST-ICO", bitmap, draw_state, states}, {"SH-ICO", bitmap, draw_state, states},
    {"TH-ICO", bitmap, draw_state, states},
    // Processes.
    {"QZ4-STAMMDATEN-PROZESS", bitmap, draw_master_data_process, process},
};

// Works on its own copy, one char at a time through str_upper_char, so the caller's string keeps
// its case.
std::string upper(std::string s)
{
    for (char& c : s)
        c = str_upper_char(c);
    return s;
}

// Walks the table from the top and stops at the first row where both form and name agree. "BICON"
// asked for as an icon is therefore not found, as its row is a bitmap. On false nothing has been
// drawn and out is as the caller left it.
bool find(const std::string& name, picture_form form, plat::pixel_image& out)
{
    for (const picture_entry& e : pictures)
        if (e.form == form && name == e.name) {
            // The drawing function gets the raised name without extension, the same spelling as in
            // the table, so it can compare it with upper-case literals.
            e.draw(name, out);
            return true;
        }
    return false;
}

} // namespace

// Hands out the table itself, not a copy; the reference stays good while the program runs.
const std::vector<picture_entry>& img_picture_set() { return pictures; }

bool img_resource_icon(const std::string& name, plat::pixel_image& out)
{
    // Raised before the extension test, so ".ico" in any case matches ".ICO".
    std::string n = upper(name);
    // The length test comes first because n.size() - 4 is unsigned and would wrap round for a
    // short name such as "F1", making compare throw. "stop.ico" has 8 characters: the last 4 match
    // and resize leaves "STOP".
    if (n.size() >= 4 && n.compare(n.size() - 4, 4, ".ICO") == 0)
        n.resize(n.size() - 4);
    return find(n, picture_form::icon, out);
}

bool img_resource_bitmap(const std::string& name, plat::pixel_image& out)
{
    // No extension is cut here: "bschrift" is found, while "bschrift.bmp" becomes "BSCHRIFT.BMP"
    // and matches no row.
    return find(upper(name), picture_form::bitmap, out);
}

} // namespace wolm

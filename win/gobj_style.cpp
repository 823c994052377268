// Drawn controls: shapes made from style descriptors, captions, colours.
#include "win/gobj_style.h"

#include <algorithm>
#include <vector>

#include "plat/codepage.h"
#include "runtime/num_convert.h"
#include "runtime/str_case.h"
#include "win/field_kind.h"
#include "win/gobj_picture.h"

namespace wolm {

namespace {

// Turns style descriptors, captions and colours into the fields of a gr_shape, which the painting
// code reads later. A new shape gets its kind, default height and colours, then a reset that
// depends on them, and then the parsed descriptor. Each parse starts from that same reset, so an
// earlier height, face or picture does not linger. A setting's descriptor takes the same path
// while the shape is still plain. Pictures are loaded during parsing, except a push button's
// built-in icons, which wait for a call with their size class.
constexpr int descriptor_fields = 11;
constexpr char type_prefix[] = "WOLM_TYPE_";

std::string trimmed(const std::string& s)
{
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Cuts s into at most the given number of trimmed parts; what follows the last allowed part is
// dropped, not joined to it. With ',' and a limit of 2, "5, 7,9" gives "5" and "7". An empty text
// still gives one empty part.
std::vector<std::string> split(const std::string& s, char at, size_t most)
{
    std::vector<std::string> parts;
    size_t from = 0;
    while (parts.size() < most) {
        const size_t to = s.find(at, from);
        parts.push_back(trimmed(s.substr(from, to == std::string::npos ? std::string::npos : to - from)));
        if (to == std::string::npos)
            break;
        from = to + 1;
    }
    return parts;
}

// An index past the end gives an empty text, so a short descriptor needs no length checks in the
// parser. The fallback is static because a reference to it is returned.
const std::string& part(const std::vector<std::string>& v, size_t i)
{
    static const std::string none;
    return i < v.size() ? v[i] : none;
}

// The built-in type of an upper-cased face: its two digits, or -1 for a
// picture face.
int builtin_type(const std::string& face)
{
    // Ten characters of prefix and two digits make the 12, so this test also keeps face[10] and
    // face[11] in range. "WOLM_TYPE_03" gives 3, but "WOLM_TYPE_3" counts as a picture face.
    if (face.size() != 12 || face.compare(0, 10, type_prefix) != 0)
        return -1;
    const char a = face[10], b = face[11];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    return (a - '0') * 10 + (b - '0');
}

bool needs_images(const gr_shape& s)
{
    // Type 0, and types 1 and 2 of check boxes and radio buttons, are drawn without pictures. A
    // picture face (-1), type 3 and the push button types from 1 up need them.
    return !(s.type == 0 || (s.kind != field_kind_button && (s.type == 1 || s.type == 2)));
}

void release_images(gr_shape& s)
{
    // The pictures may be shared with the picture cache, so each slot goes through __img_release
    // instead of just being dropped.
    for (auto& image : s.images)
        __img_release(image);
}

// Puts back what a descriptor can set, using kind and default_height, which must be filled in
// before. The plain flag, caption, colours and font are left alone.
void shape_reset(gr_shape& s)
{
    release_images(s);
    s.icon_class = ' ';
    s.type = 0;
    s.height = s.default_height;
    s.text_offset_x = s.text_offset_y = 0;
    s.font_factor = 1.0;
    s.framed = s.three_d = s.three_d_fixed = 0;
    s.repaint = 1;
    s.transparent_background = 0;
    s.image_align = s.kind == field_kind_button ? 'L' : 'M';
    s.image_size_mode = s.kind == field_kind_button ? 'A' : 'T';
    s.image_width = s.image_height = 0;
    s.face_name.clear();
}

// The picture of a name for image slot i (cp850 program name).
bool load_image(gr_shape& s, int slot, const std::string& face, bool transparent)
{
    int status = 0;
    // Parsed faces are in the ANSI code page, so the name is converted back here. A failed load
    // leaves the slot empty.
    s.images[slot] = __gobj_load_picture(-1, plat::ansi_to_cp850(face), &status);
    if (!s.images[slot])
        return false;
    if (transparent)
        __gobj_set_transparent(s.images[slot].get(), s.picture_transparent[0], s.picture_transparent[1],
                               s.picture_transparent[2]);
    return true;
}

} // namespace

std::unique_ptr<gr_shape> __gobj_shape_new(char kind, double default_height, int kind_red, int kind_green,
                                           int kind_blue, int transparent_red, int transparent_green,
                                           int transparent_blue, int standard_colour, int standard_look, int field)
{
    auto s = std::make_unique<gr_shape>();
    s->kind = kind;
    s->plain = 1;
    s->background_index = -1;
    s->default_height = default_height;
    s->kind_text[0] = kind_red;
    s->kind_text[1] = kind_green;
    s->kind_text[2] = kind_blue;
    s->picture_transparent[0] = transparent_red;
    s->picture_transparent[1] = transparent_green;
    s->picture_transparent[2] = transparent_blue;
    s->standard_colour = standard_colour;
    s->standard_look = standard_look;
    s->field = field;
    shape_reset(*s);
    return s;
}

std::unique_ptr<gr_shape> __gobj_shape_from_type(char kind, const char* descriptor, double default_height,
                                                 int kind_red, int kind_green, int kind_blue, int transparent_red,
                                                 int transparent_green, int transparent_blue, int standard_colour,
                                                 int standard_look, int field)
{
    auto s = __gobj_shape_new(kind == field_kind_default_button ? field_kind_button : kind, default_height, kind_red,
                              kind_green, kind_blue, transparent_red, transparent_green, transparent_blue,
                              standard_colour, standard_look, field);
    __gobj_parse_style(*s, descriptor, true);
    return s;
}

int __gobj_style_3d(const char* descriptor, int* given)
{
    if (given)
        *given = 0;
    if (!descriptor)
        return 1;
    const char* p = descriptor;
    // Stops just behind the fifth semicolon or at the end of the text; the count below tells the
    // two apart. So ";;;;;n" gives 0, while ";;;;n" has too few fields and gives 1.
    for (int semicolons = 0; *p && semicolons < 5; ++p)
        if (*p == ';')
            ++semicolons;
    int count = 0;
    for (const char* q = descriptor; q < p; ++q)
        count += *q == ';' ? 1 : 0;
    if (count < 5)
        return 1;
    while (*p == ' ')
        ++p;
    if (*p == 'J' || *p == 'j' || *p == 'N' || *p == 'n') {
        if (given)
            *given = 1;
        return *p == 'J' || *p == 'j' ? 1 : 0;
    }
    return 1;
}

void __gobj_parse_style(gr_shape& s, const char* descriptor, bool keep)
{
    shape_reset(s);
    int given = 0;
    // Reads the descriptor as given, before any upper-casing, and before the null return below: a
    // shape without a descriptor gets the 3-D look, not fixed.
    s.three_d = __gobj_style_3d(descriptor, &given);
    s.three_d_fixed = given;
    if (keep) {
        s.has_descriptor = descriptor != nullptr;
        s.descriptor = descriptor ? descriptor : "";
    }
    if (!descriptor)
        return;
    std::string work = trimmed(descriptor);
    // Upper-casing comes before the change of code page, and lets the tests below compare with
    // capital letters only.
    for (char& c : work)
        c = str_upper_char(c);
    work = plat::cp850_to_ansi(work);
    const std::vector<std::string> fields = split(work, ';', descriptor_fields);
    const std::vector<std::string> names = split(part(fields, 0), ',', 4);
    const std::vector<std::string> offset = split(part(fields, 2), ',', 2);
    const std::vector<std::string> image_size = split(part(fields, 8), ',', 2);
    const std::string& first = part(names, 0);

    // The flag is only ever cleared here, and the reset does not restore it. Once cleared,
    // __gobj_set_style no longer parses a whole descriptor into this shape. A height alone leaves
    // a push button plain.
    if (!first.empty() || (!part(fields, 1).empty() && s.kind != field_kind_button) || !part(offset, 0).empty() ||
        !part(offset, 1).empty() || !part(fields, 3).empty() || !part(fields, 4).empty() || !part(fields, 5).empty())
        s.plain = 0;
    if (!part(fields, 1).empty())
        s.height = __num_val(part(fields, 1).c_str());
    // Offsets are given in hundredths of a cell: "50,-25" becomes 0.5 columns and -0.25 rows.
    if (!part(offset, 0).empty())
        s.text_offset_x = __num_val(part(offset, 0).c_str()) / 100;
    if (!part(offset, 1).empty())
        s.text_offset_y = __num_val(part(offset, 1).c_str()) / 100;
    if (!part(fields, 3).empty())
        s.font_factor = __num_val(part(fields, 3).c_str());
    if (!part(fields, 4).empty())
        s.framed = part(fields, 4)[0] == 'J' ? 1 : 0;
    if (!part(fields, 10).empty())
        s.transparent_background = part(fields, 10)[0] == 'J' ? 1 : 0;
    if (!part(fields, 7).empty())
        s.image_size_mode = part(fields, 7)[0];
    if (!part(image_size, 0).empty())
        s.image_width = __num_val(part(image_size, 0).c_str());
    if (!part(image_size, 1).empty())
        s.image_height = __num_val(part(image_size, 1).c_str());
    if (!part(fields, 6).empty())
        s.image_align = part(fields, 6)[0];

    if (s.font_factor == 0)
        s.font_factor = 1.0;
    // Keeps a button's caption font lower than the button itself: at a height of 1.1 rows a factor
    // of 1.0 becomes 0.9, at 1.5 rows it stays 1.0. It needs the height read above.
    if (s.kind == field_kind_button)
        s.font_factor = std::min(s.font_factor, s.height - 0.2);

    if (!first.empty()) {
        s.face_name = first;
        s.type = builtin_type(first);
        // A number above the kind's range falls back to type 0, while -1 passes through as a
        // picture face.
        if (s.kind == field_kind_button ? s.type > 5 : s.type > 3)
            s.type = 0;
        if (needs_images(s)) {
            if (s.type == -1) {
                if (load_image(s, 0, s.face_name, true)) {
                    for (int i = 1; i < 4; ++i) {
                        if (part(names, static_cast<size_t>(i)).empty())
                            continue;
                        // Only the first character of a state's name is used, put in front of the
                        // rest of the first name: "NOK.BMP,DOK.BMP" loads DOK.BMP into slot 1. An
                        // empty name leaves its slot empty.
                        s.face_name[0] = part(names, static_cast<size_t>(i))[0];
                        load_image(s, i, s.face_name, true);
                    }
                } else {
                    s.type = 0;
                }
            } else if (s.kind != field_kind_button && s.type == 3) {
                // For a check box of type 3 the names are "WOLMCR03" and, with index 5 changed to
                // 'P', "WOLMCP03". Without the first the shape falls back to type 0; without the
                // second it keeps type 3.
                const std::string released = __gobj_type_image_name(s.kind, s.face_name, ' ');
                if (load_image(s, 0, released, false)) {
                    std::string pressed = released;
                    pressed[5] = 'P';
                    load_image(s, 1, pressed, false);
                } else {
                    s.type = 0;
                }
            }
        }
    }
    // Comes after the loading, so that a picture face that fell back to type 0 is framed too. This
    // overrides field 4 for the built-in types.
    if (s.type >= 0)
        s.framed = 1;
    // 'A' is also the reset value for push buttons, so types 1 to 5 use the images' own size
    // unless another mode is given.
    if (s.kind == field_kind_button && s.type >= 1 && s.image_size_mode == 'A')
        s.image_size_mode = 'O';
}

void __gobj_set_style(gr_shape& s, const char* descriptor)
{
    if (s.plain) {
        __gobj_parse_style(s, descriptor, true);
        return;
    }
    if (!s.three_d_fixed)
        s.three_d = __gobj_style_3d(descriptor, nullptr);
}

void __gobj_set_text(gr_shape& s, const char* text, const char* face)
{
    if (text) {
        s.repaint = (s.text.empty() || s.text != text) ? 1 : 0;
        s.text = text;
        s.shown.clear();
        s.line_count = 0;
        std::string rest = text;
        while (!rest.empty() && s.line_count < shape_max_lines) {
            size_t end = rest.find_first_of("\r\n");
            std::string line = rest.substr(0, end);
            size_t skip = end;
            // "\r\n" is skipped as one line end, so it does not produce an empty line between two
            // others.
            if (end != std::string::npos)
                skip = end + ((rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n') ? 2 : 1);
            shape_line& l = s.lines[s.line_count++];
            // Slots are reused from caption to caption; without this an old hotkey would stay on a
            // line that has none.
            l = shape_line{};
            const size_t amp = line.find('&');
            if (amp != std::string::npos) {
                line.erase(amp, 1);
                // With the '&' erased, its old index is that of the character after it: "Sa&ve"
                // becomes "Save" with hotkey 2, the 'v'.
                l.hotkey = static_cast<int>(amp);
            }
            // Offsets count the '\n' added after each line: for "A&b\r\nCd" the lines start at 0
            // and 3, both with length 2.
            l.start = s.shown.size();
            l.length = line.size();
            s.shown += line;
            s.shown += '\n';
            rest = skip == std::string::npos ? std::string() : rest.substr(skip);
        }
    }
    if (face) {
        s.font_face = face;
        s.repaint = 1;
    }
}

void __gobj_set_colours(gr_shape& s, plat::colour text, plat::colour background, plat::colour highlight,
                        int text_follows_system, int background_index)
{
    s.text_colour = text;
    s.background = background;
    s.highlight = highlight;
    s.text_follows_system = text_follows_system;
    s.background_index = background_index;
    s.repaint = 1;
}

void __gobj_shape_release(std::unique_ptr<gr_shape>& shape)
{
    if (!shape)
        return;
    release_images(*shape);
    // A borrowed font comes from the window's font classes and is used elsewhere, so only a font
    // made for this shape is deleted.
    if (shape->font != plat::no_font && !shape->font_borrowed)
        plat::font_delete(shape->font);
    shape.reset();
}

void __gobj_free_shape(std::unique_ptr<gr_shape>& shape) { __gobj_shape_release(shape); }

std::string __gobj_type_image_name(char kind, const std::string& face, char size_class)
{
    std::string name = "WOLM";
    name += static_cast<char>(kind >= 'a' && kind <= 'z' ? kind - 32 : kind);
    name += 'R';
    name += face.size() >= 2 ? face.substr(face.size() - 2) : std::string("00");
    if (kind == 'B' || kind == 'b') {
        // The size class changes the fourth letter: type 01 gives "WOLMBR01.ico", or
        // "WOLKBR01.ico" for 'K'.
        if (size_class == 'K')
            name[3] = 'K';
        name += ".ico";
    }
    return name;
}

void __gobj_shape_load_type_icons(gr_shape& s, char size_class)
{
    s.icon_class = size_class;
    std::string released = __gobj_type_image_name(s.kind, s.face_name, size_class);
    int status = 0;
    s.images[0] = __gobj_load_picture(s.type, released, &status);
    // The released icon decides: without it the button becomes type 0 and the pressed one is not
    // tried. A missing pressed icon leaves the type as it is.
    if (!s.images[0]) {
        s.type = 0;
        return;
    }
    released[5] = 'P';
    s.images[1] = __gobj_load_picture(s.type, released, &status);
}

} // namespace wolm

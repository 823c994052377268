#pragma once
// Fonts by face, height, width, weight, italics and angle, with integer
// metrics, in the sense the drawing code of the character grid expects:
// a positive height asks for a line (cell) height, a negative one for the
// character height, and a width for the average character width.
//
// Faces the desktop does not have are mapped: "Arial" to Liberation Sans,
// "Courier New" to Liberation Mono, "Times New Roman" to Liberation Serif,
// each with the DejaVu face of the same kind when Liberation is missing; a
// face name cut short ("times New Roma", five letters at least) counts as
// the face it begins.
// "Symbol" and fonts of the OEM character set take DejaVu faces; their text
// bytes are turned into Unicode by the glyph tables (glyph.h).
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

using Font = std::uint32_t;
constexpr Font no_font = 0;

// How the bytes of a text drawn in the font are read.
enum class font_charset {
    ansi,    // program text (code page 850)
    oem,     // code page 850 with the PC glyphs for 1..31 and 127
    symbol,  // codes of the Symbol font
};

struct font_request {
    std::string face;        // code page 850; empty: the default face of the pitch
    int height = 0;          // > 0 line height, < 0 character height, 0 a default of 16
    int width = 0;           // average character width; 0 the face's natural width
    int weight = 400;        // 100..900 (400 normal, 700 bold); 0 counts as 400
    bool italic = false;
    bool underline = false;
    int escapement = 0;      // angle of the text in tenths of a degree, counter-clockwise
    font_charset charset = font_charset::ansi;
    bool fixed_pitch = false; // for an empty face: a fixed-pitch default face
};

// Makes a font. no_font when the face is neither installed nor mapped.
// The caller owns the font and frees it with font_delete.
Font font_create(const font_request& request);
// false when the font does not exist (already deleted, never made).
bool font_delete(Font f);
bool font_exists(Font f);
// Fonts made and not yet deleted.
int font_live_count();

struct font_metrics {
    int height = 0;            // ascent + descent: the line height without leading
    int ascent = 0;
    int descent = 0;
    int internal_leading = 0;  // height - character height
    int external_leading = 0;
    int ave_char_width = 0;
    int max_char_width = 0;
    bool variable_pitch = true;
};
// Metrics of the font; all 0 for no_font or a deleted font.
font_metrics font_get_metrics(Font f);

// Width in pixels of the text in the font (bytes as the font's charset
// reads them); 0 for no_font.
int font_text_width(Font f, std::string_view bytes);

// The request the font was made with (empty request for an unknown font)
// and the family that draws it.
font_request font_request_of(Font f);
std::string font_family(Font f);

// The installed family that stands for a face name (code page 850), or ""
// when neither the face nor a mapping of it is installed.
std::string font_map_face(std::string_view face, bool fixed_pitch);

} // namespace plat

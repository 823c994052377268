/*
 * Classifies and translates single bytes of code page 850 text through fixed tables and the line
 * graphics switches in text_paint. The switches are read on each call, so the same byte can change
 * class between two calls.
 */
#include "win/grid_paint_chars.h"

#include "plat/codepage.h"
#include "win/paint_text_state.h"

namespace wolm {
namespace {

// Control codes 0..31 with line graphics on.
constexpr unsigned char control_map[32] = {
    0,   142, 153, 154, 132, 148, 129, 179, 196, 218, 10,  192, 191, 204, 217, 195,
    180, 194, 193, 197, 186, 205, 201, 200, 187, 188, 26,  185, 203, 202, 225, 206,
};

struct symbol_pair {
    unsigned char c, code;
};
constexpr symbol_pair symbol_map[] = {
    {3, 169},   {4, 168},   {5, 167},   {6, 170},   {24, 173},  {25, 175},  {26, 174},  {27, 172},
    {29, 171},  {224, 97},  {226, 71},  {227, 112}, {228, 229}, {229, 115}, {230, 109}, {231, 116},
    {232, 70},  {233, 113}, {234, 87},  {235, 100}, {236, 165}, {237, 198}, {238, 206}, {240, 186},
    {241, 177}, {242, 179}, {246, 184}, {247, 187}, {248, 176}, {249, 183}, {250, 215}, {251, 214},
};

} // namespace

unsigned char win_translate_control(unsigned char c)
{
    // The test c < 32 also keeps the index inside the table.
    return text_paint.line_graphics == 1 && c < 32 ? control_map[c] : c;
}

bool win_is_line_char(unsigned char c)
{
    switch (c) {
    case 179: case 180: case 185: case 186: case 187: case 188: case 191: case 192: case 193: case 194:
    case 195: case 196: case 197: case 200: case 201: case 202: case 203: case 204: case 205: case 206:
    case 217: case 218:
        return true;
    default:
        return false;
    }
}

int __win_char_class(unsigned char c)
{
    if (c == ' ')
        return 2;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return 0;
    // 225 has to be caught here, because the test for 224 and above further down would make it a
    // symbol.
    if (c == 129 || c == 132 || c == 142 || c == 148 || c == 153 || c == 154 || c == 225)
        return 0;
    if (c >= 32 && c <= 127)
        return c == '.' || c == '_' || c == '-' || c == ':' || c == '=' ? 1 : 0;
    if (win_is_line_char(c))
        return text_paint.line_graphics_off == 1 ? 0 : 4;
    // The program's text is code page 850, never the Windows code page.
    if (c >= 224 || plat::cp850_to_ansi(c) < 33)
        return 3;
    return 0;
}

int __win_symbol_char(unsigned char* c)
{
    // Apply this once per character: some codes are themselves keys of the table, so 228 becomes
    // 229 and a second call would turn that into 115.
    for (const symbol_pair& p : symbol_map)
        if (p.c == *c) {
            *c = p.code;
            return 1;
        }
    return 0;
}

int __win_is_box_char(unsigned char c)
{
    // Either switch can turn box characters off here, whereas __win_char_class looks at
    // line_graphics_off alone.
    if (text_paint.line_graphics_off == 1 || text_paint.line_graphics == 0)
        return 0;
    if (win_is_line_char(c))
        return 1;
    return (c >= 7 && c <= 29) || c == 31 ? 1 : 0;
}

} // namespace wolm

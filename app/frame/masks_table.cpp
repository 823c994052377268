// The table of the 55 masks.
#include "app/frame/masks_table.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// One constant row per mask index gives the window size, title and routine numbers that a build
// works from. The index is a plain position from 1 to 55, while the M numbers have gaps: index 29
// is M32 and index 30 is M34. Lookups by index go through app_mask_row, which checks the range;
// the search by M number walks the rows itself. A variable title is not in the row but in a
// separate string, which callers fill through app_mask_title_var and the build reads through
// app_mask_title.
constexpr mask_title_kind none = mask_title_kind::none;
constexpr mask_title_kind fixed = mask_title_kind::fixed;
// Rows of this kind leave the title text empty, because app_mask_title takes it from the title
// variable of the same index.
constexpr mask_title_kind var = mask_title_kind::variable;

// index: M, screen, rows, columns, title kind, title, init, after-build,
// fields, labels, routine block.
const mask_row rows[mask_count + 1] = {
    {0, false, 0, 0, none, "", 0, 0, 0, 0, 0, 0},
    {1, true, 0, 0, none, "", 3, 5, 0, 0, 3, 5},
    {5, true, 0, 0, fixed, "Parameter", 6, 16, 16, 0, 6, 16},
    {6, true, 0, 0, none, "", 17, 32, 21, 5, 17, 32},
    {7, false, 24, 55, fixed, "Email-Text", 33, 0, 8, 1, 33, 37},
    {8, true, 0, 0, none, "", 38, 0, 3, 1, 38, 40},
    {9, false, 29, 80, fixed, "Stammdaten Anspruchsberechtigte", 41, 54, 31, 16, 41, 54},
    {10, false, 18, 80, var, "", 55, 71, 25, 2, 55, 71},
    {11, false, 28, 62, var, "", 72, 86, 30, 15, 72, 86},
    {12, false, 14, 80, var, "", 87, 97, 17, 6, 87, 97},
    {13, false, 15, 80, fixed, "Leistungs-Typ", 98, 103, 8, 1, 98, 103},
    {14, false, 26, 80, var, "", 104, 119, 22, 7, 104, 119},
    {15, false, 23, 77, var, "", 120, 139, 47, 15, 120, 139},
    {16, false, 13, 80, var, "", 140, 0, 15, 1, 140, 145},
    {17, false, 25, 75, var, "", 146, 157, 28, 14, 146, 157},
    {18, false, 12, 80, var, "", 158, 165, 13, 4, 158, 165},
    {19, false, 24, 80, var, "", 166, 178, 31, 12, 166, 178},
    {20, false, 17, 80, var, "", 179, 192, 18, 2, 179, 192},
    {21, true, 0, 0, fixed, "Abrechnung erstellen", 193, 197, 7, 2, 193, 197},
    {22, true, 0, 0, fixed, "Abrechnung bearbeiten", 198, 210, 15, 3, 198, 210},
    {23, false, 11, 80, var, "", 211, 219, 14, 3, 211, 219},
    {24, false, 9, 45, var, "", 220, 0, 5, 1, 220, 223},
    {25, false, 16, 80, var, "", 224, 233, 16, 1, 224, 233},
    {26, false, 26, 78, var, "", 234, 244, 30, 16, 234, 244},
    {27, false, 25, 60, fixed, "Hinweise zu Beförderungskosten"_cp850, 245, 247, 3, 0, 245, 247},
    {28, false, 15, 80, var, "", 248, 251, 16, 10, 248, 251},
    {29, true, 0, 0, fixed, "Vestrana", 252, 260, 20, 6, 252, 260},
    {30, true, 0, 0, fixed, "PKV-Abrechnung", 261, 268, 18, 6, 261, 268},
    {31, false, 21, 76, var, "", 269, 287, 20, 7, 269, 287},
    {32, true, 0, 0, fixed, "Abrechnung", 288, 289, 2, 0, 288, 289},
    {34, false, 14, 34, var, "", 290, 295, 10, 5, 290, 295},
    {35, true, 0, 0, none, "", 296, 0, 10, 1, 296, 299},
    {36, false, 14, 70, var, "", 300, 0, 17, 13, 300, 302},
    {37, true, 0, 0, none, "", 303, 313, 18, 3, 303, 313},
    {38, false, 24, 80, var, "", 314, 0, 41, 1, 314, 333},
    {39, false, 20, 80, var, "", 334, 343, 11, 2, 334, 343},
    {41, false, 24, 80, fixed, "Info-Typen", 344, 349, 9, 3, 344, 349},
    {42, false, 10, 80, fixed, "Unter-Typen", 350, 355, 9, 1, 350, 355},
    {43, false, 8, 80, var, "", 356, 0, 9, 3, 356, 359},
    {44, false, 9, 60, var, "", 360, 0, 12, 0, 360, 365},
    {45, false, 9, 90, fixed, "Leistungs-Arten", 366, 371, 9, 2, 366, 371},
    {51, true, 0, 0, fixed, "ICD-10 einlesen", 372, 0, 6, 1, 372, 375},
    {61, false, 24, 80, fixed, "Datensicherung", 376, 0, 10, 3, 376, 383},
    {62, true, 0, 0, none, "", 384, 0, 16, 2, 384, 394},
    {64, false, 10, 90, var, "", 395, 399, 11, 4, 395, 399},
    {65, false, 16, 78, var, "", 400, 405, 6, 1, 400, 405},
    {66, false, 15, 80, var, "", 406, 410, 9, 1, 406, 410},
    {71, true, 0, 0, fixed, "Test-Druck", 411, 0, 15, 13, 411, 412},
    {77, false, 14, 74, var, "", 413, 421, 10, 2, 413, 421},
    {78, false, 21, 61, var, "", 422, 434, 25, 8, 422, 434},
    {91, false, 15, 80, var, "", 435, 0, 8, 0, 435, 439},
    {92, false, 25, 80, var, "", 440, 451, 38, 12, 440, 451},
    {93, false, 23, 80, var, "", 452, 458, 55, 13, 452, 458},
    {94, false, 28, 80, var, "", 459, 468, 33, 8, 459, 468},
    {95, false, 24, 80, var, "", 469, 475, 19, 4, 469, 475},
    {100, false, 10, 33, fixed, "Kalender", 476, 482, 5, 0, 476, 482},
};

// The title variables, one per index (only those of title-variable masks
// are handed out).
wolm::str_obj title_vars[mask_count + 1];

} // namespace

// Entry 0 holds the number of masks. The others repeat the M numbers of the rows in the same
// order, so a mask added, removed or moved there has to be changed here too.
const int32_t mask_number_table[mask_count + 1] = {
    mask_count, 1,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
    30,         31, 32, 34, 35, 36, 37, 38, 39, 41, 42, 43, 44, 45, 51, 61, 62, 64, 65, 66, 71, 77, 78, 91, 92, 93, 94, 95, 100,
};

const mask_row* app_mask_row(int index)
{
    // Row 0 is a filler and is never handed out: index 0 gives null just as 56 does, and callers
    // must test for it.
    return index >= 1 && index <= mask_count ? &rows[index] : nullptr;
}

int app_mask_number(int index)
{
    // 0 means there is no such mask, as no row from 1 on has that number.
    const mask_row* r = app_mask_row(index);
    return r ? r->m : 0;
}

int app_mask_index_of(int m)
{
    // The search starts behind the filler row, so number 0 is not found. 34 gives 30; 33, which no
    // mask has, gives 0, an index that app_mask_row refuses.
    for (int i = 1; i <= mask_count; ++i)
        if (rows[i].m == m)
            return i;
    return 0;
}

wolm::str_obj* app_mask_title_var(int index)
{
    const mask_row* r = app_mask_row(index);
    // Null for a fixed title, for no title and for an index out of range. Otherwise the caller
    // gets the variable itself, and what it assigns there is what the next build shows.
    return r && r->title_kind == mask_title_kind::variable ? &title_vars[index] : nullptr;
}

const char* app_mask_title(int index)
{
    const mask_row* r = app_mask_row(index);
    if (!r)
        return "";
    if (r->title_kind == mask_title_kind::fixed)
        return r->title;
    const wolm::str_obj* v = app_mask_title_var(index);
    // The result is never null: a variable not yet set, a mask without a title and an index out of
    // range all give the empty text. A set variable is returned as a pointer to its own
    // characters, not as a copy.
    return v && v->data ? v->data : "";
}

} // namespace qz4

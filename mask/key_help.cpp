// The key help screen: its two pages and what it puts back.
#include "mask/key_help.h"

#include "mask/edit_bound.h"
#include "mask/edit_keys.h"
#include "mask/mask_context.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/print_stmt.h"
#include "win/grid_paint_text.h"
#include "win/keybar_refresh.h"
#include "win/look_query.h"
#include "win/paint_text_state.h"
#include "win/util_geometry.h"
#include "win/win_activate.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_open.h"

namespace wolm {

using namespace wolm::literals;

namespace {

constexpr char up_arrow = 24, down_arrow = 25, right_arrow = 26, left_arrow = 27;

// A null table counts as nothing bound, so the pages can be shown without a dialogue.
bool bound(const int* routines, int slot) { return routines && routines[slot] != 0; }

std::string text_of(const char* s) { return s ? std::string(s) : std::string(); }

// The application's text of a slot: the hint of an icon text; "" when none.
std::string slot_text(char* const* texts, int slot)
{
    const std::string t = texts ? text_of(texts[slot]) : std::string();
    if (t.empty() || t[0] != '@')
        return t;
    // "@disk,Save" gives "Save". "@disk" gives "", since an icon name without a comma carries no
    // hint.
    const size_t comma = t.find(',');
    return comma == std::string::npos ? std::string() : t.substr(comma + 1);
}

void print_at(int row, int column, const std::string& text)
{
    const pool_frame frame;
    __con_locate(row, column, 0);
    __ch_print_item(-1, "", 0, str_temp_n(text.data(), static_cast<int32_t>(text.size())), ";");
}

// Normal colours or the inverted pair of the window's colour class.
struct colours {
    // The pair is copied when the object is made, so page_one makes it before its first colour
    // change. Made after inverted(), it would take the swapped pair for the normal one.
    int foreground = con_foreground, background = con_background;
    void normal() const { __con_color(foreground, background); }
    void inverted() const { __con_color(background, foreground); }
    void either(bool inverted_if) const { inverted_if ? inverted() : normal(); }
};

int read_key() { return mask_hooks.read_key ? mask_hooks.read_key() : __key_get(); }

// Waits for one key the user pressed (requests of the program are skipped).
int wait_key()
{
    for (;;) {
        const int k = read_key();
        // The code 0 ends the wait too. Codes from key_request_base up to, but not including,
        // key_control_base are passed over and the loop reads again.
        if (k == 0 || k < key_request_base || k >= key_control_base)
            return k;
    }
}

// A page left with a character the field takes (a letter, a digit, a
// sign): the user has typed on, so the character goes back to the field
// and the screen ends, instead of being lost. true when it did.
bool typed_on(int key)
{
    // Control codes, the blank and codes over 255 are refused: 'A' (65) goes back to the field,
    // while a blank (32) merely leaves the page.
    if (key <= ' ' || key > 255)
        return false;
    key_push_priority_code(key);
    return true;
}

// Looks at the same slots page_two lists, so the second page opens when at least one of its lines
// has a binding. INS, DEL and slots 21 to 28 do not count: a dialogue that binds just those gets
// page one alone.
bool any_application_key(const int* routines)
{
    for (int slot = 1; slot <= 20; ++slot)
        if (bound(routines, slot))
            return true;
    for (int slot = 36; slot <= 39; ++slot)
        if (bound(routines, slot))
            return true;
    return false;
}

int page_one(const int* routines, char* const* texts)
{
    const colours c;
    c.inverted();
    print_at(2, 11, " Löschen/Einfügen "_cp850);
    print_at(9, 12, " Auskunft/Hilfe "_cp850);
    print_at(14, 11, " Sonderfunktionen "_cp850);
    print_at(2, 46, " Maskenwechsel und Eingabe "_cp850);
    print_at(7, 51, " Cursor-Steuerung "_cp850);
    c.normal();

    // Left column: printed rows, key text index, description, switch (-1 none).
    struct line {
        int row, index;
        const char* description;
        int fn;
    };
    const bool colours_disabled = ini_settings.gr_standard_color == 1;
    const line lines[] = {
        {3, 6, "Löschen Zeichen"_cp850, -1},
        {4, 1, "Leerstelle einfügen"_cp850, -1},
        {5, 5, "Löschen vorher. Zeich."_cp850, -1},
        {6, 2, "Löschen Feldinhalt"_cp850, fn_clear_field},
        {7, 7, "Löschen Feldrest"_cp850, fn_clear_rest},
        {10, 0, "Auskunft", fn_key_help},
        {11, 8, "Feld-Information(HELP)", fn_field_help},
        {15, 14, "Blättern in Datei vorwärts"_cp850, fn_browse_forward},
        {16, 15, "Blättern in Datei rückwärts"_cp850, fn_browse_back},
        {17, 9, "Ändern Stammdaten-Modus"_cp850, fn_master_data},
        {18, 11, "Verlassen Roll-Bereich", fn_leave_roll},
    };
    for (const line& l : lines) {
        // A switch with any value but 1 counts as locked. The test for -1 must come first, because
        // -1 would index before the start of the switch table.
        c.either(l.fn >= 0 && mask_options.edit_fn_switches[l.fn] != 1);
        // __msk_key_help_line prints one row higher than it is told, and the 1 added here makes up
        // for that: row 3 is passed as 4 and printed on 3.
        __msk_key_help_line(routines, l.row + 1, 2, l.index, l.description);
    }
    // With the two colour lines shown, they take rows 19 and 20 and the print line takes 21.
    // Without them the print line moves up to row 19, so no gap is left.
    int row = 19;
    if (!colours_disabled) {
        c.either(mask_options.edit_fn_switches[fn_fill_char] != 1);
        __msk_key_help_line(routines, row + 1, 2, 13, "Füllzeichen für Leerstellen ändern"_cp850);
        c.either(mask_options.edit_fn_switches[fn_screen_colours] != 1);
        __msk_key_help_line(routines, row + 2, 2, 12, "Ändern Bildschirmfarben"_cp850);
        row += 2;
    }
    c.either(mask_options.edit_fn_switches[fn_print_screen] != 1);
    __msk_key_help_line(routines, row + 1, 2, 4, "Drucken Bildschirm");
    c.normal();

    // The divider stops at row 13 together with the right column. Lines further down may cross
    // column 40: the fill character line is 14 + 1 + 34 = 49 characters long from column 2.
    for (int r = 2; r <= 13; ++r)
        print_at(r, 40, "│"_cp850);

    // Right column: leaving, the input end, the field end.
    const std::string end_key = abort_key == key_escape ? "ESC      " : "HOME/Pos1";
    const bool end_bound = bound(routines, slot_exit);
    // An exit key the application bound is shown in normal colours whatever opt_exit_key holds;
    // the option counts for the standard meaning alone.
    c.either(!end_bound && mask_options.opt_exit_key != 1);
    __msk_key_help_label(3, 42, end_key + (end_bound ? slot_text(texts, slot_exit)
                                                     : std::string("      Rücksprung/Progr.Ende"_cp850)));
    if (!bound(routines, slot_input_end)) {
        c.either(mask_options.opt_input_end_key != 1);
        __msk_key_help_label(4, 42, __msk_key_help_text(routines, key_help_texts[3]));
    }
    // Either line above may have left the inverted pair set, and the labels that follow belong in
    // normal colours.
    c.normal();
    __msk_key_help_label(4, 56, "Eingabe-Ende");
    const std::string field_end = __msk_key_help_text(routines, key_help_texts[10]);
    if (field_end.find_first_not_of(' ') != std::string::npos) {
        __msk_key_help_label(5, 42, field_end);
        __msk_key_help_label(5, 56, "Sprung zum Feldende");
    }

    // The cursor keys, with the application's texts of their slots.
    auto cursor_text = [&](int slot, const char* standard) {
        // A bound arrow key whose text has no hint keeps its line, with an empty description.
        return bound(routines, slot) ? slot_text(texts, slot) : std::string(standard);
    };
    const bool fields_locked = mask_options.opt_prev_field_key != 1 && !bound(routines, slot_up);
    const bool tab_by_ten = mask_options.opt_tab_moves_field != 1;
    struct arrow {
        int row;
        std::string keys, text;
        bool locked;
    };
    const arrow arrows[] = {
        {8, std::string(1, up_arrow), cursor_text(slot_up, "vorheriges Eingabefeld"), fields_locked},
        {9, std::string(1, down_arrow), cursor_text(slot_down, "nächstes Eingabefeld"_cp850), fields_locked},
        {10, std::string(1, left_arrow), cursor_text(slot_left, "Cursor 1 Position nach links"), false},
        {11, std::string(1, right_arrow), cursor_text(slot_right, "Cursor 1 Position nach rechts"), false},
        {12, std::string("|") + left_arrow, tab_by_ten ? "Cursor 10 Positionen nach links" : "vorheriges Eingabefeld",
         false},
        {13, std::string(1, right_arrow) + "|",
         tab_by_ten ? "Cursor 10 Positionen nach rechts" : std::string("nächstes Eingabefeld"_cp850), false},
    };
    for (const arrow& a : arrows) {
        c.either(a.locked);
        __msk_key_help_label(a.row, 41, a.keys);
        __msk_key_help_label(a.row, 47, a.text);
    }
    c.normal();
    __msk_key_help_label(22, 2, "Gesperrte Funktionen sind invers dargestellt. Bitte beliebige Taste drücken."_cp850);
    return wait_key();
}

int page_two(const int* routines, char* const* texts)
{
    for (int k = 1; k <= 24; ++k) {
        // The slots are not contiguous: k from 1 to 20 is the slot itself, while k from 21 to 24
        // (Shift+F9 to Shift+F12) gives 36 to 39, as in 21 + 15 = 36.
        const int slot = k <= 20 ? k : k + 15;
        std::string label;
        if (k <= 12) {
            // The padding brings "F9" and "F10" both to five characters, so the texts behind them
            // line up. The Shift form below comes to seven characters in the same way.
            label = "F" + std::to_string(k) + (k <= 9 ? "   " : "  ");
        } else {
            const int n = k - 12;
            label = std::string(1, up_arrow) + " F" + std::to_string(n) + "  " + (n <= 9 ? " " : "");
        }
        std::string text = bound(routines, slot) ? slot_text(texts, slot) : std::string();
        // A bound key without a text shows the same dashes as an unbound one.
        if (text.empty())
            text = "-----";
        std::string line = label + text;
        // From column 2, 38 characters end in column 39, clear of the second half that starts in
        // column 42.
        if (line.size() > 38)
            line.resize(38);
        __msk_key_help_label(k <= 12 ? k : k - 12, k <= 12 ? 2 : 42, line);
    }
    __msk_key_help_label(13, 2, " Bitte beliebige Taste drücken "_cp850);
    return wait_key();
}

} // namespace

void __msk_key_help_label(int row, int column, const std::string& text)
{
    std::string s = text;
    // In a window of 78 columns a text from column 42 keeps at most 36 cells: 42 + 36 - 1 = 77,
    // one short of the last column. The width is measured again after each dropped character,
    // because the limit is in cells of look_print_font and not in characters.
    const int last = current_cols;
    // A text of w cells from column c ends in column c + w - 1.
    while (!s.empty() && column + __win_text_width_cells(s, look_print_font, 1.0) - 1 > last - 1)
        s.pop_back();
    if (column >= 1 && column <= last)
        print_at(row, column, s);
}

void __msk_key_help_line(const int* routines, int row, int column, int index, const std::string& description)
{
    std::string key = __msk_key_help_text(routines, key_help_texts[index]);
    // Blanks of the same length replace the key text, so the description keeps its column. The
    // control key named in the same text goes with it.
    if ((index == 1 && bound(routines, slot_insert)) || (index == 6 && bound(routines, slot_delete)))
        key.assign(key.size(), ' ');
    __msk_key_help_label(row - 1, current_cols == 40 ? column - 1 : column, key + " " + description);
}

// The console and window state is saved first, and every path runs through the part that puts it
// back: there is no early return, and a window that does not open just leaves its page out. A new
// exit must keep to this, or the changed screen size and drawing switches would stay.
int __msk_key_help(const int* routines, char* const* texts)
{
    // What the screen changes and puts back.
    const int level = current_level;
    const int rows = screen_rows, cols = screen_cols;
    const int fg = con_foreground, bg = con_background;
    const int row = con_row, col = con_col;
    const int pos_row = win_pos_row, pos_col = win_pos_col;
    const bool grow = rows < 22 || cols < 80;
    // The cursor keys' arrows (codes 24 to 27) are characters here, not the
    // frame pieces PRINT and the grid make of those codes; the page's
    // vertical line is a line-drawing character and stays a line.
    const int32_t code_translate = con_code_translate;
    const int line_graphics = text_paint.line_graphics;
    con_code_translate = 0;
    text_paint.line_graphics = 0;

    __fk_refresh_bar(3);
    if (grow)
        __win_set_screen_size(22, 80, 0, 0, -9999, -9999);
    win_pos_row = 0;
    win_pos_col = 0;
    int key = 0;
    if (__win_open(0, 0, 22, 78, current_colour_class, 0, "Auskunft", 0) == 1) {
        key = page_one(routines, texts);
        __win_close(0);
        // typed_on must stay first, because it pushes the character back while testing it. Placed
        // after any_application_key, it would not run in a dialogue without bound keys, and a
        // letter typed on page one would be lost.
        if (!typed_on(key) && key != abort_key && any_application_key(routines) &&
            __win_open(0, 0, 13, 78, current_colour_class, 0, "Funktionstasten-Belegung", 0) == 1) {
            typed_on(page_two(routines, texts));
            __win_close(0);
        }
    }

    if (grow)
        __win_set_screen_size(rows, cols, 0, 0, -9999, -9999);
    win_pos_row = pos_row;
    win_pos_col = pos_col;
    // The windows from level 0 up to the level the screen was called on are enabled before that
    // level is made active again.
    for (int l = 0; l <= level && l < win_level_slots; ++l)
        if (levels[l].window != plat::no_window)
            plat::enable_window(levels[l].window, true);
    if (current_level != level)
        __win_activate_level(level);
    text_paint.line_graphics = line_graphics;
    con_code_translate = code_translate;
    // Colours and cursor cell are written after the level change, so whatever that call leaves in
    // them is overwritten.
    __con_color(fg, bg);
    con_row = row;
    con_col = col;
    __fk_refresh_bar(6);
    return 1;
}

void msk_key_help_install()
{
    // The level is looked up when the help is called, not when it is installed, so one
    // installation serves dialogues opened later. Without a dialogue both tables are null: page
    // one shows the standard keys and page two is left out.
    edit_services.key_help = [] {
        mask_dialog* d = current_level >= 0 && current_level < win_level_slots ? levels[current_level].dialog
                                                                                : nullptr;
        __msk_key_help(d ? d->refs.fkey_routines : nullptr, d ? d->refs.fkey_texts : nullptr);
    };
}

} // namespace wolm

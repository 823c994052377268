#pragma once
// The state of the field editor while it stands in one field, and the steps
// its key handlers answer with.
//
// The editor works on its own copy of the field's value (`value`, `width`
// positions, NUL-terminated), in entry order for dates. Every copy into it
// is bounded by edit_value_size; the field's variable is brought up to date
// before routines run, before each key is read and when the field is left.
#include "mask/mask_dialog.h"

namespace wolm {

// Largest value the editor holds (positions), and the size of a shown text.
constexpr int edit_value_size = edit_buffer_size;
constexpr int edit_shown_size = 1000;

// What a key handler did with its key.
enum class edit_step {
    next_key,  // handled; read the next key
    leave,     // the field is left (nav_request and the move flags are set)
    pass,      // not handled here; the next rule in order takes the key
};

// First-key state.
constexpr int first_key_none = 0, first_key_cleared = 1, first_key_from_right = 2;

struct edit_state {
    mask_dialog* d = nullptr;
    int type = 0;
    char value[edit_value_size] = {};
    int width = 0;              // positions of the value (< edit_value_size)
    int decimals = 0;
    int cursor = 0;             // 0..width; width = behind the field end
    int scroll = 0;             // first shown position of a scrolled text
    int mark_start = -1;        // marked value positions, inclusive; -1 none
    int mark_end = -1;
    int insert = 0;             // insert mode of the field
    int first_key = first_key_none;
    int retype = 0;             // the key is a character taken from the value
    int retype_key = 0;         // the character Right takes from the value next
    int tab_advance = 0;        // 0 off, else characters retyped so far + 1
    int decimals_started = 0;   // a number field switched to decimal entry
    int calc_typed = 0;         // digits typed calculator style
    int typed = 0;              // digits typed left to right
    int overtype = 0;           // 1: typing began inside the field, over its value
    int date_completed = 0;     // 1: the short date typed is completed already
    int right_stepped = 0;      // Right stepped over a character
    int key = 0;                // the key being handled
    int result = 0;             // the editor's answer to the walk
    int answer = 0;             // the last answer of a bound routine
    int edited_field = 0;       // the field number the editor was entered in
    int field_typed = 0;        // 1: the value was changed by typing since the field was entered
    // A press on a field that cannot be edited (or cannot be gone back to)
    // left the editor here: its message, and keys that would change this
    // field are refused with it until the user moves on; null otherwise.
    const char* refused_after_press = nullptr;
    bool number = false;        // data type N
    bool date = false;          // data type D
    bool control = false;       // shown as a window control
    bool password = false;      // column 15 "P"

    bool text() const { return !number && !date; }
    bool digits() const { return number || date; }
    int int_end() const { return width - decimals; }
    char pad() const { return digits() ? '0' : ' '; }
    int field_number() const;
    // The field the editor stands in: the one it was entered in, though a
    // routine run meanwhile may have asked for another field already.
    int own_field() const { return edited_field > 0 ? edited_field : field_number(); }
};

// The field number of the position being edited (0 when none).
int msk_edit_field_number(const mask_dialog* d);

// Reads the field's variable into the state's value (padded or cut to the
// width; dates turned into entry order). 1.
int msk_edit_load(edit_state& s);

// Writes the value into the field's variable (dates in stored order). 1.
int msk_edit_store(edit_state& s);

// Assigns a text to the value: cut to the width, padded with the pad
// character. A number field takes the number of the text as field digits.
void msk_edit_assign_text(edit_state& s, const char* text);
// Assigns a number: text fields take its STR$ text, number fields field digits.
void msk_edit_assign_number(edit_state& s, double x);

// The cursor (and the mark) where entering the field by Tab puts them: the
// start of the value, or its integer end for numbers typed calculator
// style; the whole value marked when the mask marks on entry.
void msk_edit_place_on_entry(edit_state& s);

// A date field whose value holds no digit but zeros: a date typed into it
// starts at its first position, wherever a press put the cursor.
bool msk_edit_empty_date(const edit_state& s);

// Length of the value without trailing blanks.
int msk_edit_used(const edit_state& s);

// Refuses a key: beep, and the message (notice; quiet message line in an
// input line) unless hints are off and it is the allowed-characters text. 1.
int __msk_bad_char(int type, int fg, int bg, const char* message);

} // namespace wolm

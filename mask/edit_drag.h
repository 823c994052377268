#pragma once
// Dragging with the left button in the field editor: marking text in the
// edited field, dragging a field's text to another field (events 185 and
// 186), and the drop of a dragged text (key 5005).
#include "mask/edit_state.h"
#include "runtime/str_obj.h"

namespace wolm {

constexpr int event_drag_start = 185;  // the handler accepts with drag_accepted := 1
constexpr int event_drop = 186;        // the handler accepts with drop_accepted := 1

// The drag and drop values the handlers of events 185 and 186 read and set.
extern int drag_accepted;
extern int drag_source_field;  // field the drag started in; 0 outside the fields, -1 outside the mask
extern str_obj drag_text;
extern int drop_target_field;
extern int drop_row_offset;
extern int drop_accepted;

// The button state read while the left button is held: 1 left, 2 right,
// 0 none. Null reads __key_mouse_buttons (which pumps, so that mouse_pos
// follows the pointer). Tests script the pointer through it.
extern int (*drag_buttons)();

// What a press did once the button is up.
constexpr int drag_none = 0;  // released in the pressed cell: the press decides

// Follows a press of the left button on tab position pressed (0 = on no
// field) until the button is released. The pressed cell is the one in
// mouse_pos. Released in that cell: drag_none. A move with the button held
// starts a drag: event 185 runs when it has a handler; an accepted drag
// shows a focus rectangle of the field's size at the pointer and the wait
// cursor, and a release in another cell of this level (or on no window)
// drops the text (__msk_drop_on_field); on the window of another level of
// this program it is sent there (__win_send_copydata). A drag that is not
// accepted marks text when it started in the edited field, up to the
// character boundary left of the pointer in the field font (__msk_cursor_x).
// Answers click_stay (2) once dragged, or editor_no_key when a re-entry's
// routine changed the window level.
// With msk_click_decide this is the given __msk_click_in_field.
int msk_drag_press(edit_state& s, int pressed);

// A text dragged on another window of this program and dropped on this
// level's window (the level window procedure's drop_text_received):
// drag_text takes it and the drop key (key_request_drop) is queued.
void msk_drop_text_received(const char* text, int length);

// Drops text (dragged from field source_field; -1 from outside the mask)
// at the pointer (mouse_pos). On another text field of the mask: a date
// field refuses a text from a field with decimals or one that is not a
// date (beep); else event 186 runs and, when it accepts, the field takes
// the text (a text buffer cut or padded to the width, digit buffers field
// digits, a kind-H variable the text or its number) and is shown again.
// On no field event 186 runs with drop_target_field 0; without a handler a
// text from outside the mask beeps. The colour pair the event's handler
// leaves is undone before the field is stored. 0 stored, 2 nothing stored,
// editor_no_key when a re-entry's routine changed the window level.
int __msk_drop_on_field(edit_state& s, int source_field, const char* text);

} // namespace wolm

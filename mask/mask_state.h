#pragma once
// Engine-wide state of the mask dialogue, and the seams through which the
// walk reaches the parts that are not part of it (field editor, field
// display, default button, key bar, key wait).
#include "mask/mask_dialog.h"
#include "runtime/str_obj.h"

namespace wolm {

// Flags shared by the walk and the field editor.
extern int input_end_pending;        // every following field is left at once
extern int moving_back;              // the walk moves backwards
extern int awaiting_input;           // the editor waits for a key
extern int redisplay_after_routine;  // a record was unpacked: redisplay the mask
// The same, for a record unpacked while a window call-back (the configuration
// dialog) ran; its caller adds it to redisplay_after_routine afterwards.
extern int redisplay_after_callback;
extern int control_command;          // control action that led to a routine call
extern int edit_command;
// The value of the field being left or activated, published before each
// routine call.
extern double field_value;
extern str_obj field_text;
// The routine a mask without fields runs instead of a walk (its builder sets it).
extern int fieldless_routine;
// The window system's dialog style while a mask is built: 0 screen mask, 1
// window mask. Builders set it; installing a context captures it.
extern int mask_dialog_style;
// The context the walk is building a mask for; the control creation
// installs it and clears this.
extern mask_dialog* dialog_awaiting_install;
// The context the field editor went on with after the current window level
// changed to one with another dialogue (key 5009); the walk takes it over
// when the editor returns, and clears this.
extern mask_dialog* dialog_switched;

// The field the tile control asked the next page to start at (a tab
// position; 0 none). The field editor takes it with the key code 5010.
extern int goto_field;

// Seams. Each may be null; the step it serves is then skipped, except
// edit_field (without an editor every field is left with the exit key, so
// a dialogue ends instead of walking for ever) and read_key (null: the
// runtime's key wait).
struct mask_engine_hooks {
    // The field editor: edits the current field of the context. Returns the last key read, 0 for
    // a field only shown, 1 in a type-8 dialogue, editor_no_key for a
    // re-entry without a key. Answers the walk through the navigation
    // request and the context's exit_key / backward / return_on_control /
    // leave flags.
    int (*edit_field)(mask_dialog* context, int type) = nullptr;
    // Redisplays every field of the context's mask.
    void (*redisplay)(mask_dialog* context) = nullptr;
    // Redisplays the field at one tab position as an ordinary field: the
    // field the editor left loses the current field's highlight and mark.
    void (*redisplay_position)(mask_dialog* context, int position) = nullptr;
    // Gives the field the default-button state.
    void (*mark_default_button)(int field) = nullptr;
    // Reloads the key bar's texts from the context's function-key table.
    void (*refresh_key_texts)(mask_dialog* context) = nullptr;
    // Waits for the next key code.
    int (*read_key)() = nullptr;
    // The field under the last mouse press (mouse_pos) among the text
    // fields of the context's mask: its field number, 0 for none. Null: no
    // press hits a field.
    int (*press_field)(const mask_dialog* context) = nullptr;
    // The exit key (Esc, the window's close button) is about to leave the
    // context's mask: false keeps it open and the editor goes on (with the
    // field a routine asked for). Null: the mask is left.
    bool (*may_leave)(mask_dialog* context) = nullptr;
};

extern mask_engine_hooks mask_hooks;

// Puts the state above back to its start values (not the hooks).
void msk_state_reset();

} // namespace wolm

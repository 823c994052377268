#pragma once
// The special keys of the field editor: moving, deleting, inserting,
// leaving, the function-key slots and the built-in functions.
#include "mask/edit_state.h"

namespace wolm {

// Services of other parts of the program that built-in functions call.
// Each may be null (the function then only redisplays the field).
struct edit_service_hooks {
    void (*key_help)() = nullptr;      // the function-key help screen
    void (*print_screen)() = nullptr;  // prints the screen
};
extern edit_service_hooks edit_services;

// Handles the state's key as a special key (in the order the editor gives
// them precedence). Keys no rule takes are refused: "Unzulässige Eingabe"
// in text fields, "Nur numerische Zeichen zulässig" in number and date
// fields.
edit_step msk_edit_special_key(edit_state& s);

// RETURN completes the field (blanks from the cursor in text fields,
// aligned digits in number and date fields) at the current options.
bool msk_edit_return_completes(const edit_state& s);

} // namespace wolm

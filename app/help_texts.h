#pragma once
// The field hints: the one-line text the field editor shows in the message
// line when the cursor enters a field, and on a help request.
namespace qz4 {

struct help_text_row {
    int mask_number;  // M number
    int field;        // field number of the mask
    const char* text; // code page 850
};

constexpr int help_text_row_count = 176;
// Ordered by M number, then field number.
extern const help_text_row help_text_rows[help_text_row_count];

// The mask engine's help-text provider: the hint of the field at the tab
// position of the current mask (the current tab-order table turns the
// position into the field number). A field without a hint gives "" for a
// hint (want_help 0) and "Kein Help-Text vorhanden" for a help request
// (want_help 1). The text is constant.
const char* app_help_text(int mask_index, int position, int want_help);

} // namespace qz4

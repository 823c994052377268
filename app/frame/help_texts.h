#pragma once
// The one-line hints of the masks' fields. The field editor asks for the
// hint of a field whenever the cursor enters it (want_help 0) and shows a
// non-empty answer in the window's message line; an explicit help request
// (want_help 1) shows the same text, or "Kein Help-Text vorhanden" for a
// field without one.
//
// The texts are fixed sentences held per mask index and field number in a
// generated table (help_texts_table.cpp). Masks without texts and fields
// without an entry have none.
namespace qz4 {

struct help_text_entry {
    int mask_index;
    int field;
    const char* text;  // code page 850
};

constexpr int help_text_entry_count = 176;
// Ordered by mask index, then field number.
extern const help_text_entry help_text_entries[help_text_entry_count];

// The hint of the field at tab position `position` of the current mask
// (mask_index): the position becomes a field number through the current
// mask's tab-order table, so the hint follows the field. No text: "Kein
// Help-Text vorhanden" when want_help is 1, else "". Never null. This is
// the help provider of every dialogue of the application.
const char* app_help_text(int mask_index, int position, int want_help);

// The text of a field number of a mask index; null when it has none.
const char* app_help_text_of_field(int mask_index, int field);

// How many texts a mask index has.
int app_help_text_count(int mask_index);

} // namespace qz4

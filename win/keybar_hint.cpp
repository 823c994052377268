/*
 * For a bar button a hint is chosen and the single pop-up kept in step with it. __fk_tooltip_text
 * prefers the text bound to the slot and falls back on the editor function of its icon; its choice
 * goes to __fk_hint_popup, where an empty string means removal. fk_hint_slot and fk_hint_text
 * record what is showing, with slot -1 for nothing.
 */
#include "win/keybar_hint.h"

#include <string>

#include "runtime/cp850_text.h"
#include "runtime/key_wait.h"
#include "win/keybar_hint_window.h"
#include "win/keybar_state.h"

namespace wolm {

namespace {

constexpr size_t hint_limit = 250;

// The hints of the editor functions by icon number (null: none).
const char* const editor_hints[fk_icon_count + 1] = {
    nullptr,
    "Auskunft",
    "Feld-Information (Hilfe)",
    "Blättern in Datei vorwärts"_cp850,
    "Blättern in Datei rückwärts"_cp850,
    "Löschen Eingabefeld"_cp850,
    "Löschen Feldrest"_cp850,
    "Ändern Stammdaten-Modus"_cp850,
    "Verlassen Roll-Bereich",
    "Ändern Füllzeichen für Leerstellen"_cp850,
    nullptr,
    "Drucken Bildschirm",
    "Eingabe-Ende",
    "Ändern Bildschirmfarben"_cp850,
    "Sprung zum Feldende",
};

constexpr int icon_without_hint = 10;
constexpr int icon_always_hinted = 14;

} // namespace

void __fk_tooltip_text(int slot)
{
    if (slot < 1 || slot > fk_bar_slots)
        return;
    const fk_bar_slot& s = fk_bar[slot];
    const bool empty = s.current.empty() || s.current == fk_empty_icon;
    const char* text = bar_texts[fk_text_index(slot, bar_text_mode == 1 ? 1 : 0)];
    if (text != nullptr) {
        std::string t = text;
        if (t[0] == '@') {
            // In a text starting with "@" the hint is what follows the first comma: "@disk,Save"
            // shows "Save". Without a comma there is no hint.
            size_t comma = t.find(',');
            __fk_hint_popup(slot, comma == std::string::npos || empty ? "" : t.c_str() + comma + 1);
        } else {
            __fk_hint_popup(slot, empty ? "" : text);
        }
        return;
    }
    if (empty) {
        __fk_hint_popup(slot, "");
        return;
    }
    const int n = fk_icon_number(slot);
    // In slot-text mode a slot without text has a hint only if it carries the print icon.
    if (bar_text_mode == 1) {
        __fk_hint_popup(slot, n == fk_print_icon ? editor_hints[fk_print_icon] : "");
        return;
    }
    if (n == icon_without_hint || editor_hints[n] == nullptr) {
        __fk_hint_popup(slot, "");
        return;
    }
    if (editor_key_enabled[n] != 0 || n == icon_always_hinted)
        __fk_hint_popup(slot, editor_hints[n]);
}

int __fk_hint_popup(int slot, const char* text)
{
    // Removal is let through even while the program is inactive, so a pop-up cannot be left
    // standing.
    if (app_active == 0 && text[0] != '\0')
        return 0;
    if (text[0] == '\0') {
        fk_hint_window_close();
        fk_hint_slot = -1;
        fk_hint_text.clear();
        return 1;
    }
    // The text is not compared, so a new text for the slot already showing needs a removal first,
    // as __fk_define_key does.
    if (slot == fk_hint_slot)
        return 1;
    std::string shown = " " + std::string(text).substr(0, hint_limit) + " ";
    fk_hint_slot = slot;
    fk_hint_text = shown;
    fk_hint_window_show(slot, shown);
    return 1;
}

} // namespace wolm

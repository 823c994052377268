#pragma once
// The hint pop-up of a bar button: the hint text of a slot and the small
// window that shows it under the pointer.
namespace wolm {

// Chooses the hint of slot n (the bound text after its comma, a label's own
// text, or the editor function's hint) and shows it, or removes the pop-up.
void __fk_tooltip_text(int slot);

// Shows text (code page 850) as slot n's hint; an empty text removes the
// pop-up. Nothing (0) while the program is not the active application and
// text is not empty. 1.
int __fk_hint_popup(int slot, const char* text);

} // namespace wolm

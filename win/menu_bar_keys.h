#pragma once
// The menu bar worked by keyboard. After Alt with the letter of a top-level
// item (or when the bar is opened again at the item just run) that item
// stands highlighted in the bar; an item with a submenu shows it, and the
// submenu takes its keys itself. On an item without a submenu ("Belege",
// "Ende") the keys of a menu bar work as on the desktop: Return, Space, Down
// and Up choose it, Left and Right move the highlight along the bar, Escape
// leaves the bar. Any other key leaves the bar and goes on as usual.
namespace wolm {

// The bar was highlighted by keyboard: its keys are taken from now on.
void menu_bar_keys_begin();

// A key that went down on the main or a level window: true when it was one
// of the bar's keys (and nothing else is to happen with it).
bool menu_bar_key(int vk);

// The character that follows a key: true when the bar took that key
// (Return and Space come as characters too).
bool menu_bar_char(int c);

} // namespace wolm

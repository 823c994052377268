// Menu commands, accelerators and Alt letters.
#include "win/menu_keys.h"

#include <cstdlib>
#include <cstring>

#include "plat/menu.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/window.h"
#include "runtime/key_wait.h"
#include "win/menu_bar_keys.h"
#include "win/menu_build.h"
#include "win/menu_tree.h"
#include "win/win_level.h"

namespace wolm {

namespace {

// Turns a key, or an Alt letter, into a menu item. A key is reduced to a function-key slot or a
// control letter, and the tree is searched for an item whose accelerator text fits. Alt letters
// skip that search and look only at the captions of menu 0's top level, where a match can post the
// command or open the bar. Nothing here runs an action itself.
int slot_of_key(int key)
{
    for (int slot = 1; slot <= 24; ++slot)
        if (key_slot_key(slot) == key)
            return slot;
    return 0;
}

char letter_of_key(int key)
{
    // Key 3 gives 'A' + 2 = 'C'.
    if (key >= 1 && key <= 26 && key != 13)
        return static_cast<char>('A' + key - 1);
    return 0;
}

bool matches(const char* accel, int slot, char letter)
{
    // Items without an accelerator hold an empty string and match nothing.
    if (!accel[0])
        return false;
    // The second letter tells "SF3" from "STRG/x", which also begins with S. "SF3" gives 3 + 12 =
    // 15, the same slot as "F15".
    if (accel[0] == 'S' && accel[1] == 'F')
        return slot > 0 && std::atoi(accel + 2) + 12 == slot;
    if (accel[0] == 'F')
        return slot > 0 && std::atoi(accel + 1) == slot;
    // A function key arrives with letter 0, so the test for 0 keeps it from matching here. Index 5
    // is the first character after the five of the prefix.
    return letter != 0 && accel[5] == letter;  // "CTRL/x" or "STRG/x"
}

// The first matching item in depth-first order, or null.
const menu_item* find_accelerator(const menu_node* node, int slot, char letter)
{
    for (int i = 0; i < node->list.count; ++i) {
        const menu_item& item = node->list.items[i];
        if (matches(item.accelerator, slot, letter))
            return &item;
        // A submenu belongs to the item with the same number; there is no pointer between them.
        for (const menu_node* c = node->child; c; c = c->next)
            if (c->number == item.number)
                if (const menu_item* found = find_accelerator(c, slot, letter))
                    return found;
    }
    return nullptr;
}

unsigned char folded(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    if (c == 0x8E) return 0x84;  // Ä
    if (c == 0x99) return 0x94;  // Ö
    if (c == 0x9A) return 0x81;  // Ü
    return c;
}

// The "&" letter of a caption (icon prefixes skipped), or 0.
unsigned char mnemonic(const char* caption)
{
    char plain[menu_caption_max + 1];
    menu_plain_caption(caption, plain);
    const char* amp = std::strchr(plain, '&');
    // An "&" at the very end yields the terminating 0, which counts as no letter.
    return amp ? static_cast<unsigned char>(amp[1]) : 0;
}

} // namespace

int menu_accelerator_id(int index, int key)
{
    if (index < 0 || index >= menu_index_count || !menu_roots[index])
        return 0;
    const int slot = slot_of_key(key);
    const char letter = letter_of_key(key);
    if (slot == 0 && letter == 0)
        return 0;
    const menu_item* item = find_accelerator(menu_roots[index], slot, letter);
    return item ? item->command_id : 0;
}

int __menu_is_key(int key)
{
    if (key >= menu_command_base && key < menu_command_base + 500)
        return 1;
    return menu_accelerator_id(0, key) > 0 ? 1 : 0;
}

int __menu_alt_letter(int open, int c)
{
    // Without the upper limit the cast to one byte would alias: 324 would become 68, the letter
    // 'D'.
    if (!menu_is_shown(0) || !menu_roots[0] || c <= 0 || c > 255)
        return 0;
    const unsigned char want = folded(static_cast<unsigned char>(c));
    const menu_item_list& list = menu_roots[0]->list;
    int position = 0;
    for (int i = 0; i < list.count; ++i) {
        const menu_item& item = list.items[i];
        // Items without a caption are passed over without advancing position, which must agree
        // with what open_menu_path counts.
        if (!item.caption[0])
            continue;
        const unsigned char m = mnemonic(item.caption);
        if (m && folded(m) == want) {
            // Any other value of open only asks whether the letter is taken.
            if (open != 1 || !plat::app_is_active())
                return 1;
            if (item.command_id != 0) {
                // A title without a menu of its own ("Belege") is chosen
                // at once, as a click on it chooses it.
                plat::post_message(levels[0].window, plat::msg::command,
                                   plat::msg::make_wparam(menu_command_base + item.command_id, 0), 0);
                return 1;
            }
            if (plat::open_menu_path(levels[0].window, &position, 1))
                menu_bar_keys_begin();
            return 1;
        }
        ++position;
    }
    return 0;
}

} // namespace wolm

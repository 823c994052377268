// The menu tree: definition by dotted paths, text split and searches.
#include "win/menu_tree.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "runtime/sys_fatal.h"
#include "win/menu_build.h"

namespace wolm {

// Keeps one menu tree per index and answers searches in it. A node owns an array of items sorted
// by number and a chain of child nodes, and a child is the submenu of the item that has the same
// number. Definitions walk a dotted path to a parent node and replace the item there, so a parent
// must be defined with sub-items before anything below it. Searches return either an item or a
// path of positions ending in -2, the form in which the bar is opened. Command ids are only read
// here, and a remembered copy lets an item be found again later.
menu_node* menu_roots[menu_index_count] = {};

namespace {

menu_node* new_node(int number, menu_node* parent)
{
    // The memory is raw, so the assignment below sets every field before use. Linking the node
    // into the parent's chain is left to the caller.
    auto* node = static_cast<menu_node*>(__sys_xmalloc(sizeof(menu_node)));
    *node = menu_node{};
    node->number = number;
    node->parent = parent;
    return node;
}

void free_node(menu_node* node)
{
    // Frees the whole subtree but does not touch the link that led to the node, so the caller must
    // unlink or clear it.
    while (node->child) {
        menu_node* c = node->child;
        node->child = c->next;
        free_node(c);
    }
    std::free(node->list.items);
    std::free(node);
}

void copy_text(char* dest, const char* src, std::size_t n, std::size_t cap)
{
    // dest needs cap + 1 bytes, because the terminator is written after up to cap characters.
    if (n > cap)
        n = cap;
    std::memcpy(dest, src, n);
    dest[n] = '\0';
}

bool all_digits(const char* s, std::size_t n)
{
    if (n == 0)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

// The first n characters of w equal the upper-case prefix, ignoring case.
bool prefix_is(const char* w, const char* upper, std::size_t n)
{
    // Reads n characters without looking for the end of w, so callers check the length first.
    for (std::size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(w[i])) != upper[i])
            return false;
    return true;
}

bool is_accelerator(const char* w, std::size_t n)
{
    // The prefix may be in either case but the letter must be a capital: "ctrl/S" is accepted,
    // while "CTRL/s" stays part of the caption.
    if (n == 6 && (prefix_is(w, "CTRL/", 5) || prefix_is(w, "STRG/", 5)))
        return w[5] >= 'A' && w[5] <= 'Z';
    if ((n == 3 || n == 4) && w[0] == 'S' && w[1] == 'F' && all_digits(w + 2, n - 2)) {
        const int v = std::atoi(w + 2);
        return v >= 1 && v <= 12;
    }
    // The length check limits the number to two digits before the range check, so "F24" passes and
    // "F25" does not.
    if ((n == 2 || n == 3) && w[0] == 'F' && all_digits(w + 1, n - 1)) {
        const int v = std::atoi(w + 1);
        return v >= 1 && v <= 24;
    }
    return false;
}

// Removes the child of `parent` numbered `number` with its descendants.
void remove_child(menu_node* parent, int number)
{
    // link points at the pointer that leads to the current node, so the first child needs no
    // special case.
    for (menu_node** link = &parent->child; *link; link = &(*link)->next) {
        if ((*link)->number == number) {
            menu_node* gone = *link;
            *link = gone->next;
            free_node(gone);
            return;
        }
    }
}

// Makes room for one more item at position pos of the list.
menu_item* insert_item(menu_item_list& list, int pos)
{
    // Growing may move the array, and inserting shifts items, so item pointers obtained earlier
    // must not be used afterwards.
    if (list.count == list.capacity) {
        list.capacity += 5;
        list.items = static_cast<menu_item*>(sys_xrealloc(list.items, sizeof(menu_item) * list.capacity));
    }
    for (int i = list.count; i > pos; --i)
        list.items[i] = list.items[i - 1];
    ++list.count;
    // Clears the slot, which holds either fresh memory or the old copy of the item just shifted
    // up.
    list.items[pos] = menu_item{};
    return &list.items[pos];
}

void put_item(menu_node* parent, int number, const char* text, menu_callback callback, int argument)
{
    menu_item_list& list = parent->list;
    menu_item* item = nullptr;
    // Keeps the list sorted: with items 1, 3 and 7, number 5 stops at 7 and goes in at position 2.
    // A number larger than all others is appended.
    int pos = list.count;
    for (int i = 0; i < list.count; ++i) {
        if (list.items[i].number == number) {
            item = &list.items[i];
            break;
        }
        if (list.items[i].number > number) {
            pos = i;
            break;
        }
    }
    if (!item) {
        item = insert_item(list, pos);
        item->number = number;
    }
    // An item that already existed gets new text, call-back and argument but keeps its command and
    // remembered ids.
    menu_split_text(text ? text : "", item->caption, item->accelerator);
    item->callback = callback;
    item->argument = argument;
}

// A submenu node made from ";"-separated captions.
menu_node* node_from_sub_items(int number, menu_node* parent, const char* sub_items, menu_callback callback,
                               int argument)
{
    menu_node* node = new_node(number, parent);
    int n = 1;
    const char* p = sub_items;
    // Empty parts still use up a number: "A;;B" makes items 1, 2 and 3, the second without a
    // caption. All parts share the same call-back and argument.
    for (;;) {
        const char* end = std::strchr(p, ';');
        const std::size_t len = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
        char part[menu_caption_max + 1];
        copy_text(part, p, len, menu_caption_max);
        put_item(node, n++, part, callback, argument);
        if (!end)
            break;
        p = end + 1;
    }
    return node;
}

// Caption compared for reopening by text: no icon prefixes, no "&".
void without_ampersands(const char* in, char* out)
{
    char plain[menu_caption_max + 1];
    menu_plain_caption(in, plain);
    std::size_t j = 0;
    for (std::size_t i = 0; plain[i]; ++i)
        if (plain[i] != '&')
            out[j++] = plain[i];
    out[j] = '\0';
}

// Position of the item among the items with a caption, before index i.
int visible_position(const menu_item_list& list, int i)
{
    // With the captions "A", "" and "B", index 2 gives position 1.
    int pos = 0;
    for (int k = 0; k < i; ++k)
        if (list.items[k].caption[0])
            ++pos;
    return pos;
}

template <class Match>
bool search_path(menu_node* node, int depth, const Match& match, int* out, int& n)
{
    // Each level adds one entry, so this limit keeps the path within menu_max_depth entries plus
    // the closing -2.
    if (depth >= menu_max_depth)
        return false;
    const menu_item_list& list = node->list;
    // All items of a node are tried before any of its submenus, unlike the accelerator search,
    // which enters a submenu right after its item.
    for (int i = 0; i < list.count; ++i) {
        if (match(list.items[i])) {
            out[n++] = visible_position(list, i);
            return true;
        }
    }
    for (menu_node* c = node->child; c; c = c->next) {
        for (int i = 0; i < list.count; ++i) {
            if (list.items[i].number != c->number)
                continue;
            // The position is entered before descending and taken back when the submenu has no
            // match, so a dead end leaves no trace in out.
            const int mark = n;
            out[n++] = visible_position(list, i);
            if (search_path(c, depth + 1, match, out, n))
                return true;
            n = mark;
        }
    }
    return false;
}

template <class Match>
int path_of(int index, const Match& match, int* out)
{
    int n = 0;
    if (index >= 0 && index < menu_index_count && menu_roots[index] &&
        !search_path(menu_roots[index], 0, match, out, n))
        n = 0;
    // Without a tree or a match the list is just -2, which __menu_navigate_keys takes as nothing
    // to open.
    out[n] = -2;
    return n;
}

menu_item* find_id_in(menu_node* node, int id)
{
    for (int i = 0; i < node->list.count; ++i)
        if (node->list.items[i].command_id == id)
            return &node->list.items[i];
    for (menu_node* c = node->child; c; c = c->next)
        if (menu_item* found = find_id_in(c, id))
            return found;
    return nullptr;
}

void remember_in(menu_node* node)
{
    for (int i = 0; i < node->list.count; ++i)
        node->list.items[i].remembered_id = node->list.items[i].command_id;
    for (menu_node* c = node->child; c; c = c->next)
        remember_in(c);
}

} // namespace

void menu_split_text(const char* text, char* caption, char* accelerator)
{
    accelerator[0] = '\0';
    std::size_t len = std::strlen(text);
    const char* blank = std::strrchr(text, ' ');
    // Only a last word after a blank can be an accelerator: "Save  CTRL/S" splits into "Save" and
    // "CTRL/S", while "F5" alone remains a caption.
    if (blank) {
        const char* word = blank + 1;
        const std::size_t wlen = std::strlen(word);
        if (is_accelerator(word, wlen)) {
            copy_text(accelerator, word, wlen, 7);
            len = static_cast<std::size_t>(blank - text);
            // Blanks are trimmed only when an accelerator was cut off; otherwise the caption keeps
            // them.
            while (len > 0 && text[len - 1] == ' ')
                --len;
        }
    }
    copy_text(caption, text, len, menu_caption_max);
}

menu_node* menu_child(menu_node* node, int number)
{
    for (menu_node* c = node ? node->child : nullptr; c; c = c->next)
        if (c->number == number)
            return c;
    return nullptr;
}

int __menu_define_item(int index, const char* path, const char* text, const char* sub_items, menu_callback callback,
                       int argument)
{
    if (index < 0 || index >= menu_index_count || !path)
        return menu_bad_path;
    if (!menu_roots[index])
        menu_roots[index] = new_node(0, nullptr);
    menu_node* parent = menu_roots[index];
    const char* p = path;
    // For "2.1.4" the loop descends to child 2 and then its child 1, as atoi stops at the dot; the
    // last number, 4, is the item to define.
    for (const char* dot = std::strchr(p, '.'); dot; dot = std::strchr(p, '.')) {
        parent = menu_child(parent, std::atoi(p));
        if (!parent)
            return menu_bad_path;
        p = dot + 1;
    }
    const int number = std::atoi(p);
    // atoi gives 0 for text that is not a number, so such a path ends here too.
    if (number < 1)
        return menu_bad_path;
    // Redefining an item drops its old submenu with everything below it, even when no new
    // sub-items are given.
    remove_child(parent, number);
    if (sub_items && sub_items[0]) {
        menu_node* node = node_from_sub_items(number, parent, sub_items, callback, argument);
        // New submenus go to the front of the chain, so searches meet the latest one first.
        node->next = parent->child;
        parent->child = node;
    }
    put_item(parent, number, text, callback, argument);
    // A visible menu is rebuilt at once, and the result of the build becomes the result of the
    // definition.
    if (menu_is_shown(index))
        return __menu_build(index);
    return 0;
}

menu_item* menu_find_id(int index, int command_id)
{
    // Id 0 is refused because items with a submenu carry it and would match.
    if (index < 0 || index >= menu_index_count || !menu_roots[index] || command_id <= 0)
        return nullptr;
    return find_id_in(menu_roots[index], command_id);
}

void menu_plain_caption(const char* caption, char* out)
{
    const char* p = caption;
    // At most two prefixes are removed: "@a,@b,&Open" becomes "&Open". A prefix without its comma
    // yields a single blank.
    for (int prefix = 0; prefix < 2 && *p == '@'; ++prefix) {
        const char* comma = std::strchr(p, ',');
        if (!comma) {
            std::strcpy(out, " ");
            return;
        }
        p = comma + 1;
    }
    copy_text(out, p, std::strlen(p), menu_caption_max);
}

void menu_choice_text(const char* caption, char* out)
{
    char plain[menu_caption_max + 1];
    menu_plain_caption(caption, plain);
    std::size_t j = 0;
    bool removed = false;
    for (std::size_t i = 0; plain[i]; ++i) {
        // Only the first "&" goes: "&Cut & paste" becomes "Cut & paste".
        if (plain[i] == '&' && !removed) {
            removed = true;
            continue;
        }
        out[j++] = plain[i];
    }
    out[j] = '\0';
}

int menu_path_by_text(int index, const char* text, int* out)
{
    char want[menu_caption_max + 1];
    // Both sides are stripped in the same way, so the text matches with or without "&" and icon
    // prefixes.
    without_ampersands(text ? text : "", want);
    return path_of(
        index,
        [&](const menu_item& item) {
            char have[menu_caption_max + 1];
            without_ampersands(item.caption, have);
            return item.caption[0] && std::strcmp(have, want) == 0;
        },
        out);
}

int menu_path_by_id(int index, int id, int* out)
{
    // Compares the remembered id, so an item is still found if its command id has changed since
    // menu_remember_ids ran, which must come first.
    return path_of(index, [&](const menu_item& item) { return id > 0 && item.remembered_id == id; }, out);
}

void menu_remember_ids(int index)
{
    if (index >= 0 && index < menu_index_count && menu_roots[index])
        remember_in(menu_roots[index]);
}

void menu_free_tree(int index)
{
    if (index < 0 || index >= menu_index_count || !menu_roots[index])
        return;
    free_node(menu_roots[index]);
    // Clearing the root lets a later definition start a new tree; item pointers into the old one
    // are no longer valid.
    menu_roots[index] = nullptr;
}

} // namespace wolm

/*
 * Keeps a singly linked list of drawn items for each window level, starting with a head that holds
 * no drawing, so the removal loops can unlink the first item like any other. The lists hang off
 * the shared levels table: copying and removing work on current_level, while the lookups take a
 * level. ensure_head makes a list on first need; removals and reads leave a missing one missing.
 * Once gr_paint_lists_attach has registered the observer, opening, destroying and moving levels
 * makes, frees and hands over their lists.
 */
#include "win/gr_paint_list.h"

#include "plat/timer.h"
#include "win/box_list.h"
#include "win/win_hooks.h"
#include "win/win_level.h"

namespace wolm {

int blink_timer_running = 0;
int blink_phase = 0;
int refresh_interval_ms = 500;

namespace {

paint_item* ensure_head(int level)
{
    if (level < 0 || level >= win_level_slots)
        return nullptr;
    if (!levels[level].paint_list) {
        levels[level].paint_list = __gr_paint_list_new();
        levels[level].paint_list->level = level;
    }
    return levels[level].paint_list;
}

// Walks the whole list, so each append costs time in proportion to its length; head must not be
// null.
paint_item* tail_of(paint_item* head)
{
    while (head->next)
        head = head->next;
    return head;
}

void opened(int level) { ensure_head(level); }

void destroyed(int level)
{
    if (level < 0 || level >= win_level_slots)
        return;
    __win_free_box_list(level);
    __gr_paint_list_free(levels[level].paint_list);
    levels[level].paint_list = nullptr;
}

void moved(int from, int to)
{
    if (from < 0 || to < 0 || from >= win_level_slots || to >= win_level_slots || from == to)
        return;
    // The target's own lists go first, since the pointers to them are overwritten below. This is
    // why from == to is turned away above: it would free the very lists being moved.
    __win_free_box_list(to);
    __gr_paint_list_free(levels[to].paint_list);
    levels[to].paint_list = levels[from].paint_list;
    levels[from].paint_list = nullptr;
    levels[to].box_list = levels[from].box_list;
    levels[from].box_list = nullptr;
    // The head carries its level number, which would otherwise still name the old slot.
    if (levels[to].paint_list)
        levels[to].paint_list->level = to;
}

const win_level_observer observer{opened, destroyed, moved};

} // namespace

paint_item* __gr_paint_list_new() { return new paint_item{}; }

void __gr_paint_list_free(paint_item* head)
{
    while (head) {
        paint_item* next = head->next;
        delete head;
        head = next;
    }
}

void __gr_start_refresh_timer()
{
    plat::set_timer(levels[0].window, 1, refresh_interval_ms);
    blink_timer_running = 1;
    blink_phase = 1;
}

paint_item* gr_paint_head(int level) { return ensure_head(level); }

paint_item* __gr_paint_copy_item(double row, double column, const paint_item* item)
{
    paint_item* head = ensure_head(current_level);
    if (!head || !item)
        return nullptr;
    // Copies every field, the box pointer included, so both items then refer to the same box.
    auto* copy = new paint_item(*item);
    // Keeps the item's extent: one from row 2 to 5 copied to row 10 gets far_row 5 + (10 - 2) =
    // 13.
    copy->far_row = item->far_row + (row - item->row);
    copy->far_column = item->far_column + (column - item->column);
    copy->row = row;
    copy->column = column;
    copy->next = nullptr;
    tail_of(head)->next = copy;
    return copy;
}

void __gr_paint_keep_pictures()
{
    if (current_level < 0 || current_level >= win_level_slots || !levels[current_level].paint_list)
        return;
    paint_item* prev = levels[current_level].paint_list;
    while (paint_item* item = prev->next) {
        if (item->kind == paint_picture) {
            prev = item;
            continue;
        }
        // prev stays where it is after a removal, so the next pass tests the item that moved up
        // behind it.
        prev->next = item->next;
        delete item;
    }
}

int gr_paint_remove_rows(int first, int last)
{
    if (current_level < 0 || current_level >= win_level_slots || !levels[current_level].paint_list)
        return 1;
    paint_item* prev = levels[current_level].paint_list;
    while (paint_item* item = prev->next) {
        // The cast drops the fraction: with rows 3 to 4, an item at 4.75 is removed and one at 2.9
        // stays.
        const int row = static_cast<int>(item->row);
        if (item->kind == paint_picture || item->kind == paint_box || row < first || row > last) {
            prev = item;
            continue;
        }
        prev->next = item->next;
        delete item;
    }
    return 1;
}

int __gr_paint_remove_picture_at(double row, double column, const char* name)
{
    if (current_level < 0 || current_level >= win_level_slots || !levels[current_level].paint_list)
        return 1;
    const std::string wanted = name ? name : "";
    // Row 0, column 0 is the wildcard, so a picture there can't be singled out by place; other
    // places must match exactly.
    const bool any_place = row == 0 && column == 0;
    paint_item* prev = levels[current_level].paint_list;
    while (paint_item* item = prev->next) {
        const bool match = item->kind == paint_picture && (any_place || (item->row == row && item->column == column)) &&
                           (wanted.empty() || item->text == wanted);
        if (!match) {
            prev = item;
            continue;
        }
        prev->next = item->next;
        delete item;
    }
    return 1;
}

paint_item* gr_paint_first(int level)
{
    if (level < 0 || level >= win_level_slots || !levels[level].paint_list)
        return nullptr;
    return levels[level].paint_list->next;
}

int gr_paint_count(int level)
{
    int n = 0;
    for (paint_item* i = gr_paint_first(level); i; i = i->next)
        ++n;
    return n;
}

void gr_paint_lists_attach()
{
    static bool attached = false;
    // When registering returns false, attached stays false and a later call tries again; after a
    // success, further calls do nothing.
    if (!attached)
        attached = win_add_level_observer(&observer);
}

} // namespace wolm

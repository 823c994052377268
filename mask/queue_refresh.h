#pragma once
// Carrying out a page switch that the tile control queued.
namespace wolm {

// When the key queue holds the page-switch code 5004, the whole queued
// input is replaced by 5004 and 5010 and one key is taken, which runs the
// page switch; 5010 stays queued for the field editor. With no 5004 queued
// the queue is left untouched, and so it is while a window procedure lies
// between this call and the page loop (the switch is then carried out by
// the next key read outside it). 1.
int __msk_queue_refresh();

// true when the page-switch code 5004 is queued.
bool msk_page_switch_queued();

} // namespace wolm

#pragma once
// The type-ahead key queue: a priority buffer read first and a main buffer.
//
//   buffer    entries  push rule
//   priority  4196     a string that does not fit is cut to the free space
//                      (at a key boundary, so no key is stored half)
//   main      1024     a string is dropped whole when count + its length
//                      would reach 1024 (at most 1023 entries are held)
//
// Each entry is one byte of a key string, except that the escape byte 0xFF
// that starts a special key is stored as key_escape_entry, a value no byte
// can have; the bytes after it are stored as they are. So the byte after an
// escape never has to be remapped, a scan code such as FF 01 stays 1001, and
// a control event is found in the queue only where one starts.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

constexpr int key_priority_capacity = 4196;
constexpr int key_main_capacity = 1024;
constexpr int32_t key_escape_entry = 0x100;

struct key_buffer {
    int32_t entries[key_priority_capacity];
    int32_t count = 0;
};

struct key_queue_t {
    key_buffer priority;
    key_buffer main;
};

extern key_queue_t key_queue;

// Appends the key string to the main buffer (drop rule). 1.
int __key_push(const str_obj* keys);
// Appends the key string to the priority buffer (cut rule). 1.
int __key_push_priority(const str_obj* keys);
// flag non-zero: empties both buffers first; then __key_push_priority.
int __key_reset_push(int flag, const str_obj* keys);
// The same for n raw bytes (which may contain zero bytes).
int key_push_bytes(const unsigned char* bytes, int n);
int key_push_priority_bytes(const unsigned char* bytes, int n);
// Pushes the key string of one key code (nothing for a code without one). 1.
int key_push_code(int code);
int key_push_priority_code(int code);

// Takes the next key code out of the buffers without dispatch: from the
// priority buffer when it has entries, else from the main buffer. 0 when both
// are empty. from_priority tells where it came from.
int key_take(bool& from_priority);

// Removes every queued control event (FF 03 ...) from both buffers; other
// keys keep their order. 1.
int __key_purge_events();

// Whether a control event (FF 03 ...) waits in either buffer.
bool key_event_queued();

// Total entries in both buffers.
int key_queued();

} // namespace wolm

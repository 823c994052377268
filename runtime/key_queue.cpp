// The two buffers of the type-ahead key queue, and the key-string encoding.
#include "runtime/key_queue.h"

#include <algorithm>
#include <cstring>

#include "runtime/key_code.h"

namespace wolm {

key_queue_t key_queue;

namespace {

constexpr unsigned char escape_byte = 0xFF;

// Entries of a key starting at entry index i of the buffer (1 for a
// character; escape forms by their kind); never more than are left.
int unit_length(const key_buffer& b, int i)
{
    if (b.entries[i] != key_escape_entry || i + 1 >= b.count)
        return 1;
    int n = 2;
    switch (b.entries[i + 1]) {
    case 2: n = 4; break;
    case 3: n = 5; break;
    case 5: n = 3; break;
    default: break;
    }
    return std::min(n, b.count - i);
}

// Turns a key string into entries. Returns the entry count; key_starts
// receives the index where each key starts (for cutting at key boundaries).
int encode_entries(const unsigned char* s, int n, int32_t* out, int* key_starts, int& keys)
{
    int count = 0;
    keys = 0;
    if (n == 1) {  // a lone byte is a character, 0xFF included
        if (s[0] != 0) {
            key_starts[keys++] = 0;
            out[count++] = s[0];
        }
        return count;
    }
    const bool starts_control = n >= 2 && s[0] == escape_byte && s[1] == 3;
    int i = 0;
    while (i < n) {
        key_starts[keys++] = count;
        if (s[i] != escape_byte) {
            if (s[i] == 0) {  // no key; nothing stored
                --keys;
            } else {
                out[count++] = s[i];
            }
            ++i;
            continue;
        }
        out[count++] = key_escape_entry;
        ++i;
        if (i >= n)
            break;
        const unsigned char kind = s[i++];
        out[count++] = kind;
        int payload = 0;
        if (kind == 2) payload = 2;
        else if (kind == 3) payload = 3;
        else if (kind == 5) payload = 1;
        for (int k = 0; k < payload && i < n; ++k)
            out[count++] = s[i++];
        if (kind == 3 && starts_control) {
            // The byte after the fifth belongs to the field number (fields
            // above 505 need three bytes); the string ends with the event.
            if (i < n)
                out[count - 1] += s[i];
            break;
        }
    }
    return count;
}

int push_into(key_buffer& b, const unsigned char* s, int n, bool priority)
{
    int32_t entries[key_main_capacity + 8];
    int starts[key_main_capacity + 8];
    int keys = 0;
    n = std::min(n, key_main_capacity);
    const int count = encode_entries(s, n, entries, starts, keys);
    int take = count;
    if (priority) {
        if (b.count + count >= key_priority_capacity) {
            // Cut to the free space, but only between keys.
            const int room = key_priority_capacity - b.count;
            take = 0;
            for (int k = 0; k < keys; ++k) {
                const int end = k + 1 < keys ? starts[k + 1] : count;
                if (end > room)
                    break;
                take = end;
            }
        }
    } else if (b.count + count >= key_main_capacity) {
        return 1;  // dropped whole
    }
    std::memcpy(&b.entries[b.count], entries, sizeof(int32_t) * static_cast<std::size_t>(take));
    b.count += take;
    return 1;
}

// Readable length of a string object's key string: the 0xFF 0x02 and 0xFF
// 0x03 forms have a fixed length and may contain zero bytes.
int key_length(const str_obj* keys)
{
    if (!keys || !keys->data)
        return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(keys->data);
    int n = keys->len;
    if (n >= 2 && s[0] == escape_byte && (s[1] == 2 || s[1] == 3)) {
        const int fixed = s[1] == 2 ? 4 : 6;
        n = std::max(n, std::min(fixed, keys->capacity + 1));
        if (s[1] == 2)
            n = std::min(n, 4);
    }
    return n;
}

void remove_entries(key_buffer& b, int at, int n)
{
    std::memmove(&b.entries[at], &b.entries[at + n], sizeof(int32_t) * static_cast<std::size_t>(b.count - at - n));
    b.count -= n;
}

// Takes the first entry (the buffer must not be empty).
int32_t front_take(key_buffer& b)
{
    const int32_t e = b.entries[0];
    remove_entries(b, 0, 1);
    return e;
}

} // namespace

int key_encode(int code, unsigned char* out)
{
    if (code >= 1 && code <= 255) {
        // 0xFF is the character 255 only as a string of its own.
        out[0] = static_cast<unsigned char>(code);
        return 1;
    }
    if (code >= -4 && code <= -1) {
        out[0] = escape_byte;
        out[1] = static_cast<unsigned char>(256 + code);
        return 2;
    }
    if (code >= 1000 && code <= 1251 && code != 1002 && code != 1003 && code != 1005) {
        out[0] = escape_byte;
        out[1] = static_cast<unsigned char>(code - 1000);
        return 2;
    }
    if (code >= key_menu_base && code <= key_menu_base + 250 + 255) {
        const int rest = code - key_menu_base;
        out[0] = escape_byte;
        out[1] = 2;
        out[2] = static_cast<unsigned char>(rest < 251 ? rest : 250);
        out[3] = static_cast<unsigned char>(rest < 251 ? 0 : rest - 250);
        return 4;
    }
    if (code >= key_request_base && code <= key_request_base + 255) {
        out[0] = escape_byte;
        out[1] = 5;
        out[2] = static_cast<unsigned char>(code - key_request_base);
        return 3;
    }
    if (code >= key_control_base && code < key_control_base + 256 * 512) {
        const int level = (code - key_control_base) / 512;
        int field = (code - key_control_base) % 512;
        out[0] = escape_byte;
        out[1] = 3;
        out[2] = static_cast<unsigned char>(level);
        const int a = std::min(field, 250);
        field -= a;
        const int b = std::min(field, 255);
        field -= b;
        out[3] = static_cast<unsigned char>(a);
        out[4] = static_cast<unsigned char>(b);
        out[5] = static_cast<unsigned char>(field);
        return field > 0 ? 6 : 5;
    }
    return 0;
}

int key_push_bytes(const unsigned char* bytes, int n)
{
    return n > 0 ? push_into(key_queue.main, bytes, n, false) : 1;
}

int key_push_priority_bytes(const unsigned char* bytes, int n)
{
    return n > 0 ? push_into(key_queue.priority, bytes, n, true) : 1;
}

int __key_push(const str_obj* keys)
{
    return key_push_bytes(keys ? reinterpret_cast<const unsigned char*>(keys->data) : nullptr, key_length(keys));
}

int __key_push_priority(const str_obj* keys)
{
    return key_push_priority_bytes(keys ? reinterpret_cast<const unsigned char*>(keys->data) : nullptr,
                                     key_length(keys));
}

int __key_reset_push(int flag, const str_obj* keys)
{
    if (flag != 0) {
        key_queue.priority.count = 0;
        key_queue.main.count = 0;
    }
    return __key_push_priority(keys);
}

int key_push_code(int code)
{
    unsigned char s[key_string_max];
    return key_push_bytes(s, key_encode(code, s));
}

int key_push_priority_code(int code)
{
    unsigned char s[key_string_max];
    return key_push_priority_bytes(s, key_encode(code, s));
}

int key_take(bool& from_priority)
{
    from_priority = key_queue.priority.count > 0;
    key_buffer& b = from_priority ? key_queue.priority : key_queue.main;
    if (b.count == 0)
        return 0;
    const int32_t e = front_take(b);
    if (e != key_escape_entry)
        return e;
    if (b.count == 0)
        return 0;  // an escape without its key
    const int32_t n = front_take(b);
    switch (n) {
    case 0xFF: return -1;
    case 0xFE: return -2;
    case 0xFD: return -3;
    case 0xFC: return -4;
    default: break;
    }
    int payload = 0;
    if (n == 2) payload = 2;
    else if (n == 3) payload = 3;
    else if (n == 5) payload = 1;
    if (payload == 0)
        return 1000 + n;
    if (b.count < payload) {
        b.count = 0;  // an incomplete form is dropped (never stored by the push rules)
        return 0;
    }
    int32_t p[3] = {0, 0, 0};
    for (int k = 0; k < payload; ++k)
        p[k] = front_take(b);
    if (n == 2) return key_menu_base + p[0] + p[1];
    if (n == 3) return key_control_base + p[0] * 512 + p[1] + p[2];
    return key_request_base + p[0];
}

namespace {

bool event_at(const key_buffer& b, int i, int len)
{
    return len == 5 && b.entries[i] == key_escape_entry && b.entries[i + 1] == 3;
}

} // namespace

int __key_purge_events()
{
    for (key_buffer* b : {&key_queue.main, &key_queue.priority}) {
        int i = 0;
        while (i < b->count) {
            const int len = unit_length(*b, i);
            if (event_at(*b, i, len)) {
                remove_entries(*b, i, len);
                continue;
            }
            i += len;
        }
    }
    return 1;
}

namespace {

// Whether a unit of either buffer matches.
bool unit_queued(bool (*match)(const key_buffer& b, int i, int len))
{
    for (const key_buffer* b : {&key_queue.main, &key_queue.priority})
        for (int i = 0, len = 0; i < b->count; i += len) {
            len = unit_length(*b, i);
            if (match(*b, i, len))
                return true;
        }
    return false;
}

} // namespace

bool key_event_queued() { return unit_queued(event_at); }

int key_queued() { return key_queue.priority.count + key_queue.main.count; }

} // namespace wolm

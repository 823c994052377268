#pragma once
// String objects and the temporary-string pool.
//
// Every text of the program is a str_obj holding code page 850 bytes,
// NUL-terminated at data[len]. Intermediate results of expressions come from
// a pool of 255 preallocated slots used as a stack: a routine marks the pool
// on entry (pool_frame), every assignment resets the pool to the active mark,
// and the caller's mark is restored when the routine returns.
#include <cstdint>
#include <initializer_list>

namespace wolm {

struct str_obj {
    int32_t len = 0;       // characters in use
    int32_t capacity = 0;  // usable bytes, not counting the terminating NUL
    char* data = nullptr;  // NUL-terminated; null only in a never-used pool slot
};

// The result of every string operation that fails; only ever read.
extern str_obj empty_str;

constexpr int32_t pool_size = 255;

struct temp_pool_t {
    str_obj pool_slots[pool_size];
    int32_t pool_index = 0;    // next free slot
    int32_t routine_mark = 0;  // reset target inside ordinary routines
    int32_t user_mark = 0;     // reset target while a user function runs
    int32_t user_depth = 0;    // nesting of user functions, 0 outside them
};

extern temp_pool_t temp_pool;

// Reserves the slot at pool_index with at least capacity n and empties it,
// without advancing pool_index. 1, or -1 after the overflow path
// ("Tabellenüberlauf", program end) when the pool is full.
int __str_temp_slot(int32_t n);

// Temporary copy of a NUL-terminated text; empty_str when the pool is full.
str_obj* __str_temp(const char* text);
// Temporary copy of n bytes (which may contain no NUL); empty_str when full.
str_obj* str_temp_n(const char* text, int32_t n);
// Temporary holding the texts joined in order; empty_str when the pool is full.
str_obj* __str_concat(std::initializer_list<const str_obj*> parts);

// pool_index := user_mark inside user functions, else routine_mark. 1.
int __str_pool_reset();

// dest := source (dest grows to exactly the source length when too small;
// nothing is copied when both share one buffer), then the pool is reset. 1.
int __str_assign(str_obj* dest, const str_obj* source);
// dest := source cut or blank-padded to n characters (correct also when
// source is dest). Fixed-length variables are created with a capacity of at
// least n; a smaller dest grows to capacity n first. Then the pool is
// reset. 1.
int __str_assign_fixed(str_obj* dest, int32_t n, const str_obj* source);

// Saves pool_index and routine_mark and makes the current index the routine
// mark; restores both when the routine is left (the convention every routine
// follows, so a routine's temporaries survive its callees' resets).
class pool_frame {
public:
    pool_frame() : saved_index_(temp_pool.pool_index), saved_mark_(temp_pool.routine_mark)
    {
        temp_pool.routine_mark = temp_pool.pool_index;
    }
    ~pool_frame()
    {
        temp_pool.pool_index = saved_index_;
        temp_pool.routine_mark = saved_mark_;
    }
    pool_frame(const pool_frame&) = delete;
    pool_frame& operator=(const pool_frame&) = delete;

private:
    int32_t saved_index_;
    int32_t saved_mark_;
};

// Creates the pool slots and empty_str's text; run once by the runtime
// initialisation before any routine runs (tests call it to start clean).
void str_pool_init();

} // namespace wolm

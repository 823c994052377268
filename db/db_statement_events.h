#pragma once
// The events of the database statements: per data file one event before
// every read and one after each successful read, WRITE and DELETE, taken
// from the event table (runtime/key_events.h). An event fires only when both
// its handler and its argument are set.
//
// Event numbers by file number n:
//
//   kind                      n = 1..40   n = 41..50   n = 51..100
//   before a read             224 + n     224 + n      376 + n
//   after a successful read   n           n            226 + n
//   after a successful WRITE  50 + n      159 + n      276 + n
//   after a successful DELETE 139 + n     169 + n      326 + n
//
// Within 1..100 every number belongs to one file and one kind only. Files
// 101-250 have no events: continuing the scheme above would give their
// events the numbers of other files' events (the after-write event of file
// 221 would be the after-read event of file 101), so a handler bound for one
// file would run for another. Their statements run without events. File
// numbers below 1 have none either.
namespace wolm {

enum db_event_kind : int {
    db_event_before_read = 0,
    db_event_after_read = 1,
    db_event_after_write = 2,
    db_event_after_delete = 3,
};

// Highest file number whose statements have events.
constexpr int db_event_file_max = 100;

// The event number of the kind for file n, or -1 when the file has no such
// event (n outside 1..100, or an unknown kind). Code that binds a file's
// event takes its number from here.
int db_file_event(int kind, int file);

// Set to 1 before a refusable event's handler runs; the handler sets 0 to
// refuse (event_result = 0.0 refuses as well).
extern int event_continue;

// Runs the file's event of the kind when it is set; true when it ran.
bool db_raise_file_event(int kind, int file);

// Whether the file's event of the kind is set (a handler would run).
bool db_file_event_set(int kind, int file);

} // namespace wolm

#pragma once
// The set-up's own writes: entries stamped "Set-Up", and records stored
// with the message of the set-up step.
#include <string>
#include <vector>

namespace qz4 {

// A seeded entry: its own code and its text (code page 850).
struct code_seed {
    const char* code;
    const char* text;
};

// Stores the current record of file as the writers do; a failed WRITE
// shows "Fehler " + code + ", " + sub-code + tail and counts as a failure
// of the set-up. true when written.
bool setup_store(int file, const char* tail);

// The level's entry with the codes and text given, stamped "Set-Up" and
// today, stored with the tail of its message.
bool setup_write_entry(int level, const std::vector<std::string>& codes, const std::string& text, const char* tail);

// Sets the codes and text of the level's entry and runs writer routine r
// (the stamp is the writer's business). false when the routine asked the
// set-up to stop.
bool setup_run_writer(int r, int level, const std::vector<std::string>& codes, const std::string& text);

} // namespace qz4

#pragma once
// The file calls' side of the simulated power loss (plat/power_cut.h):
// each call that changes a file or a name, or syncs, tells the recording.
// All of them do nothing while nothing is recorded.
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat::power_notes {

extern bool recording;
// Syncs are noted (while recording) or left out.
extern bool syncs_skipped;

// Before an open: whether the native path names a file now (a creation is
// noted only for a file that was not there).
bool exists(const std::string& native);
void opened(int handle, const std::string& native, bool existed, bool truncated);
void written(int handle, const void* bytes, std::size_t n, int64_t offset);
void cut(int handle, int64_t size);
// A sync of the handle's file: true when it is not to be made (a recorded
// file's is noted instead).
bool synced(int handle);
// A sync of a folder: true when it is not to be made.
bool folder_synced(const std::string& native);
void removed(const std::string& native);
void renamed(const std::string& from, const std::string& to);
void linked(const std::string& from, const std::string& to);
void folder_made(const std::string& native);
void folder_removed(const std::string& native);

} // namespace plat::power_notes

#pragma once
// A file's data and index on stable storage: what this process wrote to
// them is kept through a power loss once this returns 0 (or -errno).
namespace wolm {

int isam_sync_file(int file);

} // namespace wolm

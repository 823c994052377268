#pragma once
// The read before a write: the variables kept, the stored record read by
// key 1 (the engine compares a later WRITE or DELETE with it), the
// variables put back.
namespace qz4 {

// The read before a write on the file; true when the stored record was
// found. The variables are as before either way.
bool md_reread(int file);

} // namespace qz4

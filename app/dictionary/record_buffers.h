#pragma once
// The record buffers shared by every database statement: the current record
// as text and the record re-read by WRITE and DELETE. Each holds the longest
// record of the data files and its terminating NUL.
#include <cstdint>

#include "app/dictionary/dd_layouts.h"

namespace qz4 {

constexpr int32_t record_buffer_size = dd_max_record + 1;

extern char record_buffer[record_buffer_size];
extern char reread_buffer[record_buffer_size];

} // namespace qz4

/*
 * Defines the shared record buffers, filled with zeros at program start.
 */
#include "app/dictionary/record_buffers.h"

namespace qz4 {

char record_buffer[record_buffer_size];
char reread_buffer[record_buffer_size];

} // namespace qz4

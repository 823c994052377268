/*
 * Holds the one shared set of dictionary routines, replaced as a whole on installing.
 */
#include "db/db_dictionary_hooks.h"

namespace wolm {

db_dictionary_hooks db_dictionary;

void db_set_dictionary_hooks(const db_dictionary_hooks& hooks)
{
    db_dictionary = hooks;
}

bool db_dictionary_ready()
{
    const db_dictionary_hooks& d = db_dictionary;
    // Each buffer address is tested before it is followed; an unallocated buffer gives false.
    return d.pack_record != nullptr && d.unpack_record != nullptr && d.build_key != nullptr
           && d.record_vars != nullptr && d.field_count != nullptr && d.field_desc != nullptr
           && d.record_buffer != nullptr && *d.record_buffer != nullptr
           && d.reread_buffer != nullptr && *d.reread_buffer != nullptr;
}

} // namespace wolm

#pragma once
// Two statements for the saves that change several records as one: an
// INSERT that never turns into a rewrite, and a READ that keeps the
// record's lock.
//
// WRITE inserts, and on an existing primary key re-reads and rewrites the
// stored record (db_statement.h). A save that must not take over a record
// another program wrote meanwhile (a new number reserved for itself) uses
// __db_insert instead: an existing key leaves 1061/0 and nothing written.
//
// READ releases the record lock it waited for as soon as the record is
// read. __db_read_for_update keeps it: the record stays locked by this
// program until its WRITE or DELETE, UNLOCK, the next read of another
// record of the file, or the close, so no other program changes it while a
// save works on it, and another program's read of it waits (the message
// line says for how long; its abort key gives 1901).
#include "runtime/str_obj.h"

namespace wolm {

// INSERT of the record in the variables: 0/0, or 1061/0 when its primary
// key exists (the stored record is left as it is), or what the engine
// reported. The after-write event runs on success. 1063/0 on a file opened
// read-only.
int __db_insert(int raise_error_event, int file);

// READ by key 0 under the record lock, which stays held (see above). On
// success the variables hold the record (selective unpack), the after-read
// event has run, and the record is remembered as read, so a WRITE or DELETE
// of it passes the checks of optimistic sharing without reading it again.
// A failure leaves the variables as they were and holds no lock.
int __db_read_for_update(int raise_error_event, int file);

} // namespace wolm

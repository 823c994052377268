#include "db/db_statement_events.h"

#include "db/db_statement.h"
#include "db/db_status_pairs.h"
#include "runtime/key_events.h"
#include "runtime/status_pair.h"

namespace wolm {

int event_continue = 1;

int db_file_event(int kind, int file)
{
    if (file < 1 || file > db_event_file_max)
        return -1;
    const int band = file <= 40 ? 0 : file <= 50 ? 1 : 2;
    static const int base[4][3] = {
        {224, 224, 376},  // before a read
        {0, 0, 226},      // after a successful read
        {50, 159, 276},   // after a successful WRITE
        {139, 169, 326},  // after a successful DELETE
    };
    if (kind < db_event_before_read || kind > db_event_after_delete)
        return -1;
    return base[kind][band] + file;
}

bool db_raise_file_event(int kind, int file)
{
    const int n = db_file_event(kind, file);
    return n >= 0 && event_call(n);
}

bool db_file_event_set(int kind, int file)
{
    const int n = db_file_event(kind, file);
    return n >= 0 && event_is_set(n);
}

int __db_before_hook(int file)
{
    if (!db_file_event_set(db_event_before_read, file))
        return 1;
    const int n = db_file_event(db_event_before_read, file);
    // The handler answers in event_continue (this layer's flag) or, as the
    // application's routines answer every asked event, in event_result.
    const int saved_continue = event_continue;
    const double saved_result = event_result;
    event_continue = 1;
    event_result = 1.0;
    event_call(n);
    const bool refused = event_continue == 0 || event_result == 0.0;
    event_continue = saved_continue;
    event_result = saved_result;
    if (refused) {
        db_set_status(st_read_refused);
        return 0;
    }
    return 1;
}

} // namespace wolm

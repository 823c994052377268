/*
 * Runs database statements over one bench_data set, passing values through the bench variables and
 * checking the shared status pair after each statement. The first failure ends a run. Reading and
 * rewriting look up ids from d.records, so those records must be in the file already.
 */
#include "bench/statement_workloads.h"

#include <cstdio>

#include "bench/bench_dictionary.h"
#include "db/db_statement.h"
#include "runtime/status_pair.h"

namespace bench {

namespace {

using namespace wolm;

// Call directly after a statement, before another can replace the status pair; index is the loop
// position, not the record's.
bool ok(const char* what, int index)
{
    if (status_pair.code == 0 && status_pair.sub_code == 0)
        return true;
    std::fprintf(stderr, "statement: %s (item %d): status %d/%d\n", what, index,
                 static_cast<int>(status_pair.code), static_cast<int>(status_pair.sub_code));
    return false;
}

void set_vars(const bench_record& r)
{
    set_bench_var(1, r.id);
    set_bench_var(2, r.name);
    set_bench_var(3, r.plz);
    set_bench_var(4, r.digits);
    set_bench_var(5, r.note);
}

} // namespace

bool statement_insert_all(int file, const bench_data& d)
{
    for (std::size_t i = 0; i < d.records.size(); ++i) {
        set_vars(d.records[i]);
        __db_write(1, file);
        if (!ok("WRITE", static_cast<int>(i)))
            return false;
    }
    return true;
}

bool statement_read_random(int file, const bench_data& d)
{
    for (std::size_t i = 0; i < d.read_order.size(); ++i) {
        set_bench_var(1, d.records[static_cast<std::size_t>(d.read_order[i])].id);
        __db_read(1, file, 0);
        if (!ok("READ", static_cast<int>(i)))
            return false;
    }
    return true;
}

bool statement_rewrite(int file, const bench_data& d)
{
    for (std::size_t i = 0; i < d.rewrite_order.size(); ++i) {
        set_bench_var(1, d.records[static_cast<std::size_t>(d.rewrite_order[i])].id);
        __db_read(1, file, 0);
        if (!ok("READ for rewrite", static_cast<int>(i)))
            return false;
        // Set after READ, which fills the variables itself. rewritten goes by loop position: with
        // rewrite_order[0] = 7, records[7] is read and rewritten[0] written.
        set_vars(d.rewritten[i]);
        __db_write(1, file);
        if (!ok("WRITE (rewrite)", static_cast<int>(i)))
            return false;
    }
    return true;
}

} // namespace bench

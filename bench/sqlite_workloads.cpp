/*
 * Runs insert, random read, ordered scan, update and delete workloads against one SQLite table
 * through the C API. The open function must succeed first and the rows must be inserted before the
 * others can find them; once deleted, a row makes a read or rewrite of its id fail. Each workload
 * prepares one statement, optionally opens a transaction, then binds, steps and resets once per
 * record. Errors travel back as false through short-circuited conditions, with the message printed
 * where the failure is noticed.
 */
#include "bench/sqlite_workloads.h"

#include <sqlite3.h>

#include <cstdio>

namespace bench {

namespace {

bool fail(sqlite_bench* b, const char* what)
{
    // Read the message before any other call on this handle, since a later call may replace it.
    std::fprintf(stderr, "sqlite: %s: %s\n", what, sqlite3_errmsg(b->db));
    return false;
}

bool exec(sqlite_bench* b, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(b->db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "sqlite: %s: %s\n", sql, message != nullptr ? message : "?");
    // SQLite allocates this message, so it has to go back through sqlite3_free; a null pointer is
    // accepted.
    sqlite3_free(message);
    return false;
}

// A prepared statement, finalised when the workload ends.
struct statement {
    sqlite3_stmt* s = nullptr;
    // Runs on every return path. The statement has to be gone before the connection is closed, or
    // sqlite3_close refuses with SQLITE_BUSY.
    ~statement() { sqlite3_finalize(s); }
};

bool prepare(sqlite_bench* b, const char* sql, statement* st)
{
    return sqlite3_prepare_v2(b->db, sql, -1, &st->s, nullptr) == SQLITE_OK || fail(b, sql);
}

// A field of a record: its text stays where it is while the statement runs.
template <std::size_t N>
void bind_text(sqlite3_stmt* s, int i, const field_text<N>& t)
{
    // Binds exactly N bytes, whatever they hold, so an id is inserted and looked up in the same
    // form. SQLITE_STATIC makes no copy: the record must outlive its use by the statement.
    sqlite3_bind_text(s, i, t.text, static_cast<int>(N), SQLITE_STATIC);
}

bool begin(sqlite_bench* b)
{
    // Without one_transaction nothing is sent and SQLite commits each statement by itself.
    return !b->one_transaction || exec(b, "BEGIN");
}

bool commit(sqlite_bench* b)
{
    return !b->one_transaction || exec(b, "COMMIT");
}

// Reads every column of the current row, as the engine hands over the whole record.
void touch_row(sqlite3_stmt* s, int columns)
{
    // Asking for text also makes SQLite convert the REAL column betrag.
    for (int c = 0; c < columns; ++c)
        (void)sqlite3_column_text(s, c);
}

} // namespace

bool sqlite_open(sqlite_bench* b, const std::string& path)
{
    if (sqlite3_open(path.c_str(), &b->db) != SQLITE_OK) {
        // A failed open usually still leaves a handle, which supplies the message and must be
        // closed.
        fail(b, "open");
        sqlite_close(b);
        return false;
    }
    // The tuned peer maps up to 256 MB of the file and caches 64 MB of
    // pages (a negative cache size is in KiB); the plain one keeps
    // SQLite's defaults (2 MB of cache, no mapping).
    const bool ok = exec(b, "PRAGMA journal_mode=OFF") && exec(b, "PRAGMA synchronous=OFF") &&
                    (!b->tuned || (exec(b, "PRAGMA mmap_size=268435456") && exec(b, "PRAGMA cache_size=-65536"))) &&
                    exec(b, "CREATE TABLE adresse (id TEXT PRIMARY KEY, name TEXT NOT NULL, "
                            "plz TEXT NOT NULL, betrag REAL NOT NULL, notiz TEXT NOT NULL)") &&
                    exec(b, "CREATE INDEX adresse_name ON adresse(name)") &&
                    exec(b, "CREATE INDEX adresse_plz ON adresse(plz)");
    if (!ok)
        sqlite_close(b);
    return ok;
}

void sqlite_close(sqlite_bench* b)
{
    sqlite3_close(b->db);
    b->db = nullptr;
}

bool sqlite_insert_all(sqlite_bench* b, const bench_data& d)
{
    statement st;
    if (!prepare(b, "INSERT INTO adresse VALUES (?1, ?2, ?3, ?4, ?5)", &st) || !begin(b))
        return false;
    for (const bench_record& r : d.records) {
        bind_text(st.s, 1, r.id);
        bind_text(st.s, 2, r.name);
        bind_text(st.s, 3, r.plz);
        sqlite3_bind_double(st.s, 4, std::stod(r.amount));
        bind_text(st.s, 5, r.note);
        // An id already in the table breaks the primary key and ends the workload here.
        if (sqlite3_step(st.s) != SQLITE_DONE)
            return fail(b, "insert");
        // A stepped statement must be reset before it accepts new bindings.
        sqlite3_reset(st.s);
    }
    return commit(b);
}

bool sqlite_read_random(sqlite_bench* b, const bench_data& d)
{
    statement st;
    if (!prepare(b, "SELECT id, name, plz, betrag, notiz FROM adresse WHERE id = ?1", &st) ||
        !begin(b))
        return false;
    for (int index : d.read_order) {
        bind_text(st.s, 1, d.records[static_cast<std::size_t>(index)].id);
        if (sqlite3_step(st.s) != SQLITE_ROW)
            return fail(b, "read");
        touch_row(st.s, 5);
        // The step stopped at a row, so this reset also ends the query.
        sqlite3_reset(st.s);
    }
    return commit(b);
}

bool sqlite_scan_by_name(sqlite_bench* b, int* count)
{
    statement st;
    *count = 0;
    // INDEXED BY makes the prepare fail rather than let SQLite choose another plan, such as a full
    // scan with a sort.
    if (!prepare(b, "SELECT id, name, plz, betrag, notiz FROM adresse INDEXED BY adresse_name "
                    "ORDER BY name", &st) || !begin(b))
        return false;
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        touch_row(st.s, 5);
        ++*count;
    }
    // The loop ends on any code but SQLITE_ROW; only SQLITE_DONE means that count covers the whole
    // table.
    return (rc == SQLITE_DONE || fail(b, "scan")) && commit(b);
}

bool sqlite_rewrite(sqlite_bench* b, const bench_data& d)
{
    statement st;
    if (!prepare(b, "UPDATE adresse SET name = ?2, plz = ?3, betrag = ?4, notiz = ?5 WHERE id = ?1",
                 &st) || !begin(b))
        return false;
    for (const bench_record& r : d.rewritten) {
        bind_text(st.s, 1, r.id);
        bind_text(st.s, 2, r.name);
        bind_text(st.s, 3, r.plz);
        sqlite3_bind_double(st.s, 4, std::stod(r.amount));
        bind_text(st.s, 5, r.note);
        // An UPDATE that matches no id also ends with SQLITE_DONE, so the change count has to
        // prove that one row was hit.
        if (sqlite3_step(st.s) != SQLITE_DONE || sqlite3_changes(b->db) != 1)
            return fail(b, "rewrite");
        sqlite3_reset(st.s);
    }
    return commit(b);
}

bool sqlite_delete(sqlite_bench* b, const bench_data& d)
{
    statement st;
    if (!prepare(b, "DELETE FROM adresse WHERE id = ?1", &st) || !begin(b))
        return false;
    for (int index : d.delete_order) {
        bind_text(st.s, 1, d.records[static_cast<std::size_t>(index)].id);
        // An index listed twice in delete_order fails the second time, with 0 rows changed.
        if (sqlite3_step(st.s) != SQLITE_DONE || sqlite3_changes(b->db) != 1)
            return fail(b, "delete");
        sqlite3_reset(st.s);
    }
    return commit(b);
}

} // namespace bench

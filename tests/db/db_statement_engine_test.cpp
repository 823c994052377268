// The statements on real files: the per-file operations in front of the
// ISAM engine, the small dictionary of db_statement_fixture.h, and two
// processes sharing one file set.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "db/db_export.h"
#include "db/db_file_ops.h"
#include "db/db_file_ops_front.h"
#include "db/db_statement.h"
#include "db/db_statement_save.h"
#include "db/field_table.h"
#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "db/isam_lock_offsets.h"
#include "plat/codepage.h"
#include "plat/file.h"
#include "plat/file_share.h"
#include "runtime/msg_sink.h"
#include "runtime/key_wait.h"
#include "db_statement_fixture.h"
#include "runtime/status_pair.h"
#include "tests/db/process_events.h"
#include "tests/support/db_field.h"
#include "tests/support/temp_dir.h"

using namespace stmt_test;

namespace {

using test_support::set_db_field;

// Record: deletion byte, ID (4, key 0), NAME (10, key 1), BETRAG (6.2).
const char* const key_description = "21|4\x7f" "2}4|10\x7f" "6}10";
const std::string key_flags(21, 'N');

layout three_fields()
{
    return {{{"A004;T.ID$", 4, -1}, {"A010;T.NAME$", 10, -1}, {"N006002;T.BETRAG", 6, 2}},
            {{1}, {2}}};
}

void set_record(const char* id, const char* name, const char* amount)
{
    set_text(1, id);
    set_text(2, name);
    set_text(3, amount);
}

bool status_is(int code, int sub_code)
{
    return status_pair.code == code && status_pair.sub_code == sub_code;
}

// Reads record id by key 0; the variables then hold it.
bool read_id(const char* id)
{
    set_record(id, "", "00000");
    __db_read(1, test_file, 0);
    return status_is(0, 0);
}

using isam_test::send_byte;
using isam_test::wait_byte;

class StatementEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_file = 7;
        install_dictionary(three_fields());
        // The data file set is created here and closed again, so that every
        // process opens it on its own.
        open_file();
        EXPECT_TRUE(status_is(0, 0)) << status_pair.code << "/" << status_pair.sub_code;
        close_file();
    }

    void TearDown() override { close_file(); }

    // The process's own tables, the engine behind the operations, and the
    // file opened for shared use.
    void open_file()
    {
        str_pool_init();
        db_init_file_tables();
        db_define_file_ops(test_file);
        db_file_ops.engine = &__isam_entry;
        db_set_file_name(test_file, "KUNDE");
        db_file_t& d = db_file[test_file];
        d.directory_set = true;
        d.directory = dir.path() + "/";
        d.type = 'D';
        d.shared_request = 1;
        d.record_length = 21;
        db_field_table.file = test_file;
        db_field_table.count = 3;
        set_db_field(0, "T_ID", 'C', 4, 0);
        set_db_field(1, "T_NAME", 'C', 10, 0);
        set_db_field(2, "T_BETRAG", 'N', 6, 2);
        __db_op_open(1, test_file, 1, 2, 1024, key_description, key_flags.c_str(), 1);
    }

    // Record A001 "Meier" stored, the file closed again, and the pipes
    // between this program and a second one.
    void prepare_two_programs()
    {
        ASSERT_EQ(pipe(to_child), 0);
        ASSERT_EQ(pipe(to_parent), 0);
        open_file();
        set_record("A001", "Meier", "01234");
        __db_write(1, test_file);
        ASSERT_TRUE(status_is(0, 0));
        close_file();
    }

    void close_file()
    {
        if (db_file[test_file].open_state == 1) {
            __db_op_close(test_file);
            db_file[test_file].open_state = 0;
        }
    }

    test_support::TempDir dir;
    int to_child[2] = {-1, -1}, to_parent[2] = {-1, -1};
};

TEST_F(StatementEngineTest, WriteReadAndDeleteOnRealFiles)
{
    open_file();
    ASSERT_TRUE(status_is(0, 0));
    set_record("A001", "Meier", "01234");
    __db_write(1, test_file);
    ASSERT_TRUE(status_is(0, 0)) << status_pair.code << "/" << status_pair.sub_code;
    set_record("A002", "Adam", "00500");
    __db_write(1, test_file);
    ASSERT_TRUE(status_is(0, 0));

    // Shared and optimistic: an existing record is rewritten only after this
    // program has read it.
    set_record("A001", "Meier", "09999");
    __db_write(1, test_file);
    EXPECT_TRUE(status_is(1062, 0));
    ASSERT_TRUE(read_id("A001"));
    EXPECT_EQ(var(2), "Meier     ");
    EXPECT_EQ(var(3), "01234");
    set_text(2, "Zander");  // a key field changes: insert gives 1061, then rewrite
    set_text(3, "00777");
    __db_write(1, test_file);
    EXPECT_TRUE(status_is(0, 0)) << status_pair.code << "/" << status_pair.sub_code;

    // The secondary key follows the rewrite.
    set_record("", "", "00000");
    __db_start(1, test_file, 1);
    ASSERT_TRUE(status_is(0, 0));
    EXPECT_EQ(var(1), "A002");
    __db_read_next(1, test_file, 1);
    ASSERT_TRUE(status_is(0, 0));
    EXPECT_EQ(var(1), "A001");
    EXPECT_EQ(var(2), "Zander    ");
    EXPECT_EQ(var(3), "00777");
    __db_read_next(1, test_file, 1);
    EXPECT_EQ(status_pair.code, 1051);

    ASSERT_TRUE(read_id("A002"));
    __db_delete(1, test_file);
    EXPECT_TRUE(status_is(0, 0)) << status_pair.code << "/" << status_pair.sub_code;
    EXPECT_FALSE(read_id("A002"));
    EXPECT_EQ(status_pair.code, 1051);
}

TEST_F(StatementEngineTest, ExportOfRealFilesInSecondaryKeyOrder)
{
    open_file();
    ASSERT_TRUE(status_is(0, 0));
    const char* rows[][3] = {{"A001", "Zander", "01234"}, {"A002", "M\x81ller;K", "00005"},
                             {"A003", "adam", "-0250"}};
    for (const auto& r : rows) {
        set_record(r[0], r[1], r[2]);
        __db_write(1, test_file);
        ASSERT_TRUE(status_is(0, 0));
    }
    set_record("", "", "00000");
    const std::string path = dir.file("kunde.csv");
    ASSERT_EQ(__db_export_text(test_file, 1, __str_temp(path.c_str()), __str_temp(";"),
                               __str_temp("")),
              1);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "T_id;T_name;T_betrag\r\n"
              "A003;adam;-2.5\r\n"
              "A002;\"M\xFCller;K\";0.05\r\n"
              "A001;Zander;12.34\r\n");
}

// Two programs read the same record; the second to write gets 1065 instead
// of overwriting the first one's change, and a record the other program
// deleted is not brought back.
TEST_F(StatementEngineTest, SecondProgramToRewriteGets1065)
{
    ASSERT_NO_FATAL_FAILURE(prepare_two_programs());

    const pid_t pid = fork();
    if (pid == 0) {
        open_file();
        bool ok = status_is(0, 0);
        wait_byte(to_child[0]);  // the parent has read the record
        ok = ok && read_id("A001");
        set_text(3, "05555");
        __db_write(1, test_file);
        ok = ok && status_is(0, 0);
        send_byte(to_parent[1]);
        wait_byte(to_child[0]);  // the parent has read it again
        ok = ok && read_id("A001");
        __db_delete(1, test_file);
        ok = ok && status_is(0, 0);
        send_byte(to_parent[1]);
        close_file();
        _exit(ok ? 0 : 1);
    }

    open_file();
    ASSERT_TRUE(read_id("A001"));
    send_byte(to_child[1]);
    wait_byte(to_parent[0]);  // the child has rewritten it
    set_text(3, "07777");
    __db_write(1, test_file);
    EXPECT_TRUE(status_is(1065, 926)) << status_pair.code << "/" << status_pair.sub_code;
    EXPECT_EQ(var(3), "07777");  // the variables keep what this program wanted
    ASSERT_TRUE(read_id("A001"));
    EXPECT_EQ(var(3), "05555");  // the child's version stays

    send_byte(to_child[1]);
    wait_byte(to_parent[0]);  // the child has deleted it
    set_text(3, "08888");
    __db_write(1, test_file);
    EXPECT_TRUE(status_is(1065, 927)) << status_pair.code << "/" << status_pair.sub_code;
    EXPECT_FALSE(read_id("A001"));  // not inserted again

    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's statements";
}

TEST_F(StatementEngineTest, InsertLeavesAStoredRecordAlone)
{
    open_file();
    set_record("A001", "Meier", "01234");
    __db_write(1, test_file);
    ASSERT_TRUE(status_is(0, 0));
    set_record("A001", "Schulz", "09999");
    __db_insert(1, test_file);
    EXPECT_TRUE(status_is(1061, 0)) << status_pair.code << "/" << status_pair.sub_code;
    ASSERT_TRUE(read_id("A001"));
    EXPECT_EQ(var(2), "Meier     ");
    set_record("A002", "Schulz", "09999");
    __db_insert(1, test_file);
    EXPECT_TRUE(status_is(0, 0));
    EXPECT_TRUE(read_id("A002"));
}

// The abort key, pressed at once whenever a lock wait asks for a key.
int give_up() { return abort_key; }

TEST_F(StatementEngineTest, AReadForUpdateHoldsTheRecordUntilItIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(prepare_two_programs());

    const pid_t pid = fork();
    if (pid == 0) {
        open_file();
        isam_lock_wait_ms = 30;
        isam_set_key_hook(give_up);
        bool ok = status_is(0, 0);
        wait_byte(to_child[0]);  // the parent holds the record
        set_record("A001", "", "00000");
        __db_read(1, test_file, 0);
        ok = ok && status_pair.code == 1901;
        send_byte(to_parent[1]);
        wait_byte(to_child[0]);  // the parent has written it
        ok = ok && read_id("A001") && var(3) == "05555";
        close_file();
        _exit(ok ? 0 : 1);
    }

    open_file();
    set_record("A001", "", "00000");
    __db_read_for_update(1, test_file);
    ASSERT_TRUE(status_is(0, 0));
    EXPECT_EQ(var(2), "Meier     ");
    send_byte(to_child[1]);
    wait_byte(to_parent[0]);  // the child's read gave up
    // Written without reading it again: the read for update is the read
    // the write checks against.
    set_text(3, "05555");
    __db_write(1, test_file);
    EXPECT_TRUE(status_is(0, 0)) << status_pair.code << "/" << status_pair.sub_code;
    send_byte(to_child[1]);

    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's reads";
}

std::vector<std::string> shown_errors;

void record_error(int kind, const char* text)
{
    if (kind == msg_error)
        shown_errors.push_back(plat::cp850_to_utf8(text));
}

// While another program holds a file of the set for itself (a restore or a
// reorganisation rebuilding it, a repair holding the definition file), a
// shared OPEN is refused as held by another program and says so in words,
// naming the file and what to do; never as a missing permission.
TEST_F(StatementEngineTest, AnOpenRefusedByAnotherProgramSaysTheFileIsInUse)
{
    struct held_case {
        const char* what;
        const char* file;       // of the set, in the data folder
        bool sharing_open;      // held as a rebuild holds the data file, else by a lock on the definition
    };
    const held_case cases[] = {
        {"data file rebuilt", "kunde.dbf", true},
        {"index rebuilt", "kunde.i1", true},
        {"definition held for a repair", "kunde.wlm", false},
    };
    for (const held_case& c : cases) {
        const std::string path = dir.path() + "/" + c.file;
        ASSERT_TRUE(std::ifstream(path).good()) << path;
        // Another open file description stands for the other program: its
        // locks keep this program's opens out as another process's would.
        const int other = c.sharing_open
            ? plat::file_open_shared(path, plat::open_read, plat::share_deny_read_write)
            : plat::file_open(path, plat::open_read | plat::open_write);
        ASSERT_GE(other, 0) << c.what;
        if (!c.sharing_open) {
            ASSERT_EQ(0, plat::file_lock(other, isam_definition_range.start, isam_definition_range.length,
                                         plat::lock_exclusive)) << c.what;
        }
        const int kept_wait = isam_lock_wait_ms;
        isam_lock_wait_ms = 1;
        const isam_key_fn kept_key = isam_set_key_hook(give_up);
        shown_errors.clear();
        const msg_sink_fn previous = msg_set_sink(&record_error);
        open_file();
        msg_set_sink(previous);
        isam_set_key_hook(kept_key);
        isam_lock_wait_ms = kept_wait;
        EXPECT_TRUE(status_is(1071, 907)) << c.what << ": " << status_pair.code << "/" << status_pair.sub_code;
        EXPECT_EQ(db_file[test_file].open_state, 0) << c.what;
        ASSERT_EQ(shown_errors.size(), 1u) << c.what;
        const std::string& text = shown_errors[0];
        EXPECT_NE(text.find("Die Datei " + dir.path() + "/KUNDE wird gerade von einem anderen Programm"),
                  std::string::npos) << c.what << ": " << text;
        EXPECT_NE(text.find("erneut"), std::string::npos) << c.what << ": " << text;
        EXPECT_EQ(text.find("Berechtigung"), std::string::npos) << c.what << ": " << text;
        EXPECT_EQ(text.find("1071"), std::string::npos) << c.what << ": " << text;
        plat::file_close(other);
        // Once the other program is done, the file opens as before.
        open_file();
        EXPECT_TRUE(status_is(0, 0)) << c.what << ": " << status_pair.code << "/" << status_pair.sub_code;
        close_file();
    }
}

} // namespace

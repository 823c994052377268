/*
 * Tests the table of file operations: what each operation sends to the engine, and how the
 * engine's answer becomes a status, a message, a record image or a result. The fixture's tests run
 * against double_engine, which answers from the global script and logs its calls in commands;
 * SetUp resets both and installs the double. A test sets the script first, calls through
 * db_file_ops, then checks the log, status_pair and db_file. The last test works without the
 * fixture, on the real engine and real files in a temporary folder.
 */
#include "db/db_file_ops.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "db/db_file_ops_front.h"
#include "db/db_file_ops_image.h"
#include "db/isam_command.h"
#include "db/key_collation.h"
#include "plat/path.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"
#include "runtime/str_obj.h"
#include "runtime/val_alloc.h"
#include "tests/support/temp_dir.h"

using namespace wolm;

namespace {

// One engine command as the double saw it.
struct command {
    char letter;
    int file;
    int a;
    // The value of *result on entry, taken before the double overwrites it: OPEN passes its
    // sharing request there and SEARCH its maximum number of hits.
    int result_in;
    int type;
    int b;
    // Texts are copied, since the caller's buffers can change after the call. A null pointer is
    // kept as "<null>", which tells it from an empty text.
    std::string text1;
    std::string text2;
    // Stays empty for 'M', where the buffer is an output area that need not hold a terminated text
    // on entry.
    std::string record;
    int c;
    int d;
    int extra;
};

// In call order, so a test can check the sequence of commands and also that an operation sent
// none.
std::vector<command> commands;

// How the double answers: each test sets what it needs.
struct engine_script {
    int open_code = 0, open_sub = 0;      // answer to 'O'
    int create_code = 0, create_sub = 0;  // answer to 'C'
    int close_code = 0, close_sub = 0;    // answer to 'K'
    int users = 1;                        // answer to 'V'
    int read_code = 0, read_sub = 0;      // answer to 'S', 'G', 'N', 'P'
    const char* record = "";              // record delivered by 'S', 'G', 'N', 'P'
    int clear_ok = 1;                     // 'B' succeeds
    // 'M': the records of the key order and the position before the step.
    std::vector<std::string> order;
    // Index into order of the next record to deliver. It moves on across calls: with position 3
    // the first record delivered is order[3].
    int position = 0;
    int hits = 0;                         // answer to 'H'
};

engine_script script;

std::string text_of(const char* p)
{
    return p != nullptr ? std::string(p) : std::string("<null>");
}

// Logs the call, presets success and lets the letter choose the answer. The return value is 1 even
// for a scripted failure; failures travel in *code and *sub_code, or in *result for 'B'.
int double_engine(char letter, int file, int a, int* result, int type, int b, const char* text1,
                  char* text2, char* record, int c, int d, int* code, int* sub_code, int extra)
{
    // Logged before anything is written, because *result, the codes and the record buffer are
    // overwritten below and the log must show what the caller passed.
    commands.push_back({letter, file, a, *result, type, b, text_of(text1), text_of(text2),
                        letter == 'M' ? std::string() : text_of(record), c, d, extra});
    *code = 0;
    *sub_code = 0;
    // 'O' and 'C' leave *result as the caller sent it; 'H' sets it itself further down.
    if (letter != 'O' && letter != 'C' && letter != 'H')
        *result = 0;
    switch (letter) {
    case 'O': *code = script.open_code; *sub_code = script.open_sub; break;
    case 'C': *code = script.create_code; *sub_code = script.create_sub; break;
    case 'K': *code = script.close_code; *sub_code = script.close_sub; break;
    case 'V': *result = script.users; break;
    // 42 here and 17 for 'F' are fixed answers that the tests expect back unchanged from count and
    // find.
    case 'A': *result = 42; break;
    case 'F': *result = 17; std::strcpy(record, script.record); break;
    case 'I': case 'D': *result = 9; break;
    case 'S': case 'G': case 'N': case 'P':
        *code = script.read_code;
        *sub_code = script.read_sub;
        // A failed read leaves the caller's record buffer as it was. On success the buffer must
        // have room for the scripted text and its terminator.
        if (*code == 0)
            std::strcpy(record, script.record);
        break;
    // The -5 is expected back unchanged from __db_clear_file.
    case 'B': *result = script.clear_ok ? 1 : -5; break;
    case 'H': *result = script.hits; break;
    case 'M': {
        // Step forward through the order and copy each record into its
        // slice; the first failing step leaves end of the key order.
        int copied = 0;
        // The length of the first record is used for the whole order, so the records in a script
        // must be equally long. The slices lie end to end in the buffer, without terminators.
        const int length = static_cast<int>(script.order.empty() ? 0 : script.order[0].size());
        // The number of records asked for is b. With five records, position 3 and b = 3, two are
        // copied; then position 5 ends the loop with code 1051 and *result becomes 2.
        while (copied < b) {
            if (script.position >= static_cast<int>(script.order.size())) {
                *code = 1051;
                break;
            }
            std::memcpy(record + copied * length, script.order[static_cast<std::size_t>(script.position)].data(),
                        static_cast<std::size_t>(length));
            ++script.position;
            ++copied;
        }
        *result = copied;
        break;
    }
    default: break;
    }
    return 1;
}

std::vector<std::string> messages;
int beeps = 0;

// Other kinds of message are dropped, so a test that expects messages to be empty is about errors
// alone.
void record_message(int kind, const char* text)
{
    if (kind == msg_error)
        messages.push_back(text);
}

void record_beep()
{
    ++beeps;
}

// The one file number the fixture defines.
constexpr int file_nr = 4;

// Gives each test an empty log, a default script and one defined file of type 'D' with six-byte
// records. Messages and beeps are diverted into the globals above and handed back afterwards.
class DbFileOps : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        db_init_file_tables();
        commands.clear();
        messages.clear();
        beeps = 0;
        // Fresh defaults, so an answer set by an earlier test does not carry over.
        script = engine_script{};
        status_pair = {};
        previous_sink = msg_set_sink(&record_message);
        previous_beep = msg_set_beep(&record_beep);
        db_define_file_ops(file_nr);
        // Operations go to whatever this entry holds at the time of the call, which is why a test
        // can exchange the engine after the file has been defined.
        db_file_ops.engine = &double_engine;
        db_set_file_name(file_nr, "part");
        db_file[file_nr].type = 'D';
        db_file[file_nr].record_length = 6;
        // What the program asks for. OPEN hands it to the engine and, on success, db_file.shared
        // holds the sharing in force.
        db_file[file_nr].shared_request = 1;
    }
    void TearDown() override
    {
        msg_set_sink(previous_sink);
        msg_set_beep(previous_beep);
        // ReadsKeepTheImage changes these two settings. The values here are the ones its ordinary
        // steps run with, so later tests start from them.
        isam_lock_mode[file_nr] = 1;
        isam_update_read[file_nr] = 0;
    }
    // Fixes all arguments but two, so that tests vary only creation and access. The 2 keys, the
    // page size 1024 and the two texts turn up again in the commands that OpenCreatesAMissingFile
    // checks.
    int open(int create_allowed, int access)
    {
        return db_file_ops.open[file_nr](create_allowed, file_nr, 1, 2, 1024, "6|N,2,5", "NN", access);
    }
    // A file without an image gives an empty text, so callers can compare directly without testing
    // for null.
    std::string image() const
    {
        const char* img = db_file[file_nr].record_image;
        return img != nullptr ? img : "";
    }

    // The handlers that were installed before the test, kept for TearDown.
    msg_sink_fn previous_sink = nullptr;
    beep_fn previous_beep = nullptr;
};

} // namespace

// A number without a definition answers every operation with 1031/919.
TEST_F(DbFileOps, UndefinedFileAnswers1031_919)
{
    // SetUp does not define this number, so the calls below reach the table's default entries.
    const int f = 77;
    char record[16] = "";
    char work[16] = "";
    char keys[8] = "K";
    // Starts at a value that is not the failure value, so the -1 checked after the loop must have
    // been written by SEARCH.
    int hits = 5;
    str_obj* name = __val_new_string(3, 1);
    str_obj* text = __val_new_string(3, 1);
    struct Case {
        const char* what;
        // One signature for all operations lets the table hold plain lambdas without captures;
        // each passes on just the arguments its operation takes.
        int (*call)(int f, char* record, char* work, char* keys, str_obj* name, str_obj* text, int* hits);
        int result;
    };
    // The last three operations return a number and answer 0; the others answer 1. The failure
    // itself shows in status_pair, so a caller cannot rely on the result alone.
    const Case cases[] = {
        {"CLOSE", [](int f, char*, char*, char*, str_obj*, str_obj*, int*) { return db_file_ops.close[f](f); }, 1},
        {"UNLOCK", [](int f, char*, char*, char*, str_obj*, str_obj*, int*) { return db_file_ops.unlock[f](f); }, 1},
        {"LOCK", [](int f, char*, char*, char*, str_obj*, str_obj*, int*) { return db_file_ops.lock[f](f); }, 1},
        {"DELETE", [](int f, char* r, char*, char* k, str_obj*, str_obj*, int*) { return db_file_ops.del[f](f, r, k); }, 1},
        {"READ-NEXT", [](int f, char* r, char* w, char*, str_obj*, str_obj*, int*) { return db_file_ops.read_next[f](f, r, 0, w); }, 1},
        {"READ-PREVIOUS", [](int f, char* r, char* w, char*, str_obj*, str_obj*, int*) { return db_file_ops.read_previous[f](f, r, 0, w); }, 1},
        {"READ", [](int f, char* r, char* w, char* k, str_obj*, str_obj*, int*) { return db_file_ops.read[f](0, f, r, 0, k, w); }, 1},
        {"SEARCH", [](int f, char*, char* w, char*, str_obj* n, str_obj* t, int* h) {
             return db_file_ops.search_to_file[f](f, 1, n, t, 0, 0, 0, w, h, t, 0, 0, 1, 10); }, 1},
        {"REWRITE", [](int f, char* r, char*, char* k, str_obj*, str_obj*, int*) { return db_file_ops.rewrite[f](f, r, k, k); }, 1},
        {"START", [](int f, char* r, char* w, char* k, str_obj*, str_obj*, int*) { return db_file_ops.start[f](f, r, 0, k, w); }, 1},
        {"INSERT", [](int f, char* r, char*, char* k, str_obj*, str_obj*, int*) { return db_file_ops.insert[f](f, r, k); }, 1},
        {"REORGANISE", [](int f, char*, char*, char*, str_obj*, str_obj*, int*) { return db_file_ops.reorganise[f](f); }, 1},
        {"USERS", [](int f, char*, char*, char*, str_obj*, str_obj*, int*) { return db_file_ops.users[f](f); }, 0},
        {"COUNT", [](int f, char*, char*, char*, str_obj*, str_obj*, int*) { return db_file_ops.count[f](f); }, 0},
        {"FIND", [](int f, char* r, char*, char* k, str_obj*, str_obj*, int*) { return db_file_ops.find[f](1, f, r, k, 0, ";", 0, k); }, 0},
    };
    for (const Case& c : cases) {
        // Cleared for each case, otherwise the 1031 of the previous operation would satisfy the
        // checks.
        status_pair = {};
        EXPECT_EQ(c.call(f, record, work, keys, name, text, &hits), c.result) << c.what;
        EXPECT_EQ(status_pair.code, 1031) << c.what;
        EXPECT_EQ(status_pair.sub_code, 919) << c.what;
    }
    EXPECT_EQ(hits, -1);
    // The double is installed, yet no call for the undefined number gets as far as the engine.
    EXPECT_TRUE(commands.empty());
    // OPEN and READ-BLOCK have no default entry: for an undefined number the pointer is null and
    // must not be called.
    EXPECT_EQ(db_file_ops.open[f], nullptr);
    EXPECT_EQ(db_file_ops.read_block[f], nullptr);
    // A file that has not been named holds eight blanks, the same width to which OPEN fills a real
    // name.
    EXPECT_EQ(std::string(db_file[f].name_object.data, 8), "        ");

    // A defined file whose engine entry has not been stored yet answers the
    // same through the default entry.
    db_file_ops.engine = &__db_no_file_hook;
    status_pair = {};
    EXPECT_EQ(db_file_ops.count[file_nr](file_nr), 0);
    EXPECT_EQ(status_pair.code, 1031);
    EXPECT_EQ(status_pair.sub_code, 919);
}

// Each operation sends its letter, the key number + 1 and its texts.
TEST_F(DbFileOps, OperationsBecomeEngineCommands)
{
    char record[16] = "R";
    char work[16] = "";
    char keys[16] = "K0|K1";
    char new_keys[16] = "N0|N1";
    // Decides the commit argument of the changing operations: DELETE sends b = 0 while this is 0,
    // INSERT and REWRITE send b = 1 once it is set to 1 below.
    commit_each_change = 0;
    db_file_ops.unlock[file_nr](file_nr);
    db_file_ops.lock[file_nr](file_nr);
    db_file_ops.del[file_nr](file_nr, record, keys);
    commit_each_change = 1;
    db_file_ops.insert[file_nr](file_nr, record, keys);
    db_file_ops.rewrite[file_nr](file_nr, record, keys, new_keys);
    db_file_ops.read_next[file_nr](file_nr, record, 1, work);
    db_file_ops.read_previous[file_nr](file_nr, record, 0, work);
    // The read type 2 goes out unchanged as type, while key number 3 becomes a = 4.
    db_file_ops.read[file_nr](2, file_nr, record, 3, "KEY", work);
    db_file_ops.start[file_nr](file_nr, record, 0, "KEY", work);
    db_file_ops.reorganise[file_nr](file_nr);
    EXPECT_EQ(db_file_ops.users[file_nr](file_nr), 1);
    EXPECT_EQ(db_file_ops.count[file_nr](file_nr), 42);
    char fields[8] = "F";
    EXPECT_EQ(db_file_ops.find[file_nr](1, file_nr, record, "VAL", 1, "#,", 5, fields), 17);

    struct Expect {
        char letter;
        int a, type, b;
        const char* text1;
        const char* text2;
    };
    // One row for each call above, in the same order. Rows and commands are compared by index, so
    // a new call needs its row at the same place.
    const Expect expected[] = {
        {'U', 0, 0, 0, "<null>", "<null>"},
        {'L', 0, 0, 0, "<null>", "<null>"},
        {'D', 0, 0, 0, "<null>", "K0|K1"},
        {'I', 0, 0, 1, "<null>", "K0|K1"},
        {'R', 0, 0, 1, "K0|K1", "N0|N1"},
        {'N', 2, 0, 0, "<null>", ""},
        {'P', 1, 0, 0, "<null>", ""},
        {'S', 4, 2, 0, "KEY", ""},
        {'G', 1, 0, 0, "KEY", ""},
        {'E', 0, 0, 0, "<null>", "<null>"},
        {'V', 0, 0, 0, "<null>", "<null>"},
        {'A', 0, 0, 0, "<null>", "<null>"},
        {'F', 1, 0, 5, "VAL", "F"},
    };
    // Must stop the test on a difference, because the loop below runs over commands and uses the
    // same index in expected.
    ASSERT_EQ(commands.size(), std::size(expected));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const command& c = commands[i];
        const Expect& e = expected[i];
        EXPECT_EQ(c.letter, e.letter) << i;
        EXPECT_EQ(c.file, file_nr) << i;
        EXPECT_EQ(c.a, e.a) << c.letter;
        EXPECT_EQ(c.type, e.type) << c.letter;
        EXPECT_EQ(c.b, e.b) << c.letter;
        EXPECT_EQ(c.text1, e.text1) << c.letter;
        EXPECT_EQ(c.text2, e.text2) << c.letter;
        EXPECT_EQ(c.extra, 0) << c.letter;
    }
    EXPECT_EQ(commands.back().c, 1);    // case-sensitive flag
    EXPECT_EQ(commands.back().d, '#');  // first character of the separator
}

// An OPEN answered with 1071/904 is followed by a 'C' command for the same path, description and
// flags. When that succeeds the status is 0 and the first failure is not shown.
TEST_F(DbFileOps, OpenCreatesAMissingFile)
{
    db_file[file_nr].directory = "daten\\";
    db_file[file_nr].directory_set = true;
    script.open_code = 1071;
    script.open_sub = 904;
    open(1, 1);
    EXPECT_EQ(status_pair.code, 0);
    EXPECT_EQ(db_file[file_nr].open_state, 1);
    EXPECT_EQ(db_file[file_nr].access_mode, 1);
    EXPECT_EQ(db_file[file_nr].shared, 1);
    // The name given as "part" is folded to upper case and filled to eight characters, while the
    // path sent to the engine carries it without the blanks.
    EXPECT_EQ(std::string(db_file[file_nr].name_object.data), "PART    ");
    ASSERT_EQ(commands.size(), 2u);
    for (const command& c : commands) {
        EXPECT_EQ(c.file, file_nr);
        EXPECT_EQ(c.a, 0);            // not a program file
        EXPECT_EQ(c.result_in, 1);    // the sharing request
        EXPECT_EQ(c.type, 2);         // key count
        EXPECT_EQ(c.text1, "daten\\PART");
        EXPECT_EQ(c.text2, "6|N,2,5");
        EXPECT_EQ(c.record, "NN");
        EXPECT_EQ(c.c, 1);            // access
        EXPECT_EQ(c.d, 1);            // dBASE flag
    }
    EXPECT_EQ(commands[0].letter, 'O');
    EXPECT_EQ(commands[1].letter, 'C');
    EXPECT_EQ(commands[1].b, 1024);   // page size
    EXPECT_TRUE(messages.empty());

    // A second OPEN of the open file does nothing.
    status_pair = {7, 7};
    open(1, 1);
    // The 7s set before the call are gone: OPEN clears the status even when it has nothing to
    // send.
    EXPECT_EQ(status_pair.code, 0);
    EXPECT_EQ(status_pair.sub_code, 0);
    EXPECT_EQ(commands.size(), 2u);
}

// Both calls are answered with 1071/904 and neither sends 'C', but the outcome differs. With
// create_allowed 0 the sub code becomes 2 and nothing is shown; with read-only access 904 stays,
// and a message and a beep follow.
TEST_F(DbFileOps, OpenOfAMissingFileThatMayNotBeCreated)
{
    script.open_code = 1071;
    script.open_sub = 904;
    // create_allowed 0: the system's number for a missing file, quietly.
    open(0, 0);
    EXPECT_EQ(status_pair.code, 1071);
    EXPECT_EQ(status_pair.sub_code, 2);
    EXPECT_EQ(commands.size(), 1u);
    EXPECT_EQ(db_file[file_nr].open_state, 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(beeps, 0);

    // Read-only access (fixed by the first OPEN) does not create: message.
    open(1, 1);
    EXPECT_EQ(commands.size(), 2u);
    // The second call asks for access 1, yet the command still carries the 0 of the first.
    EXPECT_EQ(commands.back().c, 0);
    EXPECT_EQ(status_pair.code, 1071);
    EXPECT_EQ(status_pair.sub_code, 904);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Fehler bei Datei-OPEN PART 1071 904.");
    EXPECT_EQ(beeps, 1);
}

TEST_F(DbFileOps, OpenAndCloseFailuresAreShown)
{
    db_set_file_name(file_nr, "wolmprgm");
    script.open_code = 1071;
    // Sub code 912 instead of 904 means that the file is not simply missing, so no 'C' follows
    // although creation is allowed.
    script.open_sub = 912;
    open(1, 1);
    EXPECT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].a, 1);  // the framework's program file
    ASSERT_EQ(messages.size(), 1u);
    // For 912 an explanation is added behind the two numbers; the message for 904 ends after them.
    EXPECT_EQ(messages[0], "Fehler bei Datei-OPEN WOLMPRGM 1071 912. Indexdatei ist defekt.");
    EXPECT_EQ(status_pair.code, 1071);
    EXPECT_EQ(status_pair.sub_code, 912);

    script.close_code = 2005;
    script.close_sub = 5;
    db_file_ops.close[file_nr](file_nr);
    ASSERT_EQ(messages.size(), 2u);
    // A result of 0 from rfind with position 0 means that the message starts with this text; the
    // explanation after the numbers is left open.
    EXPECT_EQ(messages[1].rfind("Fehler bei Datei-CLOSE WOLMPRGM 2005 5. ", 0), 0u) << messages[1];
    EXPECT_EQ(beeps, 2);
}

// READ-BLOCK near the end of the key order copies the records found and
// leaves the end-of-order status beside them.
TEST_F(DbFileOps, ReadBlockNearTheEnd)
{
    // Each record has six characters including the leading blank, equal to the fixture's
    // record_length. The double lays out its slices by the one length and READ-BLOCK takes them
    // apart by the other, so both must agree.
    script.order = {" A0001", " B0002", " C0003", " D0004", " E0005"};
    // Leaves two records, one fewer than the three asked for below.
    script.position = 3;
    str_obj* array[5];
    // Two blanks in each element tell an untouched one from a delivered record.
    for (str_obj*& e : array)
        e = __val_new_string(2, 1);
    char work[16] = {};
    // Key number 2 is sent as 3, and filling starts at array[1], so the array needs one element
    // more than the count.
    EXPECT_EQ(db_file_ops.read_block[file_nr](1, file_nr, 2, array, 3, work), 2);
    EXPECT_EQ(std::string(array[1]->data), " D0004");
    EXPECT_EQ(array[1]->len, 6);
    EXPECT_EQ(std::string(array[2]->data), " E0005");
    EXPECT_EQ(std::string(array[3]->data), "  ");  // untouched
    EXPECT_EQ(std::string(array[0]->data), "  ");
    EXPECT_EQ(status_pair.code, 1051);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].letter, 'M');
    EXPECT_EQ(commands[0].a, 3);
    EXPECT_EQ(commands[0].type, 1);
    EXPECT_EQ(commands[0].b, 3);

    // A count below 1 calls no engine.
    EXPECT_EQ(db_file_ops.read_block[file_nr](1, file_nr, 0, array, 0, work), -2);
    EXPECT_EQ(commands.size(), 1u);

    // The engine's refusals come back as they are and fill nothing.
    db_file_ops.engine = [](char, int, int, int* result, int, int, const char*, char*, char*, int,
                            int, int* code, int* sub_code, int) {
        *result = -3;
        *code = 1041;
        *sub_code = 909;
        return 1;
    };
    EXPECT_EQ(db_file_ops.read_block[file_nr](0, file_nr, 7, array, 3, work), -3);
    EXPECT_EQ(std::string(array[3]->data), "  ");
}

// In optimistic shared mode a successful read is remembered as the image.
TEST_F(DbFileOps, ReadsKeepTheImage)
{
    // Set directly instead of by an OPEN. Together with lock mode 1 this is the state in which
    // reads are remembered.
    db_file[file_nr].shared = 1;
    char record[16];
    char work[16] = {};
    script.record = " A0001";
    db_file_ops.read[file_nr](0, file_nr, record, 0, "A", work);
    EXPECT_EQ(image(), " A0001");

    script.record = " B0002";  // read for delete: the image stays
    db_file_ops.read[file_nr](3, file_nr, record, 0, "B", work);
    EXPECT_EQ(image(), " A0001");

    // The same record B0002 now does replace the image, so it was the read type 3 that kept it out
    // before, not the record.
    db_file_ops.read_next[file_nr](file_nr, record, 0, work);
    EXPECT_EQ(image(), " B0002");

    script.record = " C0003";
    script.read_code = 1051;  // a failed read keeps no image
    db_file_ops.start[file_nr](file_nr, record, 0, "C", work);
    EXPECT_EQ(image(), " B0002");

    // Reads succeed again and deliver C0003, so from here only the setting under test can keep the
    // image at B0002.
    script.read_code = 0;
    isam_update_read[file_nr] = 1;  // WRITE's re-read does not replace it
    db_file_ops.read_previous[file_nr](file_nr, record, 0, work);
    EXPECT_EQ(image(), " B0002");
    isam_update_read[file_nr] = 0;

    isam_lock_mode[file_nr] = 0;  // records kept locked: no image check
    db_file_ops.read_previous[file_nr](file_nr, record, 0, work);
    EXPECT_EQ(image(), " B0002");
    isam_lock_mode[file_nr] = 1;

    // Fifteen characters and the terminator just fill record[16]; the image keeps the first six.
    script.record = " D0004-too-long";  // never more than the record length
    db_file_ops.read[file_nr](0, file_nr, record, 0, "D", work);
    EXPECT_EQ(image(), " D0004");

    // Closing drops the image too. image() reads empty for a null pointer as well as for a cleared
    // text.
    db_file_ops.close[file_nr](file_nr);
    EXPECT_EQ(image(), "");
}

// With a blank name the operation makes up a temporary one, writes it back into name and sends the
// same text to the engine. With a name given it uses that one.
TEST_F(DbFileOps, SearchToAFreshTemporaryFile)
{
    str_obj* name = __val_new_string(4, 1);  // blanks only
    str_obj* text = __val_new_string(0, 1);
    str_obj* separator = __val_new_string(0, 1);
    char work[32] = {};
    int hits = 0;
    script.hits = 3;
    db_file_ops.search_to_file[file_nr](file_nr, 1, name, text, 50, 1, 0, work, &hits, separator,
                                        1, 1, 3, 40);
    EXPECT_EQ(hits, 3);
    // The last two arguments, 3 and 40, are left in the work area as text, joined by a semicolon.
    EXPECT_EQ(std::string(work), "3;40");
    const std::string temp_name(name->data, name->len);
    // The folder depends on the system, so only the part after the last slash is checked. Without
    // a slash find_last_of gives npos, adding 1 wraps to 0 and the whole name is taken.
    const std::string base = temp_name.substr(temp_name.find_last_of('/') + 1);
    EXPECT_EQ(base.rfind("tmp", 0), 0u) << temp_name;
    ASSERT_EQ(commands.size(), 1u);
    const command& c = commands[0];
    EXPECT_EQ(c.letter, 'H');
    EXPECT_EQ(c.a, 0);           // no separator
    EXPECT_EQ(c.result_in, 50);  // maximum hits
    EXPECT_EQ(c.type, 3);        // match + no line feed
    EXPECT_EQ(c.b, 1);           // all terms
    EXPECT_EQ(c.text1, temp_name);
    EXPECT_EQ(c.c, 1);
    EXPECT_EQ(c.d, 0);
    // Removes a file that came into being with the temporary name. The result is ignored, so it
    // does not matter if there is none.
    std::remove(plat::native_path(temp_name).c_str());

    // A given name loses its trailing blanks; a failure gives -1 hits.
    str_obj* given = __val_new_string(0, 1);
    // A string of length 0 has no room for the name, so its buffer is exchanged. This relies on
    // string buffers coming from malloc. Length 11 counts the three trailing blanks, and capacity
    // 15 leaves one of the 16 bytes for the terminator.
    std::free(given->data);
    given->data = static_cast<char*>(std::malloc(16));
    std::strcpy(given->data, "hits.txt   ");
    given->len = 11;
    given->capacity = 15;
    db_file_ops.engine = &__db_no_file_hook;
    // hits still holds 3 from the first search, so the -1 below can only come from this call.
    db_file_ops.search_to_file[file_nr](file_nr, 0, given, text, 0, 0, 1, work, &hits, separator,
                                        0, 0, 1, 10);
    EXPECT_EQ(std::string(given->data), "hits.txt");
    EXPECT_EQ(hits, -1);
}

// Each refusal has its own number: -1 for file numbers 0 and 251, -2 for file 9 with type 'X', -4
// when a second user has the file open, -5 when the engine's 'B' fails. The first two are decided
// without any engine command.
TEST_F(DbFileOps, ClearFile)
{
    EXPECT_EQ(__db_clear_file(0), -1);
    EXPECT_EQ(__db_clear_file(251), -1);
    db_file[9].type = 'X';
    EXPECT_EQ(__db_clear_file(9), -2);
    EXPECT_TRUE(commands.empty());

    script.users = 2;  // another program has it open: nothing is emptied
    EXPECT_EQ(__db_clear_file(file_nr), -4);
    // The number of users is asked first, and no 'B' follows when it is 2.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].letter, 'V');

    script.users = 1;
    // Sharing lets the read below store an image, so the empty image after the clearing is a
    // result of the clearing.
    db_file[file_nr].shared = 1;
    char record[16];
    char work[16] = {};
    script.record = " A0001";
    db_file_ops.read[file_nr](0, file_nr, record, 0, "A", work);
    EXPECT_EQ(__db_clear_file(file_nr), 1);
    EXPECT_EQ(commands.back().letter, 'B');
    EXPECT_EQ(image(), "");

    script.clear_ok = 0;
    EXPECT_EQ(__db_clear_file(file_nr), -5);
}

// The operations over the real engine and real files: OPEN creates the
// missing file set, INSERT and COUNT go through, START and READ-BLOCK near
// the end of the key order, CLOSE and a second OPEN find the records again,
// and emptying the file leaves no record.
TEST(DbFileOpsEngine, OwnLayoutFileRoundTrip)
{
    test_support::TempDir dir;
    // There is no fixture here: the string pool, the tables and the message sink are set up by
    // hand, and the real engine entry takes the place of the double.
    str_pool_init();
    db_init_file_tables();
    const int f = 5;
    db_define_file_ops(f);
    db_file_ops.engine = &__isam_entry;
    db_set_file_name(f, "preisz");
    db_file[f].type = 'E';
    db_file[f].record_length = 12;
    // The folder is put directly in front of the file name, so it must bring its own slash.
    db_file[f].directory = dir.path() + "/";
    db_file[f].directory_set = true;
    msg_sink_fn previous = msg_set_sink(&record_message);
    messages.clear();

    // Record length 12 (the own layout keeps its record count in record 1,
    // which needs 11 bytes), one key of 4 bytes at position 1.
    const char* description = "12|4\x7F" "1}4";
    const char* flags = "NNNNNNNNNNNNNNNNNNNNN";
    db_file_ops.open[f](1, f, 0, 1, 1024, description, flags, 1);
    ASSERT_EQ(status_pair.code, 0) << status_pair.sub_code;
    EXPECT_EQ(db_file[f].open_state, 1);
    EXPECT_TRUE(std::ifstream(dir.file("preisz.i1")).good());
    EXPECT_TRUE(std::ifstream(dir.file("preisz.wlm")).good());

    // Inserted out of key order on purpose. By insertion nothing would follow D004, while by key
    // E005 does, which READ-BLOCK checks below.
    const char* records[] = {"B002-Betrag.", "A001-Betrag.", "E005-Betrag.", "C003-Betrag.", "D004-Betrag."};
    for (const char* r : records) {
        char record[16];
        std::strcpy(record, r);
        // Zeroed, so that the four bytes copied are followed by a terminator.
        char key[8] = {};
        std::memcpy(key, r, 4);
        // The index receives the collated form of the key. The keys for START and READ below go
        // through the same call, since a raw key would be compared with bytes of another form.
        key_collate_n(key, 4, 1);
        db_file_ops.insert[f](f, record, key);
        ASSERT_EQ(status_pair.code, 0) << r << " " << status_pair.sub_code;
    }
    EXPECT_EQ(db_file_ops.count[f](f), 5);

    char record[16] = {};
    char work[16] = {};
    char key[8] = "D000";
    key_collate_n(key, 4, 1);
    // No record has the key D000, so START goes to the next higher one, D004, and leaves the
    // position there.
    db_file_ops.start[f](f, record, 0, key, work);
    ASSERT_EQ(status_pair.code, 0);
    EXPECT_EQ(std::string(record, 12), "D004-Betrag.");

    str_obj* array[4];
    for (str_obj*& e : array)
        e = __val_new_string(1, 1);
    // Reading goes on behind D004, where only E005 is left of the three asked for; array[2] keeps
    // its blank.
    EXPECT_EQ(db_file_ops.read_block[f](1, f, 0, array, 3, work), 1);
    EXPECT_EQ(std::string(array[1]->data), "E005-Betrag.");
    EXPECT_EQ(std::string(array[2]->data), " ");
    EXPECT_EQ(status_pair.code, 1051);

    db_file_ops.close[f](f);
    EXPECT_EQ(status_pair.code, 0);
    // Without this the second OPEN would take the file for open and do nothing.
    db_file[f].open_state = 0;  // as the application's end routine does

    // With create_allowed 0 this OPEN can succeed only because the file set is already on disk.
    db_file_ops.open[f](0, f, 0, 1, 1024, description, flags, 1);
    ASSERT_EQ(status_pair.code, 0);
    EXPECT_EQ(db_file_ops.count[f](f), 5);
    std::strcpy(key, "A001");
    key_collate_n(key, 4, 1);
    db_file_ops.read[f](0, f, record, 0, key, work);
    EXPECT_EQ(status_pair.code, 0);
    EXPECT_EQ(std::string(record, 12), "A001-Betrag.");

    // Clearing works on the open file, and the count is taken before the CLOSE, so the same
    // session already sees it empty.
    EXPECT_EQ(__db_clear_file(f), 1);
    EXPECT_EQ(db_file_ops.count[f](f), 0);
    db_file_ops.close[f](f);
    EXPECT_TRUE(messages.empty());
    msg_set_sink(previous);
}

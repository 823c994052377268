// Two programs on one data folder seen through two FUSE mounts (bindfs,
// locks forwarded to the folder, each mount with its own page cache, as two
// workstations on one share), and one program on the folder's own path
// beside one through a mount. Each program saves one receipt and raises one
// counter through the statements: the receipt is never mixed, no raise is
// lost, and the program that cannot join is refused and told in words.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "db/db_file_ops.h"
#include "db/db_file_ops_front.h"
#include "db/db_statement.h"
#include "db/field_table.h"
#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "db_statement_fixture.h"
#include "runtime/status_pair.h"
#include "tests/support/db_field.h"
#include "tests/support/bind_mounts.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tools.h"

using namespace stmt_test;

namespace {

constexpr int rounds = 40;

// Record: deletion byte, ID (4, key 0), NAME (10, key 1), BETRAG (6.2).
const char* const key_description = "21|4\x7f" "2}4|10\x7f" "6}10";
const std::string key_flags(21, 'N');

bool status_ok() { return status_pair.code == 0 && status_pair.sub_code == 0; }

// The file set KASSE in folder, opened shared through the statements.
void open_set(const std::string& folder)
{
    str_pool_init();
    db_init_file_tables();
    db_define_file_ops(test_file);
    db_file_ops.engine = &__isam_entry;
    db_set_file_name(test_file, "KASSE");
    db_file_t& d = db_file[test_file];
    d.directory_set = true;
    d.directory = folder + "/";
    d.type = 'D';
    d.shared_request = 1;
    d.record_length = 21;
    db_field_table.file = test_file;
    db_field_table.count = 3;
    test_support::set_db_field(0, "T_ID", 'C', 4, 0);
    test_support::set_db_field(1, "T_NAME", 'C', 10, 0);
    test_support::set_db_field(2, "T_BETRAG", 'N', 6, 2);
    __db_op_open(1, test_file, 1, 2, 1024, key_description, key_flags.c_str(), 1);
}

void close_set()
{
    if (db_file[test_file].open_state == 1) {
        __db_op_close(test_file);
        db_file[test_file].open_state = 0;
    }
}

bool read_id(const char* id)
{
    set_text(1, id);
    __db_read(1, test_file, 0);
    return status_ok();
}

// Reads record id, lets change alter the variables and writes it back;
// again from the read when another program changed it meanwhile.
template <class Change>
bool rewrite(const char* id, Change change)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (!read_id(id))
            return false;
        change();
        __db_write(1, test_file);
        if (status_ok())
            return true;
        if (status_pair.code != 1065)
            return false;
    }
    return false;
}

const char* const receipt[] = {"B001", "B101", "B102", "B103"};

// One round: the counter K001 raised by one, the receipt (header B001 and
// its positions) saved as this program's.
bool work_round(const std::string& name)
{
    bool ok = rewrite("K001", [] {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%05d", std::stoi(var(3)) + 1);
        set_text(3, digits);
    });
    // The positions are saved while the header's new version is not yet
    // written, so a program reading in between sees a receipt half saved.
    for (const char* id : receipt)
        ok = ok && rewrite(id, [&] { set_text(2, name); });
    return ok;
}

std::vector<std::string> messages;
void keep_message(int, const char* text) { messages.emplace_back(text); }

void put(int fd, char c) { (void)!::write(fd, &c, 1); }
char take(int fd)
{
    char c = 0;
    return ::read(fd, &c, 1) == 1 ? c : '\0';
}

// One program: opens the set in folder and says 'i' (in) or 'r' (refused);
// on 'g' works its rounds (a refused one opens first, now alone), closes
// and says 'd'. Its messages and its verdict go to report.
[[noreturn]] void program(const std::string& folder, const std::string& name, int from_test, int to_test, int report)
{
    isam_set_message_hook(keep_message);
    open_set(folder);
    const bool refused = !status_ok();
    const bool refused_as_held = status_pair.code == 1071 && status_pair.sub_code == 907;
    put(to_test, refused ? 'r' : 'i');
    bool ok = take(from_test) == 'g';
    if (refused) {
        open_set(folder);
        ok = ok && status_ok();
    }
    for (int r = 0; ok && r < rounds; ++r)
        ok = work_round(name);
    close_set();
    std::string text = std::string(ok ? "ok" : "failed") + "\n" + (refused ? (refused_as_held ? "refused 1071/907" : "refused otherwise") : "in") + "\n";
    for (const std::string& m : messages)
        text += m + "\n";
    (void)!::write(report, text.data(), text.size());
    put(to_test, 'd');
    ::_exit(0);
}

struct running {
    pid_t pid = -1;
    int from = -1;    // the program's answers
    int to = -1;      // the test's orders
    int report = -1;  // the program's report
};

running start(const std::string& folder, const std::string& name)
{
    int orders[2], answers[2], report[2];
    if (::pipe(orders) != 0 || ::pipe(answers) != 0 || ::pipe(report) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(orders[1]);
        ::close(answers[0]);
        ::close(report[0]);
        program(folder, name, orders[0], answers[1], report[1]);
    }
    ::close(orders[0]);
    ::close(answers[1]);
    ::close(report[1]);
    return {pid, answers[0], orders[1], report[0]};
}

std::string finish(running& p)
{
    ::close(p.to);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(p.report, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(p.report);
    ::close(p.from);
    int status = 0;
    ::waitpid(p.pid, &status, 0);
    return text;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
        out.push_back(text.substr(from, nl - from));
    return out;
}

int count_containing(const std::vector<std::string>& texts, const std::string& part)
{
    int n = 0;
    for (const std::string& t : texts)
        n += t.find(part) != std::string::npos;
    return n;
}

// Where each of the two programs sees the folder: 0 its own path, 1 and 2
// the mounts. The first opens first.
struct placement {
    const char* what;
    int first;
    int second;
};

class TwoMounts : public ::testing::TestWithParam<placement> {
protected:
    void SetUp() override
    {
        test_file = 7;
        install_dictionary({{{"A004;T.ID$", 4, -1}, {"A010;T.NAME$", 10, -1}, {"N006002;T.BETRAG", 6, 2}}, {{1}, {2}}});
    }

    test_support::TempDir dir;
};

TEST_P(TwoMounts, OneProgramWorksTheOtherIsRefusedInWordsNothingMixedNothingLost)
{
    const placement p = GetParam();
    test_support::two_mounts m(dir);
    ASSERT_TRUE(m.ready());
    const std::string places[] = {m.folder, m.mounts[0], m.mounts[1]};

    // The set with its counter at 0 and a receipt, made on the folder's own path.
    open_set(m.folder);
    ASSERT_TRUE(status_ok()) << status_pair.code << "/" << status_pair.sub_code;
    set_text(1, "K001");
    set_text(2, "Zaehler");
    set_text(3, "00000");
    __db_write(1, test_file);
    for (const char* id : receipt) {
        set_text(1, id);
        set_text(2, "neu");
        __db_write(1, test_file);
    }
    ASSERT_TRUE(status_ok());
    close_set();

    running first = start(places[p.first], "erster");
    ASSERT_EQ(take(first.from), 'i') << "the first program could not open the set";
    running second = start(places[p.second], "zweiter");
    const char second_is = take(second.from);
    put(first.to, 'g');
    if (second_is == 'r') {  // it starts once the first has ended
        EXPECT_EQ(take(first.from), 'd');
    }
    put(second.to, 'g');
    take(second.from);
    take(first.from);
    const std::vector<std::string> said_first = lines(finish(first));
    const std::vector<std::string> said_second = lines(finish(second));
    ASSERT_GE(said_first.size(), 2u);
    ASSERT_GE(said_second.size(), 2u);

    EXPECT_EQ(said_first[0], "ok") << "the first program's statements";
    EXPECT_EQ(said_second[0], "ok") << "the second program's statements";
    EXPECT_EQ(said_first[1], "in");
    EXPECT_EQ(said_second[1], "refused 1071/907") << "a program through a mount joins none, and none joins it";
    // The refused program is told which folder and why.
    const std::string folder_named = " im Ordner " + places[p.second] + " ";
    EXPECT_EQ(count_containing(said_second, folder_named), 1) << "the refusal names the folder " << places[p.second];
    EXPECT_EQ(count_containing(said_second, "Laufwerk"), p.second == 0 ? 1 : 2) << "the refusal says why";
    // A program working through a mount is told once that it works alone there.
    for (const auto& [said, place] : {std::pair{&said_first, p.first}, std::pair{&said_second, p.second}})
        EXPECT_EQ(count_containing(*said, "Der Datenordner " + places[place] + " liegt auf einem Laufwerk"),
                  place == 0 ? 0 : 1);

    // Read back on the folder's own path: every raise counted, the receipt one program's.
    open_set(m.folder);
    ASSERT_TRUE(status_ok());
    ASSERT_TRUE(read_id("K001"));
    EXPECT_EQ(std::stoi(var(3)), 2 * rounds) << "raises lost";
    ASSERT_TRUE(read_id(receipt[0]));
    const std::string saved_by = var(2);
    EXPECT_EQ(saved_by, "zweiter   ") << "the program that saved last";
    for (const char* id : receipt) {
        ASSERT_TRUE(read_id(id));
        EXPECT_EQ(var(2), saved_by) << id << " of another program's receipt";
    }
    close_set();
}

INSTANTIATE_TEST_SUITE_P(Folder, TwoMounts,
                         ::testing::Values(placement{"TwoMounts", 1, 2}, placement{"PathThenMount", 0, 1},
                                           placement{"MountThenPath", 1, 0}),
                         [](const ::testing::TestParamInfo<placement>& info) { return info.param.what; });

} // namespace

#pragma once
// Browse lists on real windows over real data files: the program's data
// dictionary and engine with the files in a temporary folder, a second
// process (forked before the windows start) that locks or deletes records
// when told to, and the scripted user and window set-up of the array lists.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "db/isam_state.h"
#include "list_fixture.h"
#include "mask/lst_db_browse.h"
#include "mask/lst_db_state.h"
#include "runtime/status_pair.h"
#include "tests/support/watchdog.h"

namespace browse_test {

using namespace wolm;
using namespace list_test;
namespace dd = qz4;

inline void set_var(int file, int field, const std::string& text)
{
    str_obj* v = dd::dd_record_vars(file)[field];
    std::string t = text;
    t.resize(static_cast<size_t>(v->len), ' ');
    std::memcpy(v->data, t.data(), t.size());
}
inline std::string var(int file, int field)
{
    const str_obj* v = dd::dd_record_vars(file)[field];
    return std::string(v->data, static_cast<size_t>(v->len));
}
inline std::string digits(long value, int width)
{
    std::string s = std::to_string(value);
    return std::string(static_cast<size_t>(width) - s.size(), '0') + s;
}

// A person of BEMPF: number, family code, name, first name.
inline void write_person(long number, const std::string& code, const std::string& name, const std::string& first)
{
    dd::app_init_record(dd::dd_bempf);
    set_var(dd::dd_bempf, dd::bempf::bnr, digits(number, 10));
    set_var(dd::dd_bempf, dd::bempf::ber_s, code);
    set_var(dd::dd_bempf, dd::bempf::name_s, name);
    set_var(dd::dd_bempf, dd::bempf::vname_s, first);
    __db_write(1, dd::dd_bempf);
    ASSERT_EQ(status_pair.code, 0);
}

// Another program working on the same files.
class other_program {
public:
    // Forked while this process has no windows yet.
    void start(const std::string& folder)
    {
        ASSERT_EQ(0, pipe(to_child_));
        ASSERT_EQ(0, pipe(from_child_));
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0)
            run(folder);
        close(to_child_[0]);
        close(from_child_[1]);
    }
    // Locks (L) or deletes (D) the person with the number; true when done.
    bool tell(char what, long number)
    {
        char order[16] = {};
        std::snprintf(order, sizeof order, "%c%010ld", what, number);
        if (write(to_child_[1], order, sizeof order) != static_cast<ssize_t>(sizeof order))
            return false;
        char answer = 0;
        return read(from_child_[0], &answer, 1) == 1 && answer == 'y';
    }
    void stop()
    {
        if (pid_ <= 0)
            return;
        char order[16] = {'Q'};
        (void)!write(to_child_[1], order, sizeof order);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        close(to_child_[1]);
        close(from_child_[0]);
    }
    ~other_program() { stop(); }

private:
    [[noreturn]] void run(const std::string&)
    {
        test_support::arm_watchdog();
        const int f = dd::dd_bempf;
        isam_files[f] = isam_file_t{};  // its handles and locks are the parent's
        db_file[f].open_state = 0;
        dd::dd_open_file(f);
        char order[16];
        while (read(to_child_[0], order, sizeof order) == static_cast<ssize_t>(sizeof order) && order[0] != 'Q') {
            dd::app_init_record(f);
            set_var(f, dd::bempf::bnr, std::string(order + 1, 10));
            set_var(f, dd::bempf::ber_s, "BH");
            isam_update_read[f] = order[0] == 'L' ? 1 : 0;
            __db_read(1, f, 0);
            bool done = status_pair.code == 0;
            if (done && order[0] == 'D') {
                __db_delete(1, f);
                done = status_pair.code == 0;
            }
            const char answer = done ? 'y' : 'n';
            (void)!write(from_child_[1], &answer, 1);
        }
        _exit(0);
    }

    pid_t pid_ = -1;
    int to_child_[2] = {-1, -1};
    int from_child_[2] = {-1, -1};
};

// What the caller of a browse list passes.
struct browse_call {
    std::string title = "Auswahl BH-Empf\x84nger";
    std::string header = ";Name;Nr;Vorname";
    int file = dd::dd_bempf;
    int key = 1;
    int prefix = 0;
    int highlight = 1;
    int normal_class = 1, selection_class = 3, marked_class = 0, marking_field = 0;
    std::vector<browse_column_group> groups = {{4, -1, nullptr, 15}, {1, 0, nullptr, 0}, {5, -1, nullptr, 10}};
};

class BrowseWindows : public ListWindows {
protected:
    test_support::TempDir dir;
    other_program other;
    std::vector<std::pair<int, std::string>> lines;  // message-line texts

    // The data files first (no windows yet), then the other program, then
    // the windows.
    void SetUp() override
    {
        test_support::arm_watchdog();
        str_pool_init();
        db_init_file_tables();
        ASSERT_EQ(dd::dd_define_files(), 1);
        for (int f : {dd::dd_abr, dd::dd_bempf, dd::dd_pvtarber}) {
            db_file[f].directory = dir.path() + "/";
            db_file[f].directory_set = true;
            dd::dd_open_file(f);
            ASSERT_EQ(status_pair.code, 0) << f;
        }
        fill_files();
        other.start(dir.path());
        ListWindows::SetUp();
        msg_set_sink([](int kind, const char* text) { sink()->emplace_back(kind, text); });
        sink() = &lines;
        isam_lock_wait_ms = 200;
    }
    void TearDown() override
    {
        other.stop();
        ListWindows::TearDown();
        for (int f : {dd::dd_abr, dd::dd_bempf, dd::dd_pvtarber})
            if (db_file[f].open_state == 1) {
                db_file_ops.close[f](f);
                db_file[f].open_state = 0;
            }
        isam_lock_wait_ms = 5000;
        test_support::disarm_watchdog();
    }
    virtual void fill_files() {}

    static std::vector<std::pair<int, std::string>>*& sink()
    {
        static std::vector<std::pair<int, std::string>>* s = nullptr;
        return s;
    }

    // Runs a list; the record variables are those of the caller (a list
    // starts at their key).
    int browse(const browse_call& c)
    {
        std::vector<browse_column_group> groups = c.groups;
        groups.push_back({});
        const text title(c.title), header(c.header), colours(""), decimal(","), picture("");
        return __lst_db_browse(&nav, dispatch, 1, 0, -1, c.highlight, c.file, dd::dd_record_vars(c.file), c.key,
                               c.prefix, title.get(), header.get(), 2, colours.get(), c.normal_class,
                               c.selection_class, decimal.get(), picture.get(), 1, c.marking_field, c.marked_class,
                               groups.data());
    }

    // The running list (valid inside the script's steps).
    static browse_state& blist() { return *lst_db_active; }
    // The text of row i of the running list.
    static std::string row(int i) { return blist().row[i].text; }
};

} // namespace browse_test

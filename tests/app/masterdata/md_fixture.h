#pragma once
// The master-data routines on real windows with the 31 data files open in
// a temporary folder: records are written through the database
// statements, routines run through the dispatcher, lists and question
// dialogs take scripted keys, messages are recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/start/app_open_files.h"
#include "db/db_file_lookup.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "mask/msg_box.h"
#include "plat/clock_wait.h"
#include "plat/process.h"
#include "plat/window.h"
#include "runtime/cp850_text.h"
#include "runtime/date_text.h"
#include "runtime/status_pair.h"
#include "tests/app/own_mask_fixture.h"
#include "tests/app/startup_fixture.h"
#include "tests/support/wait_until.h"
#include "win/gr_paint_list.h"
#include "win/win_level.h"

namespace md_test {

// A field value: a text or a number.
struct value {
    int field;
    std::string text;
    double number = 0;
    bool is_number = false;
    value(int f, const char* t) : field(f), text(t) {}
    value(int f, const std::string& t) : field(f), text(t) {}
    value(int f, double n) : field(f), number(n), is_number(true) {}
    value(int f, int n) : field(f), number(n), is_number(true) {}
};

// These values into the variables of `file`'s record.
inline void set_values(int file, std::initializer_list<value> values)
{
    for (const value& v : values)
        if (v.is_number)
            qz4::set_field_number(file, v.field, v.number);
        else
            qz4::set_field(file, v.field, v.text);
}

// The record of `file` with these values (the rest cleared) into the
// variables.
inline void fill(int file, std::initializer_list<value> values)
{
    qz4::app_init_record(file);
    set_values(file, values);
}

// The record written; the test fails when the WRITE does.
inline void store(int file, std::initializer_list<value> values)
{
    fill(file, values);
    wolm::__db_write(1, file);
    ASSERT_EQ(wolm::status_pair.code, 0) << "write of file " << file << " " << wolm::status_pair.sub_code;
}

// A text without its blanks and line breaks: a question as the dialog
// wrapped it to the screen compares with the text it was given.
inline std::string unwrapped(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\r' && c != '\n' && c != ';')
            out += c;
    return out;
}

// Every record of the file deleted.
inline void erase_all(int file)
{
    qz4::app_init_record(file);
    while (qz4::md_start(file))
        ASSERT_TRUE(qz4::md_delete(file)) << "delete in file " << file;
}

// The records of a file in primary-key order, each as the text of the
// chosen fields joined by "|" (trailing blanks cut, numbers as numbers).
inline std::vector<std::string> records(int file, std::initializer_list<int> fields)
{
    std::vector<std::string> out;
    qz4::app_init_record(file);
    for (bool ok = qz4::md_start(file); ok; ok = qz4::md_next(file)) {
        std::string row;
        for (int f : fields) {
            const bool number = qz4::dd_field_desc(file, f)[0] == 'N';
            row += (row.empty() ? "" : "|") +
                   (number ? qz4::md_number_text(qz4::field_number(file, f)) : qz4::field_trimmed(file, f));
        }
        out.push_back(row);
    }
    return out;
}

class MasterData : public own_mask_test::OwnMask {
protected:
    void SetUp() override
    {
        OwnMask::SetUp();
        const wolm::local_now now{2025, 3, 3, 10, 0, 0};
        wolm::dat_set_now(&now);
        const std::string data = dir.path() + "/";
        wolm::__db_set_file_path(1, 999, data.c_str(), wolm::temp_pool.pool_index);
        qz4::app_open_files(999);
        ASSERT_EQ(wolm::status_pair.code, 0);
        qz4::set_text(qz4::contracts_dir, dir.path() + "/Vertraege");
        std::filesystem::create_directories(dir.file("Vertraege"));
        qz4::current_mask = 0;
        qz4::cur_field_count = 0;
        asked.clear();
    }
    void TearDown() override
    {
        for (int n = 1; n <= 31; ++n)
            if (wolm::db_file[n].open_state == 1) {
                wolm::db_file_ops.close[n](n);
                wolm::db_file[n].open_state = 0;
            }
        wolm::dat_set_now(nullptr);
        OwnMask::TearDown();
    }

    // The texts shown, in order (a message line cleared is none).
    static std::vector<std::string> shown()
    {
        std::vector<std::string> out;
        for (const app_test::shown_message& m : app_test::messages)
            if (!m.text.empty())
                out.push_back(m.text);
        return out;
    }
    static std::string last_shown()
    {
        return app_test::messages.empty() ? std::string("<none>") : app_test::messages.back().text;
    }
    static void forget_messages() { app_test::messages.clear(); }

    // The messages that waited for the user (the fields' hints on the
    // message line are none of them).
    static std::vector<std::string> waited()
    {
        std::vector<std::string> out;
        for (const app_test::shown_message& m : app_test::messages)
            if (m.kind == wolm::msg_wait)
                out.push_back(m.text);
        return out;
    }

    // The questions asked, each as its title, "|" and its text unwrapped;
    // asking() gives what a question with a title and text leaves there.
    std::vector<std::string> asked;
    static std::string asking(const std::string& title, const std::string& text)
    {
        return title + "|" + unwrapped(text);
    }
    // The next question, once it waits, is kept in `asked` and answered
    // with `answer` (RETURN alone takes the button it preselected).
    void question(const std::vector<int>& answer)
    {
        own_mask_test::steps.push_back([this, keys = answer] {
            if (wolm::msg_box_open != 1)
                ADD_FAILURE() << "a question was expected";
            std::string words;
            for (const wolm::paint_item* i = wolm::gr_paint_first(wolm::current_level); i; i = i->next)
                if (i->kind == wolm::paint_text)
                    words += " " + i->text;
            asked.push_back(asking(plat::window_title(wolm::levels[wolm::current_level].window), words));
            for (int k : keys)
                wolm::key_push_code(k);
        });
    }
    // The steps a routine left unused, forgetting them.
    static int steps_left()
    {
        const int n = static_cast<int>(own_mask_test::steps.size() - own_mask_test::next_step);
        own_mask_test::steps.clear();
        own_mask_test::next_step = 0;
        return n;
    }

    // The path the desktop's opener was handed by `open` (the number of
    // its arguments, "|", the first one), through a recording opener.
    std::string opened_by(const std::function<void()>& open)
    {
        const std::string log = dir.file("opened.txt");
        std::filesystem::remove(log);
        const std::string opener = dir.file("opener.sh");
        startup_test::write_file_bytes(opener, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + log + "'\n");
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        const std::string old_opener = plat::document_opener();
        plat::set_document_opener(opener);
        open();
        std::string opened;
        test_support::wait_until([&] { return !(opened = startup_test::read_file_bytes(log)).empty(); });
        plat::set_document_opener(old_opener);
        return opened;
    }

    // A step of the user once the keys before it are read: `check` looks at
    // the state, then the keys are pressed.
    static void then(std::vector<int> keys, std::function<void()> check = [] {})
    {
        own_mask_test::steps.push_back([keys, check] {
            check();
            for (int k : keys)
                wolm::key_push_code(k);
        });
    }

    // The routine run with the questions and steps set up before; every
    // step and key is used up.
    void run(int routine)
    {
        forget_messages();
        qz4::current_field = 0;
        qz4::app_dispatch(routine);
        EXPECT_EQ(app_test::out_of_keys, 0) << routine;
        EXPECT_EQ(steps_left(), 0) << "routine " << routine << " asked less than expected";
        EXPECT_EQ(keys_left(), 0) << routine;
    }

    // The keys a script left unread, emptying the queue; the window
    // layer's own notices (a level became current, 5009) are no keys of
    // the user's.
    static int keys_left()
    {
        int n = 0;
        while (wolm::key_queued() > 0)
            n += wolm::__key_pop() < 5000;
        return n;
    }
};


} // namespace md_test

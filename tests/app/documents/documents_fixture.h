#pragma once
// The document mask M77 and the to-do list M78 on real windows with the 31
// data files open in a temporary folder (today is 03.03.2025): the archive
// folder beneath the data folder, source files with a chosen last-write
// time, the file dialog scripted, routines run through the dispatcher with
// their lists and questions played by steps.
#include "tests/app/admin/navigator_fixture.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <utime.h>

#include "app/documents/m77_documents.h"
#include "app/documents/m78_todo.h"
#include "app/frame/masks_current.h"
#include "plat/dialog_script.h"
#include "tests/support/file_bytes.h"

namespace documents_test {

using namespace navigator_test;

class Documents : public Navigator {
protected:
    std::string archive;  // the archive folder on disk

    void SetUp() override
    {
        Navigator::SetUp();
        archive = dir.file("Dateien/DOK_Archiv");
        std::filesystem::create_directories(archive);
        qz4::set_text(qz4::doc_archive_dir, dir.path() + "\\Dateien\\DOK_Archiv");
        std::filesystem::create_directories(dir.file("Quelle"));
        qz4::in_sub_mask = 1;
    }
    void TearDown() override
    {
        qz4::in_sub_mask = 0;
        for (wolm::str_obj* v : {&qz4::doc_archive_dir, &qz4::REF_KEY_s, &qz4::proc_person, &qz4::proc_family,
                                 &qz4::proc_type, &qz4::proc_subtype})
            qz4::set_text(*v, "");
        qz4::proc_year = 0;
        qz4::proc_id = 0;
        Navigator::TearDown();
    }

    // A source file in the folder "Quelle" with its last write at 09:05:07
    // on 15.03.2024 (local time) unless told otherwise.
    std::string source(const std::string& name, const std::string& bytes, int hour = 9, int minute = 5,
                       int second = 7) const
    {
        const std::string path = dir.file("Quelle/" + name);
        test_support::write_file_bytes(path, bytes);
        std::tm t{};
        t.tm_year = 2024 - 1900;
        t.tm_mon = 2;
        t.tm_mday = 15;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        t.tm_isdst = -1;
        const utimbuf times{std::mktime(&t), std::mktime(&t)};
        utime(path.c_str(), &times);
        return path;
    }
    // The next file dialog answers with the path, or is cancelled.
    static void dialog(const std::string& path)
    {
        plat::test::dialog_answer answer;
        answer.choose = !path.empty();
        if (answer.choose)
            answer.paths = {path};
        plat::test::queue_dialog_answer(answer);
    }
    // The routine run with the cursor on field f of mask `index`; every
    // step and key is used up.
    void run(int index, int field, int routine)
    {
        forget_messages();
        qz4::current_mask = index;
        qz4::current_field = field;
        qz4::nav_request = 0;
        qz4::app_dispatch(routine);
        EXPECT_EQ(app_test::out_of_keys, 0) << routine;
        EXPECT_EQ(steps_left(), 0) << "routine " << routine << " used fewer steps";
        EXPECT_EQ(keys_left(), 0) << routine;
    }
    // A list that runs next gets these keys.
    static void in_list(std::initializer_list<int> codes)
    {
        std::vector<int> k(codes);
        own_mask_test::steps.push_back([k] {
            for (int c : k)
                wolm::key_push_code(c);
        });
    }
    // The records of a file as md_test::records lists them; the record
    // variables keep what the routines left there.
    static std::vector<std::string> stored(int file, std::initializer_list<int> fields)
    {
        const std::string kept = qz4::md_record_text(file);
        std::vector<std::string> out = md_test::records(file, fields);
        qz4::md_put_record_text(file, kept);
        return out;
    }
    // The files in the archive folder, by name.
    std::vector<std::string> archived() const
    {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(archive))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace documents_test

// The data folder on a FUSE mount (bindfs), where only one program may work
// with the data: the program says so once when it first opens the folder's
// files, and not again when it opens them anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/start/app_open_files.h"
#include "app/start/startup_routines.h"
#include "app/dispatch/app_dispatch.h"
#include "db/db_file_ops.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"
#include "tests/app/startup_fixture.h"
#include "tests/support/bind_mounts.h"

using namespace startup_test;

namespace {

class DataFolderOnMount : public StartupFixture {
protected:
    test_support::TempDir share;
    std::unique_ptr<test_support::two_mounts> mounts;  // ends after TearDown closed the files

    // The notices shown as waiting messages that name the folder.
    int notices_of(const std::string& folder) const
    {
        int n = 0;
        for (const auto& [kind, text] : messages)
            n += kind == wolm::msg_wait && text.find("Der Datenordner " + folder + " liegt auf einem Laufwerk, "
                                                     "\x81" "ber das nur ein Arbeitsplatz zugleich") == 0;
        return n;
    }
    void close_files()
    {
        for (int n = 1; n <= 31; ++n)
            if (wolm::db_file[n].open_state == 1) {
                wolm::db_file_ops.close[n](n);
                wolm::db_file[n].open_state = 0;
            }
    }
};

TEST_F(DataFolderOnMount, TheProgramSaysOnceThatOnlyOneWorkstationMayUseIt)
{
    mounts = std::make_unique<test_support::two_mounts>(share);
    ASSERT_TRUE(mounts->ready());
    const std::string place = mounts->mounts[0];
    std::filesystem::current_path(place);
    qz4::app_dispatch(503);
    qz4::app_open_files(999);
    ASSERT_EQ(wolm::status_pair.code, 0) << wolm::status_pair.sub_code;
    std::string all;
    for (const auto& [kind, text] : messages)
        all += std::to_string(kind) + ":" + text + "\n";
    EXPECT_EQ(notices_of(place + "/Dateien"), 1) << all;

    close_files();
    messages.clear();
    qz4::app_open_files(999);
    ASSERT_EQ(wolm::status_pair.code, 0) << wolm::status_pair.sub_code;
    EXPECT_EQ(notices_of(place + "/Dateien"), 0) << "said once";
}

} // namespace

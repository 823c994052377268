// Raw output: bytes for the printer as they stand, collected per document
// and handed to the queue by the print command (a script of the test's
// here, started with the same argument vector as lp), or written into the
// file a port names.
#include "tests/print/print_fixture.h"

#include <filesystem>
#include <fstream>

#include "plat/raw_print.h"
#include "print/printer/prn_text.h"

namespace print_test {
namespace {

using namespace wolm;

class RawTest : public PrintTest {
protected:
    std::string kept_program;
    void SetUp() override
    {
        PrintTest::SetUp();
        printer_setup.default_printer = "kasse,CUPS,kasse";
        printer_setup.printers = {{"kasse", "CUPS", {"kasse"}, {7}}};
        printer_setup.ports = {"kasse"};
        const char* ports[] = {"kasse"};
        ch_set_port_names(ports, 1);
        kept_program = plat::raw_print_program();
        const std::string script = dir.file("lp");
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << dir.file("args") << "\"\ncat \"$8\" > \""
                              << dir.file("data") << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        plat::set_raw_print_program(script);
        print_settings.print_via_windows = 0;
    }
    void TearDown() override
    {
        plat::set_raw_print_program(kept_program);
        PrintTest::TearDown();
    }
    static int out(int handle, const std::string& text)
    {
        return __win_outpri(handle, text.data(), static_cast<int>(text.size()));
    }
};

TEST_F(RawTest, AQueueGetsARawJobWhenTheDocumentEnds)
{
    const int handle = __ch_open_fd(1, "kasse", 'a');
    ASSERT_GE(handle, 0);
    EXPECT_EQ(out(handle, "Zeile 1\n"), 9);  // LF goes out as CR LF
    EXPECT_EQ(out(handle, "Zeile 2\n\f"), 10);
    const std::string spool = prn_job_table.back()->raw_spool;
    EXPECT_FALSE(std::filesystem::exists(dir.file("data"))) << "nothing goes to the queue before the end";
    EXPECT_EQ(__ch_close_fd(handle), 0);
    EXPECT_EQ(read_file_bytes(dir.file("args")), "-d\nkasse\n-o\nraw\n-t\n32-Bit-Raw-Output\n--\n" + spool + "\n");
    EXPECT_EQ(read_file_bytes(dir.file("data")), "Zeile 1\r\nZeile 2\r\n\f");
    EXPECT_FALSE(std::filesystem::exists(spool)) << "the spool file is removed";
}

TEST_F(RawTest, APortThatNamesAFileTakesTheBytes)
{
    const int handle = __ch_open_fd(1, dir.file("Kasse.txt").c_str(), 'a');
    // Printing through the driver is off: a file name is no printer.
    EXPECT_TRUE(prn_job_table.empty());
    __ch_close_fd(handle);
    printer_name = dir.file("Bon.txt");
    print_settings.print_via_windows = 1;
    prn_job& job = lprint();  // a job on the default printer's queue, its port the file
    print_settings.print_via_windows = 0;
    EXPECT_EQ(out(job.handle, "Bon\n"), 5);
    prn_close_lprint();
    EXPECT_EQ(read_file_bytes(dir.file("Bon.txt")), "Bon\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("data")));
}

// A link planted at the name of the port's file: the bytes go into a
// fresh file of the user's only that takes the name when the document
// ends; what the link points at keeps its bytes.
TEST_F(RawTest, APortsFileIsNeverWrittenThroughAPlantedLink)
{
    std::ofstream(dir.file("outside.txt")) << "not the program's";
    std::filesystem::create_symlink(dir.file("outside.txt"), dir.file("Bon.txt"));
    printer_name = dir.file("Bon.txt");
    print_settings.print_via_windows = 1;
    prn_job& job = lprint();
    print_settings.print_via_windows = 0;
    EXPECT_EQ(out(job.handle, "Bon\n"), 5);
    prn_close_lprint();
    EXPECT_EQ(read_file_bytes(dir.file("outside.txt")), "not the program's");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("Bon.txt")));
    EXPECT_EQ(read_file_bytes(dir.file("Bon.txt")), "Bon\r\n");
    EXPECT_EQ(std::filesystem::status(dir.file("Bon.txt")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A port on a device takes the bytes as they come.
TEST_F(RawTest, APortsDeviceTakesTheBytes)
{
    printer_name = "/dev/null";
    print_settings.print_via_windows = 1;
    prn_job& job = lprint();
    print_settings.print_via_windows = 0;
    EXPECT_EQ(out(job.handle, "Bon\n"), 5);
    prn_close_lprint();
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(RawTest, WithoutAPrinterRawOutputFails)
{
    const int handle = __ch_open_fd(1, "lpt2", 'a');  // a port no printer prints on
    ASSERT_GE(handle, 0);
    prn_job& job = *prn_job_table.back();
    ASSERT_EQ(job.dc, nullptr);
    EXPECT_EQ(out(handle, "x"), -1);
    EXPECT_EQ(errno, -1);
    __ch_close_fd(handle);
}

} // namespace
} // namespace print_test

// Recording print jobs: the recorder file byte for byte, what a recording
// leaves out, documents appended by print runs, and the preview recording
// that the job's close shows and deletes.
#include "tests/print/print_fixture.h"

#include <filesystem>
#include <fstream>

#include "print/printer/prn_entry.h"
#include "print/printer/prn_text.h"
#include "print/printer/rec_write.h"
#include "runtime/cp850_text.h"

namespace print_test {
namespace {

using namespace wolm;
using namespace wolm::literals;

void out(const std::string& text)
{
    ASSERT_NE(lprint_handle, -1);
    __win_outpri(lprint_handle, text.data(), static_cast<int>(text.size()));
}

TEST_F(PrintTest, ARecordedPageIsWrittenByteForByte)
{
    print_settings.print_to_file = 1;
    print_settings.recorder_file_name = dir.file("druck.dat");
    prn_job& job = lprint();
    out("Hallo  Welt \n");
    out("\xC4\xC4");
    __gr_lpfillrect(1, 500, 100, 200, 300, 255, 255, 255);
    print_settings.print_font_face = "Arial";
    print_settings.print_foreground = 4;
    out("\nX");
    out("\r\x84");
    EXPECT_EQ(device(job).pages, 0);  // a recording starts no page on the printer
    EXPECT_TRUE(device(job).entries("doc").empty());
    EXPECT_TRUE(device(job).entries("fill").empty());  // the white rectangle is recorded only
    prn_close_lprint();
    for (const std::string& e : fake_device::last_log)
        EXPECT_TRUE(e.rfind("text", 0) != 0 && e.rfind("page", 0) != 0) << e;

    const std::string expected =
        "@S 0 0  1440 1440  -1\r\n"
        "@N 11885 16817  0 0 \r\n"
        "@F 0 192 240 0 0 F Courier New\r\n"
        "@C 0 0 0  255 255 255\r\n"
        "@G 144.00000 240 0 20 \r\n"
        "@T 0 0 0 1728 12 Hallo  Welt \r\n"
        "@D 0 240 2 \xC4\xC4\r\n"
        "@R 100 500  300 200  255 255 255 \r\n"
        "@C 128 0 0  255 255 255\r\n"
        "@F 0 192 240 0 0 F Arial\r\n"
        "@T 0 480 0 120 1 X\r\n"  // Arial of the fake device: half the cell wide
        "@T 120 480 0 240 2  \xE4\r\n";
    EXPECT_EQ(read_file_bytes(dir.file("druck.dat")), expected);
}

// A link planted at the recorder file's name: nothing is recorded through
// it, and the user is told that the file cannot be opened.
TEST_F(PrintTest, ARecordingIsNeverWrittenThroughAPlantedLink)
{
    std::ofstream(dir.file("outside.txt")) << "not the program's";
    std::filesystem::create_symlink(dir.file("outside.txt"), dir.file("druck.dat"));
    print_settings.print_to_file = 1;
    print_settings.recorder_file_name = dir.file("druck.dat");
    lprint();
    out("Hallo\n");
    prn_close_lprint();
    EXPECT_EQ(read_file_bytes(dir.file("outside.txt")), "not the program's");
    EXPECT_EQ(messages, std::vector<std::string>{"Fehler 40 beim Öffnen der Autorecorder-Datei"_cp850});
}

TEST_F(PrintTest, EveryPrintRunAppendsADocument)
{
    print_settings.print_to_file = 1;
    print_settings.recorder_file_name = dir.file("druck.dat");
    for (int run = 0; run < 2; ++run) {
        lprint();
        out("Seite\f");
        out("zwei");
        prn_close_lprint();
    }
    const std::string text = read_file_bytes(dir.file("druck.dat"));
    std::vector<std::string> tags;
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1)
        tags.push_back(text.substr(at, 2));
    const std::vector<std::string> one_run = {"@S", "@N", "@F", "@C", "@G", "@T", "@N", "@F", "@C", "@G", "@T"};
    std::vector<std::string> both = one_run;
    both.insert(both.end(), one_run.begin(), one_run.end());
    EXPECT_EQ(tags, both);
}

TEST_F(PrintTest, ThePreviewShowsTheRecordingAndItIsDeletedAfterwards)
{
    static std::string shown, content;
    static int kind = 0;
    shown.clear();
    print_services.preview = [](const char* file, int k) {
        shown = file;
        content = read_file_bytes(file);
        kind = k;
        return 0;
    };
    print_settings.print_preview = 1;
    print_settings.preview_kind = 3;
    lprint();
    out("Vorschau");
    EXPECT_EQ(rec_active, 1);
    const std::string file = rec_temp_name;
    prn_close_lprint();
    print_services.preview = nullptr;
    EXPECT_EQ(shown, file);
    EXPECT_EQ(kind, 3);
    EXPECT_NE(content.find("@T 0 0 0 1152 8 Vorschau"), std::string::npos);
    EXPECT_EQ(rec_active, 0);
    EXPECT_TRUE(rec_temp_name.empty());
    EXPECT_FALSE(std::ifstream(file).good()) << "the recording is deleted";

    // While a preview is showing, a closed job shows none and keeps the recording.
    shown.clear();
    lprint();
    out("Noch einmal");
    preview_active = 1;
    print_services.preview = [](const char* file, int) {
        shown = file;
        return 0;
    };
    prn_close_lprint();
    print_services.preview = nullptr;
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(rec_active, 1);
    preview_active = 0;
    __rec_discard();
}

TEST_F(PrintTest, TheSameFontTwiceMakesOneFontAndOneRecord)
{
    print_settings.print_to_file = 1;
    print_settings.recorder_file_name = dir.file("druck.dat");
    print_settings.print_font_face = "Times New Roman";
    print_settings.print_font_style = 1;
    prn_job& job = lprint();
    const int before = fake_device::made;
    out("A");
    out("B");
    EXPECT_EQ(fake_device::made - before, 0) << "the page start selected the font already";
    print_settings.print_font_style = 2;
    out("C");
    print_settings.print_font_style = 1;
    out("D");  // from the cache
    EXPECT_EQ(fake_device::made - before, 2);
    prn_close_lprint();
    const std::string text = read_file_bytes(dir.file("druck.dat"));
    int fonts = 0;
    for (std::size_t at = text.find("@F "); at != std::string::npos; at = text.find("@F ", at + 1))
        ++fonts;
    EXPECT_EQ(fonts, 3) << text;  // page head, the italic, the bold again
    (void)job;
}

} // namespace
} // namespace print_test

// Report lines on a printer through the driver, with a device of fixed
// metrics: the raster of 80 columns of 148 twips and 60 rows of 280 twips,
// fields in their own place and font, text pieces at their columns, frames
// as lines and shaded rows.
#include "tests/print/report_fixture.h"

#include "runtime/prn_list_shading.h"

namespace print_test {
namespace {

using namespace wolm;

class GraphicLineTest : public ReportTest {
protected:
    report_layout r;
    int records = 0;

    void SetUp() override
    {
        ReportTest::SetUp();
        print_settings.print_via_windows = 1;
        rep_page_lines = 60;
        rep_page_columns = 80;
        routine_handler = [this](int routine) {
            if (routine == 100 && ++records > 1)
                rep_status = 99;
        };
    }
    void TearDown() override
    {
        __prn_list_shading("", 0, 0, 0, 0, -1, -1, -1);
        ReportTest::TearDown();
    }
    // Runs the layout once for one record; the log of the LPRINT device.
    std::vector<std::string> run()
    {
        records = 0;
        __rep_run(r.build());
        wolm::prn_job* job = wolm::__prn_job_find("test");
        fonts = job ? static_cast<fake_device&>(*job->dc).text_fonts : std::vector<std::string>{};
        return job ? static_cast<fake_device&>(*job->dc).log : std::vector<std::string>{};
    }
    std::vector<std::string> fonts;  // of the texts drawn by the last run
    static std::vector<std::string> only(const std::vector<std::string>& log, const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const std::string& e : log)
            if (e.rfind(prefix, 0) == 0)
                out.push_back(e);
        return out;
    }
};

TEST_F(GraphicLineTest, FieldsAndTextPiecesKeepTheirColumns)
{
    double amount = 5;
    r.templates = {"D01Summe:" + std::string(20, ' '), "D02Ein Wort  zwei Worte"};
    r.add({.line = 1, .column = 10, .width = 5, .kind = 'H', .type = 'N', .picture = "$$$$#", .routine = 100},
          {nullptr, &amount});
    fake_device::fixed_pitch = false;  // proportional: the number loses its leading blanks
    const std::vector<std::string> texts = only(run(), "text");
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], "text 1924 0 5");
    EXPECT_EQ(texts[1], "text 0 0 Summe:");
    EXPECT_EQ(texts[2], "text 0 280 Ein Wort");
    EXPECT_EQ(texts[3], "text 1480 280 zwei Worte");
}

// Headings between rules, one blank apart ("│REC-Nett│Erst.Bet│"): each
// starts in the column after its rule, so a wide face cannot push the next
// heading onto the rule.
TEST_F(GraphicLineTest, ARuleEndsATextPiece)
{
    r.templates = {"D01\x07REC-Nett\x07" "Erst.Bet\x07 Differ"};
    r.add({.line = 1, .column = 30, .width = 1, .kind = 'H', .type = 'A', .picture = "&", .routine = 100},
          {nullptr, nullptr});
    fake_device::fixed_pitch = false;
    EXPECT_EQ(only(run(), "text"),
              (std::vector<std::string>{"text 148 0 REC-Nett", "text 1480 0 Erst.Bet", "text 2960 0 Differ"}));
}

TEST_F(GraphicLineTest, AnExtensionGivesAFieldItsOwnHeightAlignmentAndFace)
{
    double amount = 42;
    test_support::text_var name(5, "Meier");
    r.templates = {"D01" + std::string(30, ' ')};
    r.add({.line = 1, .column = 10, .width = 2, .kind = 'H', .type = 'N', .picture = "$#", .routine = 100,
           .extension = "03000000JN"},
          {nullptr, &amount});
    r.add({.line = 1, .column = 20, .width = 5, .kind = 'H', .type = 'A', .picture = "&&&&&",
           .extension = "00000000NNArial"},
          {&name.s, nullptr});
    r.add({.line = 1, .column = 26, .width = 2, .kind = 'H', .type = 'N', .picture = "$#", .style = "JNN"},
          {nullptr, &amount});
    const std::vector<std::string> log = run();
    const std::vector<std::string> texts = only(log, "text");
    ASSERT_GE(texts.size(), 3u);
    // Right-aligned: the text ends at the right edge of cell 11 (11 x 148).
    EXPECT_EQ(texts[0], "text 1332 0 42");
    EXPECT_EQ(texts[1], "text 2812 0 Meier");
    EXPECT_EQ(texts[2], "text 3700 0 42");
    // 300 twips high; the face of the extension with its own width; the
    // print font again, bold.
    EXPECT_EQ(fonts[0], "Courier New 300 148 400");
    EXPECT_EQ(fonts[1], "Arial 280 140 400");
    EXPECT_EQ(fonts[2], "Courier New 280 148 700");
    EXPECT_EQ(print_settings.print_line_height, 280) << "the print settings are back";
    EXPECT_EQ(print_settings.print_font_face, "");
    EXPECT_EQ(print_settings.print_right_align, 0);
    EXPECT_EQ(print_settings.print_font_style, 0);
}

TEST_F(GraphicLineTest, FramesAreLinesAndRowsAreShaded)
{
    __prn_list_shading("", 1, 192, 192, 192, -1, -1, -1);
    r.templates = {"K01Kopf", "D01\x07x\x08"};
    r.add({.line = 1, .column = 2, .width = 1, .kind = 'H', .type = 'A', .picture = "&", .routine = 100},
          {nullptr, nullptr});
    const std::vector<std::string> log = run();
    EXPECT_EQ(only(log, "line"), (std::vector<std::string>{"line 74 280 74 560", "line 296 420 444 420"}));
    // The header line (no rules: across the page) in the first band, the
    // detail line in the second, which has no colour; nothing below.
    EXPECT_EQ(only(log, "fill"), (std::vector<std::string>{"fill 0 0 11840 280 12632256"}));
}

// A list of three records in a table: the bands lie behind the printed
// detail rows only, alternating row by row, between the middles of the table's outer rules (columns
// 2 and 7) and within each row, never on the header, the rules above and
// below the rows, the end line or the empty rest of the page.
TEST_F(GraphicLineTest, ShadingBandsLieBehindThePrintedRowsInsideTheirRules)
{
    const std::string green = "14745568", grey = "12632256";
    struct shading_case {
        const char* letters;
        int second[3];
        std::vector<std::string> fills;
    };
    const shading_case cases[] = {
        {"Z", {-1, -1, -1}, {"fill 222 560 740 280 " + green, "fill 222 1680 740 280 " + green}},
        {"Z", {192, 192, 192},
         {"fill 222 560 740 280 " + green, "fill 222 1120 740 280 " + grey, "fill 222 1680 740 280 " + green}},
    };
    // Each record a row and a rule under it; the rule is no row of the
    // bands.
    r.templates = {"K01Kopf",
                   "K02 \x09\x08\x08\x08\x08\x0c",
                   "D01 \x07    \x07 x",
                   "D02 \x0f\x08\x08\x08\x08\x10",
                   "E01 \x0b\x08\x08\x08\x08\x0e",
                   "E02Ende"};
    r.add({.line = 1, .column = 3, .width = 1, .kind = 'H', .type = 'A', .picture = "&", .routine = 100},
          {nullptr, nullptr});
    routine_handler = [this](int routine) {
        if (routine == 100 && ++records > 3)
            rep_status = 99;
    };
    for (const shading_case& c : cases) {
        __prn_list_shading(c.letters, 1, 224, 255, 224, c.second[0], c.second[1], c.second[2]);
        if (wolm::prn_job* job = wolm::__prn_job_find("test"))
            static_cast<fake_device&>(*job->dc).log.clear();
        EXPECT_EQ(only(run(), "fill"), c.fills) << c.second[0];
    }
}

} // namespace
} // namespace print_test

// Charts of a recorder file, as the program meets them: the "@B" records
// of a bar, a line and a pie chart, written by the chart engine's record
// mode among the page's other records, shown in the print preview (at 100
// and 150 %) and printed from it into a PDF, whose text holds the titles,
// legends and axis labels.
#include "tests/print/preview_fixture.h"

#include <fstream>
#include <sstream>

#include "plat/codepage.h"
#include "plat/control.h"
#include "print/charts/chart_install.h"
#include "print/charts/chart_render.h"
#include "runtime/channel_handles.h"
#include "runtime/config_settings.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "tests/support/pdf_tools.h"

namespace preview_test {
namespace {

using namespace wolm;
using namespace wolm::literals;

void save(const std::string& name)
{
    // Pending messages are handled first, so that the picture shows the frame as repainted after
    // the last step and not its state before.
    plat::test::pump_until_idle();
    plat::test::save_png(prev_frame.frame, test_support::output_dir() + "/" + name);
}

chart_spec bar_chart()
{
    chart_spec s;
    s.kind = "B";
    s.separator = ";";
    s.legend = "B";
    s.options = "y";
    s.appearance = ";y;1;;;;;;10";
    s.title = "Erstattungen je Monat;14;0,0,128;y,n,n;Arial";
    s.x_axis = "T;n;1";
    s.x_data = "Jan;Feb;Mar;Apr";
    // Four steps from 0 to 400 put a tick at each 100, and the suffix makes the top label "400
    // EUR". No value is 400, so finding that text in the PDF proves the axis was drawn.
    s.y_axis = "V;y;1; EUR;0;0;400;4;y;;;0";
    // Semicolons part the months and commas the series: January has 120 for "Beihilfe" and 80 for
    // "PKV".
    s.y_data = "120,80;340,150;90,60;200,180";
    s.series = "Beihilfe;PKV";
    return s;
}

chart_spec line_chart()
{
    chart_spec s;
    s.kind = "L";
    s.separator = ";";
    s.legend = "R";
    s.options = "2;y;y";
    s.appearance = ";y;2;;;;;;10";
    s.title = "Arztkosten";
    s.x_axis = "T;n;1";
    s.x_data = "2021;2022;2023;2024;2025";
    // Five steps of 200 up to 1000, above the largest value of 890, so "1000" can only come from
    // the axis.
    s.y_axis = "V;y;1;;0;0;1000;5;y;;;0";
    s.y_data = "420;610;380;890;720";
    s.series = "Kosten";
    return s;
}

chart_spec pie_chart()
{
    chart_spec s;
    s.kind = "P";
    // With "|" as separator, all strings of this chart must use it between their items; the commas
    // inside a colour stay.
    s.separator = "|";
    s.legend = "R";
    s.appearance = "255,255,224|y|1||||||10";
    s.title = "Aufteilung";
    s.x_axis = "T";
    s.x_data = std::string("Arzt|") + "Zahnärzte"_cp850 + "|Apotheke|Klinik";
    s.y_axis = "V|n|1||||||y|||0|y||0";
    // The star pulls the second slice out and is not part of its value. The sum is 3000, so the
    // first slice's label gets 1200 / 3000 = 40%.
    s.y_data = "1200|600*|300|900";
    return s;
}

// A page with a heading and the three charts, each recorded as "@B".
std::string chart_file(const std::string& path)
{
    {
        // The inner block closes the stream, so the heading is in the file before the same path is
        // opened again for the charts.
        std::ofstream out(path, std::ios::binary);
        out << "@S 0 0  1440 1440  -1\r\n@N 11906 16838  1 0 \r\n@F 0 200 280 0 0 P Arial\r\n"
               "@C 0 0 0  255 255 255\r\n@G 144.00000 240 0 20 \r\n"
               "@T 1440 720 0 2500 20 Diagramme im Bericht\r\n";
    }
    const int fd = __ch_open_file(0, path.c_str(), 'a', 0, 1);
    EXPECT_GE(fd, 0);
    struct placed {
        chart_spec spec;
        int outer[4], inner[4];
    };
    // Left, top, width and height, 1440 to the inch. The first chart ends at 1200 + 4700 = 5900
    // and the next starts at 6200; the last ends at 15900, just above the closing line at 16000.
    const placed charts[] = {
        {bar_chart(), {1300, 1200, 9300, 4700}, {1440, 1340, 9000, 4400}},
        {line_chart(), {1300, 6200, 9300, 4700}, {1440, 6340, 9000, 4400}},
        {pie_chart(), {1300, 11200, 9300, 4700}, {1440, 11340, 9000, 4400}},
    };
    for (const placed& c : charts) {
        chart_place place;
        std::copy(c.outer, c.outer + 4, place.outer);
        std::copy(c.inner, c.inner + 4, place.inner);
        EXPECT_EQ(__chart_render(1, 1, plat::no_window, 0, nullptr, fd, "", 0, place, 100, c.spec), 0);
    }
    __ch_close_fd(fd);
    // Written only after the handle is closed, so that it follows the last chart's record. Its
    // text in the PDF shows that the replay goes on after a chart.
    std::ofstream(path, std::ios::binary | std::ios::app) << "@T 1440 16000 0 1500 10 Seitenende\r\n";
    return path;
}

TEST_F(PreviewRun, ChartsOfARecorderFileShownAndPrinted)
{
    chart_install();
    const std::string file = chart_file(dir.file("diagramme.dat"));
    const std::string pdf_file = dir.file("diagramme.pdf");
    // The dialog's answer and the steps below are queued before __prev_run, because they are
    // needed while it is running.
    plat::test::queue_dialog_answer(pdf(pdf_file));
    ini_settings.zoom = 100;
    then([] {
        save("chart_preview_100.png");
        plat::control_set_text(prev_frame.zoom_field, "150 %");
        // Setting the field's text is not yet a choice, so the messages a combo box sends after a
        // pick from its list are sent by hand.
        plat::send_message(prev_frame.frame, plat::msg::command,
                           plat::msg::make_wparam(prev_id_zoom, plat::notify_combo_selchange), prev_frame.zoom_field);
        plat::send_message(prev_frame.frame, plat::msg::command,
                           plat::msg::make_wparam(prev_id_zoom, plat::notify_combo_closeup), prev_frame.zoom_field);
    });
    then([] {
        save("chart_preview_150.png");
        keys({key_f1});
    });
    then([] { keys({key_escape}); });
    EXPECT_EQ(__prev_run(file, 1), 1);
    // The setting is shared by the whole program; a zoom of 150 must not carry over into other
    // tests.
    ini_settings.zoom = 100;

    ASSERT_EQ(test_support::pdf_pages(pdf_file), 1);
    const std::string text = test_support::pdf_text(pdf_file);
    for (const char* t : {"Diagramme im Bericht", "Erstattungen je Monat", "Beihilfe", "PKV", "Jan", "Apr", "400 EUR",
                          "Arztkosten", "Kosten", "2023", "1000", "Aufteilung", "Zahnärzte", "Apotheke", "1200", "40%",
                          "Seitenende"})
        EXPECT_NE(text.find(t), std::string::npos) << t << " not in:\n" << text;
    test_support::pdf_page_png(pdf_file, 1, 60, test_support::output_dir() + "/chart_printed");
}

} // namespace
} // namespace preview_test

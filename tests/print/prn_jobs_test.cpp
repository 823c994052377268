// Printer jobs: how a printer name chooses a printer, the job table's
// limit, the LPRINT printer's name, and jobs opened through the dialog.
#include "tests/print/print_fixture.h"

#include "print/printer/prn_dialog.h"
#include "print/printer/prn_lprint.h"
#include "runtime/cp850_text.h"
#include "runtime/print_stmt.h"
#include "runtime/print_target.h"
#include "runtime/str_obj.h"

namespace print_test {
namespace {

using namespace wolm;
using namespace wolm::literals;

TEST_F(PrintTest, PrinterNamesChooseTheirPrinter)
{
    struct row {
        int via_windows;
        const char* name;
        int resolves;
        const char* device;
        const char* port;
        int ambiguous;
    };
    const row rows[] = {
        {1, "prn", 1, "Laser", "USB001", 0},
        {1, "PRN", 1, "Laser", "USB001", 0},
        {1, "@nadel", 1, "Nadel", "LPT1:", 0},        // the key, any case: its first port
        {1, "@Unbekannt", 0, "", "", 0},
        {1, "lpt1", 1, "Nadel", "LPT1:", 1},          // two printers on one port
        {1, "LPT1:", 1, "Nadel", "LPT1:", 1},
        {1, "lpt2", 0, "", "", 0},                    // a port no printer prints on
        {1, "com2", 1, "Nadel", "COM2:", 0},          // a port of the list
        {0, "com2", 1, "Nadel", "COM2:", 0},          // a key of the ports as well
        {1, "com3", 0, "", "", 0},                    // a serial port while printing through the driver
        {0, "com3", 1, "Laser", "com3", 0},           // raw output: any other name takes the default printer
        {1, "/tmp/Liste.PDF", 1, "Laser", "/tmp/Liste.PDF", 0},  // a file: the default printer prints into it
        {1, "usb001", 1, "Laser", "USB001", 0},
    };
    for (const row& r : rows) {
        print_settings.print_via_windows = r.via_windows;
        printer_info p;
        int ambiguous = -1;
        EXPECT_EQ(__prn_resolve_printer(r.name, p, ambiguous), r.resolves) << r.name;
        if (r.resolves) {
            EXPECT_EQ(p.device, r.device) << r.name;
            EXPECT_EQ(p.port, r.port) << r.name;
        }
        EXPECT_EQ(ambiguous, r.ambiguous) << r.name;
    }
    // Without a default printer "prn" names none, and a file is printed
    // by the PDF writer.
    printer_setup.default_printer = "Laser,LASERDRV";  // two parts: no default
    printer_info p;
    int ambiguous = 0;
    EXPECT_EQ(__prn_resolve_printer("prn", p, ambiguous), 0);
    ASSERT_EQ(__prn_resolve_printer("liste.pdf", p, ambiguous), 1);
    EXPECT_EQ(p.device, pdf_writer_name);
    EXPECT_EQ(p.port, "liste.pdf");
}

TEST_F(PrintTest, TheFiftyFirstJobIsRefused)
{
    for (int i = 0; i < prn_max_jobs; ++i)
        ASSERT_GE(__prn_job_open("Test", "prn", nullptr), 0) << i;
    EXPECT_EQ(__prn_job_open("Test", "prn", nullptr), -1);
    EXPECT_EQ(errno, 2);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Zu viele Drucker geöffnet"_cp850);
    EXPECT_EQ(static_cast<int>(prn_job_table.size()), prn_max_jobs);
    // Closing one makes room again.
    EXPECT_EQ(__win_endpri(prn_job_table.front()->handle), 0);
    EXPECT_GE(__prn_job_open("Test", "prn", nullptr), 0);
}

TEST_F(PrintTest, AJobWithoutPrinterSwallowsItsOutput)
{
    EXPECT_GE(__prn_job_open("Test", "lpt2", nullptr), 0);
    EXPECT_EQ(messages.back(), "Kein Drucker konfiguriert für lpt2"_cp850);
    const prn_job& job = *prn_job_table.back();
    EXPECT_EQ(job.dc, nullptr);
    EXPECT_EQ(job.page_width, 11000);
    EXPECT_EQ(job.page_height, 15000);
    EXPECT_EQ(__win_endpri(job.handle), 0);
    EXPECT_EQ(__win_endpri(12345), -1);
    EXPECT_EQ(messages.back(), "Printerhandle 12345 nicht gefunden, Aufrufer: __win_endpri\n");
}

TEST_F(PrintTest, PrinterNamesLongerThan128AreRefused)
{
    __prn_set_printer("  ");
    EXPECT_EQ(printer_name, "prn");
    __prn_set_printer("@Nadel   ");
    EXPECT_EQ(printer_name, "@Nadel");
    const std::string exact(128, 'a');
    __prn_set_printer(exact);
    EXPECT_EQ(printer_name, exact);
    const std::string long_name(129, 'b');
    messages.clear();
    __prn_set_printer(long_name);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Druckername zu lang: " + long_name);
    EXPECT_EQ(printer_name, exact);
    EXPECT_LE(printer_name.size(), prn_name_limit);
}

TEST_F(PrintTest, SettingThePrinterClosesTheLprintJob)
{
    prn_job& job = lprint();
    const int handle = job.handle;
    EXPECT_EQ(lprint_handle, handle);
    EXPECT_EQ(ch_mode_of(handle), 'a');
    __prn_set_printer("@Nadel");
    EXPECT_EQ(lprint_handle, -1);
    EXPECT_EQ(__prn_job_index(handle), -1);
    EXPECT_EQ(ch_mode_of(handle), ' ');
    EXPECT_EQ(lprint().printer.device, "Nadel");
}

TEST_F(PrintTest, TheLprintPrinterThatCannotBeOpenedIsReported)
{
    printer_name = "lpt2";
    print_settings.print_via_windows = 0;
    // "lpt2" is a printer port; the layer makes a job without printer.
    EXPECT_EQ(__prn_job_find("test") != nullptr, true);
    __prn_set_printer("x");
    ch_set_printer(nullptr);  // no printer layer: the open fails
    messages.clear();
    printer_name = "lpt1";
    EXPECT_EQ(__prn_job_find("test"), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Fehler ", 0), 0u);
    EXPECT_NE(messages[0].find(" bei OPEN Drucker: lpt1"), std::string::npos);
    EXPECT_EQ(lprint_handle, -1);
}

TEST_F(PrintTest, TheDialogOpensTheLprintJobOnTheChosenPrinter)
{
    plat::test::script_dialogs(true);
    plat::test::dialog_answer cancel;
    cancel.kind = plat::test::dialog_kind::print;
    plat::test::queue_dialog_answer(cancel);
    int request = 1;
    EXPECT_EQ(__prn_dialog_open(request, "Drucken"), 0);
    EXPECT_EQ(request, 0);
    EXPECT_EQ(lprint_handle, -1);
    EXPECT_TRUE(prn_job_table.empty());

    plat::test::dialog_answer pdf;
    pdf.kind = plat::test::dialog_kind::print;
    pdf.choose = true;
    pdf.paths = {dir.file("Bild.pdf")};
    pdf.orientation = 2;
    plat::test::queue_dialog_answer(pdf);
    request = 1;
    __prn_dialog_open(request, "");
    EXPECT_EQ(request, 1);
    ASSERT_NE(lprint_handle, -1);
    const prn_job& job = *prn_job_table.back();
    EXPECT_EQ(job.handle, lprint_handle);
    EXPECT_EQ(job.printer.port, dir.file("Bild.pdf"));
    EXPECT_EQ(job.devmode.orientation, 2);
    EXPECT_EQ(prn_dialog_orientation, 2);
    EXPECT_EQ(print_settings.print_orientation, 2);
    const std::vector<plat::test::dialog_record>& asked = plat::test::dialog_records();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "Drucken");
    EXPECT_TRUE(asked[1].setup_only);
    EXPECT_EQ(asked[1].last_page, 0);
}

// Without a printer queue the program's PDF file is the default printer:
// "prn" prints into it, a job on it has a device, and the print dialog
// shows it as its choice, which a print from the dialog takes.
std::string program_pdf_file;
std::string pdf_file_of_program() { return program_pdf_file; }

TEST_F(PrintTest, WithoutAPrinterTheDefaultPrinterWritesTheProgramsPdfFile)
{
    printer_setup = printer_config{};
    prn_default_pdf_file = pdf_file_of_program;
    program_pdf_file = "";
    printer_info p;
    int ambiguous = 0;
    EXPECT_EQ(__prn_resolve_printer("prn", p, ambiguous), 0) << "the program names no file yet";
    program_pdf_file = dir.file("Druck.pdf");
    ASSERT_EQ(__prn_resolve_printer("prn", p, ambiguous), 1);
    EXPECT_EQ(p.device, pdf_writer_name);
    EXPECT_EQ(p.port, dir.file("Druck.pdf"));
    EXPECT_EQ(p.is_default, 1);
    ASSERT_EQ(__prn_resolve_printer("liste.pdf", p, ambiguous), 1);
    EXPECT_EQ(p.port, "liste.pdf") << "a file name still prints into that file";

    printer_name = "prn";
    messages.clear();
    EXPECT_NE(lprint().dc, nullptr);
    EXPECT_TRUE(messages.empty()) << messages.front();
    __prn_set_printer("");

    plat::test::script_dialogs(true);
    plat::test::dialog_answer take;
    take.kind = plat::test::dialog_kind::print;
    take.choose = true;  // neither a queue nor a file: the choice shown
    plat::test::queue_dialog_answer(take);
    int request = 0;
    __prn_dialog_open(request, "");
    EXPECT_EQ(request, 1);
    ASSERT_EQ(plat::test::dialog_records().size(), 1u);
    EXPECT_EQ(plat::test::dialog_records()[0].pdf_path, dir.file("Druck.pdf"));
    EXPECT_EQ(plat::test::dialog_records()[0].queue, "");
    EXPECT_EQ(prn_job_table.back()->printer.port, dir.file("Druck.pdf"));
}

TEST_F(PrintTest, LprintGoesThroughPrintsPrinterTarget)
{
    static print_target_ops ops{};
    ops.channel_handle = [](int32_t) { return -1; };
    ops.printer_handle = prn_lprint_target;
    ops.write_text = [](int32_t h, const char* b, int32_t n) { return __ch_write_text(h, b, n); };
    ops.handle_column = [](int32_t h) { return ch_output_column(h); };
    ops.screen_print = [](const char*, int32_t) {};
    ops.screen_column = [] { return 1; };
    ops.screen_line_end = [] {};
    ops.take_attributes = [] {};
    ops.reset_attributes = [] {};
    const print_target_ops* previous = print_set_target(&ops);
    str_pool_init();
    __ch_print_item(print_to_printer, "", 1, __str_temp("Hallo"), ";");
    __ch_print_item(print_to_printer, "", 1, __str_temp("Welt"), ";");
    print_set_target(previous);
    ASSERT_NE(lprint_handle, -1);
    const prn_job& job = *prn_job_table.back();
    EXPECT_EQ(static_cast<const fake_device&>(*job.dc).entries("text"),
              (std::vector<std::string>{"text 0 0 Hallo", "text 720 0 Welt"}));
}

} // namespace
} // namespace print_test

/*
 * Lets tests drive the printer layer without a printer: SetUp puts make_fake in as the device
 * factory, so a job opened afterwards draws on a fake_device, which writes drawing calls as plain
 * lines into its log. A test reads that log through device(job) while the job is open, or from
 * last_log once the device is gone. The font adjustments and counters are static and so shared by
 * all devices and tests, which is why SetUp puts them back. TearDown closes the jobs still open
 * before it resets the state and restores the previous factory and message sink.
 */
#pragma once
// The printer layer under test: a printer table of our own, devices with
// fixed metrics that log what is drawn, recorded messages, and every
// setting back at its start value before each test.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plat/dialog_script.h"
#include "plat/print_device.h"
#include "print/printer/prn_fonts.h"
#include "print/printer/prn_install.h"
#include "print/printer/prn_job.h"
#include "print/printer/prn_page.h"
#include "print/printer/prn_printers.h"
#include "print/printer/prn_state.h"
#include "runtime/channel_handles.h"
#include "runtime/channel_ports.h"
#include "runtime/channel_printer.h"
#include "runtime/msg_sink.h"
#include "runtime/print_settings.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "win/look_palette.h"

namespace print_test {

using test_support::read_file_bytes;

// A device whose fonts measure simply: a font asked for cell height h (or
// character height c, cell 5c/4) has ascent 4/5 of it, internal leading a
// fifth, no external leading (unless set), and every character the width
// asked for (else half the cell). extra_height and extra_width make fonts
// come out larger than asked, for the fitting. Everything drawn is logged.
class fake_device : public plat::PrintDevice {
public:
    // Keeps the request as asked beside the cell and width that came out of it, so that text_fonts
    // can report the face and weight asked for with the measured size.
    struct font {
        plat::print_font_request request;
        int cell = 0;
        int width = 0;
    };

    // Added when a font is created, so a change leaves existing fonts as they are;
    // external_leading and fixed_pitch are read by metrics() and take effect at once.
    static inline int extra_height = 0;
    static inline int extra_width = 0;
    static inline int external_leading = 0;
    static inline bool fixed_pitch = true;
    static inline int made = 0;         // fonts ever created
    // Devices in the order they were made; the constructor enters each and the destructor takes it
    // out, so the pointers own nothing.
    static inline std::vector<fake_device*> live;
    // SetUp does not clear this, so it holds an earlier log until the next device is destroyed.
    static inline std::vector<std::string> last_log;  // the log of the device destroyed last

    std::vector<std::string> log;
    std::vector<std::string> text_fonts;  // per text drawn: "face cell width weight"
    std::map<int, font> fonts;
    int selected = 0;
    int next = 1;
    plat::print_page_setup setup;
    plat::colour text = 0;
    plat::point pos;
    int pen_width = 0;
    int pages = 0;
    int size_mm_x = 210, size_mm_y = 297;

    explicit fake_device(const plat::print_page_setup& s) : setup(s)
    {
        // Handle 0 is a font that exists from the start, so measuring and drawing work before
        // anything is selected. It bypasses create_font, so the extra sizes do not touch it.
        fonts[0] = font{{"Courier New", 240, 0}, 240, 144};
        live.push_back(this);
    }
    ~fake_device() override
    {
        // The log dies with the device, so it is copied out for tests that look at it after the
        // job has closed.
        std::erase(live, this);
        last_log = log;
    }

    plat::print_caps caps() const override
    {
        plat::print_caps c;
        // Worked out from the current setup at each call, so a set_page_setup between pages swaps
        // the sides from then on.
        const bool landscape = setup.orientation == 2;
        c.size_mm_x = landscape ? size_mm_y : size_mm_x;
        c.size_mm_y = landscape ? size_mm_x : size_mm_y;
        // 1440 pixels to the inch of 25.4 mm, in whole numbers with the division last: 210 mm
        // gives 11905 and 297 mm gives 16837.
        c.pixels_x = c.size_mm_x * 1440 * 10 / 254;
        c.pixels_y = c.size_mm_y * 1440 * 10 / 254;
        return c;
    }
    void set_page_setup(const plat::print_page_setup& s) override
    {
        setup = s;
        log.push_back("setup " + std::to_string(s.orientation) + " " + std::to_string(s.paper_bin));
    }
    plat::print_page_setup page_setup() const override { return setup; }
    bool start_doc(const std::string& name) override
    {
        log.push_back("doc " + name);
        return true;
    }
    bool start_page() override
    {
        ++pages;
        log.push_back("page");
        return true;
    }
    bool end_page() override
    {
        log.push_back("endpage");
        return true;
    }
    bool end_doc() override
    {
        log.push_back("enddoc");
        return true;
    }
    int create_font(const plat::print_font_request& r) override
    {
        ++made;
        font f{r, 0, 0};
        // A height of 0 counts as 240. A height of -200 gives a cell of 250 and, with no width
        // asked for, a width of 125. extra_height goes in before the halving, so it widens such
        // fonts too.
        const int h = r.height == 0 ? 240 : r.height;
        f.cell = (h > 0 ? h : -h * 5 / 4) + extra_height;
        f.width = (r.width > 0 ? r.width : f.cell / 2) + extra_width;
        fonts[next] = f;
        // Handles only count up, so a deleted font's number does not come back for another font.
        return next++;
    }
    void delete_font(int f) override
    {
        // Font 0 must stay, since it is what the selection falls back to.
        if (f == 0)
            return;
        // Without this step the next fonts.at(selected) would throw, as the entry is about to go.
        if (selected == f)
            selected = 0;
        fonts.erase(f);
    }
    int select_font(int f) override
    {
        const int before = selected;
        // An unknown handle selects font 0. The old handle is returned so that the caller can
        // select it again.
        selected = fonts.count(f) ? f : 0;
        return before;
    }
    plat::print_font_metrics metrics() const override
    {
        const font& f = fonts.at(selected);
        plat::print_font_metrics m;
        m.height = f.cell;
        m.ascent = f.cell * 4 / 5;
        // Taken as the remainder so that ascent and descent always add up to the cell: 243 splits
        // into 194 and 49.
        m.descent = f.cell - m.ascent;
        m.internal_leading = f.cell / 5;
        m.external_leading = external_leading;
        m.ave_char_width = f.width;
        m.max_char_width = f.width;
        m.fixed_pitch = fixed_pitch;
        return m;
    }
    std::string face() const override { return fonts.at(selected).request.face; }
    int text_width(std::string_view bytes) const override
    {
        return static_cast<int>(bytes.size()) * fonts.at(selected).width;
    }
    void set_text_colour(plat::colour c) override { text = c; }
    bool text_out(int x, int y, std::string_view bytes) override
    {
        // The position is logged as passed in; the font goes to text_fonts, whose entries run in
        // step with the "text" lines of the log.
        log.push_back("text " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(bytes));
        const font& f = fonts.at(selected);
        text_fonts.push_back(f.request.face + " " + std::to_string(f.cell) + " " + std::to_string(f.width) + " " +
                             std::to_string(f.request.weight));
        return true;
    }
    void set_pen(plat::colour, int width) override { pen_width = width; }
    void move_to(int x, int y) override { pos = {x, y}; }
    void line_to(int x, int y) override
    {
        log.push_back("line " + std::to_string(pos.x) + " " + std::to_string(pos.y) + " " + std::to_string(x) + " " +
                      std::to_string(y));
        // The end becomes the new start, so several calls in a row draw a connected line. move_to
        // itself logs nothing.
        pos = {x, y};
    }
    void fill_rect(const plat::rect& r, plat::colour c) override
    {
        // Logs width and height, not the right and bottom edges.
        log.push_back("fill " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                      std::to_string(r.width()) + " " + std::to_string(r.height()) + " " + std::to_string(c));
    }
    void ellipse(const plat::rect& r, bool filled, plat::colour) override
    {
        log.push_back("ellipse " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                      std::to_string(r.width()) + " " + std::to_string(filled));
    }
    void polygon(const std::vector<plat::point>& points, bool filled, plat::colour) override
    {
        log.push_back("polygon " + std::to_string(points.size()) + " " + std::to_string(filled));
    }
    void draw_image(const plat::rect& r, const plat::pixel_image& image) override
    {
        log.push_back("image " + std::to_string(r.width()) + "x" + std::to_string(r.height()) + " of " +
                      std::to_string(image.width) + "x" + std::to_string(image.height));
    }

    // The log entries that begin with the prefix.
    std::vector<std::string> entries(const std::string& prefix) const
    {
        std::vector<std::string> out;
        // rfind from position 0 can match only at the start, so "page" does not find "endpage",
        // while "end" finds both "endpage" and "enddoc".
        for (const std::string& e : log)
            if (e.rfind(prefix, 0) == 0)
                out.push_back(e);
        return out;
    }
};

// The printer asked for is ignored; only the page setup reaches the device.
inline std::unique_ptr<plat::PrintDevice> make_fake(const wolm::printer_info&, const plat::print_page_setup& s)
{
    return std::make_unique<fake_device>(s);
}

inline std::vector<std::string> messages;

inline void record_message(int, const char* text) { messages.emplace_back(text); }

// Two printers on LPT1 and a default on USB001, as a classic printer
// configuration would list them.
inline void classic_printers()
{
    // Starts from an empty configuration so that nothing a previous test entered remains.
    wolm::printer_setup = wolm::printer_config{};
    wolm::printer_setup.default_printer = "Laser,LASERDRV,USB001";
    wolm::printer_setup.printers = {
        {"Laser", "LASERDRV", {"USB001"}, {7}},
        {"Nadel", "EPSON", {"LPT1:", "COM2:"}, {1, 2}},
        {"Etiketten", "ZEBRA", {"LPT1:"}, {}},
    };
    wolm::printer_setup.ports = {"LPT1:", "COM2:", "USB001"};
    // The same names in the same order as printer_setup.ports; change both lists together.
    const char* ports[] = {"LPT1:", "COM2:", "USB001"};
    wolm::ch_set_port_names(ports, 3);
}

class PrintTest : public ::testing::Test {
protected:
    test_support::TempDir dir;
    wolm::prn_device_factory_fn previous_factory = nullptr;
    wolm::msg_sink_fn previous_sink = nullptr;

    void SetUp() override
    {
        messages.clear();
        previous_sink = wolm::msg_set_sink(record_message);
        wolm::prn_settings_reset();
        wolm::prn_state_reset();
        wolm::win_palette_reset();
        wolm::prn_install();
        classic_printers();
        // Saved after prn_install and before the replacement. PreviewRun puts in a factory of its
        // own after this SetUp, and TearDown still restores the one saved here.
        previous_factory = wolm::prn_device_factory;
        wolm::prn_device_factory = make_fake;
        fake_device::extra_height = fake_device::extra_width = fake_device::external_leading = 0;
        fake_device::fixed_pitch = true;
        fake_device::made = 0;
        // Lies in the test's own temporary directory, and is the same path open_job uses by
        // default.
        wolm::printer_name = dir.file("out.pdf");
    }
    void TearDown() override
    {
        wolm::replay_active = 0;
        wolm::preview_active = 1;  // closing what is left shows nothing
        // Newest job first; the loop ends only because __win_endpri takes the job out of the
        // table. It has to run before the resets below, while the jobs' state still stands.
        while (!wolm::prn_job_table.empty())
            wolm::__win_endpri(wolm::prn_job_table.back()->handle);
        wolm::prn_state_reset();
        wolm::prn_settings_reset();
        wolm::prn_device_factory = previous_factory;
        wolm::prn_default_pdf_file = nullptr;
        wolm::msg_set_sink(previous_sink);
        // Switched off here for tests that turned it on, as PreviewRun does.
        plat::test::script_dialogs(false);
    }

    // Opens a job on the printer name (the fake device behind it).
    wolm::prn_job& open_job(const std::string& printer = "")
    {
        // The job is then taken from the end of the table, so the open must have succeeded and put
        // it there.
        const int h = wolm::__prn_job_open("Test", printer.empty() ? dir.file("out.pdf") : printer, nullptr);
        EXPECT_GE(h, 0);
        return *wolm::prn_job_table.back();
    }
    // The LPRINT job on the current printer name.
    wolm::prn_job& lprint()
    {
        wolm::prn_job* job = wolm::__prn_job_find("test");
        EXPECT_NE(job, nullptr);
        return *job;
    }
    // The cast is unchecked, so the job's dc must have come from make_fake; a test that installs
    // another factory cannot use this.
    static fake_device& device(wolm::prn_job& job) { return static_cast<fake_device&>(*job.dc); }
};

} // namespace print_test

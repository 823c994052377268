// libFuzzer target: any bytes as a print recorder file, written to a file
// of its own, its documents' pages counted and each document replayed onto
// a device that keeps nothing but answers as a printer does. What the
// replay draws is not looked at: a crash, a hang or a sanitizer finding is
// the fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "plat/print_device.h"
#include "print/printer/prn_job.h"
#include "print/printer/rec_replay.h"

namespace {

// A printer of 600 dots per inch with an A4 page, whose fonts measure
// simply: every character as wide as the font asks (half its cell else).
class quiet_device final : public plat::PrintDevice {
public:
    plat::print_caps caps() const override
    {
        plat::print_caps c;
        c.size_mm_x = 200;
        c.size_mm_y = 287;
        c.pixels_x = 4724;
        c.pixels_y = 6780;
        c.dpi_x = c.dpi_y = 600;
        return c;
    }
    void set_page_setup(const plat::print_page_setup& s) override { setup_ = s; }
    plat::print_page_setup page_setup() const override { return setup_; }
    bool start_doc(const std::string&) override { return true; }
    bool start_page() override { return true; }
    bool end_page() override { return true; }
    bool end_doc() override { return true; }
    // One font at a time: the one made last, whatever is selected.
    int create_font(const plat::print_font_request& r) override
    {
        const int h = r.height == 0 ? 100 : r.height;
        cell_ = h > 0 ? h : -(h / 4) * 5;
        width_ = r.width > 0 ? r.width : cell_ / 2;
        return 1;
    }
    void delete_font(int) override {}
    int select_font(int) override { return 0; }
    plat::print_font_metrics metrics() const override
    {
        plat::print_font_metrics m;
        m.height = cell_;
        m.ascent = cell_ - cell_ / 5;
        m.descent = cell_ / 5;
        m.internal_leading = cell_ / 5;
        m.ave_char_width = m.max_char_width = width_;
        m.fixed_pitch = true;
        return m;
    }
    std::string face() const override { return "Courier New"; }
    int text_width(std::string_view bytes) const override
    {
        return static_cast<int>(bytes.size()) * width_;
    }
    void set_text_colour(plat::colour) override {}
    bool text_out(int, int, std::string_view) override { return true; }
    void set_pen(plat::colour, int) override {}
    void move_to(int, int) override {}
    void line_to(int, int) override {}
    void fill_rect(const plat::rect&, plat::colour) override {}
    void ellipse(const plat::rect&, bool, plat::colour) override {}
    void polygon(const std::vector<plat::point>&, bool, plat::colour) override {}
    void draw_image(const plat::rect&, const plat::pixel_image&) override {}

private:
    plat::print_page_setup setup_;
    int cell_ = 100;
    int width_ = 60;
};

std::string recording_path()
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/recorder_fuzz_" + std::to_string(::getpid()) + ".dat";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = recording_path();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    wolm::prn_job job;
    job.dc = std::make_unique<quiet_device>();
    const plat::print_caps caps = job.dc->caps();
    job.res_x = caps.dpi_x;
    job.res_y = caps.dpi_y;
    job.page_width = 11906;
    job.page_height = 16838;
    // The documents in turn, as the preview's list offers them: a few
    // pages of each, and all of the first.
    for (int document = 0; document < 4; ++document) {
        int pages = 0;
        if (wolm::__rec_count_pages(path, document, pages) != 0)
            break;
        wolm::__rec_play_document(job, path, document, document == 0 ? 0 : 1, document == 0 ? 0 : 2);
    }
    return 0;
}

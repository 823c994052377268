// preview_bench: the print preview's work on a large recording, in one run:
// loading a recorder file of about 5 MB into documents and pages (against
// the peer of reading the same file line by line with the C++ library,
// which is the least any loader must do), a full repaint of a page area of
// 800 x 1000 pixels at 100 %, and a page-down scroll (the contents moved
// and the uncovered band painted). Draws on an offscreen image, as the page
// area's paint does. Run by hand on a release build:
//
//   preview_bench [--megabytes=N] [--repaints=N] [--cpu-time]
//
//   --megabytes  size of the recording (default 5)
//   --repaints   repaints and page-downs measured (default 200)
//   --cpu-time   the process's processor time instead of wall-clock time
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_timer.h"
#include "bench/bench_windows.h"
#include "plat/dc.h"
#include "print/preview/prev_docs.h"
#include "print/preview/prev_font.h"
#include "print/preview/prev_paint.h"
#include "print/preview/prev_view.h"
#include "runtime/msg_sink.h"

namespace {

using namespace wolm;

// A recording of pages like the claims' letters: a font, colours and a grid
// at each page's head, 60 text lines, a frame of line graphics, a shaded box.
std::string write_recording(const std::string& path, long long bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << "@S 0 0  600 600  -1\r\n";
    long long written = 0;
    int page = 0;
    char line[200];
    while (written < bytes) {
        ++page;
        std::string p = "@N 11906 16838  1 0 \r\n@F 0 200 280 0 0 P Arial\r\n@C 0 0 0  255 255 255\r\n"
                        "@G 144.00000 240 0 20 \r\n@R 1000 800 9000 600  230 230 230 \r\n"
                        "@D 1000 700 40 " +
                        std::string(40, '\xC4') + "\r\n";
        for (int i = 0; i < 60; ++i) {
            const int n = std::snprintf(line, sizeof line, "Seite %d Position %d Arztrechnung Muster %d,50 EUR", page,
                                        i + 1, (i * 37) % 900);
            char record[300];
            std::snprintf(record, sizeof record, "@T 1440 %d 0 %d %d %s\r\n", 1440 + i * 240, n * 100, n, line);
            p += record;
        }
        out << p;
        written += static_cast<long long>(p.size());
    }
    return path;
}

double peer_read(const std::string& path)
{
    bench::stopwatch clock;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    long long lines = 0;
    while (std::getline(in, line))
        ++lines;
    if (lines == 0)
        std::printf("(the peer read nothing)\n");
    return clock.ms();
}

void paint_band(plat::pixel_image& image, double top, double bottom)
{
    plat::Dc dc = plat::Dc::for_image(image);
    dc.fill_rect({0, static_cast<int>(top - prev_view.offset_y), image.width,
                  static_cast<int>(bottom - prev_view.offset_y)},
                 plat::make_rgb(255, 255, 255));
    __prev_paint_page(dc, prev_view.offset_x, prev_view.offset_y, top, bottom, prev_view.offset_x,
                      prev_view.offset_x + image.width);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int megabytes = 5, repaints = 200;
    for (int i = 1; i < argc; ++i) {
        megabytes = bench::option(argv[i], "--megabytes=", megabytes);
        repaints = bench::option(argv[i], "--repaints=", repaints);
        if (std::strcmp(argv[i], "--cpu-time") == 0)
            bench::use_cpu_time(true);
    }
    msg_set_sink([](int, const char*) {});
    const std::string path =
        write_recording((std::filesystem::temp_directory_path() / "preview_bench.dat").string(),
                        static_cast<long long>(megabytes) * 1024 * 1024);

    const double peer_ms = peer_read(path);
    bench::stopwatch load_clock;
    if (__prev_load_file(path) != 0) {
        std::printf("the recording could not be loaded\n");
        return 1;
    }
    const double load_ms = load_clock.ms();
    const prev_document& doc = *prev_doc_table.shown();

    prev_view.zoom = 100;
    prev_view_create(96, 96);
    prev_bar h, v;
    prev_view_size(800, 1000, h, v);
    prev_scroll_vertical(v.maximum / 2.0);  // a page in the middle
    plat::pixel_image image;
    image.resize(800, 1000);
    paint_band(image, prev_view.offset_y - 1, prev_view.offset_y + 1001);  // fonts made once
    bench::stopwatch repaint_clock;
    for (int i = 0; i < repaints; ++i)
        paint_band(image, prev_view.offset_y - 1, prev_view.offset_y + 1001);
    const double repaint_ms = repaint_clock.ms() / repaints;

    bench::stopwatch scroll_clock;
    for (int i = 0; i < repaints; ++i) {
        const int delta = prev_scroll_vertical(prev_vscroll_request(prev_scroll::page_down, false, 0));
        if (delta == 0)
            prev_scroll_vertical(-prev_view.pos_y);
        plat::Dc::for_image(image).blit(0, 0, image.width, image.height - delta, image, 0, delta);
        paint_band(image, prev_view.offset_y + image.height - delta - 10, prev_view.offset_y + image.height + 1);
    }
    const double scroll_ms = scroll_clock.ms() / repaints;

    std::printf("recording: %lld bytes, %zu pages\n", static_cast<long long>(std::filesystem::file_size(path)),
                doc.pages.size());
    std::printf("load:          %9.1f ms   (peer: line read %8.1f ms, ratio %.2f)\n", load_ms, peer_ms,
                peer_ms > 0 ? load_ms / peer_ms : 0.0);
    std::printf("full repaint:  %9.2f ms   (800 x 1000 pixels at 100 %%)\n", repaint_ms);
    std::printf("page down:     %9.2f ms   (move and paint the uncovered band)\n", scroll_ms);
    prev_free_documents();
    prev_font_free();
    std::filesystem::remove(path);
    return 0;
}

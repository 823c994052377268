// The picture of the current scan: routines 518-520, 523-526, 820 and 821.
#include "app/receipts/scan_picture.h"

#include <algorithm>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/receipts/m06_scan.h"
#include "plat/fs_ops.h"
#include "plat/image_file.h"
#include "print/printer/prn_dialog.h"
#include "print/printer/prn_entry.h"
#include "print/printer/prn_lprint.h"
#include "print/printer/prn_picture.h"
#include "print/printer/prn_state.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_wait.h"
#include "runtime/num_round.h"
#include "runtime/print_stmt.h"
#include "runtime/str_obj.h"
#include "win/img_dib.h"
#include "win/picture_items.h"
#include "win/util_geometry.h"
#include "win/util_grid.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

// Shows, zooms, pages and prints the current scan from one bitmap in the work folder. A scan's
// path is taken first, then scan_geometry converts the file to that bitmap, measures it in
// character cells and fits it, and the drawing and printing routines work from the result. They
// share scan_picture, so its sizes and ratio are only right once scan_geometry has run for the
// current scan. The two key loops change the size in place and end on a key they do not handle.
scan_picture_state scan_picture;

namespace {

constexpr double most_rows = 30, most_columns = 98, narrowest = 8, zoom_factor = 1.25;
constexpr double centre_rows = 32, centre_columns = 100;

// Picture operations on the work picture.
int show_at(double row, double column)
{
    const wolm::pool_frame frame;
    return wolm::__win_show_picture(row, column, scan_picture.height, scan_picture.width, 1, 0,
                                    wolm::__str_temp(scan_work_picture().c_str()));
}

void remove_picture()
{
    const wolm::pool_frame frame;
    wolm::__win_remove_picture(wolm::__str_temp(scan_work_picture().c_str()), 0, 0);
}

// The new row is stored for the next call, so repeated moves add up; the column stays as it was.
void move_to(double row)
{
    {
        const wolm::pool_frame frame;
        wolm::__win_move_picture(wolm::__str_temp(scan_work_picture().c_str()), row, scan_picture.column, 0,
                                 scan_picture.column);
    }
    scan_picture.row = row;
}

void set_title(const std::string& text)
{
    const wolm::pool_frame frame;
    wolm::__win_set_title(wolm::__str_temp(text.c_str()));
}

// The scan's file in the scan store.
void take_scan_path() { scan_picture.path = scan_store_folder() + field_trimmed(dd_scan, scan::ori_name_s); }

// The picture drawn again after the geometry: removed, the information
// line written, the window titled with it, drawn.
void redraw_scan()
{
    // The picture is addressed by the work file's name, which is the same for every scan, so this
    // takes off the previous scan's picture although the file may already hold the new one.
    remove_picture();
    scan_info_line();
    set_title(text_of(UEB_s));
    scan_draw();
}

// A zoom step: the window moved to the centred rectangle and the picture
// shown in it (at its top left, or where routine 820 draws). On the main
// window (a full-screen mask) the window stays as it is and the picture is
// drawn again in its place at the new size.
void zoom_window(bool draw_in_place)
{
    remove_picture();
    if (wolm::current_level == 0) {
        scan_draw();
        return;
    }
    // Centres in an area of 32 rows by 100 columns, counted from 1: a picture of 13 by 30 gets top
    // (32 - 13) / 2 + 1 = 10.5 and left (100 - 30) / 2 + 1 = 36.
    const double top = (centre_rows - scan_picture.height) / 2 + 1;
    const double left = (centre_columns - scan_picture.width) / 2 + 1;
    wolm::__win_move_cells(top, left, scan_picture.height, scan_picture.width);
    if (draw_in_place)
        scan_draw();
    else
        scan_picture.status = show_at(1, 1);
}

// Runs once before a loop starts; the status of later zoom steps is stored in scan_picture but not
// shown.
void report_status()
{
    if (scan_picture.status != 0)
        md_wait(md_number_text(scan_picture.status));
}

// The key of a loop, the loop's hint shown first; the current size becomes
// the remembered position.
int loop_key(const std::string& hint)
{
    md_line(hint);
    const int key = wolm::__key_get();
    scan_picture.row = scan_picture.height;
    scan_picture.column = scan_picture.width;
    return key;
}

// PgDn or PgUp in the viewer: the next or previous scan shown.
void page(bool forward)
{
    const bool read = forward ? md_next(dd_scan) : md_previous(dd_scan);
    if (!read)
        return;  // the end of the file: everything stays
    QZ4_NR = field_number(dd_abr, abr::qz4_nr);
    set_text(BER_s, field_text(dd_abr, abr::bhe_ber_s));
    set_text(ABR_RE_NR_s, field_text(dd_abr, abr::re_nr_s));
    take_scan_path();
    // Fits the new scan from its own size, so a zoom made on the previous scan does not carry
    // over.
    scan_geometry();
    if (!scan_picture.not_found)
        redraw_scan();
}

} // namespace

// Shrinks by the tighter of the two limits and never enlarges, since the row factor is at most 1.
// 60 rows by 80 columns give the factors 0.5 and 4, so the result is 30 by 40.
void scan_fit(double rows, double columns, double& height, double& width)
{
    const double s1 = rows > most_rows ? most_rows / rows : 1;
    const double s2 = columns > most_columns ? most_columns / columns : 4;
    const double s = std::min(s1, s2);
    height = wolm::__num_round(-2, rows * s);
    width = wolm::__num_round(-2, columns * s);
    // A wide result is replaced by a fixed size that ignores the proportions: 60 by 200 fits to
    // 29.4 by 98 and then becomes 13 by 30.
    if (width > 50) {
        width = 30;
        height = 13;
    }
}

// The width leads and the height follows from the ratio. After the fixed 13 by 30 with a ratio of
// 0.3, "+" gives a width of 37.5 and a height of 11.25, so the first step also restores the
// proportions.
bool scan_zoom_step(int key, double ratio, double& height, double& width)
{
    const double old_height = height, old_width = width;
    if (key == '+')
        width *= zoom_factor;
    else if (key == '-')
        width = std::max(narrowest, width / zoom_factor);
    else
        return false;
    height = ratio * width;
    // False at the lower limit too: "-" at width 8 yields 8 again, and the caller then skips the
    // redraw.
    return height != old_height || width != old_width;
}

// A file of the work folder, not one of the program's own pictures.
std::string scan_work_picture() { return text_of(work_temp_dir) + "tmp" + ".bmp"; }

// True only when the source could be decoded and the bitmap was written; __img_save_dib reports
// success as 0.
bool scan_make_work_picture(const std::string& source)
{
    plat::pixel_image image;
    if (!plat::image_read_file(source, image))
        return false;
    wolm::dib_block dib = wolm::__img_bitmap_to_dib(image);
    return wolm::__img_save_dib(&dib, scan_work_picture()) == 0;
}

namespace {

// The scan file stores its size in hundreds of bytes; the user reads
// kilobytes.
double scan_kilobytes(double hundreds) { return wolm::__num_round(0, hundreds / 10); }

} // namespace

// UEB_s serves twice: it is redisplayed here and redraw_scan takes it as the window title, so this
// has to run before the title is set.
int scan_info_line()
{
    set_text(UEB_s, "SCAN-Dok = " + field_trimmed(dd_scan, scan::ori_name_s) +
                        ", Zeilen = " + md_number_text(scan_picture.height) +
                        ", Spalten = " + md_number_text(scan_picture.width) +
                        ", KB = " + md_number_text(scan_kilobytes(field_number(dd_scan, scan::dat_kb))));
    md_redisplay(m06::info);
    return 1;
}

int scan_geometry()
{
    scan_picture.not_found = false;
    // The old bitmap goes first, so that a failed conversion cannot leave the previous scan to be
    // measured and shown as this one.
    plat::remove_file(scan_work_picture());
    int pixel_height = 0, pixel_width = 0;
    bool readable = scan_make_work_picture(scan_picture.path);
    if (readable) {
        const wolm::pool_frame frame;
        readable = wolm::__win_picture_size(wolm::__str_temp(scan_work_picture().c_str()), &pixel_height,
                                            &pixel_width) == 0;
    }
    if (!readable) {
        md_wait("Bild nicht gefunden.");
        // Callers test this flag before drawing, because the function returns 1 in this case as
        // well. The zeroed pixels make all sizes and the ratio 0.
        scan_picture.not_found = true;
        pixel_height = pixel_width = 0;
    }
    // A row counts as one pixel more than the cell height: with cells 16 high and 8 wide, 1700 by
    // 800 pixels are 100 rows by 100 columns, ratio 1, which scan_fit brings to 30 by 30.
    scan_picture.full_rows = pixel_height / static_cast<double>(wolm::cell_height + 1);
    scan_picture.full_columns = wolm::cell_width > 0 ? pixel_width / static_cast<double>(wolm::cell_width) : 0;
    scan_picture.ratio = scan_picture.full_columns != 0 ? scan_picture.full_rows / scan_picture.full_columns : 0;
    scan_fit(scan_picture.full_rows, scan_picture.full_columns, scan_picture.height, scan_picture.width);
    return 1;
}

int scan_draw()
{
    scan_picture.status = show_at(3, 1);
    return 1;
}

int scan_show()
{
    // Removed before the geometry is taken, so no old picture stays on the screen when the new
    // scan cannot be read.
    remove_picture();
    take_scan_path();
    scan_geometry();
    if (!scan_picture.not_found)
        redraw_scan();
    return 1;
}

int scan_move_up()
{
    move_to(scan_picture.row - 2);
    return 1;
}

int scan_move_down()
{
    move_to(scan_picture.row + 2);
    return 1;
}

int scan_zoom()
{
    scan_draw();
    report_status();
    scan_picture.row = scan_picture.column = 1;
    for (;;) {
        const int key = loop_key("=> = Vergrößern, <=Verkleinern"_cp850);
        if (key != '+' && key != '-')
            return 1;
        // The window is touched only when the size really changed.
        if (scan_zoom_step(key, scan_picture.ratio, scan_picture.height, scan_picture.width))
            zoom_window(false);
    }
}

int scan_viewer()
{
    scan_draw();
    report_status();
    scan_picture.row = scan_picture.column = 1;
    for (;;) {
        int key = loop_key("+/- = Vergrößern/Verkleinern  D = Drucken  PgDn/PgUp = vor/zurück"_cp850);
        if (key == 'd')
            key = 'D';
        if (key == 'D') {
            // The dialog receives the request by reference, and printing goes ahead only if it is
            // still 1 afterwards.
            int request = 1;
            wolm::__prn_dialog_open(request, "");
            if (request == 1)
                scan_print();
        } else if (key == '+' || key == '-') {
            if (scan_zoom_step(key, scan_picture.ratio, scan_picture.height, scan_picture.width))
                zoom_window(true);
        } else if (key == wolm::key_page_down || key == wolm::key_page_up) {
            // Paging stays in the loop, also at the end of the file, where page changes nothing.
            page(key == wolm::key_page_down);
        } else {
            return 1;
        }
    }
}

int scan_print()
{
    // Print size comes from the full size, not from the fitted or zoomed one, so zooming does not
    // alter the printout. 100 rows by 100 columns give 48 by 62, the width from 130 * 0.48 = 62.4.
    const double height = wolm::__num_round(0, scan_picture.full_rows * 0.48);
    const double width = wolm::__num_round(0, (scan_picture.full_columns + 30) * 0.48);
    wolm::raster_rows = 60;
    wolm::raster_columns = 80;
    wolm::raster_fixed = 1;
    wolm::raster_computed = 1;
    const auto print = [](const std::string& line) {
        const wolm::pool_frame frame;
        wolm::__ch_print_item(-2, "", 1, wolm::str_temp_n(line.data(), static_cast<int32_t>(line.size())), " ");
    };
    print("Beleg-Nr.......: " + md_number_text(field_number(dd_scan, scan::bnr)));
    print("IMAGE-Name.....: " + field_text(dd_scan, scan::ori_name_s));
    print("Ort............: " + md_number_text(field_number(dd_scan, scan::bhnr)) + "-" +
          field_text(dd_scan, scan::ber_s));
    print("Person.........: " + text_of(NAME_s));
    // Prints the work bitmap, not the file in the store, so the geometry of the scan named in the
    // lines above must have been taken last.
    wolm::__lprint_picture(5, 1, height, width, 1, scan_work_picture());
    wolm::__prn_set_printer("");
    return 1;
}

void scan_picture_register()
{
    app_register_routine(518, &scan_info_line);
    app_register_routine(519, &scan_geometry);
    app_register_routine(520, &scan_viewer);
    app_register_routine(523, &scan_show);
    app_register_routine(524, &scan_move_up);
    app_register_routine(525, &scan_move_down);
    app_register_routine(526, &scan_zoom);
    app_register_routine(820, &scan_draw);
    app_register_routine(821, &scan_print);
}

} // namespace qz4

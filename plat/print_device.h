#pragma once
// A printer's drawing context: the pages of one print job on a CUPS queue
// or in a PDF file, at 1440 dots per inch, so that a device unit is a twip
// (1/1440 inch). Coordinates are device units from the top left corner of
// the printable area, x to the right and y downwards.
//
// The cycle is the print system's: start_doc, then start_page and end_page
// for every page, end_doc. Nothing is written before the first page starts;
// a document without pages writes nothing. The job goes to the queue, or
// the PDF file is complete, when the document ends (a device destroyed with
// a document open ends it). Orientation and paper bin changes take effect
// at the next page; the page sizes follow at once.
//
// Texts are the bytes of the Windows code page (Windows-1252), or codes of
// the Symbol font for a font made as a symbol font; they are drawn as text,
// so the PDF keeps them searchable.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plat/backing.h"
#include "plat/canvas.h"
#include "plat/dc.h"

namespace plat {

struct print_page_setup {
    int orientation = 0;  // 0 the printer's default, 1 portrait, 2 landscape
    int paper_bin = 0;    // 0 the printer's default, else the bin's number
};

// What the device reports about its current page.
struct print_caps {
    int size_mm_x = 0, size_mm_y = 0;  // printable width and height in millimetres
    int pixels_x = 0, pixels_y = 0;    // printable width and height in device units
    int dpi_x = 1440, dpi_y = 1440;    // device units per inch
    int colours = -1;                  // -1: more colours than a palette holds
};

struct print_font_request {
    std::string face;      // code page 850; empty: the face of the device's default font
    int height = 0;        // > 0 cell height (character height and internal leading),
                           // < 0 character height, 0 the default font's height
    int width = 0;         // average character width; 0 the face's own proportions
    int weight = 400;      // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    int escapement = 0;    // angle of the text in tenths of a degree, counter-clockwise
    bool symbol = false;   // the text bytes are codes of the Symbol font
};

struct print_font_metrics {
    int height = 0;            // ascent + descent: the cell height
    int ascent = 0;
    int descent = 0;
    int internal_leading = 0;  // cell height - character height
    int external_leading = 0;  // space the font wants between lines
    int ave_char_width = 0;
    int max_char_width = 0;
    bool fixed_pitch = false;
};

// The drawing context. The program's devices come from the two functions
// below; tests make devices of their own with fixed metrics.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    virtual print_caps caps() const = 0;
    virtual void set_page_setup(const print_page_setup& setup) = 0;
    virtual print_page_setup page_setup() const = 0;

    // false when the output cannot be opened (start_page) or the job not
    // completed (end_doc).
    virtual bool start_doc(const std::string& name) = 0;
    virtual bool start_page() = 0;
    virtual bool end_page() = 0;
    virtual bool end_doc() = 0;

    // Fonts by handle (> 0; 0 is the device's default font, a fixed-pitch
    // face 12 points high). create_font gives 0 when the face is neither
    // installed nor mapped. Deleting the selected font selects the default.
    virtual int create_font(const print_font_request& request) = 0;
    virtual void delete_font(int font) = 0;
    virtual int select_font(int font) = 0;  // the handle selected before
    virtual print_font_metrics metrics() const = 0;
    virtual std::string face() const = 0;   // family of the selected font (code page 850)
    virtual int text_width(std::string_view bytes) const = 0;

    virtual void set_text_colour(colour c) = 0;
    // The text with the top left of its cell at (x, y), turned by the
    // font's escapement around that point. false without an open page.
    virtual bool text_out(int x, int y, std::string_view bytes) = 0;

    // Lines drawn with the pen (width 0 or 1: one device unit), round ends.
    virtual void set_pen(colour c, int width) = 0;
    virtual void move_to(int x, int y) = 0;
    virtual void line_to(int x, int y) = 0;
    virtual void fill_rect(const rect& r, colour c) = 0;
    // Outline with the pen; filled with fill when filled.
    virtual void ellipse(const rect& r, bool filled, colour fill) = 0;
    virtual void polygon(const std::vector<point>& points, bool filled, colour fill) = 0;
    // The picture stretched into the rectangle.
    virtual void draw_image(const rect& target, const pixel_image& image) = 0;

    // A surface drawing on the open page in device units, for drawings that
    // need more than the calls above; it must go before the page ends. Null
    // without an open page, or from a device that offers none.
    virtual std::unique_ptr<Canvas> canvas() { return nullptr; }
};

// A device printing on the CUPS queue (its name in code page 850), or into
// the PDF file at path (a program path; the file is written as a fresh
// file of the owner's only, plat/fresh_file.h, from the first page on and
// takes the name when the document ends). Null when the queue is unknown.
std::unique_ptr<PrintDevice> open_print_queue(const std::string& queue, const print_page_setup& setup);
std::unique_ptr<PrintDevice> open_print_pdf(const std::string& path, const print_page_setup& setup);

} // namespace plat

// The printer drawing context on Qt: a QPrinter at 1440 dpi (a CUPS queue,
// or Qt's PDF writer for a file) with one QPainter per document. Fonts are
// QFonts sized in device units, so their metrics are those of the page.
#include "plat/print_device.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <map>

#include "plat/canvas_native.h"
#include "plat/codepage.h"
#include "plat/fresh_file.h"
#include "plat/glyph.h"
#include "plat/path.h"
#include "plat/window_registry.h"

namespace plat {

namespace {

// One device unit is a twentieth of a point, which makes font sizes in points simple to convert:
// 12 * 20 = 240.
constexpr int twips_per_inch = 1440;
constexpr int default_font_height = 240;  // 12 points
// The margin of a PDF file's pages: a PDF has no unprintable edge of its
// own, but its pages are printed later on some printer, and a quarter inch
// is the side margin the common printer descriptions give. A queue's pages
// start where its printer can print (Qt's page layout of the queue).
constexpr double pdf_margin_mm = 25.4 / 4;

// A QFont with what it cannot hold itself: symbol picks the table that turns bytes into
// characters, escapement is the slope of the line in tenths of a degree, counterclockwise.
struct print_font {
    QFont qfont;
    bool symbol = false;
    int escapement = 0;
};

QColor to_qcolor(colour c) { return QColor(red_of(c), green_of(c), blue_of(c)); }

QFont make_qfont(const QString& family, int pixel_size, const print_font_request& r, int stretch)
{
    QFont f(family);
    f.setPixelSize(std::max(1, pixel_size));
    // Weight 0 leaves the choice open and becomes 400, the normal weight.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(r.weight == 0 ? 400 : r.weight, 100, 900)));
    f.setItalic(r.italic);
    f.setUnderline(r.underline);
    f.setKerning(false);
    f.setStretch(std::clamp(stretch, 1, 4000));
    // Unhinted outlines scale linearly, so the sizes measured here are the
    // sizes on paper.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The same sum that metrics() reports as height, so a font picked by cell height reports a height
// that fits the request.
int cell_height(const QFont& f)
{
    const QFontMetrics fm(f);
    return fm.ascent() + fm.descent();
}

// The largest pixel size whose cell height does not exceed h.
int pixel_size_for_cell(const QString& family, const print_font_request& r, int h)
{
    // Measures once at a large size and scales down, then corrects the rounding in single steps.
    // With a cell of 1133 at 1000 pixels, a height of 240 starts at 240000 / 1133 = 211. Each loop
    // is bounded to 50 steps, and the size does not fall below 1.
    constexpr int reference = 1000;
    const int at_reference = cell_height(make_qfont(family, reference, r, 100));
    int px = at_reference > 0 ? std::max(1, h * reference / at_reference) : h;
    for (int i = 0; i < 50 && px > 1 && cell_height(make_qfont(family, px, r, 100)) > h; ++i)
        --px;
    for (int i = 0; i < 50 && cell_height(make_qfont(family, px + 1, r, 100)) <= h; ++i)
        ++px;
    return px;
}

// The stretch whose average character width is nearest to w.
int stretch_for_width(const QString& family, const print_font_request& r, int px, int w)
{
    // Measured at stretch 100: a natural width of 120 and a wanted one of 90 give 75. A font that
    // reports no width keeps 100, which also avoids dividing by zero.
    const int natural = QFontMetrics(make_qfont(family, px, r, 100)).averageCharWidth();
    if (natural <= 0)
        return 100;
    return std::clamp(static_cast<int>(std::lround(100.0 * w / natural)), 1, 4000);
}

QString unicode_text(std::string_view bytes, bool symbol)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        const char32_t u = symbol ? symbol_to_unicode(c) : ansi_to_unicode(c);
        // A code of 0 prints as a space, so each byte still takes up a place in the line.
        text += u == 0 ? QChar(u' ') : QString::fromUcs4(&u, 1);
    }
    return text;
}

// A document passes through start_doc, then start_page and end_page for each page, then end_doc.
// Output begins with the first page, not with start_doc. The drawing calls do nothing while no
// page is open, but fonts can be made, selected and measured at any time, since their metrics do
// not need the painter.
class QtPrintDevice final : public PrintDevice {
public:
    explicit QtPrintDevice(bool to_pdf);
    ~QtPrintDevice() override;

    print_caps caps() const override;
    void set_page_setup(const print_page_setup& setup) override;
    print_page_setup page_setup() const override { return setup_; }
    bool start_doc(const std::string& name) override;
    bool start_page() override;
    bool end_page() override;
    bool end_doc() override;
    int create_font(const print_font_request& request) override;
    void delete_font(int font) override;
    int select_font(int font) override;
    print_font_metrics metrics() const override;
    std::string face() const override;
    int text_width(std::string_view bytes) const override;
    void set_text_colour(colour c) override { text_ = c; }
    bool text_out(int x, int y, std::string_view bytes) override;
    void set_pen(colour c, int width) override;
    void move_to(int x, int y) override { pos_ = QPoint(x, y); }
    void line_to(int x, int y) override;
    void fill_rect(const rect& r, colour c) override;
    void ellipse(const rect& r, bool filled, colour fill) override;
    void polygon(const std::vector<point>& points, bool filled, colour fill) override;
    void draw_image(const rect& target, const pixel_image& image) override;
    std::unique_ptr<Canvas> canvas() override
    {
        // The canvas gets a pointer to this device's own painter, so the device has to outlive it.
        if (!page_open_)
            return nullptr;
        return detail::canvas_for_painter(&painter_, twips_per_inch, twips_per_inch, caps().colours);
    }

    // Declared before painter_, so that the painter is destroyed first, while the printer it draws
    // on still exists.
    QPrinter printer{QPrinter::HighResolution};
    // The PDF's own name (native); the printer writes into a fresh file
    // that takes this name when the document ends.
    std::string pdf_path;

private:
    const print_font& font_of(int handle) const
    {
        // Font 0 stands in for an unknown handle; the constructor makes it and delete_font leaves
        // it alone.
        auto it = fonts_.find(handle);
        return it == fonts_.end() ? fonts_.at(0) : it->second;
    }
    void apply_setup();
    void outline_and_fill(bool filled, colour fill);

    QPainter painter_;
    bool pdf_ = false;
    fresh_file pdf_file_;
    bool doc_open_ = false;
    bool page_open_ = false;
    // The painter is active on the printer: from the first page until end_doc.
    bool begun_ = false;
    // The first page could not be begun. Further pages are refused and end_doc reports false; the
    // next start_doc clears it.
    bool failed_ = false;
    print_page_setup setup_;
    std::map<int, print_font> fonts_;
    // Starts at 1, because 0 is the default font and also what create_font returns on failure.
    // Handles are not used twice.
    int next_font_ = 1;
    int selected_ = 0;
    colour text_ = 0;
    QPen pen_{QColor(0, 0, 0)};
    QPoint pos_;
};

QtPrintDevice::QtPrintDevice(bool to_pdf) : pdf_(to_pdf)
{
    if (pdf_) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageMargins(QMarginsF(pdf_margin_mm, pdf_margin_mm, pdf_margin_mm, pdf_margin_mm),
                               QPageLayout::Millimeter);
    }
    printer.setResolution(twips_per_inch);
    // Coordinates then start at the corner of the printable area, and width and height are those
    // of that area, not of the sheet.
    printer.setFullPage(false);
    print_font_request r;
    r.face = "Courier New";
    r.height = -default_font_height;
    const QString family = QString::fromStdString(font_map_face(r.face, true));
    // Has to exist before any other font call, as font_of and create_font read it with at(0).
    fonts_[0] = print_font{make_qfont(family, default_font_height, r, 100), false, 0};
}

QtPrintDevice::~QtPrintDevice()
{
    // A document left open is ended in the normal way, so a PDF with pages still takes its name.
    if (doc_open_)
        end_doc();
    fresh_file_discard(pdf_file_);
}

void QtPrintDevice::apply_setup()
{
    const QPageLayout::Orientation o = setup_.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    // 2 is landscape, any other value portrait. For 0 the call is left out when the printer is in
    // portrait already.
    if (setup_.orientation != 0 || printer.pageLayout().orientation() != o)
        printer.setPageOrientation(o);
    // Bins count from 1 and Qt's paper sources from 0, so bin 1 is source 0. Values outside the
    // range, 0 among them, leave the source as it is.
    if (!pdf_ && setup_.paper_bin >= 1 && setup_.paper_bin <= QPrinter::MaxPageSource)
        printer.setPaperSource(static_cast<QPrinter::PaperSource>(setup_.paper_bin - 1));
}

print_caps QtPrintDevice::caps() const
{
    print_caps c;
    c.size_mm_x = printer.widthMM();
    c.size_mm_y = printer.heightMM();
    c.pixels_x = printer.width();
    c.pixels_y = printer.height();
    return c;
}

void QtPrintDevice::set_page_setup(const print_page_setup& setup)
{
    setup_ = setup;
    apply_setup();
}

bool QtPrintDevice::start_doc(const std::string& name)
{
    printer.setDocName(QString::fromStdString(cp850_to_utf8(name)));
    // Opens nothing yet: a file or printer that fails shows in the first start_page.
    doc_open_ = true;
    failed_ = false;
    return true;
}

bool QtPrintDevice::start_page()
{
    if (!doc_open_ || failed_)
        return false;
    // begin() supplies the first page itself; newPage() here as well would leave a blank sheet in
    // front.
    if (!begun_) {
        // The PDF goes into a fresh file of the owner's only, never through
        // a link planted at its name; Qt empties and fills it.
        if (pdf_) {
            if (fresh_file_open(pdf_path, pdf_file_) != 0) {
                failed_ = true;
                return false;
            }
            // Set between the two steps: the temporary name is known once the fresh file is open,
            // and Qt opens its output in begin().
            printer.setOutputFileName(QString::fromStdString(pdf_file_.temp));
        }
        if (!painter_.begin(&printer)) {
            fresh_file_discard(pdf_file_);
            failed_ = true;
            return false;
        }
        begun_ = true;
    } else if (!printer.newPage()) {
        return false;
    }
    page_open_ = true;
    return true;
}

bool QtPrintDevice::end_page()
{
    const bool was = page_open_;
    // Nothing is sent here; the sheet is finished by the next newPage() or by the end of the
    // painter. Until then drawing is refused.
    page_open_ = false;
    return was;
}

bool QtPrintDevice::end_doc()
{
    if (!doc_open_)
        return false;
    doc_open_ = false;
    page_open_ = false;
    // A document without pages has printed nothing, which is a success unless its first page
    // failed.
    if (!begun_)
        return !failed_;
    begun_ = false;
    // Ended before the commit, since Qt finishes writing the PDF here. If that fails, the file is
    // dropped and does not take the name.
    const bool ended = painter_.end();
    if (!pdf_)
        return ended;
    if (!ended) {
        fresh_file_discard(pdf_file_);
        return false;
    }
    return fresh_file_commit(pdf_file_) == 0;
}

int QtPrintDevice::create_font(const print_font_request& request)
{
    const std::string mapped =
        request.face.empty() ? fonts_.at(0).qfont.family().toStdString() : font_map_face(request.face, false);
    // The caller gets 0, which select_font takes as the default font.
    if (mapped.empty())
        return 0;
    const QString family = QString::fromStdString(mapped);
    // A positive height is that of the cell and has to be searched for, a negative one is the
    // character size itself (-200 is 200 pixels), and 0 leaves the default of 240.
    int px = default_font_height;
    if (request.height > 0)
        px = pixel_size_for_cell(family, request, request.height);
    else if (request.height < 0)
        px = -request.height;
    // Needs the final pixel size, as the natural width is measured at it.
    const int stretch = request.width > 0 ? stretch_for_width(family, request, px, request.width) : 100;
    const int handle = next_font_++;
    fonts_[handle] = print_font{make_qfont(family, px, request, stretch), request.symbol, request.escapement};
    return handle;
}

void QtPrintDevice::delete_font(int font)
{
    if (font == 0)
        return;
    // Drawing goes on with the default font if the selected one is deleted.
    if (selected_ == font)
        selected_ = 0;
    fonts_.erase(font);
}

int QtPrintDevice::select_font(int font)
{
    const int previous = selected_;
    selected_ = fonts_.count(font) ? font : 0;
    return previous;
}

print_font_metrics QtPrintDevice::metrics() const
{
    const QFont& f = font_of(selected_).qfont;
    const QFontMetrics fm(f);
    print_font_metrics m;
    m.ascent = fm.ascent();
    m.descent = fm.descent();
    m.height = m.ascent + m.descent;
    // What the cell has beyond the character size: ascent 200 and descent 72 at 240 pixels give
    // 32. Held at 0 for fonts whose cell is smaller than that size.
    m.internal_leading = std::max(0, m.height - f.pixelSize());
    m.external_leading = std::max(0, fm.leading());
    m.ave_char_width = fm.averageCharWidth();
    m.max_char_width = fm.maxWidth();
    m.fixed_pitch = QFontInfo(f).fixedPitch();
    return m;
}

std::string QtPrintDevice::face() const
{
    return utf8_to_cp850(QFontInfo(font_of(selected_).qfont).family().toStdString());
}

int QtPrintDevice::text_width(std::string_view bytes) const
{
    const print_font& f = font_of(selected_);
    // The same font and conversion as in text_out, so the measured width is that of the printed
    // text.
    return QFontMetrics(f.qfont).horizontalAdvance(unicode_text(bytes, f.symbol));
}

bool QtPrintDevice::text_out(int x, int y, std::string_view bytes)
{
    if (!page_open_)
        return false;
    const print_font& f = font_of(selected_);
    painter_.save();
    painter_.setFont(f.qfont);
    painter_.setPen(to_qcolor(text_));
    // The origin moves to the text's own corner first, so that the rotation turns about (x, y) and
    // not about the corner of the page.
    painter_.translate(x, y);
    // Qt turns clockwise for positive angles, hence the minus: 900 becomes -90 degrees, text
    // running upwards.
    if (f.escapement != 0)
        painter_.rotate(-f.escapement / 10.0);
    // y is the top of the cell, while drawText wants the baseline, one ascent lower.
    painter_.drawText(QPoint(0, QFontMetrics(f.qfont).ascent()), unicode_text(bytes, f.symbol));
    painter_.restore();
    return true;
}

void QtPrintDevice::set_pen(colour c, int width)
{
    pen_ = QPen(to_qcolor(c), std::max(1, width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void QtPrintDevice::line_to(int x, int y)
{
    if (page_open_) {
        // Set for each line, because begin() resets the painter's pen with each document while
        // pen_ stays.
        painter_.setPen(pen_);
        painter_.drawLine(pos_, QPoint(x, y));
    }
    // Moves without an open page too, just as move_to does.
    pos_ = QPoint(x, y);
}

void QtPrintDevice::fill_rect(const rect& r, colour c)
{
    if (page_open_ && r.width() > 0 && r.height() > 0)
        painter_.fillRect(QRect(r.left, r.top, r.width(), r.height()), to_qcolor(c));
}

// Changes the painter's pen and brush, so callers put it between save() and restore().
void QtPrintDevice::outline_and_fill(bool filled, colour fill)
{
    painter_.setPen(pen_);
    painter_.setBrush(filled ? QBrush(to_qcolor(fill)) : QBrush(Qt::NoBrush));
}

void QtPrintDevice::ellipse(const rect& r, bool filled, colour fill)
{
    if (!page_open_)
        return;
    painter_.save();
    outline_and_fill(filled, fill);
    painter_.drawEllipse(QRect(r.left, r.top, r.width(), r.height()));
    painter_.restore();
}

void QtPrintDevice::polygon(const std::vector<point>& points, bool filled, colour fill)
{
    if (!page_open_ || points.empty())
        return;
    QPolygon poly;
    for (const point& pt : points)
        poly << QPoint(pt.x, pt.y);
    painter_.save();
    outline_and_fill(filled, fill);
    // Areas the outline encloses twice stay empty, such as the middle of a five-pointed star drawn
    // in one stroke.
    painter_.drawPolygon(poly, Qt::OddEvenFill);
    painter_.restore();
}

void QtPrintDevice::draw_image(const rect& target, const pixel_image& image)
{
    if (!page_open_ || image.width <= 0 || image.height <= 0)
        return;
    // Wraps the pixels without copying them, so they have to stay valid until drawImage returns. A
    // row is width * 4 bytes without padding, and the top byte of each pixel is ignored.
    const QImage q(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height, image.width * 4,
                   QImage::Format_RGB32);
    painter_.drawImage(QRect(target.left, target.top, target.width(), target.height()), q);
}

} // namespace

std::unique_ptr<PrintDevice> open_print_queue(const std::string& queue, const print_page_setup& setup)
{
    // Comes before the device, whose constructor makes a QPrinter and fonts; Qt needs its
    // application object for these.
    detail::ensure_gui();
    auto d = std::make_unique<QtPrintDevice>(false);
    d->printer.setPrinterName(QString::fromStdString(cp850_to_utf8(queue)));
    if (!d->printer.isValid() || d->printer.printerName().isEmpty())
        return nullptr;
    // Resolution and page setup are applied after the queue is chosen, since the constructor ran
    // before the printer had this name.
    d->printer.setResolution(twips_per_inch);
    d->set_page_setup(setup);
    return d;
}

std::unique_ptr<PrintDevice> open_print_pdf(const std::string& path, const print_page_setup& setup)
{
    detail::ensure_gui();
    auto d = std::make_unique<QtPrintDevice>(true);
    // Just remembered here; a path that cannot be written shows when the first page starts.
    d->pdf_path = native_path(path);
    d->set_page_setup(setup);
    return d;
}

} // namespace plat

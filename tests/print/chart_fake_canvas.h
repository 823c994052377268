/*
 * Keeps the drawing state in memory: the setters only store pen, brush, text colour, font and
 * position, and a call that draws joins that state with its own arguments into an op at the end of
 * log. A state change therefore shows only in what is drawn after it. Font requests stay in fonts
 * under their handle, where the measuring calls and text_out look up the selected one. Clearing
 * log between two phases of a test leaves the selected state as it was.
 */
#pragma once
// A drawing surface for the chart tests: fonts measure simply (every
// character as wide as the font's width, else half its height; a line as
// high as the font's height), and everything drawn is logged with the
// state it was drawn in, so that geometry can be checked by hand.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plat/canvas.h"

namespace chart_test {

// Which fields count depends on kind: a line fills points and leaves r alone, and a text has only
// its anchor in r, with right equal to left and bottom equal to top.
struct op {
    std::string kind;                  // "rect", "fill", "ellipse", "polygon", "pie", "line", "text", "image"
    plat::rect r;
    std::vector<plat::point> points;   // polygon corners; line from, to; pie radials from, to
    std::string text;
    plat::colour pen = 0;
    int pen_width = 0;
    plat::brush brush;
    plat::colour text_colour = 0;
    int escapement = 0;
    int font_height = 0, font_width = 0;
};

class fake_canvas : public plat::Canvas {
public:
    int dpi = 72;
    int colour_count = -1;
    std::vector<op> log;
    std::map<plat::Font, plat::font_request> fonts;
    // Counts creations and is not lowered by delete_font, so the fonts still alive are
    // fonts.size().
    int fonts_made = 0;

    int dpi_x() const override { return dpi; }
    int dpi_y() const override { return dpi; }
    int colours() const override { return colour_count; }
    void set_pen(plat::colour c, int width) override
    {
        pen_ = c;
        pen_width_ = width;
    }
    // Width -1 marks the null pen; pen_ keeps its old colour, so check pen_width before trusting
    // an op's pen.
    void set_null_pen() override { pen_width_ = -1; }
    void set_brush(const plat::brush& b) override { brush_ = b; }
    void set_text_colour(plat::colour c) override { text_ = c; }
    plat::Font create_font(const plat::font_request& r) override
    {
        ++fonts_made;
        fonts[next_] = r;
        // Handles count up and are not reused, so a deleted one cannot match a later font.
        return next_++;
    }
    void delete_font(plat::Font f) override
    {
        fonts.erase(f);
        // Without this the selection would name an erased font; measuring falls back to 5 by 10
        // either way.
        if (font_ == f)
            font_ = plat::no_font;
    }
    plat::Font select_font(plat::Font f) override { return std::exchange(font_, f); }
    plat::font_metrics metrics() const override
    {
        plat::font_metrics m;
        m.height = height();
        m.ascent = m.height * 4 / 5;
        // The remainder, so both parts add up to the height despite integer division: 9 gives 7
        // and 2.
        m.descent = m.height - m.ascent;
        m.ave_char_width = m.max_char_width = width();
        return m;
    }
    plat::extent text_extent(std::string_view bytes) const override
    {
        // Counts bytes, so a two-byte character is twice as wide, and a line break adds no height.
        return plat::extent{static_cast<int>(bytes.size()) * width(), height()};
    }
    void text_out(int x, int y, std::string_view bytes) override
    {
        op o = base("text");
        o.r = plat::rect{x, y, x, y};
        o.text = std::string(bytes);
        o.text_colour = text_;
        auto it = fonts.find(font_);
        if (it != fonts.end()) {
            o.escapement = it->second.escapement;
            o.font_height = it->second.height;
            o.font_width = it->second.width;
        }
        log.push_back(o);
    }
    void fill_rect(const plat::rect& r, const plat::brush& b) override
    {
        op o = base("fill");
        o.r = r;
        // Replaces the selected brush that base copied, since a fill uses the one passed in.
        o.brush = b;
        log.push_back(o);
    }
    void rectangle(const plat::rect& r) override { shape("rect", r, {}); }
    void ellipse(const plat::rect& r) override { shape("ellipse", r, {}); }
    void polygon(const std::vector<plat::point>& points) override { shape("polygon", {}, points); }
    void pie(const plat::rect& r, plat::point from, plat::point to) override { shape("pie", r, {from, to}); }
    void move_to(int x, int y) override { pos_ = {x, y}; }
    void line_to(int x, int y) override
    {
        op o = base("line");
        o.points = {pos_, {x, y}};
        log.push_back(o);
        // The end becomes the next start, so a polyline of three points logs two lines.
        pos_ = {x, y};
    }
    void set_clip(const plat::Region* r) override
    {
        // The region is only stored: drawing outside it is logged in full.
        clip_.reset();
        if (r)
            clip_ = *r;
    }
    std::optional<plat::Region> clip() const override { return clip_; }
    void draw_image(const plat::rect& target, const plat::pixel_image&) override
    {
        op o = base("image");
        o.r = target;
        log.push_back(o);
    }
    plat::rect area() const override { return plat::rect{0, 0, 4000, 4000}; }

    // What was logged of one kind.
    std::vector<op> of(const std::string& kind) const
    {
        std::vector<op> out;
        for (const op& o : log)
            if (o.kind == kind)
                out.push_back(o);
        return out;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const op& o : log)
            if (o.kind == "text")
                out.push_back(o.text);
        return out;
    }

private:
    int height() const
    {
        auto it = fonts.find(font_);
        if (it == fonts.end())
            return 10;
        // Drops the sign for measuring, so -9 and 9 both give 9; an op's font_height keeps it.
        return it->second.height < 0 ? -it->second.height : it->second.height;
    }
    int width() const
    {
        auto it = fonts.find(font_);
        if (it == fonts.end())
            return 5;
        // Half of 9 is 4; the lower bound of 1 keeps a font of height 1 from measuring zero wide.
        return it->second.width > 0 ? it->second.width : std::max(1, height() / 2);
    }
    op base(const char* kind) const
    {
        op o;
        o.kind = kind;
        o.pen = pen_;
        o.pen_width = pen_width_;
        o.brush = brush_;
        return o;
    }
    void shape(const char* kind, const plat::rect& r, const std::vector<plat::point>& points)
    {
        op o = base(kind);
        o.r = r;
        o.points = points;
        log.push_back(o);
    }

    plat::Font next_ = 1;
    plat::Font font_ = plat::no_font;
    plat::colour pen_ = 0, text_ = 0;
    int pen_width_ = 1;
    plat::brush brush_;
    plat::point pos_;
    std::optional<plat::Region> clip_;
};

} // namespace chart_test

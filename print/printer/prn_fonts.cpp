/*
 * Selects, fits and caches the fonts of printer jobs. __prn_select_font compares a request with
 * the job's current font, then searches the cache, and only then creates a font, adjusting its
 * size to the wanted cell when fit is set. A font belongs either to the cache, shared by later
 * requests on the same device, or to the job alone, which deletes it on taking another;
 * font_cached says which. Line height, character width and the font record are read from the font
 * selected on the device.
 */
#include "print/printer/prn_fonts.h"

#include <cstdlib>
#include <vector>

#include "print/printer/prn_state.h"
#include "print/printer/rec_write.h"
#include "runtime/channel_name.h"
#include "runtime/print_settings.h"

namespace wolm {

namespace {

struct cache_entry {
    std::string face;
    int style = 0, height = 0, width = 0, rotation = 0;
    plat::PrintDevice* device = nullptr;  // fonts belong to the device they were made on
    int font = 0;
};
std::vector<cache_entry> font_cache;

constexpr int fit_step = 2;
// Fitting gives up once a size is more than this far from where it began.
constexpr int fit_reach = 50;

std::string face_for(const std::string& face)
{
    std::string f = face.substr(0, prn_face_limit);
    // Trailing spaces go so that "Symbol" and "Symbol  " share one cache entry.
    while (!f.empty() && f.back() == ' ')
        f.pop_back();
    return f;
}

int weight_of(int style)
{
    // Styles 0 to 7 add up bold 1, italic 2 and underline 4, so 5 is bold and underlined. Other
    // styles are plain.
    return style == 1 || style == 3 || style == 5 || style == 7 ? 700 : 400;
}
bool italic_of(int style) { return style == 2 || style == 3 || style == 6 || style == 7; }
bool underline_of(int style) { return style >= 4 && style <= 7; }

const cache_entry* cache_find(const plat::PrintDevice* device, const std::string& face, int style, int height,
                              int width, int rotation)
{
    for (const cache_entry& e : font_cache)
        if (e.device == device && e.face == face && e.style == style && e.height == height &&
            e.rotation == rotation && e.width == width)
            return &e;
    return nullptr;
}

bool cache_add(const cache_entry& e)
{
    // When the cache is full the font stays with the job, which deletes it on taking the next one.
    if (static_cast<int>(font_cache.size()) >= prn_font_cache_limit)
        return false;
    font_cache.push_back(e);
    return true;
}

// An empty face is the printer's own face, whichever font a field of
// another face left selected.
std::string default_face(plat::PrintDevice& dc)
{
    // Font 0 is selected only long enough to read its face; the earlier selection is then
    // restored.
    const int selected = dc.select_font(0);
    std::string face = dc.face();
    dc.select_font(selected);
    return face;
}

// Selects font as the job's font; the previous one goes unless cached.
void take_font(prn_job& job, int font, int cached)
{
    // The new font is selected before the old one is deleted, so the device never holds a deleted
    // font.
    job.dc->select_font(font);
    if (job.font != 0 && job.font != font && !job.font_cached)
        job.dc->delete_font(job.font);
    job.font = font;
    job.font_cached = cached;
}

} // namespace

void __prn_create_font(prn_job& job, int height, int width)
{
    plat::print_font_request r;
    r.face = job.face.empty() ? default_face(*job.dc) : job.face;
    // Height 0 takes the height of the font selected at the moment.
    r.height = height == 0 ? job.dc->metrics().height : height;
    r.width = width;
    r.weight = weight_of(job.style);
    r.italic = italic_of(job.style);
    r.underline = underline_of(job.style);
    // Tenths of a degree in the opposite sense: rotation 90 becomes -900.
    r.escapement = job.rotation * -10;
    r.symbol = ch_name_lowered(r.face) == "symbol";
    take_font(job, job.dc->create_font(r), 0);
}

void __prn_fit_font(prn_job& job)
{
    const int wanted_h = job.height;
    const int wanted_w = job.width;
    // The wanted height includes the external leading, so the first try leaves it out. The leading
    // is that of the font already selected, which is why a font must be created before fitting.
    int h = wanted_h - job.dc->metrics().external_leading;
    int w = wanted_w;
    const int start_h = h, start_w = w;
    int step_h = fit_step, step_w = fit_step;
    // One dimension's step: grow while below the wanted value, turn back by
    // one step when above it, then shrink while above.
    auto adjust = [](int measured, int wanted, int& value, int& step) {
        // Suppose 240 is wanted and each font measures 3 above its value. From 234 it tries 236
        // (239) and 238 (241), turns back to 236 and stops there, as 239 is no longer too large.
        if (step > 0) {
            if (measured < wanted) {
                value += step;
                return true;
            }
            if (measured > wanted) {
                step = -fit_step;
                value -= fit_step;
                return true;
            }
            return false;
        }
        if (measured > wanted) {
            value -= fit_step;
            return true;
        }
        return false;
    };
    for (;;) {
        __prn_create_font(job, h, w);
        bool changed = false;
        // A wanted value of 0 leaves that dimension unfitted.
        if (wanted_h != 0) {
            const plat::print_font_metrics m = job.dc->metrics();
            changed = adjust(m.height + m.external_leading, wanted_h, h, step_h) || changed;
        }
        if (wanted_w != 0) {
            const double cw = __prn_char_width(job);
            // The width may be fractional, so the comparison becomes one below, equal or one
            // above: 119.6 against 120 counts as 119, and 120.4 as 121. Truncation would take
            // 120.4 for a match.
            const int measured = cw < wanted_w ? wanted_w - 1 : cw > wanted_w ? wanted_w + 1 : wanted_w;
            // adjust stands first so that it runs even when the height has already changed.
            changed = adjust(measured, wanted_w, w, step_w) || changed;
        }
        // The font of the last pass stays selected; at the reach limit the newest sizes are not
        // tried.
        if (!changed || std::abs(h - start_h) > fit_reach || std::abs(w - start_w) > fit_reach)
            break;
    }
}

void __prn_select_font(prn_job& job, const std::string& face_in, int style, int height, int width, int fit,
                       int rotation)
{
    if (!job.dc)
        return;
    const std::string face = face_for(face_in);
    if (height == 0) {
        // Height 0 keeps the job's height, or takes it from the selected font when the job has
        // none yet.
        if (job.height == 0) {
            const plat::print_font_metrics m = job.dc->metrics();
            job.height = m.height + m.external_leading;
        }
        height = job.height;
    }
    if (face == job.face && style == job.style && height == job.height && rotation == job.rotation &&
        width == job.width)
        return;
    job.face = face;
    job.style = style;
    job.height = height;
    job.width = width;
    job.rotation = rotation;
    if (const cache_entry* e = cache_find(job.dc.get(), face, style, height, width, rotation)) {
        // Marked as cached, so a later take_font leaves it alive for other requests.
        take_font(job, e->font, 1);
    } else {
        if (fit) {
            // Width 0 leaves the width to the device; this first font supplies the leading for the
            // fit.
            __prn_create_font(job, height, 0);
            __prn_fit_font(job);
        } else {
            __prn_create_font(job, height, width);
        }
        // The key holds the size asked for, not the fitted one, so repeating the request skips the
        // fitting.
        if (cache_add(cache_entry{face, style, height, width, rotation, job.dc.get(), job.font}))
            job.font_cached = 1;
    }
    // The record carries measured values, so it follows the selection.
    if (rec_page_open(job))
        __prn_write_font_record(job);
}

void prn_select_print_font(prn_job& job)
{
    __prn_select_font(job, print_settings.print_font_face, print_settings.print_font_style,
                      print_settings.print_line_height, print_settings.print_char_width, 1,
                      print_settings.print_rotation);
}

double __prn_char_width(prn_job& job)
{
    const plat::print_font_metrics m = job.dc->metrics();
    if (m.fixed_pitch)
        return job.dc->text_width("MMMMMWWWWW") / 10.0;
    return m.ave_char_width;
}

int __prn_line_height(prn_job& job, int use_pending)
{
    // The pending font comes first, then the setting, then the selected font's own height; without
    // a device the answer is 0.
    if (use_pending && job.pending_font && job.pending_font->line_height != 0)
        return job.pending_font->line_height;
    if (print_settings.print_line_height != 0)
        return print_settings.print_line_height;
    if (!job.dc)
        return 0;
    const plat::print_font_metrics m = job.dc->metrics();
    return m.height + m.external_leading;
}

char __prn_pitch(prn_job& job)
{
    return job.dc && job.dc->metrics().fixed_pitch ? 'F' : 'P';
}

void __prn_write_font_record(prn_job& job)
{
    if (!job.dc)
        return;
    const plat::print_font_metrics m = job.dc->metrics();
    // Internal leading is taken off, which leaves the character height without the space for
    // accents.
    rec_write_font(job.width, m.height - m.internal_leading, __prn_line_height(job, 0), job.style, job.rotation,
                     __prn_pitch(job), job.dc->face().substr(0, prn_face_limit));
}

std::unique_ptr<font_spec> __prn_font_spec_new()
{
    auto spec = std::make_unique<font_spec>();
    spec->face = print_settings.print_font_face;
    spec->line_height = print_settings.print_line_height;
    spec->char_width = print_settings.print_char_width;
    spec->style = print_settings.print_font_style;
    spec->rotation = print_settings.print_rotation;
    return spec;
}

// Runs while the devices still exist. Entries are matched by device address, so one outliving its
// device could match a new device at the same address.
void __prn_delete_cached_fonts()
{
    for (const cache_entry& e : font_cache) {
        for (const std::unique_ptr<prn_job>& job : prn_job_table) {
            if (job->dc.get() != e.device)
                continue;
            job->dc->delete_font(e.font);
            // The job's font is gone: the next selection makes it again.
            if (job->font == e.font) {
                job->font = 0;
                job->font_cached = 0;
                job->face.clear();
                job->height = 0;
            }
        }
    }
    font_cache.clear();
}

int prn_font_cache_count() { return static_cast<int>(font_cache.size()); }

} // namespace wolm

/*
 * Builds a font request from a spec, filling what it leaves open from a fallback spec and then
 * from fixed defaults.
 */
#include "print/charts/chart_font.h"

#include "runtime/prn_points.h"

namespace wolm {

plat::Font __chart_font(plat::Canvas& dc, const chart_font_spec& spec, const chart_font_spec* fallback, int height,
                        int escapement, int width, int zoom)
{
    plat::font_request r;
    if (height == 0) {
        const int size = spec.size != 0 ? spec.size : fallback && fallback->size != 0 ? fallback->size : 9;
        r.height = -__prn_points_to_pixels(dc, size, 'y', zoom);
    } else {
        r.height = height;
    }
    r.face = !spec.face.empty() ? spec.face : fallback && !fallback->face.empty() ? fallback->face : "Arial";
    // The three styles come from one spec as a set: a spec that gives them with bold off wins over
    // a bold fallback.
    const chart_font_spec* styles = spec.styles_given ? &spec : fallback && fallback->styles_given ? fallback : nullptr;
    if (styles) {
        r.weight = styles->bold ? 700 : 400;
        r.italic = styles->italic;
        r.underline = styles->underline;
    }
    r.escapement = escapement;
    r.width = width;
    return dc.create_font(r);
}

} // namespace wolm

#pragma once
// Regions: sets of pixels made of rectangles, ellipses and polygons, united,
// subtracted, intersected and combined by exclusive-or, asked whether they
// hold a point or meet a rectangle. Rectangles are pixel rectangles whose
// right and bottom edges lie outside (rect of window.h); an ellipse fills
// the rectangle it is inscribed in.
#include <memory>
#include <vector>

#include "plat/window.h"

namespace plat {

struct point;

class Region {
public:
    Region();  // empty
    ~Region();
    Region(const Region& other);
    Region& operator=(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(Region&& other) noexcept;

    static Region from_rect(const rect& r);
    static Region from_ellipse(const rect& r);
    // A polygon filled by the winding rule, or by the alternate rule.
    static Region from_polygon(const std::vector<point>& points, bool winding);

    Region& unite(const Region& other);
    Region& subtract(const Region& other);
    Region& intersect(const Region& other);
    Region& exclusive_or(const Region& other);

    bool empty() const;
    bool contains(int x, int y) const;
    // Whether any pixel of r belongs to the region.
    bool meets(const rect& r) const;
    // The smallest rectangle around the region (empty rect for an empty region).
    rect bounds() const;

    // Inside plat/ only: the native region (a QRegion*).
    const void* native() const;
    void* native();

private:
    struct impl;
    std::unique_ptr<impl> p_;
};

} // namespace plat

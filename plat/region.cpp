// Regions on Qt's QRegion.
#include "plat/region.h"

#include <QPolygon>
#include <QRegion>

#include "plat/dc.h"

namespace plat {

struct Region::impl {
    QRegion region;
};

namespace {

QRect to_qrect(const rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

} // namespace

Region::Region() : p_(std::make_unique<impl>()) {}
Region::~Region() = default;
// Copies the impl itself, not the pointer, so a later change to one region does not show in the
// other.
Region::Region(const Region& other) : p_(std::make_unique<impl>(*other.p_)) {}
Region& Region::operator=(const Region& other)
{
    *p_ = *other.p_;
    return *this;
}
// Allocates an empty impl before the swap, so the moved-from region is left empty but usable; the
// other methods dereference p_ without a check.
Region::Region(Region&& other) noexcept : p_(std::make_unique<impl>())
{
    std::swap(p_, other.p_);
}
// Swaps, so the source ends up with this region's old content, and p_ is null on neither side.
Region& Region::operator=(Region&& other) noexcept
{
    std::swap(p_, other.p_);
    return *this;
}

Region Region::from_rect(const rect& r)
{
    Region out;
    // A rectangle without positive width and height gives the empty region, and is never passed on
    // to Qt.
    if (r.width() > 0 && r.height() > 0)
        out.p_->region = QRegion(to_qrect(r));
    return out;
}

Region Region::from_ellipse(const rect& r)
{
    Region out;
    if (r.width() > 0 && r.height() > 0)
        out.p_->region = QRegion(to_qrect(r), QRegion::Ellipse);
    return out;
}

Region Region::from_polygon(const std::vector<point>& points, bool winding)
{
    Region out;
    // Fewer than three points enclose no area, so the result is empty.
    if (points.size() < 3)
        return out;
    QPolygon poly;
    for (const point& pt : points)
        poly << QPoint(pt.x, pt.y);
    // The rule matters where the outline crosses itself: in a five-pointed star drawn in one
    // stroke, winding fills the middle and odd-even leaves it out.
    out.p_->region = QRegion(poly, winding ? Qt::WindingFill : Qt::OddEvenFill);
    return out;
}

Region& Region::unite(const Region& other)
{
    p_->region = p_->region.united(other.p_->region);
    return *this;
}

Region& Region::subtract(const Region& other)
{
    p_->region = p_->region.subtracted(other.p_->region);
    return *this;
}

Region& Region::intersect(const Region& other)
{
    p_->region = p_->region.intersected(other.p_->region);
    return *this;
}

Region& Region::exclusive_or(const Region& other)
{
    p_->region = p_->region.xored(other.p_->region);
    return *this;
}

bool Region::empty() const { return p_->region.isEmpty(); }

bool Region::contains(int x, int y) const { return p_->region.contains(QPoint(x, y)); }

bool Region::meets(const rect& r) const
{
    return r.width() > 0 && r.height() > 0 && p_->region.intersects(to_qrect(r));
}

rect Region::bounds() const
{
    if (p_->region.isEmpty())
        return rect{};
    const QRect b = p_->region.boundingRect();
    // Right and bottom are computed because QRect::right() is left + width - 1. For left 10 and
    // width 20 it would give 29, while this gives 30, which to_qrect() turns back into the same
    // width.
    return rect{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
}

// Points at the QRegion inside the impl, which the region still owns. A move swaps the impls, so
// the pointer then follows the content to the other object.
const void* Region::native() const { return &p_->region; }
void* Region::native() { return &p_->region; }

} // namespace plat

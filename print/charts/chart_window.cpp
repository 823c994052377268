/*
 * Ties chart models to the shared table of graphic objects. A layer owns one model and hands it to
 * the chart drawing whenever its object is painted. Removal and repainting walk gobj_table and
 * pick the entries that belong to the given window and carry a chart, passing over empty slots and
 * other graphics.
 */
#include "print/charts/chart_window.h"

#include "print/charts/chart_draw.h"
#include "print/charts/chart_parse.h"
#include "win/gobj_mouse.h"
#include "win/gobj_paint.h"

namespace wolm {

namespace {

class chart_layer final : public gr_chart {
public:
    explicit chart_layer(std::unique_ptr<chart_state> state) : state_(std::move(state)) {}
    ~chart_layer() override { __chart_free(state_); }

    int draw(int level, plat::Window, plat::Dc& dc, const int outer[4], const int inner[4],
             plat::colour background) override
    {
        if (!state_)
            return 0;
        std::unique_ptr<plat::Canvas> canvas = plat::canvas_for_dc(dc);
        return __chart_draw(level, *state_, nullptr, *canvas, chart_rect{outer[0], outer[1], outer[2], outer[3]},
                            chart_rect{inner[0], inner[1], inner[2], inner[3]}, background);
    }

private:
    std::unique_ptr<chart_state> state_;
};

bool meets(const gobj_rect_px& a, const plat::rect& b)
{
    // Edges that merely touch do not count: x 0 with width 10 misses a rectangle whose left is 10.
    return a.x < b.right && b.left < a.x + a.width && a.y < b.bottom && b.top < a.y + a.height;
}

} // namespace

std::unique_ptr<gr_chart> chart_make_layer(std::unique_ptr<chart_state> state)
{
    return std::make_unique<chart_layer>(std::move(state));
}

int __chart_remove_window(plat::Window owner, double row, double column, int a, int b)
{
    const bool one = row != 0 && column != 0;
    int result = chart_none_removed;
    for (auto& o : gobj_table) {
        if (!o || o->window != owner || !o->chart)
            continue;
        if (one && (o->column != column || o->row != row))
            continue;
        // The area has to be invalidated first, while the object that describes it still exists.
        __gobj_invalidate_region(*o, a, b, 1);
        __gobj_free(o);
        result = chart_ok;
    }
    return result;
}

// Takes b before a, the reverse of __chart_remove_window; both are ints, so the compiler will not
// notice a swap.
void __chart_repaint_window(plat::Window owner, const plat::rect* r, int b, int a)
{
    for (auto& o : gobj_table)
        if (o && o->window == owner && o->chart && (!r || meets(__gobj_rect(*o, a, b), *r)))
            __gobj_paint(*o, nullptr, a, b);
}

} // namespace wolm

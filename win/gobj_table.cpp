// The table of graphic objects.
#include "win/gobj_table.h"

#include "win/gobj_mouse.h"
#include "win/gobj_picture.h"
#include "win/gobj_style.h"

namespace wolm {

// Owns the graphic objects in a fixed table and finds them by control id with a linear search.
// Adding replaces an object of the same id or takes the first empty entry, and the shape changes
// owner only when an entry was found. Every removal goes through __gobj_free, which leaves the
// entry empty for reuse.
std::unique_ptr<gr_object> gobj_table[gobj_table_size];

std::unique_ptr<gr_object> __gobj_new(plat::Window w, int level, int id, double column, double row, double width,
                                      double height, char placement, std::unique_ptr<gr_picture> picture,
                                      std::unique_ptr<gr_shape> shape, std::unique_ptr<gr_chart> chart)
{
    auto o = std::make_unique<gr_object>();
    o->window = w;
    o->level = level;
    o->id = id;
    o->column = column;
    o->row = row;
    o->width = width;
    o->height = height;
    o->placement = placement;
    o->picture = std::move(picture);
    o->shape = std::move(shape);
    o->chart = std::move(chart);
    return o;
}

void __gobj_free(std::unique_ptr<gr_object>& object)
{
    if (!object)
        return;
    // Must come first, while the object still exists, so that the mouse code does not keep a
    // pointer to a freed object.
    gobj_forget_capture(object.get());
    __img_release(object->picture);
    // Destroying the shape alone would not delete its font, which is a plain handle, so it is
    // released explicitly.
    __gobj_shape_release(object->shape);
    object->chart.reset();
    object.reset();
}

int __gobj_add(plat::Window w, int level, int id, int column, int row, double width, double height,
               std::unique_ptr<gr_shape>& shape)
{
    int at = __gobj_find(id);
    if (at >= 0) {
        // Empties the entry but keeps its index, so a replaced control stays at its place in the
        // search order.
        __gobj_free(gobj_table[at]);
    } else {
        for (int i = 0; i < gobj_table_size && at < 0; ++i)
            if (!gobj_table[i])
                at = i;
        if (at < 0)
            return 0;
    }
    gobj_table[at] = __gobj_new(w, level, id, column, row, width, height, 'G', nullptr, std::move(shape));
    return 1;
}

int __gobj_find(int id)
{
    for (int i = 0; i < gobj_table_size; ++i)
        if (gobj_table[i] && gobj_table[i]->id == id)
            return i;
    return -1;
}

gr_shape* __gobj_shape_of(int id)
{
    const int i = __gobj_find(id);
    return i >= 0 ? gobj_table[i]->shape.get() : nullptr;
}

void __gobj_remove_window(plat::Window w)
{
    gobj_forget_capture(nullptr);
    for (auto& o : gobj_table)
        if (o && o->window == w && o->shape)
            __gobj_free(o);
}

void gobj_free_all()
{
    gobj_forget_capture(nullptr);
    for (auto& o : gobj_table)
        __gobj_free(o);
}

} // namespace wolm

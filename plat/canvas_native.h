#pragma once
// Inside plat/ only: a drawing surface over a painter of the printer.
#include <memory>

#include "plat/canvas.h"

namespace plat::detail {

// A surface drawing with the painter (a QPainter*, which must outlive it);
// its state is saved on creation and put back when the surface goes.
std::unique_ptr<Canvas> canvas_for_painter(void* painter, int dpi_x, int dpi_y, int colours);

} // namespace plat::detail

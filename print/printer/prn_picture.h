#pragma once
// Pictures on paper: a picture file printed at a raster position of the
// LPRINT job, or recorded as "@P" while the job records.
#include <string>

#include "print/printer/prn_job.h"

namespace wolm {

constexpr int prn_not_through_driver = 7604;

// The picture at (row, column) of the raster, height x width raster cells
// (stretched with a size flag, else in its own size). 0, 7604 while
// print_via_windows is 0 or without an LPRINT job, or 7500 when the
// picture cannot be loaded (then nothing is recorded either). Without a
// device nothing is drawn (0).
int __lprint_picture(double row, double column, double height, double width, int size_flag,
                     const std::string& file);

// Prints the picture at (x, y) twips from the page's corner (the origin
// included), w x h twips when stretched, else in its own size at the
// job's resolution; the pixel grid of that resolution places it. 0, or
// 7500 when it cannot be loaded. The transparent colour of pictures (GUI
// colour 10) is left out.
int __prn_picture(prn_job& job, int x, int y, int w, int h, int size_flag, const std::string& file);

// The printer layer's service for replayed "@P" records.
int prn_picture_service(int handle, int x, int y, int w, int h, int stretch, const char* file);

} // namespace wolm

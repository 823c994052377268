#pragma once
// The character raster of the page (columns x rows over the printable
// page), output positions on it, and the printable page size.
#include "print/printer/prn_job.h"

namespace wolm {

constexpr double twips_per_mm = 56.69291338582678;
constexpr int twips_per_point = 20;

// Cell width and line height of the raster on the job's page, in twips.
double prn_raster_cell_width(const prn_job& job);
double prn_raster_line_height(const prn_job& job);

// Computes the raster from the job: its pending font (else the print font)
// is selected and measured; columns and rows are what fit the page, the
// rests what they leave. Without a device: 80 columns, 60 rows.
void __prn_compute_raster(prn_job& job);

// Moves the output to column and row (1-based; a pending position's values
// take precedence): 1, or -1 (and nothing prints until the next valid
// position or page start) when it lies outside the raster.
int __prn_set_grid_pos(prn_job& job, double column, double row);

// Before a line-graphics run: x follows the job's column.
void prn_column_snap(prn_job& job);

// The printable page size from the device, less the origin and 20 twips.
void __prn_page_size(prn_job& job);

} // namespace wolm

/*
 * Fills three shared tables of colours, brushes and dash patterns that charts index by entry
 * number. One function writes all of them and sets a flag, the other calls it only while the flag
 * is unset. Until then the tables hold just default-constructed values, so the fill has to run
 * before they are read.
 */
#include "print/charts/chart_defaults.h"

namespace wolm {

std::array<plat::colour, chart_palette_size> chart_palette{};
std::array<plat::brush, chart_hatch_count> chart_hatches{};
std::array<std::string, chart_dash_count> chart_dashes{};

namespace {

bool filled = false;

} // namespace

// Running this again overwrites all three tables, including entries changed since the first fill;
// __chart_defaults_once leaves such changes alone.
void __chart_defaults()
{
    static constexpr int rgb[chart_palette_size][3] = {
        {128, 0, 0},     {0, 0, 128},     {0, 128, 0},     {128, 0, 128},   {128, 64, 0},    {0, 128, 128},
        {128, 128, 0},   {128, 128, 128}, {255, 128, 0},   {64, 64, 64},    {255, 128, 128}, {192, 192, 192},
        {0, 0, 0},       {255, 255, 0},   {255, 255, 255}, {255, 0, 0},     {0, 0, 255},     {0, 255, 0},
        {255, 0, 255},   {0, 255, 255},   {128, 128, 255}};
    for (int i = 0; i < chart_palette_size; ++i)
        chart_palette[static_cast<std::size_t>(i)] = plat::make_rgb(rgb[i][0], rgb[i][1], rgb[i][2]);
    // The order counts, since entries are picked by index.
    chart_hatches = {plat::brush::hatched(plat::hatch::horizontal),
                     plat::brush::hatched(plat::hatch::vertical),
                     plat::brush::hatched(plat::hatch::backward_diagonal),
                     plat::brush::hatched(plat::hatch::cross),
                     plat::brush::hatched(plat::hatch::forward_diagonal),
                     plat::brush::hatched(plat::hatch::diagonal_cross),
                     plat::brush::solid(plat::make_rgb(255, 255, 255))};
    chart_dashes = {"", "d", "p", "dp", "dpp", "ddp", "dppp", "ddpp", "dddp"};
    filled = true;
}

void __chart_defaults_once()
{
    if (!filled)
        __chart_defaults();
}

} // namespace wolm

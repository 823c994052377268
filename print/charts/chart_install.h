#pragma once
// Joins the chart layer to the layers below it: the printing replay draws
// "@B" records through it, and the window system removes and repaints the
// chart objects of its windows.
namespace wolm {

void chart_install();

} // namespace wolm

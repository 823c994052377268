#include "print/charts/chart_install.h"

#include "print/charts/chart_defaults.h"
#include "print/charts/chart_replay.h"
#include "print/charts/chart_window.h"
#include "print/printer/prn_state.h"
#include "win/chart_objects.h"

namespace wolm {

namespace {

// A chart of a replayed recorder file, at 100 % on the printer's page,
// coloured as the printer can.
void replay_on_paper(plat::PrintDevice& device, std::string& line, rec_reader& in)
{
    std::unique_ptr<plat::Canvas> canvas = device.canvas();
    __chart_replay(0, canvas.get(), &in, line, nullptr, 0, nullptr, 0, 0, 0, 100, 0);
}

} // namespace

void chart_install()
{
    __chart_defaults_once();
    chart_hooks.remove_window = __chart_remove_window;
    chart_hooks.repaint_window = __chart_repaint_window;
    print_services.chart_replay = replay_on_paper;
}

} // namespace wolm

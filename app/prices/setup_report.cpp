// Routine 507, the general set-up, and what went wrong in a run of it.
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/prices/catalogue_setup.h"
#include "app/prices/code_table.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The failed writes counted when the run began, and the tables not taken.
// Reset when a run begins.
struct setup_faults {
    int failures_before = 0;
    std::vector<std::string> not_taken;
};
setup_faults faults;

} // namespace

int app_setup_general_driver()
{
    setup_report_begin();
    for (int routine : {812, 813, 814})
        if (!app_call(routine))
            return 1;
    const std::string failures = setup_report_failures();
    md_wait(failures.empty() ? "Set-Up-Allgemein erfolgreich durchgeführt."_cp850 : failures);
    return 1;
}

void setup_report_begin()
{
    faults = setup_faults{code_writes.code_write_failures, {}};
}

void setup_report_set_not_taken(const std::string& name) { faults.not_taken.push_back(name); }

std::string setup_report_failures()
{
    const int failed_writes = code_writes.code_write_failures - faults.failures_before;
    if (failed_writes == 0 && faults.not_taken.empty())
        return std::string();
    std::string text = "Set-Up-Allgemein mit Fehlern beendet:"_cp850;
    if (failed_writes > 0)
        text += " " + std::to_string(failed_writes) + " Schreibfehler";
    if (!faults.not_taken.empty()) {
        text += failed_writes > 0 ? ", nicht übernommen: "_cp850 : " nicht übernommen: "_cp850;
        for (std::size_t i = 0; i < faults.not_taken.size(); ++i)
            text += (i ? ", " : "") + faults.not_taken[i];
    }
    return text + ".";
}

} // namespace qz4

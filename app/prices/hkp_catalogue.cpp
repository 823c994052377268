/*
 * Writes a small tree of code-table entries from the top down: the root "SYAPB", the entry "KVHKP"
 * under it, then one entry per row of the groups table under both. Every call goes through
 * setup_run_writer, and the first failure ends the run.
 */
#include "app/prices/hkp_catalogue.h"

#include "app/prices/setup_write.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The digit positions ("St") of an HKP position number they describe.
const code_seed groups[] = {
    {"GESGR", "St 1-2 -Gesetzliche Grundlage"},
    {"ARTVS", "St 3-3 - Art der Versorgung"},
    {"VGAAL", "St 4-6 - Vergütungsart - Allgemein"_cp850},
    {"VGAPA", "St 4-6 - Vergütungart - Pauschalen"_cp850},
    {"VGAEL", "St 4-6 - Vergütungsart - Einzelleistungen"_cp850},
    {"VGAZU", "St 4-6 - Vergütungsart - Zuschläge"_cp850},
    {"VGAHW", "St 4-6 - Vergütungsart - Hausbesuch und Wegegeld"_cp850},
    {"VGERG", "St 4-6 - Ergänzender HKP-Anspruch §37(2) S. 3 SGBV / Fianzierungsant. SGB XI"_cp850},
};

} // namespace

int app_setup_hkp_catalogue()
{
    if (!setup_run_writer(823, 1, {"SYAPB"}, "System-Abrechnungs-Positionsbeschreibung") ||
        !setup_run_writer(558, 2, {"SYAPB", "KVHKP"}, "Krankenversicherung-Häusliche Krankenpflege"_cp850))
        return 1;
    // Each row extends the key path of the two entries above, so they are written first. The
    // result is 1 after a failure too.
    for (const code_seed& g : groups)
        if (!setup_run_writer(778, 3, {"SYAPB", "KVHKP", g.code}, g.text))
            return 1;
    return 1;
}

} // namespace qz4

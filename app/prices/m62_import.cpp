// M62: the GOÄ and GOZ imports (routines 386 and 388) and the text writer
// (774). An import reads and checks the whole file first; a file with a
// fault, or one that cannot be opened or read, leaves the price files as
// they were and only its message is shown. A write that fails ends the
// writing, and the price files get back the records they held before the
// import (import_snapshot.h). The closing message follows a run in which
// every record was written.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/messages.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/startup_text.h"
#include "app/prices/fee_schedule.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/prices/import_file.h"
#include "app/prices/import_snapshot.h"
#include "app/prices/price_mask_support.h"

namespace qz4 {

namespace {

// What the running import read, for the text writer, and the texts it
// could not write. Reset when the import ends.
struct running_import {
    const fee_schedule* reading = nullptr;
    fee_schedule_file read_file;
    int text_failures = 0;
};
running_import running;

void import(const fee_schedule& schedule, const std::string& name)
{
    if (!read_fee_schedule(schedule, name, running.read_file))
        return;
    if (running.read_file.positions.empty()) {
        // A header alone would clear the schedule's texts.
        show_no_data_lines(name);
        running = running_import{};
        return;
    }
    // The price files as they are, to be put back should a write fail.
    import_snapshot before;
    if (const std::string fault = before.take({dd_preis, dd_preisz, dd_preist}); !fault.empty()) {
        md_wait(fault + "\r\nEs wurde nichts eingelesen!");
        running = running_import{};
        return;
    }
    if (schedule.with_texts) {
        // The GOÄ's price kind stands in the table field afterwards.
        set_text(TYP_s, "AB  ");
        md_redisplay(m62::table);
    }
    int failures = write_fee_positions(schedule, running.read_file);
    bool go_on = true;
    if (failures == 0) {
        running.reading = &schedule;
        running.text_failures = 0;
        go_on = app_call(774);
        failures += running.text_failures;
    }
    running = running_import{};
    if (!go_on || failures > 0) {
        // Whole or none: what was written goes again.
        if (before.put_back())
            md_wait("Es wurde nichts eingelesen, die Preisdateien sind wie vor dem Import!");
        return;
    }
    const std::string done = "Import der CSV-Datei: <" + name + "> abgeschlossen!";
    md_wait(done);
}

} // namespace

int m62_import_goa()
{
    const std::string name = trimmed(text_of(GOA_PFAD_s));
    {
        const bulk_insert_scope bulk;
        import(goa_schedule, name);
    }
    app_refuse_input();
    return 1;
}

int m62_import_goz()
{
    import(goz_schedule, trimmed(text_of(GOZ_PFAD_s)));
    app_refuse_input();
    return 1;
}

int m62_write_price_texts()
{
    if (running.reading)
        running.text_failures += write_fee_texts(*running.reading, running.read_file);
    return 1;
}

} // namespace qz4

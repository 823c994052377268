// Routines 812, 891 and 892: the catalogue of nationalities "SYNAT".
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/catalogue_setup.h"
#include "app/prices/code_table.h"
#include "app/prices/nationality_table.h"
#include "app/prices/setup_write.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"

namespace qz4 {

using namespace wolm::literals;

// These two carry the current entry from a set-up loop to the routine it calls by number; the
// federal states use them too, so set both before each call.
wolm::str_obj seed_code;
wolm::str_obj seed_text;

int app_setup_nationalities()
{
    // Comes first because routines 891 and 892 read the catalogue code from the TYP1 record
    // variables.
    setup_write_entry(1, {"SYNAT"}, "Nationalitäten"_cp850, " bei write TYP1!");
    shared_list_count = 0;
    for (int i = 0; i < nationality_count; ++i) {
        set_text(seed_code, nationalities[i].code);
        set_text(seed_text, nationalities[i].name);
        if (!app_call(891))
            return 1;
        // "LAEKZ" is written once, straight after the first nationality. If that fails, the loop
        // ends with only that one country handled.
        if (i == 0 && !app_call(892))
            return 1;
    }
    return 1;
}

int app_setup_write_country()
{
    // Counted before the write, so the first message shows 1 and a failed write still uses up a
    // number.
    shared_list_count = shared_list_count + 1;
    const std::string progress = "Schreiben Ländersatz Nummer: "_cp850 +
                                 std::to_string(static_cast<long>(shared_list_count));
    wolm::msg_emit(wolm::msg_line, progress.c_str());
    code_entry_set(2, {field_text(dd_typ1, typ1::typ1_s), text_of(seed_code)}, text_of(seed_text));
    setup_store(dd_typ2, " bei write typ2!");
    return 1;
}

int app_setup_write_laekz_entry()
{
    setup_write_entry(2, {field_text(dd_typ1, typ1::typ1_s), "LAEKZ"}, "Länderkennzeichen"_cp850,
                      " bei write typ2!");
    return 1;
}

} // namespace qz4

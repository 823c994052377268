// Routines 813 and 893: the federal states under "SGERL" and "SYVBH", and
// their info records under "SYPZU"/"SYVBH".
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/startup_text.h"
#include "app/prices/catalogue_setup.h"
#include "app/prices/code_table.h"
#include "app/prices/setup_write.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The whole country comes first, then the 16 states; they are written in this order, and each code
// also becomes the key of an info record.
const code_seed federal_states[] = {
    {"DE", "Bundesrepublik Deutschland"}, {"BW", "Baden-Württemberg"_cp850}, {"BY", "Bayern"},
    {"BE", "Berlin"},                     {"BB", "Brandenburg"},             {"HB", "Bremen"},
    {"HE", "Hessen"},                     {"HH", "Hamburg"},                 {"MV", "Mecklenburg-Vorpommern"},
    {"NI", "Niedersachsen"},              {"NW", "Nordrhein-Westfalen"},     {"RP", "Rheinland-Pfalz"},
    {"SL", "Saarland"},                   {"SN", "Sachsen"},                 {"ST", "Sachsen-Anhalt"},
    {"SH", "Schleswig-Holstein"},         {"TH", "Thüringen"_cp850},
};

const char* const typ1_failed = " bei write TYP1!";
const char* const typ2_failed = " bei write typ2!";

} // namespace

// The order of the headers matters: routine 893 takes its catalogue from the TYP1 record
// variables, so "SGERL" has to be the last level-1 entry written before the loop.
int app_setup_federal_states()
{
    setup_write_entry(1, {"SYPZU"}, "System-Partner-Zusatzinfo", typ1_failed);
    setup_write_entry(2, {"SYPZU", "SYVBH"}, "System-Vertragsregel-Beihilfe", typ2_failed);
    setup_write_entry(1, {"SYVBH"}, "System-Vertragsregel-Beihilfe", typ1_failed);
    setup_write_entry(1, {"SGERL"}, "Germany-Bundesländer"_cp850, typ1_failed);
    // Routine 893 is called by number without arguments, so code and text reach it through
    // seed_code and seed_text. A false result ends the loop, yet 1 is still returned.
    for (const code_seed& s : federal_states) {
        set_text(seed_code, s.code);
        set_text(seed_text, s.text);
        if (!app_call(893))
            return 1;
    }
    return 1;
}

// Stores one state three times: under the catalogue held in TYP1, under "SYVBH", and as an info
// record with the state's code as its key.
int app_setup_write_state()
{
    const std::string catalogue = field_text(dd_typ1, typ1::typ1_s);
    setup_write_entry(2, {catalogue, text_of(seed_code)}, text_of(seed_text), typ2_failed);
    // Only the first key field changes; code and text are still in the TYP2 record variables from
    // the write before. "SGERL"/"BW" is thus stored again as "SYVBH"/"BW".
    set_field(dd_typ2, typ2::typ1_s, "SYVBH");
    setup_store(dd_typ2, typ2_failed);

    // Reads the "SGERL" entry back so that the info record gets the text as stored. If it can't be
    // read, TYP2 is cleared, so WERT1$ doesn't pick up text left from another record.
    set_field(dd_typ2, typ2::typ1_s, "SGERL");
    set_field(dd_typ2, typ2::typ2_s, text_of(seed_code));
    if (!code_entry_read(2))
        app_init_record(dd_typ2);
    app_init_record(dd_info);  // KZ$ blank, WERT3 and WERT4 0
    set_field(dd_info, info::typ_s, "SYPZU");
    set_field(dd_info, info::utyp_s, "SYVBH");
    set_field(dd_info, info::key_s, text_of(seed_code));
    set_field(dd_info, info::wert1_s, field_text(dd_typ2, typ2::bez_s));
    setup_store(dd_info, " bei write info!");
    return 1;
}

} // namespace qz4

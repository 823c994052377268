// Routines 814, 895-901 and 926-928: the general part of the set-up.
#include "app/dispatch/app_dispatch_rules.h"
#include "app/prices/catalogue_setup.h"
#include "app/prices/setup_write.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {


// A catalogue header through writer 929, then its entries through 925.
bool catalogue(const char* code, const char* text, std::initializer_list<code_seed> entries)
{
    // The header must be stored before its entries, so a failure here writes none of them. The
    // level passed to a writer equals the number of codes in the list: 1 for the header, 2 for an
    // entry.
    if (!setup_run_writer(929, 1, {code}, text))
        return false;
    // Stops at the first entry that fails; the ones before it are not taken back.
    for (const code_seed& e : entries)
        if (!setup_run_writer(925, 2, {code, e.code}, e.text))
            return false;
    return true;
}

// The reduction reasons; the PKV's first one has its own text.
bool reduction_reasons(const char* code, const char* text, const char* first_reason)
{
    // Both catalogues share the same five codes, so a reason has the same code in either one.
    return catalogue(code, text,
                     {{"00001", first_reason},
                      {"2,3fa", "Begrenzung auf 2,3-fach, da nicht begründet"_cp850},
                      {"3,5fa", "Begrenzung auzf 3,5-fach, da nicht begründet"_cp850},
                      {"PRGEB", "Praxisgebühr 10 Ç pro Quartal"_cp850},
                      {"SONST", ""}});
}

// The two level-2 entries of "VERTR" and "VERTV" under their header.
bool contract_catalogue(const char* code, const char* text)
{
    // The && chain keeps the order header, "LEAKV", "LEAPV" and stops at the first failure; the
    // result tells the caller whether all three were written.
    return setup_run_writer(823, 1, {code}, text) &&
           setup_run_writer(558, 2, {code, "LEAKV"}, "Leistungsart - Krankenversicherung") &&
           setup_run_writer(558, 2, {code, "LEAPV"}, "Leistungsart - Pflegeversicherung");
}

} // namespace

// Runs the parts in this order and stops at the first call that gives false. The return value is 1
// either way, so it does not show whether the set-up got to the end.
int app_setup_general()
{
    for (int r : {894, 895, 896, 897, 898, 899, 900, 901, 727})
        if (!app_call(r))
            return 1;
    return 1;
}

int app_setup_partner_types()
{
    // The result is dropped: if "KH" fails, "RP" and "AB" stay, "ARZ" and those after it are not
    // tried, and the routine still returns 1.
    catalogue("SYPTY", "Partner-Typ",
              {{"RP", "Apotheken"},
               {"AB", "Arzt"},
               {"KH", "Krankenhaus"},
               {"ARZ", "Abrechnungszentrum für Leistungserbringer"_cp850},
               {"BF", "Beförderer/Transporteur"_cp850},
               {"HM", "Heil-/Hilfsmittelerbringer"},
               {"HP", "Heilpraktiker"},
               {"SB", "Sanatorium"},
               {"ZB", "Zahnarzt"},
               {"PF", "Pflegeleistungen Krankenversicherung"},
               {"SO", "Sonstiger"},
               {"GKV", "Gesetzliche Krankenversicherung"},
               {"PKV", "Private Krankenversicherung"},
               {"BEIHS", "Beihilfestelle"}});
    return 1;
}

int app_setup_service_catalogues()
{
    // Same pattern as app_setup_general: a false result skips the remaining routines.
    for (int r : {926, 777, 927, 928})
        if (!app_call(r))
            return 1;
    return 1;
}

int app_setup_service_types()
{
    // The || stops at the first failure, so no kind is written unless both "SYLEA" and
    // "SYLEA"/"LEAKV" above it were.
    if (!setup_run_writer(823, 1, {"SYLEA"}, "System-Leistungs-Arten") ||
        !setup_run_writer(558, 2, {"SYLEA", "LEAKV"}, "Leistungsarten - Krankenversicherung"))
        return 1;
    const code_seed kinds[] = {
        {"AB", "Ärztliche Behandlung"_cp850},
        {"BF", "Beförderungskosten"_cp850},
        {"HM", "Heil-/Hilfsmitte - Krankengymnastik, Hörgerät und dergleichen"_cp850},
        {"HK", "Heilkur"},
        {"HP", "Heilpraktiker"},
        {"KB", "Kieferorthopädische Behandlung"_cp850},
        {"KH", "Krankenhausbehandlung"},
        {"RP", "Arzneimittel"},
        {"SB", "Sanatoriumsbehandlung"},
        {"SO", "Sonstiges"},
        {"ZB", "Zahnbehandlung"},
        {"ZE", "Zahnersatz"},
        {"PF", "Pflegeleistungen der Krankenversicherung"},
    };
    // Each kind is a level-3 entry carrying the codes of both levels above, for example "SYLEA",
    // "LEAKV", "AB".
    for (const code_seed& k : kinds)
        if (!setup_run_writer(778, 3, {"SYLEA", "LEAKV", k.code}, k.text))
            return 1;
    return 1;
}

int app_setup_nursing_service_type()
{
    // Relies on the "SYLEA" header, which app_setup_service_types writes. No kinds are put under
    // "LEAPV" here.
    setup_run_writer(558, 2, {"SYLEA", "LEAPV"}, "Leistungsarten - Pflegeversicherung");
    return 1;
}

int app_setup_contracts()
{
    // "VERTV" is begun only when "VERTR" was written with both its entries.
    if (contract_catalogue("VERTR", "Vertrag"))
        contract_catalogue("VERTV", "Vertragsverknüpfung"_cp850);
    return 1;
}

int app_setup_pkv_contract_types()
{
    // Writes the header alone; the catalogue starts without entries.
    setup_run_writer(929, 1, {"SYVTP"}, "System-Verträge-PKV-Unternehmen"_cp850);
    return 1;
}

int app_setup_reimbursement_types()
{
    catalogue("BHTYP", "Erstattungstyp",
              {{"KOERS", "Kostenerstattung § 13 (2) SGB V"_cp850}, {"BEIHI", "Beihilfe"}});
    return 1;
}

int app_setup_aid_reduction_reasons()
{
    // "KURBH" and "KURPV" differ in header text and in the text of reason "00001"; a change to the
    // other reasons affects both.
    reduction_reasons("KURBH", "Beih-Kürzungsgrund"_cp850, "Keine Leistung der Beihilfe/Krankenversicherung");
    return 1;
}

int app_setup_pkv_reduction_reasons()
{
    reduction_reasons("KURPV", "PV-Kürzungsgrund"_cp850, "Keine Leistung des PKV-Unternehmens");
    return 1;
}

} // namespace qz4

// Routines 234-247 and 659-664 of M26, the transport costs, and M27.
#include <charconv>
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_build.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/frame/nested_mask.h"
#include "app/receipts/m26_transport.h"
#include "app/receipts/receipt_attachments.h"
#include "runtime/cp850_text.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Event numbers for the receipt pick in m26_pick_main_receipt: the first is cleared before the
// list opens, the second carries routine 661 just while the list runs.
constexpr int after_read_of_receipts = 2, row_filter = 93;

// The last write of the transport record and its receipt stored both.
bool transport_stored = false;

// The certificate reminder that the means pick puts before the hint.
std::string reminder_prefix;

// One row of a code table: the code is what the transport record stores, the text is what the mask
// shows for it.
struct coded_text {
    int code;
    const char* text;
};

// The codes go into abrbf::grund, so renumbering a row would give stored records another reason.
// 99 does not follow 12, which is why rows are searched by code and not indexed.
const coded_text reasons[] = {
    {1, "Fahrt zur stationären Krankenhausbehandlung"_cp850},
    {2, "Fahrt im Rahmen einer stationären Krankenhausverlegung"_cp850},
    {3, "Fahrt zur ambulanten Behandlung in Ausnahmefällen"_cp850},
    {4, "Fahrt zur Vor-/Nachstationären Behandlung"_cp850},
    {5, "Fahrt zur ambulante Operation im Krankenhaus/Arztpraxis inkl. Vor-/Nachstationärer Behandlung"_cp850},
    {6, "Krankentransport"},
    {7, "Eltern-/Betreuerbesuchsfahrten bei stat. untergebrachtem Kind"},
    {8, "Rettungsfahrt und Flüge zur erforderlichen Krankenhausbehandlung"_cp850},
    {9, "Fahrt zur stationäre Rehabilitationsmaßnahme"_cp850},
    {10, "Fahrt zur Mutter-/Vater-Kind-Rehabilitationsmaßnahme"_cp850},
    {11, "Fahrt Familienorientierte Reha bei Krebs-/Herzerkrankung oder Mukovizidoseerkrankung eines Kindes"},
    {12, "Fahrt zur ambulanten Rehamaßnahme an einem anerkannten Kurort"_cp850},
    {99, "Sonstiger Grund"},
};

// Keep the codes running 1, 2, 3 and so on in this order: m26_pick_means lists the rows as they
// stand and then tests the chosen row number, not the code, for car (1) and taxi (2).
const coded_text means[] = {
    {1, "Privat-PKW"}, {2, "Taxi"}, {3, "Öffentliches Verkehrsmittel"_cp850},
    {4, "Notarztwagen"}, {5, "Krankentransport"}, {6, "Flugzeug"},
};

std::string text_in(const coded_text* table, std::size_t n, int code)
{
    // A linear search; the first row with the code wins.
    for (std::size_t i = 0; i < n; ++i)
        if (table[i].code == code)
            return table[i].text;
    // Code 0 (nothing picked yet) and unknown codes end here. m26_fill_texts relies on the empty
    // text to leave the display variable alone.
    return "";
}

// Pick-list entries that differ from the stored texts.
const char* const short_entry_5 =
    "5;Fahrt zur ambulanten Operation im Krankenhaus/Arztpraxis inkl.Vor-/Nachstationärer Behandlung"_cp850;
// Used by the list of all reasons; it differs from the table's text for code 5 in having no blank
// after "inkl.".
const char* const full_entry_5 =
    "5;Fahrt zur ambulante Operation im Krankenhaus/Arztpraxis inkl.Vor-/Nachstationärer Behandlung"_cp850;

// Builds a pick-list row in the two columns "Nr;Bezeichnung": entry(6) gives "6;Krankentransport".
// entry_code and md_cell take it apart again.
std::string entry(int code) { return std::to_string(code) + ";" + transport_reason_text(code); }

void back_or_stay()
{
    if (!md_back_to_field())
        return;
}

// Looks up the service kind of the receipt that is in dd_abr at the moment of the call, so the
// main receipt must still be there and not yet have been replaced by the transport receipt.
void service_kind_of_main_receipt()
{
    app_init_record(dd_typ3);
    set_field(dd_typ3, typ3::typ1_s, "SYLEA");
    set_field(dd_typ3, typ3::typ2_s, text_of(LEI_TYP_s));
    set_field(dd_typ3, typ3::typ3_s, field_text(dd_abr, abr::lei_art_s));
    // After a miss the record is initialised again, so that the key parts set above are not shown
    // as if a service kind had been found.
    if (!md_read(dd_typ3))
        app_init_record(dd_typ3);
    set_text(M26_LEI_ART_s, field_text(dd_typ3, typ3::typ3_s));
    set_text(LEI_ART_TEXT_s, field_text(dd_typ3, typ3::bez_s));
}

// "street, town"; a part that is empty is left out with its comma.
std::string address(const std::string& street, const std::string& town)
{
    // When one part is empty, s + t is just the other one: "Hauptstr. 1" and "" give "Hauptstr.
    // 1", while "Hauptstr. 1" and "Bonn" give "Hauptstr. 1, Bonn". Two empty parts give "".
    const std::string s = trimmed(street), t = trimmed(town);
    return s.empty() || t.empty() ? s + t : s + ", " + t;
}

// What the mask itself put into the places and the trip date since it was
// opened. A place or a date the user typed (or the stored record held) is
// kept: the records taken in fill only what is empty or still theirs.
struct filled_by_mask {
    std::string from, to;
    // 0 stands for no date, both here and in the record.
    double date = 0;
} filled;

// Writes the place if the field is empty or still holds what the mask last put there. If the mask
// filled in "A, Bonn" and the user changed it to "B, Bonn", the two differ and the user's text
// stays.
void fill_place(int field, std::string& filled_place, const std::string& place)
{
    const std::string now = field_trimmed(dd_abrbf, field);
    if (!now.empty() && now != filled_place)
        return;
    set_field(dd_abrbf, field, place);
    // Remembers the text as read back from the record, not the argument: the next call compares
    // against the trimmed field, and the two must agree even if the field holds the place in a
    // changed form.
    filled_place = field_trimmed(dd_abrbf, field);
}

// The same rule as fill_place, for the trip date: a date other than 0 that the mask did not set
// itself is kept, so picking another main receipt does not overwrite a typed date.
void fill_trip_date(double day)
{
    const double now = field_number(dd_abrbf, abrbf::datum);
    if (now != 0 && now != filled.date)
        return;
    set_field_number(dd_abrbf, abrbf::datum, day);
    filled.date = day;
}

// Takes the person from dd_bempf, so the caller has to have the right person's record there first.
void person_address_as_from()
{
    fill_place(abrbf::ort_von_s, filled.from,
               address(field_text(dd_bempf, bempf::str_s), field_text(dd_bempf, bempf::ort_s)));
}

// The receipt being edited back in the ABR variables.
void restore_transport_receipt()
{
    // The text is put in first because it supplies the key for md_read. If the read fails, it is
    // put in again, so dd_abr holds the receipt whatever the failed read left behind.
    const std::string receipt = text_of(transport_receipt_text);
    md_put_record_text(dd_abr, receipt);
    if (!md_read(dd_abr))
        md_put_record_text(dd_abr, receipt);
}

// Sets the fixed texts of the mask, the ones that depend on no record. Those taken from the
// records are the work of m26_fill_texts.
int m26_init()
{
    set_text(H_MASKE_s, "26");
    app_call(513);
    set_text(GRUNDSATZ_s, "Für die Erstattungsansprüche von Beförderungskosten gilt grundsätzlich das regionale "
                          "Recht der jeweiligen Beihilfestelle!"_cp850);
    set_text(B_M26_BELEG_s, "Beleg der Hauptleistung");
    set_text(B_M26_TRANS_GRUND_s, "Grund der Fahrt");
    set_text(B_M26_TRANSP_MITTEL_s, "Transportmittel");
    set_text(B_M26_TRANSP_INFO_s, "Info");
    set_text(M26_WRITE_s, "OK");
    reminder_prefix.clear();
    return 1;
}

// Entry routine of the fields that the mask builder gives no_f7, such as the trip date and the
// buttons for reason and means.
int m26_clear_f7()
{
    app_clear_key(fkey_slot::f7);
    return 1;
}

// 659: the display texts from the records the opener prepared.
int m26_fill_texts()
{
    // Must come before the fill calls below: a place or date remembered from an earlier opening
    // could equal what the stored record holds and would then be overwritten as the mask's own.
    filled = {};
    const std::string reason = transport_reason_text(static_cast<int>(field_number(dd_abrbf, abrbf::grund)));
    // A code without a text leaves the variable as it is instead of blanking it; the means below
    // are handled the same way.
    if (!reason.empty())
        set_text(M26_TRANS_GRUND_s, reason);
    const std::string way = transport_means_text(static_cast<int>(field_number(dd_abrbf, abrbf::bf_mittel)));
    if (!way.empty())
        set_text(TRANSP_MITTEL_s, way);
    // These calls read dd_abr and dd_bempf as they stand, so both records must be in place when
    // routine 659 runs.
    service_kind_of_main_receipt();
    person_address_as_from();
    set_text(M26_LEI_ERBRINGER_s, field_text(dd_abr, abr::ler_nam_s));
    fill_trip_date(field_number(dd_abr, abr::lei_von));
    // m26_after_build opens the payment date field for typing when this is 0, and m26_save refuses
    // to store while it is still 0.
    ZAHL_DATUM = field_number(dd_abr, abr::re_zah_dat);
    // The legal basis of the trip date just taken (looked up before it,
    // it would be that of the date the record held before).
    transport_legal_basis(static_cast<long>(field_number(dd_abrbf, abrbf::datum)));
    return 1;
}

// 236 and 660: the hints window.
int m26_hints_text()
{
    // Each array element is one line of the window and "" is a blank one. Literals that follow
    // each other without a comma form a single long line, so a comma added or lost there changes
    // the line breaks. The joined text counts against the 5000 characters that hints_option gives
    // the edit control.
    static const char* const lines[] = {
        "Beihilfefähig sind: "_cp850,
        "",
        "1. Fahrten zu stationären Krankenhausbehandlungen"_cp850,
        "",
        "2. Fahrten bei Verlegung in ein anderes Krankenhaus, wenn ",
        "",
        "   - dies aus zwingenden medizinischen Gründen erforderlich ist oder"_cp850,
        "   - die Beihifestelle vorher zugestimmt hat",
        "",
        "3. Fahrten zur ambulanten Behandlung in folgenden besonderen Ausnahmefällen:"_cp850,
        "",
        "   a) Schwerbehinderteneigenschaft (aG=außergewöhnlich Gehbehinderung), (Bl=blind), (H=Hilflos), oder "
        "(Pflegestufe > 2)"_cp850,
        "   b) Vorübergehend vergleichbare Beeinträchtigung der Mobilität nach a)"_cp850,
        "   c) Fahrten zur ambulanten Dialyse, onkologische Strahlen-/Chemotherapie",
        "",
        "   Die vorherige Genehmigung der Beihilfestelle sollte eingeholt werden!",
        "",
        "4. Fahrten zur vor- oder nachstationären Behandlung"_cp850,
        "",
        "5. Fahrten zu einer ambulanten Operation im Krankenhaus oder in einer Arztpraxis einschließlich der Vor- "
        "oder Nachbehandlung"_cp850,
        "",
        "6. Krankentransportfahrten mit notwendiger fachlicher Betreuung oder wenn  die Nutzung der besonderen "
        "Einrichtungen des KTW erforderlich sind",
        "",
        "7. Besuchsfahrten der Eltern, wenn das stationär untergebrachte Kind jünger 19 Jahre ist in begründeten "
        "Ausnahmefällen z.B. bei ärztlich bescheinigter medizinischer Notwendigkeit"_cp850,
        "",
        "8. Rettungsfahrten und -flüge zum Krankenhaus, wenn auch stationäre Behandl. erforderlich ist."_cp850,
        "",
        "Fahrtkosten nach Nr. 1 - 7 sind nur behilfefähig, wenn ärztlich verordnet."_cp850,
        "Urlaubsbedingte oder private Fahrten sowie zu Behandlungen außerhalb der europäischen Union sind nicht "
        "beihilfefähig."_cp850,
        "",
        "Als Wegstreckenentschädigung für PKW-Fahrten werden derzeit 0,20 € erstattet. Für Krankentransport oder "
        "Rettungsfahren gelten landes-/kommunalrechtlich vereinbarte Erstattungsbeträge."_cp850,
        "",
        "Darüber hinaus sind beihilfefähig Fahrten zu: "_cp850,
        "",
        "  - stationären Rehabilitationsmaßnahmen"_cp850,
        "  - Mutter-/Vater-Kind-Rehabilitationsmaßnahmen"_cp850,
        "  - ärztlich verordnete, familienorientierte Reha-Maßnahmen bei Krebs- oder Herzerkrankung oder eines an "
        "Mukovizidiose erkrankenten Kindes"_cp850,
        "  - ambulanten Rehamaßnahme an einem anerkannten Kurort"_cp850,
        "",
        "Beihilfefähig sind für die An- und Abreise, "_cp850,
        "",
        "- bei Nutzung regelmäßig verkehrender Beförderungsmittel Kosten in tatsächlicher Höhe, höchstens jedoch "
        "die in der niedrigsten Klase anfallenden Kosten"_cp850,
        "- bei Nutzung eines privaten PKW derzeit 0,20 €."_cp850,
        "",
        "Für die Gesamtmaßnahme können jedoch derzeit nicht mehr als 200,00 € als beihilfefähig anerkannt werden."_cp850,
        "",
        "Bei zeitgleicher Durchführung einer stationären Rehamaßnahme mehrerer Familienangehöriger gilt bei "
        "PKW-Nutzung nur 1 Fahrt."_cp850,
        "",
        "Bei Mutter-/Vater-Kind-Rehamaßnahme können Fahrtkosten bei privater PKW-Nutzung nur einmal berücksichtigt "
        "werden. Dies gilt nicht bei Nutzung öffentlicher Verkehrsmittel, wenn für das Kind gesonderte "
        "Fahrtkosten entstehen."_cp850,
    };
    std::string text;
    for (const char* line : lines) {
        // Compares pointers, not contents. It is false for the first element alone, so each later
        // line, blank ones included, is preceded by a line break and the text does not end with
        // one.
        if (line != lines[0])
            text += "\r\n";
        text += line;
    }
    set_text(HINWEISE_s, text);
    md_redisplay();
    return 1;
}

int m26_hints()
{
    // Routine 660 fills HINWEISE_s, the variable behind the edit control of M27, so it runs before
    // that mask opens.
    app_call(660);
    md_open_nested(m27_index);
    return 1;
}

// Exit routine of the trip date. A date of 0 is refused before the lookup, so the legal basis is
// determined here for an entered date only.
int m26_trip_date()
{
    if (md_refused(field_number(dd_abrbf, abrbf::datum) == 0, "<Fahrdatum von> fehlt!", 0))
        return 1;
    transport_legal_basis(static_cast<long>(field_number(dd_abrbf, abrbf::datum)));
    md_redisplay();
    return 1;
}

// 661: the payee and person of a row read; transport receipts hidden.
int m26_main_receipt_filter()
{
    // The list's last two columns show variables of dd_part and dd_bempf, not of the receipt. That
    // is why both records are loaded for the row here; after a miss they are initialised, so the
    // row does not show the names of the one before.
    app_init_record(dd_part);
    set_field_number(dd_part, part::id, field_number(dd_abr, abr::ler));
    if (!md_read(dd_part))
        app_init_record(dd_part);
    // Keeps the row's receipt while the person is read and puts it back afterwards, so that the
    // test of its kind below sees the row itself.
    const kept_record receipt_row(dd_abr);
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, field_number(dd_abr, abr::qz4_nr));
    set_field(dd_bempf, bempf::ber_s, field_text(dd_abr, abr::bhe_ber_s));
    if (!md_read(dd_bempf))
        app_init_record(dd_bempf);
    receipt_row.put_back();
    // 0 hides the row and 1 shows it: a receipt of kind "BF" gives 0, one of kind "KH" gives 1.
    wolm::row_event_result = field_trimmed(dd_abr, abr::lei_art_s) == "BF" ? 0 : 1;
    return 1;
}

// Lets the user choose the receipt of the main treatment and takes provider, places and date from
// it. The browse works in dd_abr and dd_bempf, which also hold the transport receipt and its
// person, so every way out puts both back.
int m26_pick_main_receipt()
{
    // Saved now because the row filter reads other persons into dd_bempf while the list is open.
    const std::string person = md_record_text(dd_bempf);
    app_clear_event(after_read_of_receipts);
    app_bind_event(row_filter, 661);
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, field_number(dd_bempf, bempf::bnr));
    set_field(dd_abr, abr::bhe_ber_s, field_text(dd_bempf, bempf::ber_s));
    // The list shows the records from its start key on: it starts at the
    // person's first receipt.
    set_field_number(dd_abr, abr::re_dat, 0);
    // The nine titles match the nine columns in order. The two columns with field -1 point at
    // variables that routine 661 fills for the row. A result of 1 means a row was taken and -1
    // that no record was found; anything else is handled as no choice.
    const int r = md_browse(dd_abr, 6, 13, "Auswahl Belegnummer für "_cp850 + trimmed(text_of(NAME_s)),
                            "Beleg-Nr;ABR-NR;L-ART;Erl;Re-Datum;Re-Betrag;Zahl-Datum;Person;Zahl-Empfänger"_cp850,
                            {{abr::bel_nr, 0, nullptr, 0}, {abr::nr, 0, nullptr, 0}, {abr::lei_art_s, -1, nullptr, 0},
                             {abr::erl_s, -1, nullptr, 0}, {abr::re_dat, -2, nullptr, 0},
                             {abr::re_netto, 2, nullptr, 0}, {abr::re_zah_dat, -2, nullptr, 0},
                             {-1, -1, dd_record_vars(dd_bempf)[bempf::vname_s], 12},
                             {-1, -1, dd_record_vars(dd_part)[part::name_s], 20}});
    app_clear_event(row_filter);
    md_line("");
    // Read while dd_abr still holds the picked row.
    const std::string kind = field_trimmed(dd_abr, abr::lei_art_s);
    bool take = r == 1;
    // Trips for prescriptions are turned down before a display text or the transport record is
    // touched, so the mask keeps its earlier main receipt.
    if (take && kind == "RP") {
        md_wait("Für Fahrten zur Einlösung von Rezepten besteht kein Anspruch auf Erstattung!"_cp850);
        take = false;
        md_put_record_text(dd_bempf, person);
        restore_transport_receipt();
        md_redisplay();
        back_or_stay();
        return 1;
    }
    // For "AB" the user is warned, but the receipt is taken all the same.
    if (take && kind == "AB")
        md_wait("Für Fahrten zur ärztlichen Behandlung besteht nur in Ausnahmefällen Anspruch auf Erstattung!"_cp850);
    set_text(M26_LEI_ERBRINGER_s, "");
    if (r == -1) {
        md_wait("Keinen Datensatz in <abr> gefunden!");
    } else if (take) {
        service_kind_of_main_receipt();
        // The filter has read person and payee for one row after another, so those of the picked
        // row are read afresh before their addresses are used.
        app_init_record(dd_bempf);
        set_field_number(dd_bempf, bempf::bnr, field_number(dd_abr, abr::qz4_nr));
        set_field(dd_bempf, bempf::ber_s, field_text(dd_abr, abr::bhe_ber_s));
        if (!md_read(dd_bempf))
            app_init_record(dd_bempf);
        person_address_as_from();
        app_init_record(dd_part);
        set_field_number(dd_part, part::id, field_number(dd_abr, abr::ler));
        if (!md_read(dd_part))
            app_init_record(dd_part);
        // The trip goes to the payee of the main receipt: its address becomes the destination,
        // unless the user has typed one.
        fill_place(abrbf::ort_nach_s, filled.to, address(field_text(dd_part, part::stras_s), field_text(dd_part, part::ort_s)));
        // Links the transport record to the main receipt by its number; m26_save refuses a record
        // in which this is 0.
        set_field_number(dd_abrbf, abrbf::bezug_bnr, field_number(dd_abr, abr::bel_nr));
        set_text(M26_LEI_ERBRINGER_s, field_text(dd_abr, abr::ler_nam_s));
        fill_trip_date(field_number(dd_abr, abr::lei_von));
        md_goto(m26::from);
    } else {
        set_text(M26_LEI_ART_s, "");
        set_text(LEI_ART_TEXT_s, "");
        set_text(HINWEIS_s, "");
        TRANSPORT_PARTNER_NR = 0;
        md_goto(m26::from);
    }
    // Not earlier: the branches above still take the picked receipt's values from dd_abr and its
    // person from dd_bempf.
    md_put_record_text(dd_bempf, person);
    restore_transport_receipt();
    // The trip date may now be the main receipt's first service day: its
    // legal basis goes with it.
    if (take)
        transport_legal_basis(static_cast<long>(field_number(dd_abrbf, abrbf::datum)));
    md_redisplay();
    return 1;
}

// The reasons offered depend on the service kind shown on the mask, so the main receipt is
// normally picked first. With no kind set, all reasons are offered.
int m26_pick_reason()
{
    reminder_prefix.clear();
    std::string hint;
    bool keep_hint = false;
    const std::vector<std::string> entries = transport_reason_entries(trimmed(text_of(M26_LEI_ART_s)), hint, keep_hint);
    if (!keep_hint)
        set_text(HINWEIS_s, hint);
    // List rows count from 1, the vector from 0.
    for (std::size_t i = 0; i < entries.size(); ++i)
        md_set_row(static_cast<int>(i + 1), entries[i]);
    // An empty list is not opened; it counts as nothing chosen and ends in the message below.
    const int chosen = entries.empty()
                           ? 0
                           : md_array_list(static_cast<int>(entries.size()),
                                           "Transportmittelauswahl zu: " + trimmed(text_of(LEI_ART_TEXT_s)),
                                           "Nr;Bezeichnung");
    if (chosen > 0) {
        // work_text carries the row to routine 662, which splits it into code and text. The means
        // pick hands its row to 663 in the same way.
        set_text(work_text, md_row(chosen));
        app_dispatch(662);
    }
    if (chosen <= 0) {
        // Leaving the list without a choice also drops a reason picked earlier, code and text
        // together, so the two cannot disagree.
        set_field_number(dd_abrbf, abrbf::grund, 0);
        set_text(M26_TRANS_GRUND_s, "");
        md_wait("<Grund der Fahrt> fehlt!");
        back_or_stay();
        return 1;
    }
    md_redisplay();
    md_goto(m26::means_button);
    return 1;
}

// The code before the ";" of a list entry (0 when it is none).
double entry_code(const std::string& row)
{
    // from_chars reads the leading digits of the first cell: "12;Fahrt ..." gives 12. If the cell
    // does not start with a number, code keeps its 0.
    const std::string cell = md_cell(row, 1);
    int code = 0;
    std::from_chars(cell.data(), cell.data() + cell.size(), code);
    return code;
}

// 662 and 663: the chosen entry's code and text.
int m26_reason_chosen()
{
    const std::string row = text_of(work_text);
    set_field_number(dd_abrbf, abrbf::grund, entry_code(row));
    set_text(M26_TRANS_GRUND_s, md_cell(row, 2));
    return 1;
}

int m26_means_chosen()
{
    const std::string row = text_of(work_text);
    set_field_number(dd_abrbf, abrbf::bf_mittel, entry_code(row));
    set_text(TRANSP_MITTEL_s, md_cell(row, 2));
    return 1;
}

// Switches the three inputs of the calculation together; the taxi rule sets them one by one
// because it locks just two of them.
void distance_fields(bool on)
{
    for (int field : {m26::compensation, m26::distance, m26::legs})
        md_enable(field, on);
}

// 664: a taxi trip is paid by its invoice: one leg of distance 1, the
// compensation the amount of the invoice, entered by the user.
int m26_taxi_rule()
{
    // Appends to the hint, so it has to run after m26_pick_means has written the sentence with
    // reason and means.
    set_text(HINWEIS_s, text_of(HINWEIS_s) + "Bei Taxifahrten ist eine besondere ärztliche "
                                             "Notwendigkeitsbescheinigung beizufügen aus der hervorgeht, warum "
                                             "kein öffentliches Verkehrsmittel bzw. kein eigener PKW genutzt werden "
                                             "kann!"_cp850);
    md_enable(m26::distance, false);
    md_enable(m26::legs, false);
    md_enable(m26::compensation, true);
    // With the field locked, the 1 also satisfies the check in m26_save that refuses a distance of
    // 0.
    set_field_number(dd_abrbf, abrbf::km_entf, 1);
    set_field_number(dd_abrbf, abrbf::anz_streck, 1);
    set_text(BER_GRUNDLAGE_s, "Rechnungsbetrag");
    // Drops a rate such as the 0.20 of a private car. m26_save refuses 0 here, so the user has to
    // enter the invoice amount.
    set_field_number(dd_abrbf, abrbf::km_verguet, 0);
    transport_total();
    return 1;
}

// Sets the means of transport and, depending on it, which amounts the user types. Each choice
// resets compensation, distance and legs, so figures entered for another means do not carry over.
int m26_pick_means()
{
    set_text(HINWEIS_s, "");
    reminder_prefix = "Bitte beifügen einer ärztliche Bescheinigung für medizinische Notwendigkeit - "_cp850;
    int n = 0;
    // Row number and code agree here (row 2 is "2;Taxi"), which the tests of chosen below depend
    // on.
    for (const coded_text& m : means)
        md_set_row(++n, std::to_string(m.code) + ";" + m.text);
    const int chosen = md_array_list(n, "Transportmittelauswahl", "Nr;Bezeichnung");
    if (chosen > 0) {
        set_text(work_text, md_row(chosen));
        app_dispatch(663);
    }
    // Must follow routine 663, which sets the means text, and precede 664, which appends to the
    // hint. Reason "Krankentransport" and means "Taxi" end it with "Krankentransport per Taxi. ".
    set_text(HINWEIS_s, reminder_prefix + trimmed(text_of(M26_TRANS_GRUND_s)) + " per " +
                            trimmed(text_of(TRANSP_MITTEL_s)) + ". ");
    if (chosen <= 0) {
        set_text(TRANSP_MITTEL_s, "");
        set_field_number(dd_abrbf, abrbf::bf_mittel, 0);
        md_wait("<Transportmittel> fehlt!");
        back_or_stay();
        return 1;
    }
    // A private car is paid by distance: the rate is preset to 0.20, and distance and legs start
    // at 0 for the user to fill in. The total is worked out when the legs field is left.
    if (chosen == 1) {
        set_text(BER_GRUNDLAGE_s, "€-KM-Vergütung"_cp850);
        set_field_number(dd_abrbf, abrbf::km_verguet, 0.20);
        set_field_number(dd_abrbf, abrbf::km_entf, 0);
        set_field_number(dd_abrbf, abrbf::anz_streck, 0);
        distance_fields(true);
    } else if (chosen == 2) {
        app_dispatch(664);
    } else {
        // The remaining means go by the invoice amount as a taxi does, but distance and legs stay
        // open. This also unlocks them if a taxi was chosen before.
        distance_fields(true);
        set_field_number(dd_abrbf, abrbf::km_verguet, 0);
        set_field_number(dd_abrbf, abrbf::km_entf, 0);
        set_field_number(dd_abrbf, abrbf::anz_streck, 0);
        set_text(BER_GRUNDLAGE_s, "Rechnungsbetrag");
        transport_total();
    }
    md_redisplay();
    md_goto(m26::compensation);
    return 1;
}

// Exit routine of the number of legs; 0 is refused before the total is worked out.
int m26_legs()
{
    if (md_refused(field_number(dd_abrbf, abrbf::anz_streck) == 0, "<Anzahl Wegstreck.> fehlt!", 0))
        return 1;
    transport_total();
    return 1;
}

int m26_accommodation()
{
    transport_total();
    return 1;
}

int m26_save()
{
    // The total of what the mask shows, also when the compensation was
    // typed last.
    transport_total();
    // Each entry holds a condition that is true when the value is missing, the message for it and
    // the field it belongs to. If one applies, the save ends with nothing written.
    if (md_required({{field_number(dd_abrbf, abrbf::bezug_bnr) == 0,
                      "<Beleg der Hauptleistung> fehlt!", m26::main_button},
                     {field_trimmed(dd_abrbf, abrbf::ort_von_s).empty(), "<Ort von> fehlt!", m26::from},
                     {field_trimmed(dd_abrbf, abrbf::ort_nach_s).empty(), "<Ort nach> fehlt!", m26::to},
                     {field_number(dd_abrbf, abrbf::datum) == 0, "<Leistung von> fehlt!", m26::trip_date},
                     {field_number(dd_abrbf, abrbf::bf_mittel) == 0, "<Transportmittel> fehlt!", m26::means_button},
                     {field_number(dd_abrbf, abrbf::km_verguet) == 0, "<Vergütung> fehlt!"_cp850, m26::compensation},
                     {field_number(dd_abrbf, abrbf::km_entf) == 0, "<Entfernung> fehlt!", m26::distance},
                     {ZAHL_DATUM == 0, "<Zahldatum> fehlt!", m26::payment_date}}))
        return 1;
    if (!transport_partner_stored())
        return 1;
    // Routine 666 returns 1 whether or not the write succeeded, so the result comes back through
    // this flag. Resetting it first keeps the success of an earlier save from counting for this
    // one.
    transport_stored = false;
    app_dispatch(666);
    if (!transport_stored)
        return 1;  // said; what was typed stays on the mask
    // Comes before leaving because M26 is registered to ask about changes on the way out, and
    // these have just been stored.
    md_changes_settled();
    md_leave_or_end();
    return 1;
}

int m26_after_build()
{
    // A receipt without a payment date takes it here: the save requires it,
    // and a receipt being entered reaches this mask before its own payment
    // date can be typed.
    md_enable(m26::payment_date, ZAHL_DATUM == 0);
    md_goto(m26::trip_date);
    return 1;
}

int m27_init()
{
    set_text(H_MASKE_s, "27");
    app_call(513);
    set_text(B_M27_CLOSE_s, "Schließen"_cp850);
    return 1;
}

int m27_after_build()
{
    md_goto(3);
    return 1;
}

int m27_close()
{
    md_leave_or_end();
    return 1;
}

int run_total()
{
    transport_total();
    return 1;
}

int run_write()
{
    // The result goes into the flag that m26_save tests after its dispatch; the return value does
    // not tell success from failure.
    transport_stored = transport_write();
    return 1;
}

} // namespace

std::string transport_reason_text(int code) { return text_in(reasons, std::size(reasons), code); }
std::string transport_means_text(int code) { return text_in(means, std::size(means), code); }

// Chooses the reasons that fit a service kind. hint is set for "AB", "ZB" and "ZE" and is empty
// otherwise; keep_hint is true for "RP" alone and tells the caller to leave the hint on the mask
// as it is.
std::vector<std::string> transport_reason_entries(const std::string& kind, std::string& hint, bool& keep_hint)
{
    hint.clear();
    keep_hint = false;
    // Builds a row per code in the order given and replaces it where own has a text for that code:
    // codes 3, 5, 99 with an own text for 5 give the table's rows for 3 and 99 and the own row
    // between them.
    const auto list = [](std::initializer_list<int> codes, std::initializer_list<std::pair<int, const char*>> own) {
        std::vector<std::string> out;
        for (int code : codes) {
            std::string e = entry(code);
            for (const auto& o : own)
                if (o.first == code)
                    e = o.second;
            out.push_back(e);
        }
        return out;
    };
    if (kind == "AB" || kind == "ZB" || kind == "ZE") {
        hint = "Bescheinigung über Schwerbehinderteneigenschaft (aG = außergewöhnlich Gehbehindert), (Bl = blind), "
               "(H=hilflos) oder Pflegestufe > 2 beifügen!"_cp850;
        return list({3, 5, 99}, {{5, short_entry_5}});
    }
    if (kind == "KH")
        return list({1, 2, 4, 5, 7, 8, 99}, {{5, short_entry_5}});
    if (kind == "SB")
        return list({9, 11, 99},
                    {{9, "9;Fahrt zur satationären Rehabilitationsmaßnahme"_cp850},
                     {11, "11;Fahrt zur familienorientierten Reha bei Krebs-/Herzerkrankung oder "
                          "Mukovizidoseerkrankung eines Kindes"}});
    // No reason applies to prescriptions; the empty list makes m26_pick_reason report a missing
    // reason.
    if (kind == "RP") {
        keep_hint = true;
        return {};
    }
    if (kind == "HK")
        return list({10, 12, 99}, {{10, "10;Mutter-/Vater-Kind-Rehabilitationsmaßnahme"_cp850}});
    // Any other kind, the empty one included, gets all thirteen reasons.
    return list({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99}, {{5, full_entry_5}});
}

void m26_register()
{
    // The numbers tie this list to the rest: the mask builders name 235 to 243 and 246 as entry
    // and exit routines, and the code above calls 659 to 664 and 666 by number. A number changed
    // here must be changed there too.
    app_register_builder(m26_index, &m26_build_mask);
    app_register_builder(m27_index, &m27_build_mask);
    app_register_routine(234, &m26_init);
    app_register_routine(235, &m26_clear_f7);
    app_register_routine(236, &m26_hints);
    app_register_routine(237, &m26_trip_date);
    app_register_routine(238, &m26_pick_main_receipt);
    app_register_routine(239, &m26_pick_reason);
    app_register_routine(240, &m26_pick_means);
    app_register_routine(241, &m26_legs);
    app_register_routine(242, &m26_accommodation);
    app_register_routine(243, &m26_save);
    // Hands the save routine to the question asked on leaving M26, so storing from there goes
    // through the same checks as the OK button.
    md_ask_before_leaving(m26_index, 243);
    app_register_routine(244, &m26_after_build);
    app_register_routine(245, &m27_init);
    app_register_routine(246, &m27_close);
    app_register_routine(247, &m27_after_build);
    app_register_routine(659, &m26_fill_texts);
    app_register_routine(660, &m26_hints_text);
    app_register_routine(661, &m26_main_receipt_filter);
    app_register_routine(662, &m26_reason_chosen);
    app_register_routine(663, &m26_means_chosen);
    app_register_routine(664, &m26_taxi_rule);
    app_register_routine(665, &run_total);
    app_register_routine(666, &run_write);
}

} // namespace qz4

// The template lines, print-field descriptors and value bindings of the
// six claim layouts, as their description gives them (the test of the
// tables reads them back row by row and names every change from it).
#include "app/claims/claim_layout_tables.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "app/claims/claim_layout_vars.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/prog_vars.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// A descriptor's value: a field of a data file's record, a text or number
// variable, or one of the values the run supplies.
constexpr claim_binding field(const char* name, int file, int number)
{
    // The binding keeps the file and field number, not an address: value_of looks the variable up
    // with dd_record_vars(file)[field] when a layout starts. Both pointers stay null because
    // value_of does not use them for this kind. It never looks at the name either, so a name that
    // does not fit the field number would not change what is printed.
    return {name, binding_kind::record, file, number, nullptr, nullptr};
}
constexpr claim_binding text(const char* name, wolm::str_obj& value)
{
    // Holds the address of the variable, not its content, so a text that a field routine writes
    // during the run is reached through the same binding. The variable needs static storage,
    // because only then is its address a constant that a constexpr table can hold.
    return {name, binding_kind::text, 0, 0, &value, nullptr};
}
constexpr claim_binding number(const char* name, double& value)
{
    // The counterpart for amounts, years and dates kept in double variables. The text pointer
    // stays null, as value_of fills just one side of the pair it returns.
    return {name, binding_kind::number, 0, 0, nullptr, &value};
}
// Carries no address because the value belongs to the run: value_of answers with layout_today,
// which print_layout fills before it resolves the bindings.
constexpr claim_binding today{"today", binding_kind::today, 0, 0, nullptr, nullptr};
// The time text is fetched in value_of while the bindings are resolved, once for each binding of
// this kind.
constexpr claim_binding clock_time{"time", binding_kind::time, 0, 0, nullptr, nullptr};
// value_of answers with the address of wolm::rep_page, the same counter that routine 483 tests for
// the page feed, so the field follows the count as pages are added.
constexpr claim_binding page_number{"page number", binding_kind::page, 0, 0, nullptr, nullptr};

// A table's rows put together from runs of rows: a run that two layouts
// share is written once.
template <typename T, std::size_t... N>
constexpr std::array<T, (N + ...)> rows(const T (&... runs)[N])
{
    // The caller names T, since a run written in braces has no type of its own; each length N is
    // deduced from its run. The result is as long as all runs together. A row added to a shared
    // run therefore lengthens each table built from it, and the parallel descriptor or binding run
    // has to grow in step.
    std::array<T, (N + ...)> out{};
    // The comma fold copies the runs from left to right, so the order in the call is the order of
    // the rows. For layout1_bindings, with runs of 6, 8, 16 and 4 rows, the position goes 0, 6,
    // 14, 30 and ends at 34, the size of the array.
    std::size_t at = 0;
    ((std::copy(runs, runs + N, out.begin() + at), at += N), ...);
    return out;
}

// A layout's entry of claim_layout_tables, with one binding per descriptor.
template <std::size_t templates_n, std::size_t descriptors_n, std::size_t bindings_n>
constexpr claim_layout_table layout(const std::array<const char*, templates_n>& templates,
                                    const std::array<const char*, descriptors_n>& descriptors,
                                    const std::array<claim_binding, bindings_n>& bindings, int data_file, int key,
                                    int page_lines, int columns, int detail_lines, int group_lines, int end_lines,
                                    int footer_lines)
{
    // Descriptors and bindings are paired by their index alone: print_layout resolves bindings[k]
    // together with descriptors[k]. The check stops a missing or surplus row at compile time. Two
    // swapped rows keep the count right and would print each value in the other's place, so a row
    // has to be moved in both tables.
    static_assert(descriptors_n == bindings_n, "one binding per descriptor");
    // The entry takes bare pointers into the arrays and copies no rows. The arguments must
    // therefore be arrays with static storage, as the layout constants of this file are; an array
    // made within the call would be gone when the layout prints. The two counts come from the
    // array types and so cannot differ from the rows.
    return {templates.data(), int(templates_n), descriptors.data(), bindings.data(), int(descriptors_n),
            data_file, key, page_lines, columns, detail_lines, group_lines, end_lines, footer_lines};
}

// The claim lists (layouts 1 and 6) head their pages with the addressee's
// town, the person and the billing, and end with the person's bank account.
constexpr claim_binding list_person_values[] = {
    field("PART.PLZ", dd_part, part::plz),
    field("PART.ORT$", dd_part, part::ort_s),
    text("NAME$", NAME_s),
    field("BEMPF.GEB.DAT", dd_bempf, bempf::geb_dat),
    field("BEMPF.EG.KVNR$", dd_bempf, bempf::eg_kvnr_s),
    number("ABRREC_KJ", ABRREC_KJ),
    number("ABRREC_ID", ABRREC_ID),
    text("claim_title", claim_title),
};
// Both lists pair these with four descriptors in the same order: F02 to F05 in layout 1, E11 to
// E13 in layout 6, where the last two share a line. routine_placeholder is there so that its field
// can carry a routine: 486 in layout 1, which ends the run at the footer, and 499 in layout 6,
// which does nothing but return 1.
constexpr claim_binding list_bank_values[] = {
    text("person_iban", person_iban),
    text("person_bic", person_bic),
    text("person_account_holder", person_account_holder),
    text("routine_placeholder", routine_placeholder),
};

// The first three characters of a line are its label: a letter for the part of the page and a
// running number within it. The counts 1, 0, 8 and 5 given for this layout in claim_layout_tables
// are its D, W, E and F lines, so a line added to one of these parts needs the count raised as
// well. An octal escape is one character of the printed line but four in the source, so columns
// cannot be read off the source text. The "*3" that receipt_marker prints is explained on E08.
constexpr std::array layout1_templates = {
    "K01   Kostenträger:                                                                                                    Datum:                     Seite    "_cp850,
    "K02                                                                                                                    Anspruchsträger-Nummer:             "_cp850,
    "K03                                                                                                                                                     R52",
    "K04",
    "K05   Name/Vorname:                                              Geburtsdatum:                     ",
    "K06   Vers.-Nr:                             ",
    "K07   Abrechnungs.-Nr:                 ",
    "K08                                                                                                                                                        ",
    "K09",
    "K10  \011\010\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\014",
    "K11  \007Beleg-     \007 Angeh \007                                                     Rechn-    \007                          \007 Leist- \007  Beihilfe/\007 Rechnungs-       \007",
    "K12  \007Nummer     \007 Nr *1 \007Name                         Vorname                 Datum     \007 Leistungserbringer       \007 Art *2 \007  Kosterst.\007 Betrag           \007",
    "K13  \017\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\020",
    "D01  \007           \007       \007                                                               \007                          \007        \007           \007                  \007",
    "E01  \013\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\020",
    "E02   Anzahl                                                                             \007 Endsumme                          \007           \007                  \007",
    "E03                                                                                      \013\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\016",
    "E04   *1   000=Anspruchsträger, E01=Ehegatte, K01=Kind 1, K02=Kind 2, ..."_cp850,
    "E05   *2   Leistungsart:",
    "E06        AB=Arztbehandlung, ZB=Zahnbehandlung, RP=Rezept, HM=Hilfsmittel,HMB=Hilfsmittel-Brille, KH=Krankenhausbehandlung,",
    "E07        KB=Kieferbruchbehandlung, SO=Sonstiges, HP=Heilpraktiker, BF=Beförderungskosten"_cp850,
    "E08   *3   Rechnungsbetrag reduziert um PKV-Leistung, da Leistungserbringer direkt mit PKV abrechnet                                                         ",
    "F01   Bitte überweisen sie die Erstattungsbeträge für die eingereichten Rechnungen auf:  \007  Zwischensumme                     \007          \007                  \007"_cp850,
    "F02   IBAN                                                                               \013\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\016",
    "F03   BIC                                                ",
    "F04   Inhaber                                                     ",
    "F05                                                                                                                                                       ",
};
// The first two digits and the letter at index 17 name the template line, and the three digits
// after the letter the column, counted from 1 behind the label. "01" with D004 is column 4 of D01,
// right of the bar in column 3, and its ten & signs reach column 13, short of the next bar in 15.
// The digits at index 2 and 3 hold only the end of the column: 124 stands there as 24. The letter
// K also decides in value_of whether a record field is copied at the start.
constexpr std::array layout1_descriptors = {
    "012608700NNHNJIAJK026       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "012401000NNHNJIAJK124       N000NNNA00&&&&&&&&&&",
    "013500800NNHNJIAJK135       N000NNNA00&&&&&&&&",
    "015000300NNHNJIAJK150       N483NNNN00$$#",
    "022604500NNDDJIAJK026      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "024301000NNDDJIAJK143      0N000NNNN00$$$$$$$$$#",
    "032600500NNDDJIAJK026      0N000NNNN00#####",
    "033204500NNDDJIAJK032      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "052603500NNHNJIAJK026       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "058700800NNDDJIAJK087      0N000NNND00^^.^^.^^^^",
    "062601600NNDDJIAJK026      0N000NNNA00&&&&&&&&&&&&&&&&",
    "072600400NNHNJIAJK026       N000NNNN00$$$#",
    "073100600NNHNJIAJK031       N000NNNN00$$$$$#",
    "082612700NNHNJIAJK026       N000JNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "010401000NNHNJIAJD004       N484NNNA00&&&&&&&&&&",
    "011700500NNDDJIAJD017      0N000NNNA00&&&&&",
    "012502500NNDDJIAJD025      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&",
    "015301900NNDDJIAJD053      0N000NNNA00&&&&&&&&&&&&&&&&&&&",
    "017600800NNDDJIAJD076      0N000NNND00^^.^^.^^^^",
    "018902400NNDDJIAJD089      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&",
    "011600500NNDDJIAJD116      0N000NNNA00&&&&&",
    "012500702NNDDJIAJD125      0N000NNNN00$$.$$#,## 00000000JN",
    "013800702NNHNJIAJD138       N000NNNN00$$.$$#,## 00000000JN",
    "014900400NNHNJIAJD149       N000NNNA00&&&&",
    "021300600NNANJIAJE013       N000NNNN00$.$$.$$#",
    "022500702NNSNJIAJE125       N000JNNN00$$.$$$,$$ 00000000JN",
    "023800702NNSNJIAJE138       N000JNNN00$$.$$#,## 00000000JN",
    "085400100NNHNJIAJE154       N485NNNA00&",
    "012500702NNZNJIAJF125       N000JNNN00$$.$$$,$$",
    "013800702NNZNJIAJF138       N000JNNN00$$.$$#,##",
    "021404100NNHNJIAJF014       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "031404100NNHNJIAJF014       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "041405000NNHNJIAJF014       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "055100100NNHNJIAJF151       N486NNNA00&",
};
// 6 + 8 + 16 + 4 rows match the 34 descriptors. receipt_number_text is bound to the first field of
// D01, which carries routine 484; that routine prepares the number, provider, amount and marker of
// the same line. receipt_amount is bound four times, for D01, the count and the sum on E02 and the
// interim sum on F01, and ABR.BH.ERST three times. 484 puts both to zero together for a receipt
// that is not claimed, so they have to stay the source of line and sums alike.
constexpr auto layout1_bindings = rows<claim_binding>(
    {
        text("office_name_line", office_name_line),
        today,
        clock_time,
        page_number,
        field("PART.STRAS$", dd_part, part::stras_s),
        field("BEMPF.BNR", dd_bempf, bempf::bnr),
    },
    list_person_values,
    {
        text("receipt_number_text", receipt_number_text),
        field("ABR.BHE.BER$", dd_abr, abr::bhe_ber_s),
        field("ABR.B.NAME$", dd_abr, abr::b_name_s),
        field("ABR.B.VNAME$", dd_abr, abr::b_vname_s),
        field("ABR.RE.DAT", dd_abr, abr::re_dat),
        field("ABR.LER.NAM$", dd_abr, abr::ler_nam_s),
        field("ABR.LEI.ART$", dd_abr, abr::lei_art_s),
        field("ABR.BH.ERST", dd_abr, abr::bh_erst),
        number("receipt_amount", receipt_amount),
        text("receipt_marker", receipt_marker),
        // "Anzahl" counts the receipts printed, each with its amount.
        number("receipt_amount", receipt_amount),
        field("ABR.BH.ERST", dd_abr, abr::bh_erst),
        number("receipt_amount", receipt_amount),
        text("routine_placeholder", routine_placeholder),
        field("ABR.BH.ERST", dd_abr, abr::bh_erst),
        number("receipt_amount", receipt_amount),
    },
    list_bank_values);

// The two cover letters (layouts 2 and 3) share their frame: the sender's
// block, the addressee's lines with the bank beside them, the salutation
// and the end; the letters differ in their reference lines and their text.
constexpr const char* letter_head[] = {
    "K01",
    "K02",
    "K03                                                                                 ",
    "K04                                                                                  ",
    "K05         \010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010",
    "K06",
};
// Lines K10 to K15, the addressee on the left and the bank on the right. The run stops before K16
// because the IBAN and BIC lines differ between the letters: layout 3 leaves two more characters
// for each, in step with its wider fields.
constexpr const char* letter_address_lines[] = {
    "K10                                                               ",
    "K11",
    "K12                                                         Bankverbindung:",
    "K13                                                                                        ",
    "K14                                                         BLZ:           ",
    "K15                                                         Kto:             ",
};
// Lines K18 to K24 carry no text and no field in either letter; they hold the distance between the
// address block and the reference lines. They still need their labels, so that the numbering runs
// on from K17 to K25.
constexpr const char* letter_blank_lines[] = {
    "K18",
    "K19",
    "K20",
    "K21",
    "K22",
    "K23",
    "K24",
};
constexpr const char* letter_salutation[] = {
    "K29",
    "K30         Sehr geehrte Damen und Herren,",
    "K31",
    "K32         beiliegend übersende ich Ihnen die gesammelten Rechnungen sowie die Aufstellungen"_cp850,
    "K33         der in Anspruch genommenen Leistungen mit der Bitte um Erstattung.",
    "K34",
};
// Closes the page header at K59 and adds one empty detail line. The letters give 1 as their number
// of detail lines, so D01 has to exist although no field stands on it; everything a letter shows
// is in its K lines.
constexpr const char* letter_end[] = {
    "K56",
    "K57",
    "K58",
    "K59",
    "D01",
};
// The three digits at index 29 name the routine that goes with a field, 000 standing for none.
// Here the name on K03 carries 487 and the street on K04 carries 488. Both set the character
// width, 487 to a fixed value and 488 from the page width, so their order decides which width
// holds for the fields after them.
constexpr const char* letter_sender_fields[] = {
    "031004100NNHNJIAJK010       N487JNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&& 02500120NNtimes New Roma",
    "035800500NNDDJIAJK058      0N000NNNN00#####",
    "036501700NNDDJIAJK065      0N000NNNA00&&&&&&&&&&&&&&&&&",
    "045802500NNDDJIAJK058      0N488NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&",
};
// Six fields on K10 to K14. The sender line on K10 carries 489, which builds that line and reads
// the insurer, and the next one on K12 carries 490, which binds the reads that follow a receipt.
// The remaining fields of the block, from K15 on, stand in each layout's own run, because the IBAN
// and BIC fields are 29 wide in layout 2 and 31 in layout 3.
constexpr const char* letter_address_fields[] = {
    "101005400NNHNJIAJK010       N489NNJA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&& 01500070NN",
    "121004000NNHNJIAJK010       N490NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "131004000NNHNJIAJK010       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "135803100NNDDJIAJK058      0N488NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "141004000NNHNJIAJK010       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "146500800NNDDJIAJK065      0N000JNNN00$$$$$$$#",
};
// Pairs with letter_sender_fields row by row: name, postcode and town on K03, street on K04. The
// three BEMPF fields are on K lines, so value_of copies them when the letter starts and they show
// the person whose record was in the variables then, whatever is read later.
constexpr claim_binding letter_sender_values[] = {
    text("NAME$", NAME_s),
    field("BEMPF.PLZ", dd_bempf, bempf::plz),
    field("BEMPF.ORT$", dd_bempf, bempf::ort_s),
    field("BEMPF.STR$", dd_bempf, bempf::str_s),
};
// Eleven values against six rows in letter_address_fields: the first six belong to those, the
// other five, from office_postcode to BEMPF.BIC$, to the first five rows that each letter writes
// after them. The order follows the lines, left column before right, which is why the bank stands
// between the office's names and its street. A value added here needs a descriptor in both
// letters.
constexpr claim_binding letter_address_values[] = {
    text("letter_sender_line", letter_sender_line),
    text("office_name", office_name),
    text("office_first_name", office_first_name),
    field("BEMPF.BANK$", dd_bempf, bempf::bank_s),
    text("office_street", office_street),
    field("BEMPF.BLZ", dd_bempf, bempf::blz),
    number("office_postcode", office_postcode),
    text("office_town", office_town),
    field("BEMPF.KTO.NR", dd_bempf, bempf::kto_nr),
    field("BEMPF.IBAN$", dd_bempf, bempf::iban_s),
    field("BEMPF.BIC$", dd_bempf, bempf::bic_s),
};

// The runs join to K01 to K59 without a gap: 6 shared lines, 3 own, 6 shared, 2 own, 7 shared, 4
// own, 6 shared, 21 own and the 5 of letter_end. With D01 that makes 60 lines, the page length
// given for this layout, so the letter fills one page exactly and an extra line would not fit. K25
// to K28 and K35, K36 and K38 are blank here because their whole text comes from variables.
constexpr auto layout2_templates = rows<const char*>(
    letter_head,
    {
        "K07                                                         Vers-Nummer:                ",
        "K08                                                         Datum:                 ",
        "K09",
    },
    letter_address_lines,
    {
        "K16                                                         IBAN:                               ",
        "K17                                                         BIC:                                ",
    },
    letter_blank_lines,
    {
        "K25                                                                         ",
        "K26                                                                         ",
        "K27                                                ",
        "K28                                                ",
    },
    letter_salutation,
    {
        "K35                                                                                           ",
        "K36                                                                                           ",
        "K37",
        "K38                                                                                           ",
        "K39",
        "K40",
        "K41         Mit freundlichen Grüßen"_cp850,
        "K42",
        "K43",
        "K44",
        "K45         \010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010",
        "K46                                                     ",
        "K47",
        "K48",
        "K49         Anlagen:",
        "K50         \010\010\010\010\010\010\010\010",
        "K51         - Auflistung der in Anspruch genommenen Leistungen",
        "K52         - Rechnungsunterlagen",
        "K53",
        "K54",
        "K55          ",
    },
    letter_end);
// 4 + 2 + 6 + 14 rows make 26. The first five of the last run finish the address block on K15 to
// K17 and go with the values in letter_address_values. The last row sits on K55 with routine 491,
// which answers 99: it stands behind the other fields and ends the letter after this one page,
// however many receipts the data file holds.
constexpr auto layout2_descriptors = rows<const char*>(
    letter_sender_fields,
    {
        "077101500NNHNJIAJK071       N000NNNA00&&&&&&&&&&&&&&&",
        "087101000NNHNJIAJK071       N000NNNA00&&&&&&&&&&",
    },
    letter_address_fields,
    {
        "151000500NNHNJIAJK010       N000NNNN00##### 00000120NN",
        "151603400NNHNJIAJK016       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "156501000NNDDJIAJK065      0N000JNNN00$$$$$$$$$#",
        "166502900NNDDJIAJK065      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "176502900NNDDJIAJK065      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "251006400NNHNJIAJK010       N000JNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "261006400NNHNJIAJK010       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "271003900NNHNJIAJK010       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "281003900NNHNJIAJK010       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "351008200NNHNJIAJK010       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "361008200NNHNJIAJK010       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "381008200NNHNJIAJK010       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "461004400NNHNJIAJK010       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "551000100NNHNJIAJK010       N491NNNA00&",
    });
// 4 + 2 + 11 + 9 rows make the same 26 as the descriptors, though the runs are cut differently:
// the five values left over from the address block meet the start of the last descriptor run. The
// letter_ variables from letter_person_line to letter_extra_line2 are whole printed lines; no
// routine of the layout fills them, so they must be set before the letter starts. The placeholder
// at the end is what routine 491 hangs on.
constexpr auto layout2_bindings = rows<claim_binding>(
    letter_sender_values,
    {
        text("person_egk_no", person_egk_no),
        today,
    },
    letter_address_values,
    {
        text("letter_person_line", letter_person_line),
        text("letter_year_line", letter_year_line),
        text("letter_number_line", letter_number_line),
        text("letter_sum_line", letter_sum_line),
        text("letter_extra_line1", letter_extra_line1),
        text("letter_bank_line", letter_bank_line),
        text("letter_extra_line2", letter_extra_line2),
        text("NAME$", NAME_s),
        text("routine_placeholder", routine_placeholder),
    });

// Built like layout 2, with the same shared runs and the same K01 to K59 and D01, again 60 lines.
// It has two reference numbers before the date, so the date moves from K08 to K09. More of its
// wording is fixed: K25 holds the start of the subject line and K35 the request for payment. The
// closing stands three lines higher, with the name on K43 instead of K46; own lines further down
// keep the total at 21 before letter_end.
constexpr auto layout3_templates = rows<const char*>(
    letter_head,
    {
        "K07                                                         PKV-Nr:                     ",
        "K08                                                         Kunden-Nr:                  ",
        "K09                                                         Datum:                 ",
    },
    letter_address_lines,
    {
        "K16                                                         IBAN:                                 ",
        "K17                                                         BIC:                                  ",
    },
    letter_blank_lines,
    {
        "K25         Abrechung Leistungen für                                        "_cp850,
        "K26                                                                         ",
        "K27",
        "K28",
    },
    letter_salutation,
    {
        "K35         Den zustehenden Gesamtbetrag überweisen Sie bitte auf das o.a. Bankkonto."_cp850,
        "K36",
        "K37",
        "K38         Mit freundlichen Grüßen"_cp850,
        "K39",
        "K40",
        "K41",
        "K42         \010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010",
        "K43                                                     ",
        "K44",
        "K45",
        "K46         Anlagen:",
        "K47         \010\010\010\010\010\010\010\010",
        "K48         - Auflistung der in Anspruch genommenen Leistungen",
        "K49         - Rechnungsunterlagen",
        "K50",
        "K51",
        "K52          ",
        "K53",
        "K54",
        "K55",
    },
    letter_end);
// 4 + 3 + 6 + 9 rows make 22. The name on K25 starts at column 35, behind the fixed words of the
// template, while layout 2 starts its reference texts at column 10 of empty lines. The last field,
// with routine 491, is on K52 here and on K55 in layout 2; the line matters less than its place
// behind the other fields.
constexpr auto layout3_descriptors = rows<const char*>(
    letter_sender_fields,
    {
        "077101500NNDDJIAJK071      0N000NNNA00&&&&&&&&&&&&&&&",
        "087101500NNDDJIAJK071      0N000NNNA00&&&&&&&&&&&&&&&",
        "097101000NNHNJIAJK071       N000NNNA00&&&&&&&&&&",
    },
    letter_address_fields,
    {
        "151000500NNHNJIAJK010       N000NNNN00##### 00000120NN",
        "151603400NNHNJIAJK016       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "156501000NNDDJIAJK065      0N000JNNN00$$$$$$$$$#",
        "166503100NNDDJIAJK065      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "176503100NNDDJIAJK065      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "253503900NNHNJIAJK035       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "261006400NNHNJIAJK010       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "431004400NNHNJIAJK010       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
        "521000100NNHNJIAJK010       N491NNNA00&",
    });
// 4 + 3 + 11 + 4 rows. PART.EXT.ID$ and PKVZEIT.KU.NR$ stand on K lines, so they are copied before
// the first routine runs: the insurer's and the contract's record have to be in the variables when
// app_layout_dispatch is called, and the partner read in 489 does not change the number printed.
// NAME$ is bound three times, as sender, in the subject line and under the closing.
constexpr auto layout3_bindings = rows<claim_binding>(
    letter_sender_values,
    {
        field("PART.EXT.ID$", dd_part, part::ext_id_s),
        field("PKVZEIT.KU.NR$", dd_pkvzeit, pkvzeit::ku_nr_s),
        today,
    },
    letter_address_values,
    {
        text("NAME$", NAME_s),
        text("letter_year_line", letter_year_line),
        text("NAME$", NAME_s),
        text("routine_placeholder", routine_placeholder),
    });

// 8 header lines, 1 detail line, 14 end lines and 1 footer line. The detail table of the receipts
// is closed by E01 to E03 with the sums under its amount columns. E05 to E13 draw a second table
// with one row for the aid office on E08 and one for the PKV on E11. The frames are spelled out
// character by character, so a column made wider has to be widened in each line of its table and
// in the descriptors behind it.
constexpr std::array layout4_templates = {
    "K01                                                                                                                                     R55",
    "K02",
    "K03      Abrechnungs-Kalenderjahr:         ",
    "K04      Abrechnungs-Nummer:               ",
    "K05      Anspruchsträger:                                                         Abrechnungssumme:          "_cp850,
    "K06     \011\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\021\010\021\010\021\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\014",
    "K07     \007KJ  \007Beleg-Nr  \007REC-Datum  \007REC-Nett\007Erst.Bet\007 Differ \007B\007P\007Leistungserbringername         \007RE-Zahldat\007Leistungsart                  \007",
    "K08     \017\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\023\010\023\010\023\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\020",
    "D01     \007    \007          \007           \007        \007        \007        \007 \007 \007                               \007          \007                              \007 ",
    "E01     \017\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\023\010\022\010\022\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\016",
    "E02     \007                Summe      \007        \007        \007        \007",
    "E03     \013\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\016",
    "E04                                                                                           ",
    "E05     \011\010\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\010\014",
    "E06     \007Abr.Summe  \007Adressat\007 Bearbeitungsstatus                                 \007Datum     \007Handzeichen \007Off-Betr\007 Erst.Betrag\007 Erst.Datum \007",
    "E07     \017\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\020",
    "E08     \007           \007Beih/GKV\007                                                    \007          \007            \007        \007            \007            \007",
    "E09     \007           \007        \007                                                    \007          \007 __________ \007        \007 _______    \007 __________ \007",
    "E10     \017\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\020",
    "E11     \007           \007PKV     \007                                                    \007          \007            \007        \007            \007            \007",
    "E12     \007           \007        \007                                                    \007__ __ ____\007 __________ \007        \007 _______    \007 __________ \007",
    "E13     \013\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\010\016",
    "E14",
    "F01",
};
// 4 fields in the header, 12 on D01 and 17 in the end block. Routine 492 sits on the very first
// field and sets line height and character width for the sheet. 493 sits on the first field of
// D01, adds up the totals and prepares the name, marks and service text of the row. The rows for
// E08 and E11 use the same six columns, 7, 29, 81, 105, 115 and 128, so a change to one row has to
// be made to the other.
constexpr std::array layout4_descriptors = {
    "033700400NNDDJIAJK037      0N492JNNN00$$$# 00000000JN",
    "043500600NNDDJIAJK035      0N000JNNN00$$$$$# 00000000JN",
    "053704100NNHNJIAJK037       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "059700902NNDDJIAJK097      0N000NNNN00$$$$$$#,##",
    "010700400NNDDJIAJD007      0N493NNNN00$$$#",
    "011201000NNDDJIAJD012      0N000NNNN00$$$$$$$$$#",
    "012400800NNDDJIAJD024      0N000NNND00^^.^^.^^^^",
    "013500702NNDDJIAJD035      0N000NNNN00$$$$#,##",
    "014400702NNHNJIAJD044       N000NNNN00$$$$#,##",
    "015300702NNDDJIAJD053      0N000NNNN00$$$$#,##",
    "016200100NNHNJIAJD062       N000NNNA00&",
    "016400100NNHNJIAJD064       N000NNNA00&",
    "016603100NNDDJIAJD066      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "019800800NNDDJIAJD098      0N000NNND00^^.^^.^^^^",
    "010902700NNHNJIAJD109       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "013700100NNDDJIAJD137      0N000NNNA00&",
    "023500702NNSNJIAJE035       N000NNNN00$$$$#,##",
    "024400702NNSNJIAJE044       N000NNNN00$$$$#,##",
    "025300702NNSNJIAJE053       N000NNNN00$$$$#,##",
    "040707300NNHNJIAJE007       N494NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "048200802NNHNJIAJE082       N000NNNN00$$$.$$#,##",
    "080700802NNHNJIAJE007       N000NNNN00$$$.$$#,##",
    "082905100NNHNJIAJE029       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "088100800NNHNJIAJE081       N000NNND00^^.^^.^^^^",
    "080500702NNHNJIAJE105       N000NNNN00$$$$#,##",
    "081500902NNHNJIAJE115       N000NNNN00$$$$$$#,##",
    "082800800NNDDJIAJE128      0N000NNND00^^.^^.^^^^",
    "110700802NNHNJIAJE007       N000NNNN00$$$.$$#,##",
    "112905100NNHNJIAJE029       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "118100800NNHNJIAJE081       N000NNND00^^.^^.^^^^",
    "110500702NNHNJIAJE105       N000NNNN00$$$$#,##",
    "111500902NNHNJIAJE115       N000NNNN00$$$$$$#,##",
    "112800800NNDDJIAJE128      0N000NNND00^^.^^.^^^^",
};
// ABR.RE.NETTO, receipt_refund_sum and ABR.SU.DIFF come twice in the same order, first for D01 and
// then for the sum line E02 beneath. The sheet_ sums of the end block are running totals of
// routine 493 and are complete only after the last receipt, which is why they are bound to E lines
// and not to the header. The last twelve values are two groups of six in the same order: sum,
// note, claim date, expected refund, refund received and its date.
constexpr std::array layout4_bindings = {
    field("ABRREC.KJ", dd_abrrec, abrrec::kj),
    field("ABRREC.ID", dd_abrrec, abrrec::id),
    text("NAME$", NAME_s),
    field("ABRREC.SU.BEL", dd_abrrec, abrrec::su_bel),
    field("ABR.BEL.KJ", dd_abr, abr::bel_kj),
    field("ABR.BEL.NR", dd_abr, abr::bel_nr),
    field("ABR.RE.DAT", dd_abr, abr::re_dat),
    field("ABR.RE.NETTO", dd_abr, abr::re_netto),
    number("receipt_refund_sum", receipt_refund_sum),
    field("ABR.SU.DIFF", dd_abr, abr::su_diff),
    text("sheet_aid_mark", sheet_aid_mark),
    text("sheet_pkv_mark", sheet_pkv_mark),
    field("ABR.LER.NAM$", dd_abr, abr::ler_nam_s),
    field("ABR.RE.ZAH.DAT", dd_abr, abr::re_zah_dat),
    text("LEI_ART$", LEI_ART_s),
    field("ABR.ABR.FAEH$", dd_abr, abr::abr_faeh_s),
    field("ABR.RE.NETTO", dd_abr, abr::re_netto),
    number("receipt_refund_sum", receipt_refund_sum),
    field("ABR.SU.DIFF", dd_abr, abr::su_diff),
    text("sheet_direct_text", sheet_direct_text),
    number("sheet_direct_sum", sheet_direct_sum),
    number("sheet_sum_aid", sheet_sum_aid),
    text("mail_note_line", mail_note_line),
    number("sheet_claim_date_aid", sheet_claim_date_aid),
    number("sheet_expected_aid", sheet_expected_aid),
    number("sheet_refund_aid", sheet_refund_aid),
    field("ABRREC.DAT.BH.ERS", dd_abrrec, abrrec::dat_bh_ers),
    number("sheet_sum_pkv", sheet_sum_pkv),
    text("upload_note_line", upload_note_line),
    number("sheet_claim_date_pkv", sheet_claim_date_pkv),
    number("sheet_expected_pkv", sheet_expected_pkv),
    number("sheet_refund_pkv", sheet_refund_pkv),
    field("ABRREC.DAT.PV.ERS", dd_abrrec, abrrec::dat_pv_ers),
};

// One transport takes the thirteen lines D01 to D13, and the layout gives 13 as its number of
// detail lines. D01 is the rule above a transport, so it also closes the heading or the transport
// before, and E01 closes the last one. The units for money and kilometres are part of the
// template; the fields in front of them print bare numbers. The box for the remark starts on D09
// and ends on D13, beside the cost lines.
constexpr std::array layout5_templates = {
    "K01  Beförderungskosten    Anlage zur Abrechnung                                                                                                         R56"_cp850,
    "K02",
    "K03  Name/Vorname:                                            ",
    "K04                                                                                                                                                      ",
    "K05",
    "K06 \026\025\025\025\025\025\025\025\025\025\025\025\034\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\034\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\030",
    "K07 \024 Beleg-Nr  \024 Beförd.-Datum   \024 Erläuterungen                                                                                                            \024"_cp850,
    "D01 \015\025\025\025\025\025\025\025\025\025\025\025\037\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\037\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\034\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\033",
    "D02 \024           \024                 \024 von:                                               \024                                                                     \024",
    "D03 \024           \024                 \024 nach:                                              \024                                                                     \024",
    "D04 \015\025\025\025\025\025\025\025\025\025\025\025\035\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\037\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\035\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\033",
    "D05 \024                             \024 Beleg Hauptleistg                                                                                                        \024",
    "D06 \024                             \024 Beförderungsmittel                                                                                                       \024"_cp850,
    "D07 \024                             \024 Beförderung durch                                                                                                        \024"_cp850,
    "D08 \024                             \024 KM-Vergütung                 €                                                                                           \024"_cp850,
    "D09 \024                             \024 Entfernung                   km    \011 Bemerkung    \010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\014 \024",
    "D10 \024                             \024 Strecken                           \007                                                                                   \007 \024",
    "D11 \024                             \024 Unterbringungskosten         €     \007                                                                                   \007 \024"_cp850,
    "D12 \024                             \024 \010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010    \007                                                                                   \007 \024",
    "D13 \024                             \024 Gesamtkosten                 €     \013\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\016 \024"_cp850,
    "E01 \027\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\035\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\025\031",
    "F01",
};
// Three routines work down the block in turn. 495 on D02 checks that the transport belongs to the
// billing and prepares the reason, means and remark. 496 on D05 reads the main receipt, whose kind
// is shown on that line. 497 on D07 reads the transport's own receipt over it and finds the
// provider. Main receipt fields must therefore stay above D07 and provider fields from D07 on. The
// remark lines are 80 wide and receive at most 60 characters each.
constexpr std::array layout5_descriptors = {
    "015200400NNHNJIAJK052       N000NNNN00$$$$",
    "015900600NNHNJIAJK059       N000NNNN00$$$$$#",
    "032503500NNHNJIAJK025       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "042512600NNHNJIAJK025       N000JNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "020301000NNDDJIAJD003      0N495NNNN00$$$$$$$$$#",
    "021700800NNDDJIAJD017      0N000JNND00^^.^^.^^^^",
    "024004400NNDDJIAJD040      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "028706700NNHNJIAJD087       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "034004400NNDDJIAJD040      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "055201000NNDDJIAJD052      0N496NNNN00$$$$$$$$$#",
    "056400500NNDDJIAJD064      0N000NNNA00&&&&&",
    "057008400NNHNJIAJD070       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "066000200NNDDJIAJD060      0N000NNNN00$#",
    "067008400NNHNJIAJD070       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "075201000NNDDJIAJD052      0N497NNNN00$$$$$$$$$#",
    "077008400NNHNJIAJD070       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "085600502NNDDJIAJD056      0N000NNNN00$$#,##",
    "095600502NNDDJIAJD056      0N000NNNN00$$#,##",
    "105900300NNDDJIAJD059      0N000NNNN00$$#",
    "107108000NNHNJIAJD071       N000NJNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "115600502NNDDJIAJD056      0N000NNNN00$$#,##",
    "117108000NNHNJIAJD071       N000NJNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "127108000NNHNJIAJD071       N000NJNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "135400602NNDDJIAJD054      0N000JNNN00$.$$#,##",
};
// Follows the descriptors line by line, so left and right halves alternate: the cost values on D10
// and D11 are each followed by a remark line. ABR.LEI.ART$ and ABR.LER read the same receipt
// variables but mean different receipts, the main one on D05 and the transport's own on D07,
// because routine 497 replaces the record in between. Both are on D lines and so are read live; on
// a K line they would be frozen at the start.
constexpr std::array layout5_bindings = {
    number("ABRREC_KJ", ABRREC_KJ),
    number("ABRREC_ID", ABRREC_ID),
    text("NAME$", NAME_s),
    text("claim_title", claim_title),
    field("ABRBF.BNR", dd_abrbf, abrbf::bnr),
    field("ABRBF.DATUM", dd_abrbf, abrbf::datum),
    field("ABRBF.ORT.VON$", dd_abrbf, abrbf::ort_von_s),
    text("transport_reason_line", transport_reason_line),
    field("ABRBF.ORT.NACH$", dd_abrbf, abrbf::ort_nach_s),
    field("ABRBF.BEZUG.BNR", dd_abrbf, abrbf::bezug_bnr),
    field("ABR.LEI.ART$", dd_abr, abr::lei_art_s),
    text("LEI_ART$", LEI_ART_s),
    field("ABRBF.BF.MITTEL", dd_abrbf, abrbf::bf_mittel),
    text("transport_means_line", transport_means_line),
    field("ABR.LER", dd_abr, abr::ler),
    text("transport_provider_line", transport_provider_line),
    field("ABRBF.KM.VERGUET", dd_abrbf, abrbf::km_verguet),
    field("ABRBF.KM.ENTF", dd_abrbf, abrbf::km_entf),
    field("ABRBF.ANZ.STRECK", dd_abrbf, abrbf::anz_streck),
    text("transport_remark_line1", transport_remark_line1),
    field("ABRBF.UNTERBR", dd_abrbf, abrbf::unterbr),
    text("transport_remark_line2", transport_remark_line2),
    text("transport_remark_line3", transport_remark_line3),
    field("ABRBF.GESAMT", dd_abrbf, abrbf::gesamt),
};

// 11 header, 2 detail, 3 group and 13 end lines, and no footer. D01 is the rule above each
// position and D02 the line with its values. W01 to W03 close a receipt with its sum, E01 to E03
// frame the sum of the billing. With no F lines the bank account, which layout 1 repeats in its
// footer, is printed once, on E11 to E13. E04 to E08 explain the marks as in layout 1.
constexpr std::array layout6_templates = {
    "K01R58                                                                                                                                                                 Seite    ",
    "K02 Kostenträger:                                                                                           "_cp850,
    "K03                                                                    ",
    "K04                                                                          ",
    "K05",
    "K06 Name/Vorname:                                              Geburtsdatum:                     ",
    "K07 Vers.-Nr:                             ",
    "K08 Abrechnungs.-Nr:                 ",
    "K09                                                                                                                                             ",
    "K10 \011\010\010\010\010\010\021\010\010\010\010\010\021\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\021\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\014",
    "K11 \007Jahr \007Beleg\007Pos. \007 Datum     \007 LA*2  \007Lei-Erbringer          \007 Lei-Posit \007 Leistungsart-Bezeichnung                                                        \007   Betrag      \007",
    "D01 \017\010\010\010\010\010\023\010\010\010\010\010\023\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\023\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\020",
    "D02 \007     \007     \007     \007           \007       \007                       \007           \007                                                                                 \007               \007",
    "W01 \013\010\010\010\010\010\022\010\010\010\010\010\022\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\022\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\016",
    "W02                                                                                                                               Summe Rechnungsbeleg                     ",
    "W03",
    "E01                                                                                                                                                             \011\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\014",
    "E02                                                                                                                               Summe Abrechnung              \007               \007",
    "E03                                                                                                                                                             \013\010\010\010\010\010\010\010\010\010\010\010\010\010\010\010\016",
    "E04  *1   000=Anspruchsträger, E01=Ehegatte, K01=Kind 1, K02=Kind 2, ..."_cp850,
    "E05  *2   Leistungsart:",
    "E06       AB=Arztbehandlung, ZB=Zahnbehandlung, RP=Rezept, HM=Hilfsmittel,HMB=Hilfsmittel-Brille, KH=Krankenhausbehandlung,",
    "E07       KB=Kieferbruchbehandlung, SO=Sonstiges, HP=Heilpraktiker, BF=Beförderungskosten"_cp850,
    "E08  *3   Rechnungsbetrag reduziert um PKV-Leistung, da Leistungserbringer direkt mit PKV abrechnet",
    "E09",
    "E10  Bitte überweisen sie die Erstattungsbeträge für die eingereichten Rechnungen auf:"_cp850,
    "E11  IBAN:                                              ",
    "E12  BIC:                                               ",
    "E13  Inhaber:                                                                                                                                                                   ",
};
// 13 fields in the header, 11 on D02, 1 on W02 and 5 in the end block. The first carries the page
// feed routine 483. On D02 it is the second field that carries 498: the year before it comes from
// the position itself, while the kind, provider and price text behind it need the records that 498
// and 811 read. The last row is again a D field and the only one in these tables with a J at index
// 12; it shows no picture signs and belongs to position_receipt_key.
constexpr std::array layout6_descriptors = {
    "015000800NNHNJIAJK150       N483NNNA00&&&&&&&&",
    "015900500NNHNJIAJK159       N000NNNA00&&&&&",
    "017100300NNHNJIAJK171       N000NNNN00$$#",
    "022408200NNHNJIAJK024       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "032404500NNDDJIAJK024      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "042400500NNDDJIAJK024      0N000NNNN00#####",
    "043004500NNDDJIAJK030      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "062403500NNHNJIAJK024       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "068500800NNDDJIAJK085      0N000NNND00^^.^^.^^^^",
    "072401600NNDDJIAJK024      0N000NNNA00&&&&&&&&&&&&&&&&",
    "082400400NNHNJIAJK024       N000NNNN00$$$#",
    "082900600NNHNJIAJK029       N000NNNN00$$$$$#",
    "092411800NNHNJIAJK024       N000JNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "020300400NNDDJIAJD003      0N000NNNN00$$$#",
    "020900400NNDDJIAJD009      0N498NNNN00$$$$",
    "021500400NNDDJIAJD015      0N000NNNN00$$$#",
    "022100800NNDDJIAJD021      0N000NNND00^^.^^.^^^^",
    "023400500NNDDJIAJD034      0N000NNNA00&&&&&",
    "024102100NNDDJIAJD041      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&",
    "026601000NNDDJIAJD066      0N000NNNA00&&&&&&&&&&",
    "027708100NNDDJIAJD077      0N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "026000702NNDDJIAJD160      0N000NNNN00$$.$$#,## 00000000JN",
    "027000300NNHNJIAJD170       N000NNNA00&&&",
    "026000702NNZNJIAJW160       N000JNNN00$$.$$#,##",
    "025900802NNSNJIAJE159       N000JNNN00$$$.$$#,## 00000000JN",
    "111304100NNHNJIAJE013       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "121304100NNHNJIAJE013       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "131305000NNHNJIAJE013       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "137300100NNHNJIAJE173       N499NNNA00&",
    "020101400NNHJJIAJD001       N000NNNA01",
};
// 5 + 8 + 12 + 4 + 1 rows make 30. ABRP.BRUTTO is bound three times, for the position, the sum of
// the receipt on W02 and the sum of the billing on E02. position_receipt_key joins year and number
// of the receipt, so its text changes exactly when the positions of another receipt begin. PART
// and BEMPF fields sit in the header and are copied at the start, so the provider that 811 reads
// for each position does not reach them.
constexpr auto layout6_bindings = rows<claim_binding>(
    {
        today,
        clock_time,
        page_number,
        text("office_name_line", office_name_line),
        field("PART.STRAS$", dd_part, part::stras_s),
    },
    list_person_values,
    {
        field("ABRP.BEL.KJ", dd_abrp, abrp::bel_kj),
        field("ABRP.BEL.NR", dd_abrp, abrp::bel_nr),
        field("ABRP.POS", dd_abrp, abrp::pos),
        field("ABRP.LEI.DAT", dd_abrp, abrp::lei_dat),
        field("ABR.LEI.ART$", dd_abr, abr::lei_art_s),
        field("ABR.LER.NAM$", dd_abr, abr::ler_nam_s),
        field("ABRP.LEI.UART$", dd_abrp, abrp::lei_uart_s),
        field("PREIS.BEZ$", dd_preis, preis::bez_s),
        field("ABRP.BRUTTO", dd_abrp, abrp::brutto),
        text("receipt_marker", receipt_marker),
        field("ABRP.BRUTTO", dd_abrp, abrp::brutto),
        field("ABRP.BRUTTO", dd_abrp, abrp::brutto),
    },
    list_bank_values,
    {
        text("position_receipt_key", position_receipt_key),
    });

} // namespace

// Layout n is entry n - 1, so the order here is the numbering callers use. The four counts at the
// end of an entry are detail, group, end and footer lines and must equal the D, W, E and F labels
// of its templates: layout 6 has D01 to D02, W01 to W03, E01 to E13 and no F, hence 2, 3, 13, 0.
// The key has to suit the routines: 484 and 493 end the run at the first receipt of another person
// or year, 811 at the first position of another billing.
const claim_layout_table claim_layout_tables[claim_layout_count] = {
    layout(layout1_templates, layout1_descriptors, layout1_bindings, dd_abr, 4, 55, 155, 1, 0, 8, 5),
    layout(layout2_templates, layout2_descriptors, layout2_bindings, dd_abr, 1, 60, 100, 1, 0, 0, 0),
    layout(layout3_templates, layout3_descriptors, layout3_bindings, dd_abr, 1, 60, 100, 1, 0, 0, 0),
    layout(layout4_templates, layout4_descriptors, layout4_bindings, dd_abr, 4, 64, 141, 1, 0, 14, 1),
    layout(layout5_templates, layout5_descriptors, layout5_bindings, dd_abrbf, 1, 55, 155, 13, 0, 1, 1),
    layout(layout6_templates, layout6_descriptors, layout6_bindings, dd_abrp, 2, 60, 175, 2, 3, 13, 0),
};

} // namespace qz4

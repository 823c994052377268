// Field routines of the claim layouts: which records belong to the claim,
// the amounts and marks that depend on the billing kind and the claim
// type, the records a line shows, the print metrics of the letters.
#include "app/claims/claim_layout_routines.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/claims/claim_layout_dispatch.h"
#include "app/claims/claim_layout_vars.h"
#include "app/claims/claim_print_steps.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/prog_vars.h"
#include "app/frame/report_layout_state.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/prices/fee_schedule_mask.h"
#include "print/printer/prn_entry.h"
#include "print/report/rep_state.h"
#include "runtime/channel_handles.h"
#include "runtime/cp850_text.h"
#include "runtime/print_settings.h"
#include "runtime/print_stmt.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int status_skip = 2;
constexpr int status_end = 99;

void answer(int status)
{
    // This overwrites the caller's navigation request; app_layout_dispatch puts the old one back
    // when the run is over.
    nav_request = 1;
    wolm::rep_status = status;
}

// Compared without padding, so a claim type stored with trailing blanks still equals "PV" or "BH".
// billing_kind trims for the same reason.
bool claim_is(const char* type) { return trimmed(text_of(TYP_s)) == type; }
std::string billing_kind() { return field_trimmed(dd_abr, abr::abr_faeh_s); }

// The file's record read by its primary key, cleared when it is not there.
void read_or_clear(int file, int key = 1)
{
    // Callers put the key fields into the record's variables before the call.
    if (!md_read(file, key))
        app_init_record(file);
}

// The receipt belongs to the person and year of the billing (else: 99),
// and to its number (else: 2). true when it does.
bool receipt_of_billing()
{
    // Another person or year ends the run, which is right only while the data file is read on a
    // key that keeps a person's year together. Another number is merely skipped: with ABRREC_ID 2,
    // a receipt of billing 1 of the same year is passed over and the run goes on.
    if (field_number(dd_abr, abr::qz4_nr) != field_number(dd_abrrec, abrrec::bhnr) ||
        field_number(dd_abr, abr::abr_kj) != ABRREC_KJ) {
        answer(status_end);
        return false;
    }
    if (field_number(dd_abr, abr::nr) != ABRREC_ID) {
        answer(status_skip);
        return false;
    }
    return true;
}

// ABR.LER.NAM$ := the name of the receipt's provider; the partner record
// in the variables (the payer the page header shows) stays as it was.
void provider_name()
{
    // The guard holds the partner record until the function returns. The name must therefore be
    // copied into the receipt's variables before that, as the last line does.
    const kept_record payer(dd_part);
    set_field_number(dd_part, part::id, field_number(dd_abr, abr::ler));
    read_or_clear(dd_part);
    set_field(dd_abr, abr::ler_nam_s, field_text(dd_part, part::name_s));
}

// The receipt is not claimed from this addressee: aid-only kinds from the
// PKV, PKV-only receipts from the aid office.
bool not_for_addressee()
{
    // Kind "C" is left out for "PV" but not for "BH", kind "P" the other way round, and kind "A"
    // is left out for neither.
    const std::string kind = billing_kind();
    return ((kind == "B" || kind == "C") && claim_is("PV")) || (kind == "P" && claim_is("BH"));
}

bool blocked_for_pkv() { return claim_is("PV") && field_trimmed(dd_abr, abr::sperr_s) == "X"; }

// It sets the flag and never clears it, so one transport receipt (BF) of the billing is enough and
// later receipts of other kinds leave the "X" standing.
void note_transport()
{
    if (claim_is("BH") && field_number(dd_abr, abr::abr_kj) == ABRREC_KJ && field_number(dd_abr, abr::nr) == ABRREC_ID &&
        field_trimmed(dd_abr, abr::lei_art_s) == "BF")
        set_text(transport_note_flag, "X");
}

// LEI_ART$ := the text of the receipt's service kind, which stands under
// its service type (TYP3 "SYLEA", type, kind).
void service_kind_text()
{
    // The three fields together are the key of the text. A combination that TYP3 does not hold
    // gives the text of a cleared record instead of the one shown for the receipt before.
    set_field(dd_typ3, typ3::typ1_s, "SYLEA");
    set_field(dd_typ3, typ3::typ2_s, field_text(dd_abr, abr::lei_typ_s));
    set_field(dd_typ3, typ3::typ3_s, field_text(dd_abr, abr::lei_art_s));
    read_or_clear(dd_typ3);
    set_text(LEI_ART_s, field_text(dd_typ3, typ3::bez_s));
}

// The total is a double but is added up in whole cents, so binary fractions cannot pile up over a
// long list: 0.10 plus 20 cents is 10 + 20 = 30, stored as 0.30.
void add_cents(double& total, int64_t cents) { total = md_of_hundredths(md_hundredths(total) + cents); }

// amount x rate / 100 in cents, half away from zero.
int64_t share_cents(int64_t amount, int rate_field)
{
    // The rate is read in hundredths too, so 70 percent is 7000 and the divisor is 10000. For
    // 123.45 at 70 percent, 12345 x 7000 = 86415000, plus 5000 and divided gives 8642, which is
    // 86.42. Integer division cuts towards zero, so a negative product needs the half subtracted:
    // -12345 gives -8642.
    const int64_t rate = md_cents_of_field(dd_abr, rate_field);
    const int64_t product = amount * rate;
    return (product >= 0 ? product + 5000 : product - 5000) / 10000;
}

// 483
int layout_page_feed()
{
    // The first page starts on a fresh sheet, so a feed is sent from page 2 on.
    if (wolm::rep_page <= 1)
        return 1;
    if (!layout_print_file.empty()) {
        // Into a print file the form feed goes where the report writes.
        if (wolm::rep_run_state.output >= 0)
            wolm::__ch_write_text(wolm::rep_run_state.output, "\f", 1);
        return 1;
    }
    const wolm::pool_frame frame;
    wolm::__ch_print_item(-2, "", 1, wolm::str_temp_n("\f", 1), ";");
    return 1;
}

// receipt_number_text := the receipt's year and number.
void receipt_number()
{
    // The text is right-aligned in ten characters. Year 2023 and number 4711 give "2023/4711" with
    // one blank in front. Number 123456 would make eleven characters, so the year is dropped and
    // "123456" gets four blanks. A number longer than ten is not cut; the size test keeps the
    // unsigned subtraction from wrapping around.
    constexpr std::size_t width = 10;
    const std::string number = md_number_text(field_number(dd_abr, abr::bel_nr));
    std::string text = md_number_text(field_number(dd_abr, abr::bel_kj)) + "/" + number;
    if (text.size() > width)
        text = number;
    set_text(receipt_number_text, std::string(width > text.size() ? width - text.size() : 0, ' ') + text);
}

// 484
int receipt_list_row()
{
    // Number, marker and amount are set before the record is checked. A receipt that is not
    // claimed from this addressee still gets its line, but with both amounts at zero, so that
    // neither the columns nor the sums bound to them include it. A blocked receipt is skipped
    // altogether.
    receipt_number();
    set_text(receipt_marker, billing_kind() == "C" && claim_is("PV") ? "*3" : "");
    receipt_amount = field_number(dd_abr, abr::re_netto);
    if (!receipt_of_billing())
        return 1;
    provider_name();
    if (not_for_addressee()) {
        set_field_number(dd_abr, abr::bh_erst, 0);
        receipt_amount = 0;
    }
    if (blocked_for_pkv())
        answer(status_skip);
    return 1;
}

// 485
int receipt_list_ended()
{
    // Layout 1 carries this routine on its last end line, E08. Routine 486, on the footer line
    // F05, then sees the mark and ends the run; on earlier pages the mark is still empty and the
    // footer lets the report go on.
    set_text(receipt_list_end_mark, "X");
    return 1;
}

// 486
int receipt_list_last_footer()
{
    if (text_of(receipt_list_end_mark) == "X")
        answer(status_end);
    return 1;
}

// 487
int letter_head_metrics()
{
    wolm::print_settings.print_char_width = 130;
    // Called after the width has been changed, so that the raster is worked out from the new
    // value.
    wolm::__gr_compute_raster();
    return 1;
}

// 488
int letter_width_metrics()
{
    // Whole-number division: a page width of 1100 gives 10, and so does 1109. Without a usable
    // page width the setting becomes 0.
    const int width = wolm::__win_pagewidth(1);
    wolm::print_settings.print_char_width = width > 0 ? width / 110 : 0;
    return 1;
}

// 489
int letter_sender()
{
    // Builds one line such as "First Last, Street, 01067 Dresden". The blank after the first name
    // is added only when there is one, so the line never starts with a blank.
    std::string line;
    const std::string first = field_trimmed(dd_bempf, bempf::vname_s);
    if (!first.empty())
        line = first + " ";
    // The postcode keeps its five digits: "01067 Dresden", never "1067".
    const long postcode = std::lround(field_number(dd_bempf, bempf::plz));
    // A postcode of zero or less leaves the digits empty instead of printing "00000".
    char postcode_digits[24] = "";
    if (postcode > 0)
        std::snprintf(postcode_digits, sizeof postcode_digits, "%05ld", postcode);
    line += field_trimmed(dd_bempf, bempf::name_s) + ", " + field_trimmed(dd_bempf, bempf::str_s) + ", " +
            postcode_digits + " " + field_text(dd_bempf, bempf::ort_s);
    set_text(letter_sender_line, line);
    // Looks up the insurer by partner type and outside number, the fields set here for key 4. The
    // type is written with its padding to five characters. The result of the read is not tested,
    // so a missing insurer does not stop the letter.
    set_field(dd_part, part::typ_s, "PKV  ");
    set_field(dd_part, part::ext_id_s, field_text(dd_abr, abr::pkv_unr_s));
    md_read(dd_part, 4);
    return 1;
}

// 490
int letter_lookups()
{
    // Starts a chain of reads: from now on a read of ABR runs 807, which reads the person and
    // binds 890 to further reads of BEMPF, and 890 reads the insurer.
    app_bind_event(dd_abr, 807);
    return letter_width_metrics();
}

// 491
int letter_ended()
{
    answer(status_end);
    return 1;
}

// 492
int sheet_metrics()
{
    wolm::print_settings.print_line_height = 240;
    wolm::print_settings.print_char_width = 70;
    return 1;
}

// 493
int sheet_row()
{
    // The sheet's totals are added up receipt by receipt and not set to zero here, so they must be
    // zero before the layout starts. The membership check comes first, because a skipped or
    // foreign receipt must not reach the sums.
    if (!receipt_of_billing())
        return 1;
    provider_name();
    service_kind_text();
    const std::string kind = billing_kind();
    const int64_t amount = md_cents_of_field(dd_abr, abr::re_netto);
    const int64_t aid_refund = md_cents_of_field(dd_abr, abr::bh_erst);
    const int64_t pkv_refund = md_cents_of_field(dd_abr, abr::pv_erst);
    set_text(sheet_aid_mark, kind == "P" ? "" : "X");
    set_text(sheet_pkv_mark, kind == "B" ? "" : "X");
    // Each kind feeds its own set of totals. A kind "C" receipt of 100.00 with an aid rate of 70
    // adds 100.00 to the aid sum, 70.00 to the expected aid, 100.00 to the PKV sum and 100.00 to
    // the directly billed sum, but nothing to the expected PKV refund.
    if (kind == "A" || kind == "B" || kind == "C") {
        add_cents(sheet_sum_aid, amount);
        add_cents(sheet_expected_aid, share_cents(amount, abr::bh_satz));
        add_cents(sheet_refund_aid, aid_refund);
    }
    if (kind == "A" || kind == "C" || kind == "P") {
        add_cents(sheet_sum_pkv, amount);
        add_cents(sheet_refund_pkv, pkv_refund);
    }
    if (kind == "A" || kind == "P")
        add_cents(sheet_expected_pkv, share_cents(amount, abr::pv_satz));
    if (kind == "C")
        add_cents(sheet_direct_sum, amount);
    // This value belongs to the current receipt alone and is replaced on each row, unlike the
    // running totals above.
    receipt_refund_sum = md_of_hundredths(aid_refund + pkv_refund);
    sheet_claim_date_aid = field_number(dd_abrrec, abrrec::dat_bh_ant);
    sheet_claim_date_pkv = field_number(dd_abrrec, abrrec::dat_pv_ant);
    note_transport();
    return 1;
}

// 494
int sheet_direct_label()
{
    set_text(sheet_direct_text, "Davon direkt mit der PKV abgerechnete abgerechneter Betrag = ");
    return 1;
}

// 495
int transport_block()
{
    // The first transport of another billing ends the run instead of being skipped.
    if (field_number(dd_abrbf, abrbf::abrec_kj) != ABRREC_KJ || field_number(dd_abrbf, abrbf::abrec_nr) != ABRREC_ID) {
        answer(status_end);
        return 1;
    }
    app_dispatch(808);
    app_dispatch(809);
    const std::string remark = field_text(dd_abrbf, abrbf::bemerk_s);
    // The size test is needed because substr throws when the start lies beyond the end. A remark
    // of 130 characters gives lines of 60, 60 and 10; anything after character 180 is not printed.
    auto part = [&](std::size_t from) { return from < remark.size() ? remark.substr(from, 60) : std::string(); };
    set_text(transport_remark_line1, part(0));
    set_text(transport_remark_line2, part(60));
    set_text(transport_remark_line3, part(120));
    return 1;
}

// 496: the transport's main receipt stays in the receipt variables for the
// line that shows its number, code and service-kind text; routine 497 reads
// the transport's own receipt next.
int transport_main_receipt()
{
    // The transport record names two receipts: bezug_bnr leads to the main one read here, bnr to
    // the transport's own. Both share the year in bel_kj.
    set_field_number(dd_abr, abr::bel_kj, field_number(dd_abrbf, abrbf::bel_kj));
    set_field_number(dd_abr, abr::bel_nr, field_number(dd_abrbf, abrbf::bezug_bnr));
    read_or_clear(dd_abr);
    service_kind_text();
    return 1;
}

// 497
int transport_provider()
{
    set_field_number(dd_abr, abr::bel_kj, field_number(dd_abrbf, abrbf::bel_kj));
    set_field_number(dd_abr, abr::bel_nr, field_number(dd_abrbf, abrbf::bnr));
    read_or_clear(dd_abr);
    // Unlike provider_name, this leaves the provider in the partner record. Layout 5 binds no PART
    // field, so its page header does not depend on the payer staying there.
    set_field_number(dd_part, part::id, field_number(dd_abr, abr::ler));
    read_or_clear(dd_part);
    set_text(transport_provider_line, claim_partner_name_line());
    return 1;
}

// 498
int position_row()
{
    // A position holds no provider or billing kind for the checks that follow, so its receipt is
    // read first. Routine 811 then relies on that ABR record.
    set_field_number(dd_abr, abr::bel_kj, field_number(dd_abrp, abrp::bel_kj));
    set_field_number(dd_abr, abr::bel_nr, field_number(dd_abrp, abrp::bel_nr));
    read_or_clear(dd_abr);
    // Year and number are joined as field texts with their padding. A position_group set by a
    // caller has to be built the same way, or the comparison ends the list at once; an empty group
    // prints the positions of the whole billing.
    set_text(position_receipt_key, field_text(dd_abrp, abrp::bel_kj) + field_text(dd_abrp, abrp::bel_nr));
    // A list held to one receipt ends at the first position of another.
    if (!layout_state.position_group.empty() && text_of(position_receipt_key) != layout_state.position_group) {
        answer(status_end);
        return 1;
    }
    // These positions are left out before 811 runs, so they are not counted in positions_printed
    // either.
    if (field_trimmed(dd_abrp, abrp::lei_uart_s) == "Diff-Ausgl") {
        answer(status_skip);
        return 1;
    }
    // 811 may itself answer with skip or end; this routine leaves that status as it is.
    app_dispatch(811);
    return 1;
}

// 499
int position_list_end() { return 1; }

} // namespace

const char* transport_reason_text(int code)
{
    // Texts with umlauts carry the _cp850 suffix, plain ASCII ones do without. The order is the
    // code: code 1 is texts[0], code 13 is texts[12], and the bound in the return has to follow
    // the number of texts.
    static const char* const texts[] = {
        "Fahrt zur stationären Krankenhausbehandlung"_cp850,
        "Fahrt im Rahmen einer stationären Krankenhausverlegung"_cp850,
        "Fahrt zur ambulanten Behandlung in Ausnahmefällen"_cp850,
        "Fahrt zur Vor-/Nachstationären Behandlung"_cp850,
        "Fahrt zur ambulante Operation im Krankenhaus/Arztpraxis inkl. Vor-/Nachstationärer Behandlung"_cp850,
        "Krankentransport",
        "Eltern-/Betreuerbesuchsfahrten bei stat. untergebrachtem Kind",
        "Rettungsfahrt und Flüge zur erforderlichen Krankenhausbehandlung"_cp850,
        "Fahrt zur stationäre Rehabilitationsmaßnahme"_cp850,
        "Fahrt zur Mutter-/Vater-Kind-Rehabilitationsmaßnahme"_cp850,
        "Fahrt Familienorientierte Reha bei Krebs-/Herzerkrankung oder Mukovizidoseerkrankung eines Kindes",
        "Fahrt zur ambulanten Rehamaßnahme an einem anerkannten Kurort"_cp850,
        "Sonstiger Grund",
    };
    return code >= 1 && code <= 13 ? texts[code - 1] : "";
}

const char* transport_means_text(int code)
{
    static const char* const texts[] = {
        "Privat-PKW", "Taxi", "Öffentliches Verkehrsmittel"_cp850, "Notarztwagen", "Krankentransport", "Flugzeug",
    };
    // The same scheme with six texts: code 3 gives texts[2], and codes 0 and 7 give an empty text.
    return code >= 1 && code <= 6 ? texts[code - 1] : "";
}

namespace {

// 807: the person of the receipt just read, and from then on the person's
// insurer after each read of the person.
int letter_person_after_read()
{
    // The person is read before 890 is bound, so this first read does not run 890.
    set_field_number(dd_bempf, bempf::bnr, field_number(dd_abr, abr::qz4_nr));
    md_read(dd_bempf);
    app_bind_event(dd_bempf, 890);
    return 1;
}

// 808
int transport_reason()
{
    set_text(transport_reason_line, transport_reason_text(static_cast<int>(field_number(dd_abrbf, abrbf::grund))));
    return 1;
}

// 809
int transport_means()
{
    set_text(transport_means_line, transport_means_text(static_cast<int>(field_number(dd_abrbf, abrbf::bf_mittel))));
    return 1;
}

// 810
int transport_service_kind()
{
    service_kind_text();
    return 1;
}

// 811
int position_of_claim()
{
    const std::string kind = billing_kind();
    // "*3": the amount is reduced by the PKV's share, which only a
    // provider that bills the PKV directly (kind "C") does.
    set_text(receipt_marker, kind == "C" && claim_is("BH") ? "*3" : "");
    note_transport();
    // A position that does not match ends the run rather than being skipped, so ABRP has to be
    // read in an order that keeps the billing's positions together.
    if (field_number(dd_abrp, abrp::bh_stel) != field_number(dd_abr, abr::bh_stell) ||
        field_number(dd_abrp, abrp::bel_kj) < field_number(dd_abr, abr::bel_kj) ||
        field_number(dd_abrp, abrp::abr_nr) != ABRREC_ID) {
        answer(status_end);
        return 1;
    }
    // From here on the position belongs to the billing. In this list a receipt that is not for the
    // addressee is skipped, whereas 484 prints it with zero amounts.
    provider_name();
    if (not_for_addressee()) {
        set_field_number(dd_abr, abr::bh_erst, 0);
        answer(status_skip);
        return 1;
    }
    if (blocked_for_pkv()) {
        answer(status_skip);
        return 1;
    }
    // The four fields set from the position are the key of its price record, whose text the layout
    // prints beside it. A position without a price gets a cleared record, not the text of the line
    // before.
    set_field(dd_preis, preis::lei_typ_s, field_text(dd_abrp, abrp::lei_typ_s));
    set_field(dd_preis, preis::typ_s, field_text(dd_abrp, abrp::lei_art_s));
    set_field(dd_preis, preis::vertrag_s, field_text(dd_abrp, abrp::grundlage_s));
    set_field(dd_preis, preis::pos_s, field_text(dd_abrp, abrp::lei_uart_s));
    read_or_clear(dd_preis);
    // Reached only by positions that passed the checks above, so skipped ones are not counted.
    ++layout_state.positions_printed;
    return 1;
}

// 890: the person's PKV insurer.
int letter_insurer_after_read()
{
    // The same lookup as in letter_sender, but with the number held in the person's record instead
    // of the one on the receipt.
    set_field(dd_part, part::typ_s, "PKV  ");
    set_field(dd_part, part::ext_id_s, field_text(dd_bempf, bempf::b_iknr_s));
    md_read(dd_part, 4);
    return 1;
}

} // namespace

int claim_sum_receipts()
{
    claim_sum_aid = 0;
    claim_sum_pkv = 0;
    app_init_record(dd_abr);
    const double person = field_number(dd_abrrec, abrrec::bhnr);
    set_field_number(dd_abr, abr::qz4_nr, person);
    set_field_number(dd_abr, abr::abr_kj, ABRREC_KJ);
    set_field_number(dd_abr, abr::nr, ABRREC_ID);
    // Receipt number 0 places the start before the billing's first receipt. The start may also
    // land on a record behind the billing, so the loop tests person, year and number before it
    // adds anything, the first time as well.
    set_field_number(dd_abr, abr::bel_nr, 0);
    for (bool ok = md_start(dd_abr, 5); ok && field_number(dd_abr, abr::qz4_nr) == person &&
                                        field_number(dd_abr, abr::abr_kj) == ABRREC_KJ &&
                                        field_number(dd_abr, abr::nr) == ABRREC_ID;
         ok = md_next(dd_abr, 5)) {
        const int64_t amount = md_cents_of_field(dd_abr, abr::re_netto);
        const std::string kind = billing_kind();
        // With 100.00 of kind "A", 50.00 of "C" and 20.00 of "P", the aid sum becomes 150.00 and
        // the PKV sum 120.00.
        if (kind != "P")
            add_cents(claim_sum_aid, amount);
        if (kind != "B" && kind != "C")
            add_cents(claim_sum_pkv, amount);
    }
    return 1;
}

void claim_layout_routines_register()
{
    // These numbers also stand as digits in the descriptors of claim_layout_tables.cpp and in the
    // app_dispatch and app_bind_event calls above. A changed number has to be changed there too,
    // and the registration has to run before a layout is printed.
    app_register_routine(483, &layout_page_feed);
    app_register_routine(484, &receipt_list_row);
    app_register_routine(485, &receipt_list_ended);
    app_register_routine(486, &receipt_list_last_footer);
    app_register_routine(487, &letter_head_metrics);
    app_register_routine(488, &letter_width_metrics);
    app_register_routine(489, &letter_sender);
    app_register_routine(490, &letter_lookups);
    app_register_routine(491, &letter_ended);
    app_register_routine(492, &sheet_metrics);
    app_register_routine(493, &sheet_row);
    app_register_routine(494, &sheet_direct_label);
    app_register_routine(495, &transport_block);
    app_register_routine(496, &transport_main_receipt);
    app_register_routine(497, &transport_provider);
    app_register_routine(498, &position_row);
    app_register_routine(499, &position_list_end);
    app_register_routine(682, &claim_sum_receipts);
    app_register_routine(807, &letter_person_after_read);
    app_register_routine(808, &transport_reason);
    app_register_routine(809, &transport_means);
    app_register_routine(810, &transport_service_kind);
    app_register_routine(811, &position_of_claim);
    app_register_routine(890, &letter_insurer_after_read);
}

} // namespace qz4

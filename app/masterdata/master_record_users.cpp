// The records that name a partner or a person.
#include "app/masterdata/master_record_users.h"

#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/masterdata/m11_contract.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Builds the lists of places where a partner or a person may be named, each entry giving a table,
// a caption and the field values that identify the match. Nothing is searched here. partner_users
// returns eight entries by partner number and, for type "PKV" with an insurer number, six more by
// that number, fourteen in all. person_users goes by the person's number together with the code.
std::vector<record_user> partner_users(double partner, const std::string& type, const std::string& insurer)
{
    // dd_votodo has two entries because a partner can give a task or receive it, and either alone
    // counts. In dd_typ4 the partner is named by a text key, so the number goes through
    // m11_partner_key first.
    std::vector<record_user> list{
        {dd_abrp, "Einzelpositionen", {named_number(abrp::bh_stel, partner)}},
        {dd_abrrec, "Abrechnungen", {named_number(abrrec::bh_stell, partner)}},
        {dd_dia, "Diagnosen", {named_number(dia::ler_id, partner)}},
        {dd_part, "Partner mit diesem Abrechner", {named_number(part::lar, partner)}},
        {dd_pzeit, "Partner-Zusatzinfos", {named_number(pzeit::id, partner)}},
        {dd_typ4, "Vertragszuordnungen", {named_text(typ4::typ1_s, "VERTV"), named_text(typ4::typ4_s, m11_partner_key(partner))}},
        {dd_votodo, "Aufgaben als Auftraggeber", {named_number(votodo::auft_geb, partner)}},
        {dd_votodo, "Aufgaben als Auftragnehmer", {named_number(votodo::auft_nehm, partner)}},
    };
    // Without an insurer number nothing names the partner as insurer: an
    // empty one would match every record without an insurer.
    if (trimmed(type) == "PKV" && !trimmed(insurer).empty()) {
        // Tables from the first list come up again here, this time matched by the insurer number.
        const std::vector<record_user> as_insurer{
            {dd_abr, "Belege", {named_text(abr::pkv_unr_s, insurer)}},
            {dd_abrp, "Einzelpositionen", {named_text(abrp::pkv_unr_s, insurer)}},
            {dd_abrrec, "Abrechnungen", {named_text(abrrec::pkv_unr_s, insurer)}},
            {dd_pkvzeit, "PKV-Zeitsätze"_cp850, {named_text(pkvzeit::pkv_nr_s, insurer)}},
            {dd_pvtarber, "PKV-Tarifzuordnungen", {named_text(pvtarber::pkv_nr_s, insurer)}},
            {dd_pvkvped, "PKV-Tarifleistungsarten", {named_text(pvkvped::pv_untern_s, insurer)}},
        };
        list.insert(list.end(), as_insurer.begin(), as_insurer.end());
    }
    return list;
}

std::vector<record_user> person_users(double person, const std::string& code)
{
    std::vector<record_user> list{
        {dd_dia, "Diagnosen", {named_number(dia::part_id, person), named_text(dia::ber_s, code)}},
        {dd_scan, "Scans", {named_number(scan::bhnr, person), named_text(scan::ber_s, code)}},
        {dd_pvtarber, "PKV-Tarifzuordnungen", {named_number(pvtarber::bhnr, person), named_text(pvtarber::ber_s, code)}},
        {dd_votodo, "Aufgaben", {named_number(votodo::bempf, person), named_text(votodo::ber_s, code)}},
        {dd_vorg2, "Vorgänge"_cp850, {named_number(vorg2::bempf, person), named_text(vorg2::ber_s, code)}},
        {dd_vodocr, "Dokumentverweise", {named_number(vodocr::bempf, person), named_text(vodocr::ber_s, code)}},
    };
    // This entry goes by the number alone, so with another code it would report records of the
    // whole household. Code "001" therefore gives six entries and "000" gives seven.
    if (code == "000")
        list.push_back({dd_abrrec, "Abrechnungen", {named_number(abrrec::bhnr, person)}});
    return list;
}

} // namespace qz4

// The records that name a service type or kind.
#include "app/prices/service_code_users.h"

#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/prices/code_table.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The users named by the type alone, or by type and kind; `leading` are
// fields that name the kind of record before them (a TYP4 entry's group).
std::vector<record_user> users(const std::string& type, const std::string* kind)
{
    // Builds the conditions of one record_user: the leading fields first, then the type, then the
    // kind if one was given. For "VERTR", type "LEAKV" and kind "AB" that makes three conditions;
    // without a kind it makes two, so records of every kind of the type match.
    auto by = [&](int type_field, int kind_field, std::vector<named_by_field> leading = {}) {
        leading.push_back(named_text(type_field, type));
        if (kind)
            leading.push_back(named_text(kind_field, *kind));
        return leading;
    };
    std::vector<record_user> list{
        {dd_abr, "Belege", by(abr::lei_typ_s, abr::lei_art_s)},
        {dd_abrp, "Einzelpositionen", by(abrp::lei_typ_s, abrp::lei_art_s)},
        {dd_preis, "Abrechnungspositionen", by(preis::lei_typ_s, preis::typ_s)},
        {dd_preisz, "Positionspreise", by(preisz::lei_typ_s, preisz::typ_s)},
        {dd_typ4, "Preislisten", by(typ4::typ2_s, typ4::typ3_s, {named_text(typ4::typ1_s, "VERTR")})},
        {dd_typ4, "Vertragszuordnungen", by(typ4::typ2_s, typ4::typ3_s, {named_text(typ4::typ1_s, "VERTV")})},
        {dd_typ5, "Vertragsdaten", by(typ5::typ1_s, typ5::typ2_s)},
    };
    // Only a type has its kinds as users. For a kind, this TYP3 entry would be the kind's own
    // record, which would then count as its own user and block its deletion. The 0 is a
    // placeholder field number: by() does not use it while kind is null.
    if (!kind)
        list.insert(list.begin(), {dd_typ3, "Leistungsarten", by(typ3::typ2_s, 0, {named_text(typ3::typ1_s, "SYLEA")})});
    return list;
}

} // namespace

std::vector<record_user> service_type_users(const std::string& type) { return users(type, nullptr); }

std::vector<record_user> service_kind_users(const std::string& type, const std::string& kind)
{
    return users(type, &kind);
}

std::vector<record_user> price_list_users(const std::string& type, const std::string& kind, const std::string& list)
{
    // The list code sits in a differently named field from file to file; in a "VERTV" assignment
    // it is the text field BEZ$. The "VERTR" entry is left out because it is the price list
    // itself.
    return {
        {dd_abr, "Belege", {named_text(abr::lei_typ_s, type), named_text(abr::lei_art_s, kind), named_text(abr::vertr_s, list)}},
        {dd_abrp, "Einzelpositionen",
         {named_text(abrp::lei_typ_s, type), named_text(abrp::lei_art_s, kind), named_text(abrp::grundlage_s, list)}},
        {dd_preis, "Abrechnungspositionen",
         {named_text(preis::lei_typ_s, type), named_text(preis::typ_s, kind), named_text(preis::vertrag_s, list)}},
        {dd_preisz, "Positionspreise",
         {named_text(preisz::lei_typ_s, type), named_text(preisz::typ_s, kind), named_text(preisz::vertrag_s, list)}},
        {dd_typ4, "Vertragszuordnungen",
         {named_text(typ4::typ1_s, "VERTV"), named_text(typ4::typ2_s, type), named_text(typ4::typ3_s, kind),
          named_text(typ4::bez_s, list)}},
        {dd_typ5, "Vertragsdaten", {named_text(typ5::typ1_s, type), named_text(typ5::typ2_s, kind), named_text(typ5::typ4_s, list)}},
    };
}

std::vector<record_user> service_kind_group_users(const std::string& type, const std::string& kind,
                                                 const std::string& list, const std::string& group)
{
    // All four conditions are needed, since the same group code may occur in another price list.
    return {{dd_preisz, "Positionspreise",
             {named_text(preisz::lei_typ_s, type), named_text(preisz::typ_s, kind), named_text(preisz::vertrag_s, list),
              named_text(preisz::lei_grup_s, group)}}};
}

std::vector<record_user> code_entry_users(int level)
{
    // level must be 1 to 5, and that level's record variables must already hold the entry, because
    // the codes are taken from them.
    const int file = code_table_file(level);
    // The entry's codes: field n of a level's record is the level-n code.
    std::vector<std::string> codes;
    for (int n = 1; n <= level; ++n)
        codes.push_back(field_trimmed(file, n));
    // A service type's entries below are its kinds, named so.
    if (level == 2 && codes[0] == "SYLEA")
        return service_type_users(codes[1]);
    // A service type has returned by now: service_type_users already lists its TYP3 kinds, and the
    // general entry below would list them a second time.
    std::vector<record_user> list;
    // Level 5 has no level below it. At other levels the entries below repeat this entry's codes
    // in their first fields: for "SYLEA", "LEAKV", "AB" the TYP4 records with those three in
    // fields 1 to 3.
    if (level < 5) {
        record_user below{code_table_file(level + 1), "Untereinträge"_cp850, {}};
        for (int n = 1; n <= level; ++n)
            below.fields.push_back(named_text(n, codes[n - 1]));
        list.push_back(below);
    }
    // At most one branch applies, as each asks for a different level. TYP5 has no heading code in
    // front: its codes run type, kind, "LEGRU", list, group, so type and kind are codes[0] and
    // codes[1] there, but codes[1] and codes[2] at levels 3 and 4.
    std::vector<record_user> more;
    if (level == 3 && codes[0] == "SYLEA")
        more = service_kind_users(codes[1], codes[2]);
    else if (level == 4 && codes[0] == "VERTR")
        more = price_list_users(codes[1], codes[2], codes[3]);
    else if (level == 5 && codes[2] == "LEGRU")
        more = service_kind_group_users(codes[0], codes[1], codes[3], codes[4]);
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

} // namespace qz4

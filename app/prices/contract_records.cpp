/*
 * Builds the key of a contract record, reads the record and takes its text apart. The key comes
 * from the shared variables LEI_TYP_s, current_price_kind and PREIS_LISTE_s, so they must be
 * filled before a key is set or a record read; contract_key_refused is the check for that. Reading
 * goes through level 5 of the code table and leaves its result in the TYP5 record variables.
 */
#include "app/prices/contract_records.h"

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_table.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"

namespace qz4 {

namespace {

// n counts from 1. For "a;b" and n = 2 the loop moves start past the separator to 2 and the rest,
// "b", is returned; n = 3 finds no second separator and gives empty text.
std::string text_field(const std::string& text, std::size_t n)
{
    std::size_t start = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const std::size_t sep = text.find(';', start);
        if (sep == std::string::npos)
            return std::string();
        start = sep + 1;
    }
    const std::size_t end = text.find(';', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

const char* contract_record_code(contract_record_kind kind)
{
    switch (kind) {
    case term_record:
        return "LGAB ";
    case document_record:
        return "VERTR";
    case point_value_record:
        return "PUNWE";
    case group_record:
        return "LEGRU";
    }
    return "";
}

void set_contract_record_key(contract_record_kind kind, int32_t from_date)
{
    app_init_record(dd_typ5);
    set_field(dd_typ5, typ5::typ1_s, text_of(LEI_TYP_s));
    set_field(dd_typ5, typ5::typ2_s, text_of(current_price_kind));
    set_field(dd_typ5, typ5::typ3_s, contract_record_code(kind));
    set_field(dd_typ5, typ5::typ4_s, text_of(PREIS_LISTE_s));
    set_field(dd_typ5, typ5::typ5_s, from_date != 0 ? std::to_string(from_date) : std::string());
}

bool contract_key_refused()
{
    const struct {
        const wolm::str_obj* code;
        const char* missing;
    } keys[] = {{&LEI_TYP_s, "<Leistungs-Typ> fehlt!"},
                {&current_price_kind, "<Preis-Typ> fehlt!"},
                {&PREIS_LISTE_s, "<Preisliste> fehlt!"}};
    // Stops at the first empty one, so the order of the table decides which message shows.
    for (const auto& k : keys)
        if (md_refused(blank(text_of(*k.code)), k.missing, 0))
            return true;
    return false;
}

bool read_contract_record(contract_record_kind kind, int32_t from_date)
{
    set_contract_record_key(kind, from_date);
    if (code_entry_read(5))
        return true;
    // After a failed read the variables still hold the key just built; clearing them keeps a
    // caller from taking it for a stored record.
    app_init_record(dd_typ5);
    return false;
}

std::string first_text_field(const std::string& text) { return text_field(text, 1); }
std::string second_text_field(const std::string& text) { return text_field(text, 2); }

} // namespace qz4

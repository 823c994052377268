// Routines 914-916: texts of the claim data file and e-mail.
#include "app/claims/claim_texts.h"

#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/startup_text.h"

namespace qz4 {

// Builds three small values for the claim output and leaves them in these globals, since the
// routines are run by number and take no arguments. Their input is shared state too: the group
// number, the receipt in ABR and the person in BEMPF must be set before the call. The rate search
// also replaces the contents of the BHSATZ variables.
double work_counter = 0;
wolm::str_obj claim_group_header_text;
double main_aid_rate = 0;
wolm::str_obj person_id_text;

int claim_group_header()
{
    // The cast drops any fraction, so a counter of 3 gives "3-Nr;3-Re-Dat;" and so on, with a
    // semicolon after the last column as well.
    const std::string n = md_number_text(static_cast<double>(static_cast<long long>(work_counter)));
    std::string text;
    for (const char* column : {"-Nr;", "-Re-Dat;", "-BHE;", "-LeiA;", "-Betrag;", "-BH-S;"})
        text += n + column;
    set_text(claim_group_header_text, text);
    return 1;
}

int claim_main_aid_rate()
{
    const double person = field_number(dd_abr, abr::qz4_nr), last_day = field_number(dd_abr, abr::lei_bis);
    app_init_record(dd_bhsatz);
    set_field_number(dd_bhsatz, bhsatz::bnr, person);
    set_field(dd_bhsatz, bhsatz::bh_ber_s, "000");
    set_field_number(dd_bhsatz, bhsatz::von, last_day);
    // START lands on the first record at or after the key: the record begun
    // on that very day is taken as it is, any later one steps back.
    bool found = md_start(dd_bhsatz) && field_number(dd_bhsatz, bhsatz::bnr) == person &&
                 field_text(dd_bhsatz, bhsatz::bh_ber_s) == "000" && field_number(dd_bhsatz, bhsatz::von) <= last_day;
    // With rates begun on 20200101 and 20230101 and a last day of 20220630, START reaches
    // 20230101, the date test fails and the step back gives 20200101. Person and family code are
    // tested again because the record before may belong to someone else.
    if (!found)
        found = md_previous(dd_bhsatz) && field_number(dd_bhsatz, bhsatz::bnr) == person &&
                field_text(dd_bhsatz, bhsatz::bh_ber_s) == "000" && field_number(dd_bhsatz, bhsatz::von) <= last_day;
    if (found)
        main_aid_rate = field_number(dd_bhsatz, bhsatz::vh_satz);
    return 1;
}

int claim_person_id_text()
{
    // The IK number wins when both are filled; a field of blanks counts as empty.
    if (!field_trimmed(dd_bempf, bempf::b_iknr_s).empty())
        set_text(person_id_text, "ID = " + field_text(dd_bempf, bempf::b_iknr_s));
    else if (!field_trimmed(dd_bempf, bempf::eg_kvnr_s).empty())
        set_text(person_id_text, ", eGK = " + field_text(dd_bempf, bempf::eg_kvnr_s));
    else
        set_text(person_id_text, "");
    return 1;
}

void claim_texts_register()
{
    app_register_routine(914, &claim_group_header);
    app_register_routine(915, &claim_main_aid_rate);
    app_register_routine(916, &claim_person_id_text);
}

} // namespace qz4

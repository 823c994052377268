// Routines 527-530 and 534-543 of the persons mask.
#include "app/masterdata/md_persons.h"

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m09_persons.h"
#include "app/frame/nested_mask.h"
#include "app/masterdata/md_process_picture.h"
#include "app/masterdata/premium_statement.h"
#include "mask/lst_db_browse.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// contract_mark overwrites this at each call, so it holds the mark of one insurer row at a time.
wolm::str_obj md_contract_mark;

namespace {

// An index for md_open_nested, not the mask's number.
constexpr int m11_index = 8;

// Counted from 1: entry 0 is a filler, so that row i of the family list takes codes[i]. The order
// must match the texts in family_code_text: entry 3 is "K01" here and "Kind 1" there.
const char* const codes[family_code_count + 1] = {
    "",    "000", "E00", "K01", "K02", "K03", "K04", "K05", "K06", "K07", "K08",
    "K09", "K10", "K11", "K12", "K13", "K14", "K15", "K16", "K17",
};

// Compares the record now in the file's variables, so it is meaningful only after a start, next or
// previous that succeeded.
bool same_person(int file, int number_field, int code_field, double person, const std::string& code)
{
    return field_number(file, number_field) == person && field_text(file, code_field) == code;
}

// Counts the records of a file from the key the variables hold on, while
// `belongs` says the record read is still the person's.
template <typename Belongs>
int count_from_start(int file, int key, Belongs belongs)
{
    int n = 0;
    // `ok` is tested before `belongs`, so variables left by a failed read are not compared.
    // Counting ends at the first foreign record, which is right only while the chosen key keeps a
    // person's records side by side.
    for (bool ok = md_start(file, key); ok && belongs(); ok = md_next(file, key))
        ++n;
    return n;
}

// Begin 0 puts the start ahead of the person's earliest period. The walk overwrites the BHSATZ
// variables.
int count_aid_rates(double person, const std::string& code)
{
    app_init_record(dd_bhsatz);
    set_field_number(dd_bhsatz, bhsatz::bnr, person);
    set_field(dd_bhsatz, bhsatz::bh_ber_s, code);
    set_field_number(dd_bhsatz, bhsatz::von, 0);
    return count_from_start(dd_bhsatz, 1, [&] {
        return same_person(dd_bhsatz, bhsatz::bnr, bhsatz::bh_ber_s, person, code);
    });
}

// Works as count_aid_rates does, on PKVZEIT; a contract period held in those variables is lost
// afterwards.
int count_contracts(double person, const std::string& code)
{
    app_init_record(dd_pkvzeit);
    set_field_number(dd_pkvzeit, pkvzeit::bhnr, person);
    set_field(dd_pkvzeit, pkvzeit::ber_s, code);
    set_field_number(dd_pkvzeit, pkvzeit::von, 0);
    set_field(dd_pkvzeit, pkvzeit::pkv_nr_s, "");
    return count_from_start(dd_pkvzeit, 1, [&] {
        return same_person(dd_pkvzeit, pkvzeit::bhnr, pkvzeit::ber_s, person, code);
    });
}

// Starts at the main person's own record and counts the other codes of the same number: 000, E00
// and K01 give 2. It moves BEMPF itself, which is why md_count_person_records keeps that record
// and reads it again.
int count_family_members(double person)
{
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, person);
    set_field(dd_bempf, bempf::ber_s, "000");
    int n = 0;
    for (bool ok = md_start(dd_bempf); ok && field_number(dd_bempf, bempf::bnr) == person; ok = md_next(dd_bempf))
        n += field_text(dd_bempf, bempf::ber_s) != "000";
    return n;
}

// Routine 528: seeks behind the person's last possible contract begin, steps back one record and,
// if that is still the person's, reads the insurer it names. PKVZEIT and PART hold what the frame
// shows afterwards, or are cleared.
int latest_contract_shown()
{
    md_enable(m9::pkv_periods, false);
    const double person = field_number(dd_bempf, bempf::bnr);
    const std::string code = field_text(dd_bempf, bempf::ber_s);
    app_init_record(dd_pkvzeit);
    set_field_number(dd_pkvzeit, pkvzeit::bhnr, person);
    set_field(dd_pkvzeit, pkvzeit::ber_s, code);
    set_field_number(dd_pkvzeit, pkvzeit::von, 99999999);
    set_field(dd_pkvzeit, pkvzeit::pkv_nr_s, "");
    // The result is not tested, because there may be no record at or behind begin 99999999; the
    // step back below decides.
    md_start(dd_pkvzeit);
    // The frame shows the insurer of the person's contract, or nothing: the
    // partner last read elsewhere (an aid office) is no PKV company here.
    if (!md_previous(dd_pkvzeit)) {
        app_init_record(dd_pkvzeit);
        app_init_record(dd_part);
        md_redisplay();
        return 1;
    }
    // A person without a contract makes the step back land on a neighbour's record, so number and
    // code must be compared before anything of it is shown.
    if (!same_person(dd_pkvzeit, pkvzeit::bhnr, pkvzeit::ber_s, person, code)) {
        app_init_record(dd_pkvzeit);
        app_init_record(dd_part);
    } else {
        set_field(dd_part, part::typ_s, "PKV  ");
        // Type and insurer number together are what the read by key 4 looks for. The number comes
        // from the contract just found, so PKVZEIT must still hold it here.
        set_field(dd_part, part::ext_id_s, field_text(dd_pkvzeit, pkvzeit::pkv_nr_s));
        if (!md_read(dd_part, 4))
            app_init_record(dd_part);
    }
    md_enable(m9::pkv_periods, true);
    md_redisplay();
    return 1;
}

// 529: Enter on a row of the family list takes its code and text.
int family_row_chosen()
{
    const std::string row = md_row(wolm::list_row);
    set_text(TYP_ANG_s, md_cell(row, 1));
    set_text(TYP_ANG_BEZ_s, md_cell(row, 2));
    wolm::list_command = 1;
    return 1;
}

// The result is 1 after a failed write too; md_write_person has shown its message by then.
int write_person_routine()
{
    md_write_person();
    return 1;
}

// 538 / 539: the fields that must not be used while M10 or M14 runs.
void switch_person_fields(bool on)
{
    // Locking and unlocking share this list, so a field added here is covered by both. Switching
    // on enables all six fields, whatever state they had before the lock.
    for (int field : {m9::person_button, m9::member_button, m9::save, m9::remove, m9::insurer, m9::pkv_periods})
        md_enable(field, on);
}
int lock_person_fields()
{
    switch_person_fields(false);
    return 1;
}
int unlock_person_fields()
{
    switch_person_fields(true);
    return 1;
}

// 540: F7 at the insurer button opens the partner mask.
int open_partners()
{
    // The caller number is set before the partner mask opens, and F7 is bound to this routine once
    // md_open_nested has come back.
    caller_mask_number = 9;
    md_open_nested(m11_index);
    app_bind_key(fkey_slot::f7, 540, "@F7.ico,<F7>-Stammdaten PKV-Unternehmen bearbeiten!");
    return 1;
}

// 541: the "Vertrag" column of the insurer list.
int contract_mark()
{
    const double person = field_number(dd_bempf, bempf::bnr);
    const std::string code = field_text(dd_bempf, bempf::ber_s);
    const std::string insurer = field_text(dd_part, part::ext_id_s);
    set_field_number(dd_pkvzeit, pkvzeit::bhnr, person);
    set_field(dd_pkvzeit, pkvzeit::ber_s, code);
    set_field(dd_pkvzeit, pkvzeit::pkv_nr_s, insurer);
    set_field_number(dd_pkvzeit, pkvzeit::von, 99999999);
    // Key 2 with the highest begin puts the position behind the person's periods with this
    // insurer, so one step back meets the latest of them, if there is one.
    md_start(dd_pkvzeit, 2);
    // Without such a period the step lands on some other record, which the comparisons reject. The
    // insurer is compared over the length of the partner's number only, so a longer contract field
    // still matches.
    const bool has = md_previous(dd_pkvzeit, 2) &&
                     same_person(dd_pkvzeit, pkvzeit::bhnr, pkvzeit::ber_s, person, code) &&
                     field_text(dd_pkvzeit, pkvzeit::pkv_nr_s).substr(0, insurer.size()) == insurer;
    set_text(md_contract_mark, has ? "X" : "");
    return 1;
}

// 542: Enter on the insurer list reads the row's record and chooses it.
int insurer_chosen()
{
    wolm::__lst_db_reread_row(nullptr);
    wolm::list_command = 2;
    return 1;
}

} // namespace

// Seeks as latest_contract_shown does but touches neither the mask nor PART: of periods beginning
// 20200101 and 20230101 it leaves the second in the variables.
bool md_latest_contract(double person, const std::string& code)
{
    app_init_record(dd_pkvzeit);
    set_field_number(dd_pkvzeit, pkvzeit::bhnr, person);
    set_field(dd_pkvzeit, pkvzeit::ber_s, code);
    set_field_number(dd_pkvzeit, pkvzeit::von, 99999999);
    md_start(dd_pkvzeit);
    if (md_previous(dd_pkvzeit) && same_person(dd_pkvzeit, pkvzeit::bhnr, pkvzeit::ber_s, person, code))
        return true;
    // The step back may have loaded another person's contract, which must not stay behind for the
    // caller to use.
    app_init_record(dd_pkvzeit);
    return false;
}

// Extends the text the list row already has, so code and text must stand in the row first, and a
// second call for the same row would append the cells again. `i` is not checked and must lie
// between 1 and family_code_count. BEMPF and PKVZEIT are moved.
void md_fill_family_row(int i, double person)
{
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, person);
    set_field(dd_bempf, bempf::ber_s, codes[i]);
    if (!md_read(dd_bempf))
        app_init_record(dd_bempf);
    // Set ahead of the return below, so a missing member replaces the name of the row before.
    set_text(NAME_s, field_trimmed(dd_bempf, bempf::name_s));
    // Number 0 is the mark of the cleared record, so a code without a member keeps its row
    // unchanged.
    if (field_number(dd_bempf, bempf::bnr) == 0)
        return;
    std::string row = md_row(i) + ";" + field_trimmed(dd_bempf, bempf::name_s) + ";" +
                      field_trimmed(dd_bempf, bempf::vname_s) + ";";
    if (md_latest_contract(person, codes[i])) {
        // An end of 0 means the contract has no end yet; the cell stays empty instead of showing a
        // date.
        const long end = static_cast<long>(field_number(dd_pkvzeit, pkvzeit::bis));
        row += md_date_text(static_cast<long>(field_number(dd_pkvzeit, pkvzeit::von))) + ";" +
               (end == 0 ? "" : md_date_text(end));
    } else {
        // One separator makes two empty cells, so the row has as many cells as one with a
        // contract.
        row += ";";
    }
    md_set_row(i, row);
}

// An index out of range gives an empty text, never a null pointer.
const char* family_code(int i) { return i >= 1 && i <= family_code_count ? codes[i] : ""; }

const char* family_code_text(int i)
{
    // Static, because the caller gets a pointer into these strings and it must outlive the call.
    static const std::string texts[family_code_count + 1] = {
        "",        "Stammberechtigter", "Ehegatte", "Kind 1",  "Kind 2",  "Kind 3",  "Kind 4",
        "Kind 5",  "Kind 6",            "Kind 7",   "Kind 8",  "Kind 9",  "Kind 10", "Kind 11",
        "Kind 12", "Kind 13",           "Kind 14",  "Kind 15", "Kind 16", "Kind 17",
    };
    return i >= 1 && i <= family_code_count ? texts[i].c_str() : "";
}

// For a new person the number is sought first, then the entered record is laid over what the file
// holds and written. The search runs on the same BEMPF variables the entry stands in, so the order
// of keeping, reading and putting back matters.
bool md_write_person()
{
    // Holds the user's entry, which the search and the read below overwrite.
    const std::string kept = md_record_text(dd_bempf);
    double number = field_number(dd_bempf, bempf::bnr);
    if (number == 0) {
        // This key is meant to lie behind the stored persons, so that stepping back begins with
        // the highest number.
        app_init_record(dd_bempf);
        set_field_number(dd_bempf, bempf::bnr, 9999999999.0);
        set_field(dd_bempf, bempf::ber_s, "ZZZ");
        md_start(dd_bempf);
        number = 1;
        // Family members of the highest number are passed until its main record comes: with
        // 41/000, 41/E00 and 41/K01 stored, the third step back finds 41/000 and the new number is
        // 42.
        while (md_previous(dd_bempf))
            if (field_text(dd_bempf, bempf::ber_s) == "000") {
                number = field_number(dd_bempf, bempf::bnr) + 1;
                break;
            }
    }
    // The first put restores the key for the read, the second lays the entry over what the read
    // brought. The read's result is not tested, since a new person is not in the file yet.
    md_put_record_text(dd_bempf, kept);
    md_read(dd_bempf);
    md_put_record_text(dd_bempf, kept);
    // Must come after the second put: the kept text of a new person still carries number 0.
    set_field_number(dd_bempf, bempf::bnr, number);
    if (md_write(dd_bempf))
        return true;
    md_statement_error(" beim Speichern des Datensatzes in der Datei <bempf>", pair_form::basic);
    return false;
}

// Walks key 3 from receipt number 0 and overwrites the ABR variables, so a caller with a receipt
// loaded there must keep it.
int md_count_receipts(double person, const std::string& code)
{
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, person);
    set_field(dd_abr, abr::bhe_ber_s, code);
    set_field_number(dd_abr, abr::bel_nr, 0);
    return count_from_start(dd_abr, 3, [&] {
        return same_person(dd_abr, abr::qz4_nr, abr::bhe_ber_s, person, code);
    });
}

// Person and code are taken before the counting, because the family count moves BEMPF. The closing
// read brings the stored record back, so unsaved input in the mask's record should not be expected
// to survive.
person_counts md_count_person_records()
{
    const std::string kept = md_record_text(dd_bempf);
    const double person = field_number(dd_bempf, bempf::bnr);
    const std::string code = field_text(dd_bempf, bempf::ber_s);
    person_counts n;
    n.aid_rates = count_aid_rates(person, code);
    n.receipts = md_count_receipts(person, code);
    n.contracts = count_contracts(person, code);
    // A main person whose family members stayed behind would leave them
    // without the household they belong to.
    if (code == "000")
        n.family_members = count_family_members(person);
    md_put_record_text(dd_bempf, kept);
    md_read(dd_bempf);
    return n;
}

int md_main_person_filter()
{
    wolm::row_event_result = field_text(dd_bempf, bempf::ber_s) == "000" ? 1 : 0;
    return 1;
}

void md_show_chosen_entitled_person()
{
    // Puts BEMPF back when the function ends, so number and name must be taken from the record
    // before that.
    const kept_record kept(dd_bempf);
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, BNR_VON);
    set_field(dd_bempf, bempf::ber_s, "000");
    // Number 0 means nobody is chosen and is not looked up. A number whose main record is gone
    // ends in the same empty state.
    if (BNR_VON != 0 && md_read(dd_bempf)) {
        set_text(BH_BER_VON_s, "000");
        set_text(NAME_s, field_trimmed(dd_bempf, bempf::name_s) + ", " + field_trimmed(dd_bempf, bempf::vname_s));
    } else {
        BNR_VON = 0;
        set_text(BH_BER_VON_s, "");
        set_text(NAME_s, "");
    }
}

int md_pick_entitled_person(int filter, int number_width, int family_width, int name_width, int first_name_width)
{
    app_init_record(dd_bempf);
    // Bound for this list only; the clearing below runs whatever the list returns, or the filter
    // would stay in force for later ones.
    app_bind_event(93, filter);
    const int r = md_browse(dd_bempf, 1, 0, "Auswahlfenster für Beihilfeberechtigte"_cp850, ";BH-Nr;BH-Ber;Name;Vname",
                            {{bempf::bnr, 0, nullptr, number_width},
                             {bempf::ber_s, -1, nullptr, family_width},
                             {bempf::name_s, -1, nullptr, name_width},
                             {bempf::vname_s, -1, nullptr, first_name_width}});
    app_clear_event(93);
    // After a cancel or an empty list the earlier choice stays in BNR_VON and both texts, although
    // the BEMPF variables were cleared above.
    if (r == 1) {
        BNR_VON = field_number(dd_bempf, bempf::bnr);
        set_text(BH_BER_VON_s, field_text(dd_bempf, bempf::ber_s));
        set_text(NAME_s, field_trimmed(dd_bempf, bempf::name_s) + ", " + field_trimmed(dd_bempf, bempf::vname_s));
    }
    return r;
}

// Unlike md_pick_entitled_person it sets no choice variables; on result 1 the caller takes the
// person from BEMPF.
int md_browse_entitled_persons(int key)
{
    app_bind_event(93, 527);
    const int r = md_browse(dd_bempf, key, 0, "Personen nach Namen, Vornamen",
                            "Stamm-Nr;Pers;Intern-NR;Name;Vorname;Straße;PLZ;Ort;Geb-Dat;BLZ;Bank;Bank-Kto-Nr;Fam-Stand"_cp850,
                            {{bempf::bnr, 0, nullptr, 0},
                             {bempf::ber_s, -1, nullptr, 0},
                             {bempf::b_iknr_s, -1, nullptr, 0},
                             {bempf::name_s, -1, nullptr, 22},
                             {bempf::vname_s, -1, nullptr, 15},
                             {bempf::str_s, -1, nullptr, 0},
                             {bempf::plz, 0, nullptr, 0},
                             {bempf::ort_s, -1, nullptr, 18},
                             {bempf::geb_dat, -2, nullptr, 0},
                             {bempf::blz, 0, nullptr, 0},
                             {bempf::bank_s, -1, nullptr, 0},
                             {bempf::kto_nr, 0, nullptr, 0},
                             {bempf::fam_stand_s, -1, nullptr, 0}});
    app_clear_event(93);
    return r;
}

// The numbers must agree with those used for binding: 527 in md_browse_entitled_persons, 540 in
// open_partners.
void md_persons_register()
{
    app_register_routine(527, &md_main_person_filter);
    app_register_routine(528, &latest_contract_shown);
    app_register_routine(529, &family_row_chosen);
    app_register_routine(534, &write_person_routine);
    app_register_routine(538, &lock_person_fields);
    app_register_routine(539, &unlock_person_fields);
    app_register_routine(540, &open_partners);
    app_register_routine(541, &contract_mark);
    app_register_routine(542, &insurer_chosen);
    app_register_routine(543, &md_show_process_picture);
}

} // namespace qz4

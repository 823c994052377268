// The persons mask's routines: numbering a new person, the save checks in
// their order, the IBAN split, the refusals of a delete, the family list
// and the insurer of the latest PKV contract.
#include "tests/app/masterdata/md_fixture.h"

#include <functional>

#include "app/frame/mask_call.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/md_persons.h"
#include "win/win_level.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

// Runs the persons mask's routines one at a time by number, against rows stored by the test
// itself. The person on the mask is the loaded dd_bempf record together with TYP_ANG$, the family
// code, and the tests set both before a save. Results are read from the messages, from
// current_field as the cursor, from the loaded records and from the stored rows. Routines and
// helpers replace the loaded records, so a test that dispatches repeatedly fills or reads the
// person again and forgets the old messages first.
class Persons : public MasterData {
protected:
    // Number, code and names are enough for numbering, counting and listing; the save checks ask
    // for more and use complete_person().
    static void person(double number, const char* code, const char* name, const char* first = "Anna")
    {
        store(dd_bempf, {{bempf::bnr, number}, {bempf::ber_s, code}, {bempf::name_s, name}, {bempf::vname_s, first}});
    }
    // A main person with everything the save asks for.
    static void complete_person()
    {
        // No number is given, which makes this a new person. Bank code and account agree with the
        // IBAN: after "DE89" come 37040044 and 0532013000, the latter stored as 532013000.
        fill(dd_bempf, {{bempf::ber_s, "000"},
                        {bempf::name_s, "Weiß"_cp850},
                        {bempf::vname_s, "Jörg"_cp850},
                        {bempf::str_s, "Große Gasse 5"_cp850},
                        {bempf::plz, 10115},
                        {bempf::ort_s, "Berlin"},
                        {bempf::geb_dat, 19700101},
                        {bempf::email_s, "j@example.org"},
                        {bempf::iban_s, "DE89370400440532013000"},
                        {bempf::blz, 37040044},
                        {bempf::kto_nr, 532013000},
                        {bempf::bank_s, "Bank"},
                        {bempf::kto_inh_s, "Jörg Weiß"_cp850}});
        // The save asks for this code separately from ber_s; with it empty the save is refused
        // even though the record has "000".
        set_text(TYP_ANG_s, "000");
    }
    static std::vector<std::string> people() { return records(dd_bempf, {bempf::bnr, bempf::ber_s, bempf::name_s}); }
};

TEST_F(Persons, NewPersonTakesTheHighestMainNumberPlusOne)
{
    complete_person();
    // With no person stored the highest number counts as 0, so the first one gets 1.
    ASSERT_TRUE(md_write_person());
    EXPECT_EQ(field_number(dd_bempf, bempf::bnr), 1);

    // The rows are stored out of order and end with a member of person 2. Taking the last row plus
    // one would give 3; the highest main number is 7, so 8 is expected.
    person(2, "000", "Zwei");
    person(7, "000", "Sieben");
    person(7, "E00", "Sieben");
    person(7, "K01", "Sieben");
    person(2, "K17", "Zwei");
    complete_person();
    ASSERT_TRUE(md_write_person());
    EXPECT_EQ(field_number(dd_bempf, bempf::bnr), 8);
    EXPECT_EQ(people().back(), "8|000|Weiß"_cp850);

    // A family member keeps the number of its person.
    complete_person();
    set_field_number(dd_bempf, bempf::bnr, 7);
    set_field(dd_bempf, bempf::ber_s, "K02");
    // The number 7 is set and the code is not "000", so no new number is drawn, although 8 is
    // already taken and 9 would be next.
    ASSERT_TRUE(md_write_person());
    EXPECT_EQ(field_number(dd_bempf, bempf::bnr), 7);
}

TEST_F(Persons, SaveChecksInTheirOrderWithMessageAndField)
{
    struct check {
        int field;        // cleared in a complete person (0: TYP_ANG$)
        const char* text;
        int cursor;
    };
    // One row for each required field: the message and the field the cursor must land on. The
    // family code is picked by button, so its cursor target is the button.
    const check checks[] = {
        {0, "<Typ Angehöriger> fehlt!"_cp850, m9::member_button},
        {bempf::name_s, "Bitte zunächst <Name> eintragen!"_cp850, m9::name},
        {bempf::vname_s, "Bitte zunächst <Vorname> eintragen!"_cp850, m9::first_name},
        {bempf::str_s, "Bitte zunächst <Straße+Nr> eintragen!"_cp850, m9::street},
        {bempf::plz, "Bitte zunächst <PLZ> eintragen!"_cp850, m9::postcode},
        {bempf::ort_s, "Bitte zunächst <Ort> eintragen!"_cp850, m9::town},
        {bempf::geb_dat, "Bitte zunächst <Geburtsdatum> eintragen!"_cp850, m9::birth},
        {bempf::blz, "Bitte zunächst <Bankleitzahl> eintragen!"_cp850, m9::bank_code},
        {bempf::bank_s, "Bitte zunächst <Bank> eintragen!"_cp850, m9::bank},
        {bempf::iban_s, "<IBAN> fehlt!", m9::iban},
        {bempf::kto_nr, "Bitte zunächst <Kto> eintragen!"_cp850, m9::account},
        {bempf::kto_inh_s, "Bitte <Kontoinhaber> eintragen!", m9::holder},
    };
    // The person is completed anew in each round and one field is emptied, so a single message is
    // expected and it belongs to that field. Text fields get two blanks rather than nothing:
    // blanks alone must count as missing.
    for (const check& c : checks) {
        complete_person();
        if (c.field == 0)
            set_text(TYP_ANG_s, "");
        else if (c.field == bempf::plz || c.field == bempf::geb_dat || c.field == bempf::blz ||
                 c.field == bempf::kto_nr)
            set_field_number(dd_bempf, c.field, 0);
        else
            set_field(dd_bempf, c.field, "  ");
        forget_messages();
        // Reset so that a cursor left by the round before cannot satisfy the check below.
        current_field = 0;
        app_dispatch(48);
        EXPECT_EQ(shown(), std::vector<std::string>{c.text}) << c.text;
        EXPECT_EQ(current_field, c.cursor) << c.text;
        // A refused save must store nothing; a row written here would also spoil the number 1
        // expected at the end.
        EXPECT_TRUE(people().empty()) << c.text;
    }

    // An empty e-mail address is only pointed out.
    complete_person();
    set_field(dd_bempf, bempf::email_s, "");
    forget_messages();
    app_dispatch(48);
    // Both messages come from one save: the hint about the address does not stop it, unlike the
    // refusals above.
    EXPECT_EQ(shown(), (std::vector<std::string>{"<Email> fehlt!", "Datensatz wurde gespeichert"}));
    EXPECT_EQ(people(), std::vector<std::string>{"1|000|Weiß"_cp850});
}

TEST_F(Persons, FamilyMemberNeedsNameFirstNameAndStreetOnly)
{
    person(1, "000", "Weiß"_cp850);
    // Postcode, town, birth date and bank details are left out, and so is ber_s: the stored "K02"
    // comes from TYP_ANG$.
    fill(dd_bempf, {{bempf::bnr, 1}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Kurt"},
                    {bempf::str_s, "Große Gasse 5"_cp850}, {bempf::iban_s, "kein IBAN"}});
    set_text(TYP_ANG_s, "K02");
    app_dispatch(47);  // leaving the IBAN: not tested for a family member
    app_dispatch(48);
    // Messages are not forgotten between the two routines, so this single one also shows that
    // leaving the IBAN field raised no complaint about "kein IBAN".
    EXPECT_EQ(shown(), std::vector<std::string>{"Datensatz wurde gespeichert"});
    EXPECT_EQ(people(), (std::vector<std::string>{"1|000|Weiß"_cp850, "1|K02|Weiß"_cp850}));
    // The bank code stays 0, as the IBAN of a family member is not split either.
    EXPECT_EQ(field_number(dd_bempf, bempf::blz), 0);
}

TEST_F(Persons, IbanOfExactly22CharactersFillsBankCodeAndAccount)
{
    // The refused ones have 21, 23 and, with five blanks, 27 characters. Blanks count towards the
    // length and are not removed first.
    const struct {
        std::string iban;
        bool refused;
    } cases[] = {
        {"DE89370400440532013000", false},
        {"DE8937040044053201300", true},
        {"DE893704004405320130001", true},
        {"DE89 3704 0044 0532 0130 00", true},  // typed with the group blanks
    };
    for (const auto& c : cases) {
        complete_person();
        // complete_person() has already filled the two numbers the split should yield; without
        // clearing them the checks below would pass on the old values.
        set_field_number(dd_bempf, bempf::blz, 0);
        set_field_number(dd_bempf, bempf::kto_nr, 0);
        {
            // The field editor stores what was typed, blanks included.
            const wolm::pool_frame frame;
            // Written straight into the record's variable, so the blanks reach the routine as
            // typed. The block ends the pool frame before the routine is dispatched.
            wolm::__str_assign(dd_record_vars(dd_bempf)[bempf::iban_s], wolm::__str_temp(c.iban.c_str()));
        }
        forget_messages();
        app_dispatch(47);
        if (c.refused) {
            EXPECT_EQ(shown(), std::vector<std::string>{"<IBAN> ist nicht korrekt!"}) << c.iban;
            EXPECT_EQ(field_number(dd_bempf, bempf::blz), 0) << c.iban;
        } else {
            EXPECT_TRUE(shown().empty()) << c.iban;
            // Characters 5 to 12 give the bank code 37040044, the ten after them the account
            // 0532013000, which as a number loses its leading zero.
            EXPECT_EQ(field_number(dd_bempf, bempf::blz), 37040044);
            EXPECT_EQ(field_number(dd_bempf, bempf::kto_nr), 532013000);
        }
    }
}

TEST_F(Persons, DeleteIsRefusedWhileRecordsPointToThePersonFirstCountFirst)
{
    person(5, "000", "Fünf"_cp850);
    person(5, "E00", "Fünf"_cp850);
    store(dd_bhsatz, {{bhsatz::bnr, 5}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}});
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}, {abr::qz4_nr, 5}, {abr::bhe_ber_s, "000"}});
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 2}, {abr::qz4_nr, 5}, {abr::bhe_ber_s, "000"}});
    // This receipt belongs to the spouse, "E00". The refusal for the main person says <2>, not
    // <3>, so the count goes by number and code together.
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 3}, {abr::qz4_nr, 5}, {abr::bhe_ber_s, "E00"}});
    store(dd_pkvzeit, {{pkvzeit::bhnr, 5}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101}, {pkvzeit::pkv_nr_s, "A1"}});
    // What stands in the way, one after the other: the refusal, then the
    // record that caused it is removed.
    auto remove = [](int file, std::initializer_list<value> key) {
        // The key must be complete for the read to find the record; the delete then works on the
        // record just read.
        fill(file, key);
        ASSERT_TRUE(md_read(file));
        ASSERT_TRUE(md_delete(file));
    };
    // The list follows the order of the delete's own checks: rate periods, receipts, insurance
    // contracts, family members. The steps build on each other, since a later refusal shows only
    // once the earlier causes are gone. Removing one of two receipts brings the same refusal back
    // with <1>.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"<1> Beihilfezeitsätze vorhanden. Löschung daher nicht möglich!"_cp850,
         [&] { remove(dd_bhsatz, {{bhsatz::bnr, 5}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}}); }},
        {"<2> Abrechnungsdatensätze vorhanden. Löschung daher nicht möglich!"_cp850,
         [&] { remove(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}}); }},
        {"<1> Abrechnungsdatensätze vorhanden. Löschung daher nicht möglich!"_cp850,
         [&] { remove(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 2}}); }},
        {"<1> PKV-Zeitsätze vorhanden. Löschung daher nicht möglich!"_cp850,
         [&] { remove(dd_pkvzeit, {{pkvzeit::bhnr, 5}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101}}); }},
        {"<1> Familienangehörige vorhanden. Löschung daher nicht möglich!"_cp850,
         [&] { remove(dd_bempf, {{bempf::bnr, 5}, {bempf::ber_s, "E00"}}); }},
    };
    for (const auto& [refusal, cause] : steps) {
        // The removal before this round may have loaded another record, in the last step even a
        // member into dd_bempf itself, so the main person is read again before the delete.
        fill(dd_bempf, {{bempf::bnr, 5}, {bempf::ber_s, "000"}});
        ASSERT_TRUE(md_read(dd_bempf));
        forget_messages();
        app_dispatch(49);
        EXPECT_EQ(shown(), std::vector<std::string>{refusal});
        cause();
    }
    // Nothing left: the question, "Ja", and the person is gone.
    fill(dd_bempf, {{bempf::bnr, 5}, {bempf::ber_s, "000"}});
    ASSERT_TRUE(md_read(dd_bempf));
    forget_messages();
    // The delete asks only when no record stands in the way, so this is the one round that needs a
    // key.
    keys({wolm::key_return});
    app_dispatch(49);
    EXPECT_EQ(shown(), std::vector<std::string>{"Der Datensatz wurde gelöscht"_cp850});
    EXPECT_TRUE(people().empty());
}

TEST_F(Persons, FamilyListShowsMembersWithTheirLatestContractAndACancelReadsTheShownMemberAgain)
{
    person(3, "000", "Dorn", "Dirk");
    person(3, "E00", "Dorn", "Erna");
    // The spouse has an ended contract from 2019 and an open one from 2022; the list must show the
    // later begin, 01.01.2022.
    store(dd_pkvzeit, {{pkvzeit::bhnr, 3}, {pkvzeit::ber_s, "E00"}, {pkvzeit::von, 20190101},
                       {pkvzeit::bis, 20211231}, {pkvzeit::pkv_nr_s, "A1"}});
    store(dd_pkvzeit, {{pkvzeit::bhnr, 3}, {pkvzeit::ber_s, "E00"}, {pkvzeit::von, 20220101}, {pkvzeit::pkv_nr_s, "B2"}});
    // A contract for "K01" without a person stored under that code: its row must stay bare, with
    // no name and no date.
    store(dd_pkvzeit, {{pkvzeit::bhnr, 3}, {pkvzeit::ber_s, "K01"}, {pkvzeit::von, 20230101}, {pkvzeit::pkv_nr_s, "B2"}});
    // The spouse is shown and was edited on the mask; the list is left.
    fill(dd_bempf, {{bempf::bnr, 3}, {bempf::ber_s, "E00"}, {bempf::name_s, "geändert"_cp850}});
    set_text(TYP_ANG_s, "E00");
    keys({wolm::key_escape});
    app_dispatch(44);
    // The main person has no contract, so the place of the date is empty.
    EXPECT_EQ(md_row(1), "000;Stammberechtigter;Dorn;Dirk;;");
    EXPECT_EQ(md_row(2), "E00;Ehegatte;Dorn;Erna;01.01.2022;");
    EXPECT_EQ(md_row(3), "K01;Kind 1");  // no such member, whoever's contract follows
    // The main person and the spouse take rows 1 and 2, so child n stands in row n + 2 and "K17"
    // in row 19, listed whether stored or not.
    EXPECT_EQ(md_row(19), "K17;Kind 17");
    // The edited name is gone: after Escape the member is read from the file again and "Dorn"
    // replaces what was on the mask.
    EXPECT_EQ(field_trimmed(dd_bempf, bempf::name_s), "Dorn");
    EXPECT_EQ(field_trimmed(dd_bempf, bempf::vname_s), "Erna");
    EXPECT_EQ(current_field, m9::internal_number);

    // Enter on the second row takes its code; a member not stored yet is
    // an empty record with number and code.
    keys({wolm::key_down, wolm::key_down, wolm::key_return});
    // Two steps down from the first row lead to row 3, "K01".
    app_dispatch(44);
    EXPECT_EQ(text_of(TYP_ANG_s), "K01");
    EXPECT_EQ(text_of(TYP_ANG_BEZ_s), "Kind 1");
    EXPECT_EQ(field_number(dd_bempf, bempf::bnr), 3);
    EXPECT_EQ(field_text(dd_bempf, bempf::ber_s), "K01");
    // The spouse shown before must not shine through: the name is emptied, while the number 3 is
    // kept.
    EXPECT_EQ(field_trimmed(dd_bempf, bempf::name_s), "");
}

TEST_F(Persons, LowerFrameShowsTheInsurerOfTheLatestContract)
{
    // Partner types are stored padded to five characters, hence the blanks after "PKV". The
    // contract's pkv_nr_s points to the insurer through ext_id_s, not through id.
    store(dd_part, {{part::id, 1}, {part::typ_s, "PKV  "}, {part::ext_id_s, "A1"}, {part::name_s, "Alte Kasse"}});
    store(dd_part, {{part::id, 2}, {part::typ_s, "PKV  "}, {part::ext_id_s, "B2"}, {part::name_s, "Neue Kasse"}});
    store(dd_pkvzeit, {{pkvzeit::bhnr, 4}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20190101},
                       {pkvzeit::bis, 20211231}, {pkvzeit::pkv_nr_s, "A1"}});
    store(dd_pkvzeit, {{pkvzeit::bhnr, 4}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20220101}, {pkvzeit::pkv_nr_s, "B2"}});
    // Person 5 has a later contract, with the other insurer. A search for person 4 that ran past
    // its own rows would end up here and show "Alte Kasse".
    store(dd_pkvzeit, {{pkvzeit::bhnr, 5}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20240101}, {pkvzeit::pkv_nr_s, "A1"}});
    // Persons 6 and 1 have no contract and lie after and before the stored ones, so a search that
    // lands on a neighbour's row at either end would show up.
    const struct {
        int person;
        const char* number;
        const char* insurer;
    } cases[] = {{4, "B2", "Neue Kasse"}, {5, "A1", "Alte Kasse"}, {6, "", ""}, {1, "", ""}};
    for (const auto& c : cases) {
        // The partner last read elsewhere: the person's aid office.
        fill(dd_part, {{part::id, 9}, {part::typ_s, "BEIHS"}, {part::name_s, "Beihilfestelle Nord"}});
        fill(dd_bempf, {{bempf::bnr, c.person}, {bempf::ber_s, "000"}});
        app_dispatch(528);
        EXPECT_EQ(field_trimmed(dd_pkvzeit, pkvzeit::pkv_nr_s), c.number) << c.person;
        // For a person without contract the name must be empty: the aid office loaded above may
        // not remain standing as the insurer.
        EXPECT_EQ(field_trimmed(dd_part, part::name_s), c.insurer) << c.person;
    }
}

TEST_F(Persons, WithoutTheGeneralSetUpTheMaskIsLeftWithItsHint)
{
    // No set-up is stored and no keys are queued, so the call has to return by itself after the
    // hint; a mask that went on to wait for input would run out of keys.
    app_call_mask(m9_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
    EXPECT_EQ(shown(), std::vector<std::string>{
                           "Bitte zunächst Set-Up starten über Menü <Parameter>,<Set-UP>, <Set-UP-Allgemein>"_cp850});
    EXPECT_EQ(app_test::out_of_keys, 0);
}

TEST_F(Persons, ProcessPictureWindowIsClosedAfterItsMessage)
{
    const int level = wolm::current_level;
    app_dispatch(543);
    // The picture is the program's own: the window shows it until the
    // message is answered, then closes.
    EXPECT_EQ(shown(), std::vector<std::string>{"Schließen"_cp850});
    // One level above the start means the picture window was open when the message appeared; the
    // check after it shows that the level is back.
    EXPECT_EQ(app_test::messages.back().level, level + 1);
    EXPECT_EQ(wolm::current_level, level);
}

TEST_F(Persons, InsurerPickTakesTheExternalNumberAndMarksTheInsurersWithAContract)
{
    // No person is loaded yet, so the pick is refused and the cursor sent to the button that
    // selects one.
    app_dispatch(52);
    EXPECT_EQ(shown(), std::vector<std::string>{"Bitte zunächst einen Beihilfeberechtigten auswählen!"_cp850});
    EXPECT_EQ(current_field, m9::person_button);

    fill(dd_bempf, {{bempf::bnr, 4}, {bempf::ber_s, "000"}});
    forget_messages();
    // Now there is a person but no partner of type PKV, and a message takes the place of an empty
    // list.
    app_dispatch(52);
    EXPECT_EQ(shown(), std::vector<std::string>{"Keine PKV-Unternehmensdatensätze gefunden!"_cp850});

    store(dd_part, {{part::id, 1}, {part::typ_s, "PKV  "}, {part::ext_id_s, "A1"}, {part::name_s, "Alte Kasse"}});
    store(dd_part, {{part::id, 2}, {part::typ_s, "PKV  "}, {part::ext_id_s, "B2"}, {part::name_s, "Neue Kasse"}});
    store(dd_part, {{part::id, 3}, {part::typ_s, "AB   "}, {part::name_s, "Arzt"}});
    // Person 4 has a contract with B2 alone, which is why the mark is expected for B2 and stays
    // empty for A1.
    store(dd_pkvzeit, {{pkvzeit::bhnr, 4}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20220101}, {pkvzeit::pkv_nr_s, "B2"}});
    fill(dd_bempf, {{bempf::bnr, 4}, {bempf::ber_s, "000"}});
    // The mark of each row as the list computes it.
    for (const auto& [insurer, mark] : {std::pair{"A1", ""}, std::pair{"B2", "X"}}) {
        set_field(dd_part, part::ext_id_s, insurer);
        // The mark is worked out for the insurer number now in the partner record, so that field
        // is set before the routine runs.
        app_dispatch(541);
        EXPECT_EQ(text_of(md_contract_mark), mark) << insurer;
    }
    keys({wolm::key_down, wolm::key_return});
    // One step down from A1 reaches B2. The pick puts its external number into the contract
    // record, leaves the insurer loaded and moves the cursor on to the contract periods.
    app_dispatch(52);
    EXPECT_EQ(field_trimmed(dd_pkvzeit, pkvzeit::pkv_nr_s), "B2");
    EXPECT_EQ(field_trimmed(dd_part, part::name_s), "Neue Kasse");
    EXPECT_EQ(current_field, m9::pkv_periods);
    EXPECT_EQ(keys_left(), 0);
}

} // namespace

// The partners: numbering, the duplicate question, the checks of the save,
// the bank fields from the IBAN, the delete and what refuses it, and the
// partner times of the extra information.
#include "tests/app/masterdata/md_fixture.h"

#include <functional>

#include "app/masterdata/m11_partners.h"
#include "app/frame/mask_call.h"
#include "app/masterdata/m12_partner_times.h"
#include "plat/window.h"
#include "mask/ctl_drawn.h"
#include "win/gobj_table.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

// The tests work on two places: the stored partner file and the record behind the mask. partner()
// writes to the file, entered() fills only the record, and routine 82, called by save(), takes the
// record into the file.
class Partners : public MasterData {
protected:
    static void partner(double id, const char* type, const char* name, const char* first = "Hans", int plz = 12345,
                        const char* external = "")
    {
        store(dd_part, {{part::id, id}, {part::typ_s, type}, {part::name_s, name}, {part::vname_s, first},
                        {part::plz, plz}, {part::ext_id_s, external}});
    }
    // A new partner entered on the mask, of a type chosen from the list.
    static void entered(const char* type, const char* name, const char* first = "Hans", int plz = 12345)
    {
        // The number is left out, so it is 0 and the save treats the record as a new partner.
        fill(dd_part, {{part::name_s, name}, {part::vname_s, first}, {part::plz, plz}});
        set_text(PART_TYP_s, type);
        // The save also wants the type's description, which the type list would otherwise supply;
        // without it every save here would be refused.
        set_field(dd_typ2, typ2::bez_s, "Arzt");
    }
    // The answer holds the keys for the duplicate question and is empty where no question may
    // come.
    void save(std::initializer_list<int> answer = {})
    {
        // Old messages are dropped first, so shown() afterwards tells only about this save. The
        // keys are queued before the routine starts, because the question is asked inside it.
        forget_messages();
        keys(answer);
        app_dispatch(82);
        // The two checks work in opposite directions: the first fails when the program wanted more
        // keys than were given, the second when keys were left because the question never came.
        EXPECT_EQ(app_test::out_of_keys, 0);
        EXPECT_EQ(keys_left(), 0) << "a question was expected";
    }
    static std::vector<std::string> partners() { return records(dd_part, {part::id, part::name_s, part::vname_s}); }
};

// The first partner of an empty file gets 1. With 1 and 5 stored the next one gets 6: the gap from
// 2 to 4 is not filled.
TEST_F(Partners, NumbersFollowTheHighestInUse)
{
    entered("AB   ", "Erster");
    save();
    EXPECT_EQ(shown(), std::vector<std::string>{"Neuer Partnerdatensatz wurde gespeichert!"});
    EXPECT_EQ(field_number(dd_part, part::id), 1);

    partner(5, "AB   ", "Fünfter"_cp850);
    entered("AB   ", "Sechster");
    save();
    EXPECT_EQ(partners(), (std::vector<std::string>{"1|Erster|Hans", "5|Fünfter|Hans"_cp850, "6|Sechster|Hans"}));

    // A change keeps the number.
    set_field(dd_part, part::vname_s, "Otto");
    save();
    EXPECT_EQ(shown(), std::vector<std::string>{"Änderung Partnerdatensatz wurde gespeichert!"_cp850});
    EXPECT_EQ(partners().back(), "6|Sechster|Otto");
}

TEST_F(Partners, DuplicatesAreCountedExactlyAndNoKeepsTheEnteredData)
{
    // Only partner 1 matches the entry in type, name, first name and postcode. Number 2 differs in
    // type, number 3 in the case of the name and number 4 in the postcode.
    partner(1, "AB   ", "Meier");
    partner(2, "ZB   ", "Meier");
    partner(3, "AB   ", "MEIER");  // differs in case only: no duplicate
    partner(4, "AB   ", "Meier", "Hans", 54321);
    entered("AB   ", "Meier");
    // Partner 1 has no town, yet the question still comes, so the town plays no part in the
    // comparison.
    set_field(dd_part, part::ort_s, "Bonn");
    save({wolm::key_tab, wolm::key_return});  // "&Nein"
    EXPECT_EQ(shown(), std::vector<std::string>{"Speicherung abgebrochen!"});
    // The entered data stays, still a new partner.
    EXPECT_EQ(field_number(dd_part, part::id), 0);
    EXPECT_EQ(field_trimmed(dd_part, part::ort_s), "Bonn");
    EXPECT_EQ(current_field, m11::save);
    // Listing the partners goes through the same dd_part record. The entry is therefore copied
    // before and put back afterwards, so that the second save again starts from the entered data
    // with number 0.
    const std::string entered_record = md_record_text(dd_part);
    EXPECT_EQ(partners().size(), 4u);
    md_put_record_text(dd_part, entered_record);

    save({wolm::key_return});  // "&Ja"
    EXPECT_EQ(shown(), std::vector<std::string>{"Neuer Partnerdatensatz wurde gespeichert!"});
    // The highest number in use is 4, so the confirmed duplicate becomes 5. The refused attempt
    // has used up no number.
    EXPECT_EQ(partners().back(), "5|Meier|Hans");

    // Case alone makes no duplicate: no question.
    entered("AB   ", "meier", "hans");
    save();
    EXPECT_EQ(partners().back(), "6|meier|hans");
}

TEST_F(Partners, SaveChecksInTheirOrder)
{
    // Each row starts from a complete entry and lets blank() take away one thing. The PKV row
    // removes nothing, because entered() never sets the external number that this type needs.
    const struct {
        const char* type;
        std::function<void()> blank;
        const char* text;
        int cursor;
    } cases[] = {
        {"PKV  ", [] {}, "Externer Nummer bei <PKV-Private Krankenversicherung> fehlt!", m11::external_number},
        {"", [] {}, "<Partner-Typ> fehlt!", m11::number_button},
        {"AB   ", [] { set_field(dd_typ2, typ2::bez_s, ""); }, "Partner-Bezeichnung fehlt!", m11::number_button},
        {"AB   ", [] { set_field(dd_part, part::name_s, ""); }, "Keinen Partner-Namen ausgewählt!"_cp850, m11::name},
        {"AB   ", [] { set_field(dd_part, part::vname_s, ""); }, "Keinen Partner-Vornamen ausgewählt!"_cp850,
         m11::first_name},
        {"AB   ", [] { set_field_number(dd_part, part::plz, 0); }, "Keine Partner-PLZ ausgewählt!"_cp850, m11::postcode},
    };
    for (const auto& c : cases) {
        // The entry is filled afresh for every row, otherwise the field emptied by the row before
        // would be reported again.
        entered(c.type, "Kasse");
        c.blank();
        save();
        EXPECT_EQ(shown(), std::vector<std::string>{c.text});
        EXPECT_EQ(current_field, c.cursor) << c.text;
    }
    EXPECT_TRUE(partners().empty());

    // With its external number an insurer is saved, any other type without.
    entered("PKV  ", "Kasse");
    set_field(dd_part, part::ext_id_s, "PKV4711");
    save();
    entered("ARZ  ", "Zentrum");
    save();
    EXPECT_EQ(partners(), (std::vector<std::string>{"1|Kasse|Hans", "2|Zentrum|Hans"}));
}

// In a German IBAN the country code and two check digits are followed by eight digits of bank code
// and ten of account number. DE89370400440532013000 thus gives 37040044 and 0532013000, stored as
// the number 532013000.
TEST_F(Partners, IbanFillsOnlyEmptyBankFields)
{
    fill(dd_part, {{part::iban_s, "DE89370400440532013000"}});
    app_dispatch(79);
    EXPECT_EQ(field_number(dd_part, part::blz), 37040044);
    EXPECT_EQ(field_number(dd_part, part::kto), 532013000);  // its leading zeros gone

    // The two fields are decided separately: the bank code already entered stays, while the empty
    // account number is still filled from the IBAN.
    fill(dd_part, {{part::iban_s, "DE89370400440532013000"}, {part::blz, 10020030}});
    app_dispatch(79);
    EXPECT_EQ(field_number(dd_part, part::blz), 10020030);
    EXPECT_EQ(field_number(dd_part, part::kto), 532013000);
}

// The references use different keys: a tariff names the insurer by its external number, receipts
// and aid rate periods name the partner by its own number. A delete check that looked only for the
// number would miss the tariff.
TEST_F(Partners, DeleteIsRefusedWhileTariffsReceiptsOrAidRatePeriodsNameThePartner)
{
    partner(1, "PKV  ", "Kasse", "AG", 12345, "PKV4711");
    partner(2, "AB   ", "Arzt");
    partner(3, "BEIHS", "Beihilfestelle");
    store(dd_pvtarif, {{pvtarif::pv_untern_s, "PKV4711"}, {pvtarif::tarif_s, "T1"}});
    // One receipt names partner 2 in ler, the other in verord_id. Both fields count, which gives
    // the 2 in the expected message.
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}, {abr::ler, 2}});
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 2}, {abr::verord_id, 2}});
    store(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::bh_stell, 3}});
    const struct {
        int id;
        std::string text;
    } cases[] = {
        {1, "Löschung nicht möglich, da für die Partnernummer <PKV4711   >\r\nein gültiger PKV-Tarif hinterlegt ist"_cp850},
        {2, "<2> Abrechnungsdatensätze vorhanden. Löschung daher nicht möglich!"_cp850},
        {3, "<1> Beihilfezeitsätze vorhanden. Löschung daher nicht möglich!"_cp850},
    };
    for (const auto& c : cases) {
        // Only the number is filled in, then the read brings the rest of the stored partner, among
        // it the external number that the tariff check needs.
        fill(dd_part, {{part::id, c.id}});
        ASSERT_TRUE(md_read(dd_part));
        forget_messages();
        app_dispatch(83);
        EXPECT_EQ(shown(), std::vector<std::string>{c.text});
    }
    EXPECT_EQ(partners().size(), 3u);

    // Without a reference: the question, "&Ja", gone.
    partner(4, "SO   ", "Sonstiger");
    fill(dd_part, {{part::id, 4}});
    ASSERT_TRUE(md_read(dd_part));
    forget_messages();
    keys({wolm::key_return});
    app_dispatch(83);
    EXPECT_EQ(shown(), std::vector<std::string>{"Der Datensatz wurde gelöscht"_cp850});
    EXPECT_EQ(partners().size(), 3u);
}

// The times belong to the partner in the dd_part record, here number 7, and to the group in
// m12_group. Both are set before each test, as the mask would find them.
class PartnerTimes : public Partners {
protected:
    void SetUp() override
    {
        Partners::SetUp();
        fill(dd_part, {{part::id, 7}});
        set_text(m12_group, "SYPZU");
    }
    static void entered_time(double start, const char* valid)
    {
        fill(dd_pzeit, {{pzeit::id, 7}, {pzeit::ityp_s, "SYPZU"}, {pzeit::iutyp_s, "SYVBH"}, {pzeit::key_s, "REGEL1"},
                        {pzeit::g_ab, start}});
        // Routine 93 reacts to the start date and sets its time to 00:00:01, so it must run after
        // the date has been filled in.
        app_dispatch(93);
        set_field(dd_pzeit, pzeit::guelt_s, valid);
    }
    static std::vector<std::string> times()
    {
        return records(dd_pzeit, {pzeit::id, pzeit::ityp_s, pzeit::g_ab, pzeit::ab_uhrz_s, pzeit::guelt_s,
                                  pzeit::bis_uhrz_s});
    }
};

// The second save has the same partner, group, type, key and start and differs only in its flag.
// One record remains, and its flag has gone from A to G.
TEST_F(PartnerTimes, StartDateSetsItsTimeAndTheSameStartReplaces)
{
    entered_time(20240101, "A");
    EXPECT_EQ(field_text(dd_pzeit, pzeit::ab_uhrz_s), "00:00:01");
    app_dispatch(95);
    entered_time(20240101, "G");
    app_dispatch(95);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(times(), std::vector<std::string>{"7|SYPZU|20240101|00:00:01|G|"});
    EXPECT_EQ(field_number(dd_pzeit, pzeit::erf_dat), 20250303);
}

// The time typed in stays as long as there is an end date. Once the date is 0 the routine empties
// the time, so that no end time is left without its date.
TEST_F(PartnerTimes, EndTimeFollowsTheEndDate)
{
    entered_time(20240101, "A");
    set_field_number(dd_pzeit, pzeit::g_bis, 20241231);
    set_field(dd_pzeit, pzeit::bis_uhrz_s, "23:59:59");
    app_dispatch(94);
    EXPECT_EQ(field_text(dd_pzeit, pzeit::bis_uhrz_s), "23:59:59");
    set_field_number(dd_pzeit, pzeit::g_bis, 0);
    app_dispatch(94);
    EXPECT_EQ(field_trimmed(dd_pzeit, pzeit::bis_uhrz_s), "");
}

TEST_F(PartnerTimes, SaveNeedsPartnerTypeKeyStartAndFlag)
{
    // The first row empties the number in dd_part while pzeit::id still holds 7, which shows that
    // the save looks at the partner's own record.
    const struct {
        std::function<void()> blank;
        const char* text;
    } cases[] = {
        {[] { set_field_number(dd_part, part::id, 0); }, "Partner-ID fehlt"},
        {[] { set_field(dd_pzeit, pzeit::iutyp_s, ""); }, "Typ fehlt"},
        {[] { set_field(dd_pzeit, pzeit::key_s, ""); }, "Typ/Key fehlt"},
        {[] { set_field_number(dd_pzeit, pzeit::g_ab, 0); }, "Gültig ab fehlt"_cp850},
        {[] { set_field(dd_pzeit, pzeit::guelt_s, ""); }, "Gültigkeits-Kennzeichen fehlt"_cp850},
    };
    for (const auto& c : cases) {
        // The first row has set the partner number to 0, so it is put back for each case;
        // otherwise "Partner-ID fehlt" would hide all the later refusals.
        fill(dd_part, {{part::id, 7}});
        entered_time(20240101, "A");
        // The field is emptied only after entered_time(), which would fill it again.
        c.blank();
        forget_messages();
        app_dispatch(95);
        EXPECT_EQ(shown(), std::vector<std::string>{c.text});
    }
    EXPECT_TRUE(times().empty());
}

// Opens the real mask and plays the user with a list of steps, whereas the other tests call single
// routines.
class PartnerMask : public Partners {
protected:
    void SetUp() override
    {
        Partners::SetUp();
        app_dispatch(895);  // the set-up's partner types
    }
    // What the control shows: a drawn control's object, else its window.
    static bool enabled(int field)
    {
        // The node is used without a null check, so the mask has to be open and the field must
        // exist on it.
        const wolm::control_node* n = own_mask_test::control_of(field);
        // A drawn control has no window state to ask, so its disabled flag is read from its
        // object.
        if (wolm::fld_is_drawn(*n))
            return wolm::__gobj_shape_of(n->id)->disabled == 0;
        return plat::is_enabled(n->window);
    }
    // The caller's number decides how the mask starts. The call returns only when the mask is
    // left, so the last step has to press Escape.
    void run_m11(double caller)
    {
        caller_mask_number = caller;
        app_call_mask(m11_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
        EXPECT_EQ(app_test::out_of_keys, 0);
        // The checks stand inside the steps, so a step that never ran would check nothing; this
        // comparison makes such a run fail.
        EXPECT_EQ(own_mask_test::next_step, own_mask_test::steps.size());
    }
};

TEST_F(PartnerMask, BillingCentreHasNoBillingCentreOfItsOwn)
{
    using own_mask_test::steps;
    // A click opens the type list and the following step types into it, so the effect of a choice
    // can be checked one step later at the earliest. Going back from ARZ to AB shows that the
    // button is enabled again and not locked for good.
    steps = {
        [] { own_mask_test::click_field(m11::type_button); },
        [] { keys({'A', 'R', 'Z', wolm::key_return}); },
        [] {
            EXPECT_EQ(text_of(PART_TYP_s), "ARZ  ");
            EXPECT_FALSE(enabled(m11::billing_centre));
            own_mask_test::click_field(m11::type_button);
        },
        [] { keys({'A', 'B', wolm::key_return}); },
        [] {
            EXPECT_EQ(text_of(PART_TYP_s), "AB   ");
            EXPECT_TRUE(enabled(m11::billing_centre));
            keys({wolm::key_escape});
        },
    };
    run_m11(0);
}

// With caller 9 the type is fixed to insurers and both buttons are locked. The insurer stored
// beforehand is not taken by itself: the number stays 0 until one is picked from the list behind
// the name.
TEST_F(PartnerMask, FromThePersonMaskItStartsOnInsurersWithNumberZero)
{
    partner(1, "PKV  ", "Gute Kasse", "AG", 50668, "PKV4711");
    using own_mask_test::steps;
    steps = {
        [] {
            EXPECT_EQ(text_of(PART_TYP_s), "PKV  ");
            EXPECT_EQ(field_number(dd_part, part::id), 0);
            EXPECT_FALSE(enabled(m11::type_button));
            EXPECT_FALSE(enabled(m11::number_button));
            own_mask_test::click_field(8);  // "Name"
        },
        [] { keys({wolm::key_return}); },
        [] {
            EXPECT_EQ(field_trimmed(dd_part, part::name_s), "Gute Kasse");
            keys({wolm::key_escape});
        },
    };
    run_m11(9);
}

TEST_F(PartnerTimes, DeleteAsksAndRemovesTheRecordShown)
{
    entered_time(20240101, "A");
    app_dispatch(95);
    keys({wolm::key_tab, wolm::key_return});  // "&Nein"
    app_dispatch(96);
    EXPECT_EQ(times().size(), 1u);
    // Counting the times has read through the file, so the record to delete is entered again
    // before the second attempt.
    entered_time(20240101, "A");
    keys({wolm::key_return});
    app_dispatch(96);
    EXPECT_EQ(shown(), std::vector<std::string>{"Der Datensatz wurde gelöscht"_cp850});
    EXPECT_TRUE(times().empty());

    // A record that is not stored cannot be deleted.
    forget_messages();
    entered_time(20230101, "A");
    // No keys are queued here: the failed read ends the delete before it asks its question.
    app_dispatch(96);
    EXPECT_EQ(shown(), std::vector<std::string>{"Abbruch, da Fehler beim Lesen <pkzeit>"});
    EXPECT_EQ(keys_left(), 0);
}

} // namespace

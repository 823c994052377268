// The insurer pick M8 and the tariffs of M23: the empty and cancelled
// pick, the tariff name's slashes, the counterparts toggled in their list
// and shown in code order, the save with its checks and the assignment to
// M14's period, and the delete with its assignments and counterparts,
// which keeps the tariff while anything still refers to it.
#include "tests/app/masterdata/contracts_fixture.h"

#include "app/masterdata/m08_insurer_pick.h"
#include "app/masterdata/m23_tariffs.h"
#include "db/db_file_ops.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

// Fixture on top of Contracts for one insurer, SUED1. on_mask only fills the record buffer, as
// typing on the mask would; kind and counterpart write records to the data files. counterparts and
// tariffs read the files back as rows joined with "|", so a test can tell what is on the mask from
// what has been stored.
class Tariffs : public Contracts {
protected:
    void SetUp() override
    {
        Contracts::SetUp();
        // Any caller other than 14 serves for the plain save; the assignment test switches to 14
        // to have the period assigned as well.
        caller_mask_number = 8;
        // Left empty, this text makes a save report the missing counterparts, which the save test
        // counts on.
        set_text(GKV_PENDANTEN_s, "");
    }
    // The tariff KV100 of the insurer on the mask.
    static void on_mask(const char* name = "KV100", const char* designation = "Ambulant")
    {
        // Hides Contracts::on_mask, which fills the period instead, so tests needing both must
        // qualify the base call.
        fill(dd_pvtarif, {{pvtarif::pv_untern_s, "SUED1"}, {pvtarif::tarif_s, name}, {pvtarif::bez_s, designation}});
    }
    static void kind(const char* catalogue, const char* code, const char* text)
    {
        // All kinds share the first key SYLEA; the catalogue is the second key and decides whether
        // the list offers the kind.
        store(dd_typ3, {{typ3::typ1_s, "SYLEA"}, {typ3::typ2_s, catalogue}, {typ3::typ3_s, code}, {typ3::bez_s, text}});
    }
    static void counterpart(const char* tariff, const char* code)
    {
        store(dd_pvkvped, {{pvkvped::pv_untern_s, "SUED1"}, {pvkvped::tarif_s, tariff}, {pvkvped::kv_pd_s, code}});
    }
    static std::vector<std::string> counterparts()
    {
        // Rows do not come back in the order of storing: ZE50's counterpart, stored first below,
        // is expected after those of KV100.
        return records(dd_pvkvped, {pvkvped::pv_untern_s, pvkvped::tarif_s, pvkvped::kv_pd_s});
    }
    static std::vector<std::string> tariffs() { return records(dd_pvtarif, {pvtarif::pv_untern_s, pvtarif::tarif_s}); }
    // Steps of the user in a list, each once the keys before it are read.
    static void in_list(std::initializer_list<std::vector<int>> presses)
    {
        // The keys are captured by copy because the steps run later, inside run(), when the
        // initializer list no longer exists.
        for (const std::vector<int>& keys : presses)
            own_mask_test::steps.push_back([keys] {
                for (int k : keys)
                    wolm::key_push_code(k);
            });
    }
};

TEST_F(Tariffs, InsurerPickWithoutInsurersAndCancelledAfterAChoice)
{
    // A partner of another type must not count as an insurer, so the pick still reports that none
    // is stored.
    store(dd_part, {{part::id, 3}, {part::typ_s, "AB   "}, {part::name_s, "Praxis Roth"}});
    run(39);
    EXPECT_EQ(shown(), std::vector<std::string>{"Kein PKV-Unternehmensdatensatz gespeichert!"});
    EXPECT_EQ(field_trimmed(dd_part, part::name_s), "");
    run(40);
    EXPECT_EQ(shown(), std::vector<std::string>{"<PKV-Unternehmen> fehlt!"});
    EXPECT_EQ(current_field, m8::insurer_button);

    store(dd_part, {{part::id, 5}, {part::typ_s, "PKV  "}, {part::name_s, "Süd Kranken"_cp850}, {part::ext_id_s, "SUED1"}});
    keys({wolm::key_return});
    run(39);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(field_trimmed(dd_part, part::name_s), "Süd Kranken"_cp850);
    EXPECT_EQ(field_number(dd_part, part::id), 5);

    // Escape does not keep the earlier choice: insurer 5 is still in the buffer from the run
    // before and has to be emptied.
    keys({wolm::key_escape});
    run(39);
    EXPECT_EQ(field_trimmed(dd_part, part::name_s), "");
    EXPECT_EQ(field_number(dd_part, part::id), 0);
}

TEST_F(Tariffs, SlashesOfTheTariffNameBecomeDashesAfterTheMessage)
{
    on_mask("KV/100/A");
    run(213);
    EXPECT_EQ(shown(), std::vector<std::string>{"</> kommt in Tarif vor und wird ersetzt durch <->!"});
    EXPECT_EQ(field_trimmed(dd_pvtarif, pvtarif::tarif_s), "KV-100-A");
    // The name is now KV-100-A and holds no slash, so a repeated check stays silent.
    run(213);
    EXPECT_TRUE(shown().empty());
}

TEST_F(Tariffs, CounterpartsAreToggledInTheListAndShownInCodeOrder)
{
    // Stored out of code order on purpose; the list offers them as AB, HP, ZA.
    kind("LEAKV", "ZA", "Zahnarzt");
    kind("LEAKV", "AB", "Arzt");
    kind("LEAKV", "HP", "Heilpraktiker");
    kind("LEAPV", "AA", "Pflege");  // another catalogue: not offered
    counterpart("ZE50", "AB");      // another tariff's
    on_mask();
    // ZA first, then AB, then HP twice: every toggle moves the list down.
    in_list({{wolm::key_down, wolm::key_down, wolm::key_return},
             {wolm::key_up, wolm::key_up, wolm::key_return},
             {wolm::key_return},
             {wolm::key_up, wolm::key_return},
             {wolm::key_escape}});
    // Traced: two downs reach ZA and switch it on; two ups reach AB, which goes on and moves the
    // bar to HP; Return switches HP on and moves to ZA; one up and Return switch HP off again. AB
    // and ZA remain.
    run(216);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(trimmed(text_of(GKV_PENDANTEN_s)), "AB;ZA");
    // The toggles are in the file once the list is left, without the mask's save, and ZE50's own
    // AB is untouched.
    EXPECT_EQ(counterparts(), (std::vector<std::string>{"SUED1|KV100|AB", "SUED1|KV100|ZA", "SUED1|ZE50|AB"}));
    EXPECT_EQ(current_field, m23::save);

    erase_all(dd_typ3);
    run(216);
    EXPECT_EQ(shown(), std::vector<std::string>{"Keine Leistungsarten-Datensätze gefunden!"_cp850});
}

TEST_F(Tariffs, SaveChecksInTheirOrderAndWithoutCounterpartsOnlyPointsItOut)
{
    // Each case leaves exactly one field empty, so its message and cursor position belong to that
    // field alone.
    const struct {
        const char* insurer;
        const char* tariff;
        const char* designation;
        const char* text;
        int cursor;
    } cases[] = {
        {"", "KV100", "Ambulant", "PKV-Unternehmen fehlt!", 0},
        {"SUED1", "", "Ambulant", "<PKV-Tarif> fehlt!", m23::pick},
        {"SUED1", "KV100", "", "Tarif-Bezeichnung fehlt!", m23::designation},
    };
    for (const auto& c : cases) {
        fill(dd_pvtarif, {{pvtarif::pv_untern_s, c.insurer}, {pvtarif::tarif_s, c.tariff}, {pvtarif::bez_s, c.designation}});
        run(217);
        EXPECT_EQ(shown(), std::vector<std::string>{c.text});
        EXPECT_EQ(current_field, c.cursor) << c.text;
    }
    // A refused save writes nothing, so after three refusals the file is still empty.
    EXPECT_TRUE(tariffs().empty());

    on_mask();
    run(217);
    // Unlike the checks above, this message does not stop the save: the tariff is stored all the
    // same.
    EXPECT_EQ(shown(), std::vector<std::string>{"Keine(n) GKV-Pendanten zur Leistungsart festgelegt!"});
    EXPECT_EQ(tariffs(), std::vector<std::string>{"SUED1|KV100"});
    EXPECT_EQ(current_field, m23::tariff);
    EXPECT_TRUE(assignments().empty());  // not opened from M14
}

TEST_F(Tariffs, SaveFromM14AssignsTheTariffToACompletePeriodOnce)
{
    caller_mask_number = 14;
    // With a counterpart present, the message about missing ones stays away and only the period's
    // message can appear.
    set_text(GKV_PENDANTEN_s, "AB");
    // A begin of 0 makes the period incomplete: the tariff is saved, but no assignment is made.
    Contracts::on_mask(0);
    on_mask();
    run(217);
    EXPECT_EQ(shown(), std::vector<std::string>{"Vertragsdaten nicht vollständig!"_cp850});
    EXPECT_EQ(tariffs(), std::vector<std::string>{"SUED1|KV100"});
    EXPECT_TRUE(assignments().empty());

    Contracts::on_mask(20240101);
    on_mask();
    run(217);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(assignments(), std::vector<std::string>{"SUED1|KV100|1|20240101||0|"});
    // Saved again: the assignment stays as it is, its premium included.
    fill(dd_pvtarber, {{pvtarber::pkv_nr_s, "SUED1"}, {pvtarber::tarif_s, "KV100"}, {pvtarber::bhnr, 1},
                       {pvtarber::ber_s, "000"}, {pvtarber::von, 20240101}});
    // The record is read by its key before the premium is changed, so that the write alters the
    // existing assignment; the last expectation means nothing if either step fails.
    ASSERT_TRUE(md_read(dd_pvtarber));
    set_field_number(dd_pvtarber, pvtarber::mo_beit, 12.5);
    ASSERT_TRUE(md_write(dd_pvtarber));
    on_mask();
    run(217);
    // Still one row, with 12.5 in the premium's place: a second save neither adds an assignment
    // nor resets it to 0.
    EXPECT_EQ(assignments(), std::vector<std::string>{"SUED1|KV100|1|20240101||12.5|"});
}

TEST_F(Tariffs, DeleteAsksWithTheCountAndRemovesAssignmentsCounterpartsAndTariff)
{
    tariff("SUED1", "KV100");
    tariff("SUED1", "ZE50");
    counterpart("KV100", "AB");
    counterpart("KV100", "ZA");
    // Three begins give three assignments, the <3> in the second question; ZE50's assignment must
    // not be counted.
    for (double begin : {20220101, 20230101, 20240101})
        assignment("SUED1", "KV100", begin);
    assignment("SUED1", "ZE50", 20240101);
    const std::vector<std::string> before_assignments = assignments(), before_counterparts = counterparts();

    on_mask();
    // Return alone declines the first question, so the second is never asked and both tariffs
    // stay.
    question({wolm::key_return});
    run(218);
    EXPECT_EQ(asked, std::vector<std::string>{asking("Löschen"_cp850, "Soll der PKV-Tarifdatensatz gelöscht werden ?"_cp850)});
    EXPECT_EQ(tariffs().size(), 2u);

    // asked collects over several runs; emptied here, asked[1] is the second question of the next
    // run.
    asked.clear();
    on_mask();
    question({'j'});
    question({wolm::key_return});
    run(218);
    // The tariff in the title as stored, at its width of 15.
    EXPECT_EQ(asked[1], asking("Löschen PKV-Tarif <KV100          >"_cp850,
                               "Tarifsatz wurde <3>-mal angelegt/verknüpft!;Diese Verknüpfungen werden ebenfalls "
                               "gelöscht!;PKV-Tariflöschung fortfahren?"_cp850));
    // Declining the second question must leave everything as it was, hence the comparison with the
    // rows taken beforehand.
    EXPECT_EQ(shown(), std::vector<std::string>{"Löschung abgebrochen!"_cp850});
    EXPECT_EQ(assignments(), before_assignments);
    EXPECT_EQ(counterparts(), before_counterparts);
    EXPECT_EQ(tariffs().size(), 2u);

    on_mask();
    question({'j'});
    question({'j'});
    run(218);
    EXPECT_TRUE(shown().empty());
    // Only what belongs to KV100 is gone; the other tariff of the same insurer keeps its
    // assignment.
    EXPECT_EQ(assignments(), std::vector<std::string>{"SUED1|ZE50|1|20240101||0|"});
    EXPECT_TRUE(counterparts().empty());
    EXPECT_EQ(tariffs(), std::vector<std::string>{"SUED1|ZE50"});
}

TEST_F(Tariffs, TariffStaysWhileAssignmentsOrCounterpartsCouldNotBeDeleted)
{
    tariff("SUED1", "KV100");
    counterpart("KV100", "AB");
    assignment("SUED1", "KV100", 20230101);
    assignment("SUED1", "KV100", 20240101);
    const std::string kept = "PKV-Tarif <KV100> wurde nicht gelöscht!"_cp850;

    // Access mode 0 makes deletes in this file fail; it is set back right after the run because
    // the second half needs these deletes to work.
    wolm::db_file[dd_pvtarber].access_mode = 0;
    on_mask();
    question({'j'});
    question({'j'});
    run(218);
    wolm::db_file[dd_pvtarber].access_mode = 1;
    // One error for each of the two assignments: the first failure does not end the loop.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Fehler 1063, 0 bei delete <pvtarber>!",
                                                 "Fehler 1063, 0 bei delete <pvtarber>!", kept}));
    EXPECT_EQ(assignments().size(), 2u);
    // Counterparts come after the assignments and are not touched when those could not be removed.
    EXPECT_EQ(counterparts().size(), 1u);
    EXPECT_EQ(tariffs().size(), 1u);

    wolm::db_file[dd_pvkvped].access_mode = 0;
    on_mask();
    question({'j'});
    question({'j'});
    run(218);
    wolm::db_file[dd_pvkvped].access_mode = 1;
    EXPECT_EQ(shown(), (std::vector<std::string>{"Fehler 1063, 0 bei delete <pvkvped>!", kept}));
    // The assignments deleted before the counterpart failed are not brought back; only the
    // counterpart and the tariff remain.
    EXPECT_TRUE(assignments().empty());
    EXPECT_EQ(counterparts().size(), 1u);
    EXPECT_EQ(tariffs().size(), 1u);
}

} // namespace

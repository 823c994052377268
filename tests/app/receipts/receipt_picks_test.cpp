// The picks of the receipt entry: the service kind, the provider with its
// billing agent and contract, the billing agent, the billability, and F7
// on the partner buttons (the partner mask played by a stand-in).
#include "tests/app/receipts/receipt_entry_fixture.h"

#include "app/dispatch/app_dispatch.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m11_partners.h"
#include "app/prices/price_vars.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"

namespace {

using namespace qz4;
using namespace receipt_test;
using namespace wolm::literals;

// Holds two service kinds in the type table and the helpers that queue list answers and read back
// a provider's contract. The tests queue their answers first and then call run, since the routine
// itself opens the list or question the answers are meant for.
class ReceiptPicks : public ReceiptEntry {
protected:
    void SetUp() override
    {
        ReceiptEntry::SetUp();
        // AB is stored before RP, and the tests rely on the list showing them in that order:
        // Return alone takes AB, Down and Return take RP.
        for (const auto& [kind, text] : {std::pair{"AB", "Arztbehandlung"}, std::pair{"RP", "Rezept"}})
            store(dd_typ3, {{typ3::typ1_s, "SYLEA"}, {typ3::typ2_s, "LEAKV"}, {typ3::typ3_s, kind}, {typ3::bez_s, text}});
    }
    // The next list is answered with these keys once it waits.
    static void in_list(std::vector<int> keys)
    {
        // The keys are moved into the queued step, so the caller's vector need not live until the
        // list opens. Steps are queued in the order the routine will ask: a list followed by a
        // question needs in_list before question.
        own_mask_test::steps.push_back([k = std::move(keys)] {
            // A list can run over a file or over an array, so either state counts. The failure
            // does not stop the step; the keys are pushed all the same.
            if (wolm::lst_db_active == nullptr && wolm::lst_array_active == nullptr)
                ADD_FAILURE() << "a list was expected";
            for (int key : k)
                wolm::key_push_code(key);
        });
    }
    static std::string contract_of(double provider)
    {
        // The key's last part is ten characters, built from eight zeros and the number, 12 giving
        // "0000000012". This fits two-digit partner numbers only.
        fill(dd_typ4, {{typ4::typ1_s, "VERTV"}, {typ4::typ2_s, "LEAKV"}, {typ4::typ3_s, "AB"},
                       {typ4::typ4_s, "00000000" + std::to_string(static_cast<int>(provider))}});
        return md_read(dd_typ4) ? field_trimmed(dd_typ4, typ4::bez_s) : "none";
    }
};

// Runs routine 125 for a normal kind, a prescription and a cancelled list. AB leaves billing agent
// 20 standing, while RP empties it, fills the service and payment dates and changes the date's
// caption.
TEST_F(ReceiptPicks, AKindEmptiesTheProviderAndAPrescriptionTheBillingAgent)
{
    on_form();
    in_list({wolm::key_return});
    run(125);
    EXPECT_EQ(field_trimmed(dd_abr, abr::lei_art_s), "AB");
    EXPECT_EQ(trimmed(text_of(LEI_ART_s)), "Arztbehandlung");
    EXPECT_EQ(field_number(dd_abr, abr::ler), 0);
    EXPECT_EQ(field_number(dd_abr, abr::lar), 20);
    EXPECT_EQ(text_of(M15_DATUM_s), "Rechnungsdatum");
    EXPECT_EQ(current_field, m15::invoice_date);

    // The form is set up anew, so the agent's 0 below comes from picking RP and not from the run
    // before.
    on_form();
    in_list({wolm::key_down, wolm::key_return});
    run(125);
    EXPECT_EQ(field_trimmed(dd_abr, abr::lei_art_s), "RP");
    EXPECT_EQ(field_number(dd_abr, abr::ler), 0);
    EXPECT_EQ(field_number(dd_abr, abr::lar), 0);
    EXPECT_EQ(field_number(dd_abr, abr::lei_von), 20250210);
    EXPECT_EQ(field_number(dd_abr, abr::re_zah_dat), 20250210);
    EXPECT_EQ(text_of(M15_DATUM_s), "Verordnungsdatum");

    // Leaving the list with Escape is reported, and it leaves kind, invoice date and provider
    // empty.
    on_form();
    in_list({wolm::key_escape});
    run(125);
    EXPECT_EQ(waited(), std::vector<std::string>{"Bitte Leistungsart auswählen"_cp850});
    EXPECT_EQ(field_trimmed(dd_abr, abr::lei_art_s), "");
    EXPECT_EQ(field_number(dd_abr, abr::re_dat), 0);
    EXPECT_EQ(field_number(dd_abr, abr::ler), 0);
}

TEST_F(ReceiptPicks, TheProvidersBillingAgentIsTakenOrTheChangeAsked)
{
    // One text serves two cases, kept and changed, because they differ only in the answer: 21 is
    // the agent recorded, 20 the one belonging to Dr. Roth.
    const std::string change_to_20 = asking("Leistungsabrechner ändern"_cp850,
                                            "Soll der Datensatz von <21> auf Abrechner-Nummer = <20> "
                                            "Abrechnungszentrum geändert werden ?"_cp850);
    // The list is ordered by name: "Dr. Blau" (13, no agent), "Dr. Roth" (12, agent 20).
    struct agent_case {
        const char* what;
        double recorded;
        std::vector<int> keys;
        std::vector<int> answer;  // empty: no question
        std::string question;
        double agent;
        const char* agent_name;
    };
    // Return keeps 21 and 'j' changes it to 20, so the question's preselected answer is to keep.
    // For Dr. Blau the question names agent <0> with an empty name, which leaves two blanks before
    // "geändert".
    const agent_case cases[] = {
        {"none recorded", 0, {wolm::key_down, wolm::key_return}, {}, "", 20, "Abrechnungszentrum"},
        {"the same recorded", 20, {wolm::key_down, wolm::key_return}, {}, "", 20, "Abrechnungszentrum"},
        {"another kept", 21, {wolm::key_down, wolm::key_return}, {wolm::key_return}, change_to_20, 21, "Zweite Abrechnung"},
        {"another changed", 21, {wolm::key_down, wolm::key_return}, {'j'}, change_to_20, 20, "Abrechnungszentrum"},
        {"a provider without agent", 21, {wolm::key_return}, {wolm::key_return},
         asking("Leistungsabrechner ändern"_cp850,
                "Soll der Datensatz von <21> auf Abrechner-Nummer = <0>  geändert werden ?"_cp850),
         21, "Zweite Abrechnung"},
    };
    for (const agent_case& c : cases) {
        on_form();
        // Set after on_form, so that the case's own agent is the one the routine compares with.
        set_field_number(dd_abr, abr::lar, c.recorded);
        // The questions gather over the runs; without emptying them a case would also see those of
        // the case before.
        asked.clear();
        in_list(c.keys);
        // A question step is queued only where one is expected, and behind the list step because
        // the provider is picked first.
        if (!c.answer.empty())
            question(c.answer);
        run(131);
        EXPECT_EQ(asked, c.question.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.question})
            << c.what;
        EXPECT_EQ(field_number(dd_abr, abr::lar), c.agent) << c.what;
        EXPECT_EQ(trimmed(text_of(LAR_s)), c.agent_name) << c.what;
        EXPECT_EQ(current_field, m15::payment_target) << c.what;
    }
    // Cancelled: no provider and no agent, and the F7 hint.
    on_form();
    in_list({wolm::key_escape});
    run(131);
    EXPECT_EQ(waited(), std::vector<std::string>{"Kein Leistungserbringer ausgewählt!\r\nNeuanlage über <F7>!"_cp850});
    EXPECT_EQ(field_number(dd_abr, abr::ler), 0);
    EXPECT_EQ(field_number(dd_abr, abr::lar), 0);
}

// With single positions switched on, routine 131 replaces the doctor's contract without a
// question.
TEST_F(ReceiptPicks, WithSinglePositionsADoctorGetsTheFeeScheduleUnasked)
{
    set_text(C_M5_EINZELPOS_s, "X");
    // A different contract is stored beforehand, so GOA shows that an existing record is
    // overwritten and not merely a missing one added.
    store(dd_typ4, {{typ4::typ1_s, "VERTV"}, {typ4::typ2_s, "LEAKV"}, {typ4::typ3_s, "AB"},
                    {typ4::typ4_s, "0000000012"}, {typ4::bez_s, "XYZ"}});
    on_form();
    in_list({wolm::key_down, wolm::key_return});
    run(131);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(contract_of(12), "GOA");
    EXPECT_EQ(field_number(dd_abr, abr::ler), 12);
}

// Calls the contract step, routine 579, directly, without a provider list before it.
TEST_F(ReceiptPicks, TheContractQuestionOfAProviderWithoutContract)
{
    const std::string contract = asking("Partner Vertrag zuordnen",
                                        "Soll der Leistungserbringer einem Vertrag zugeordnet werden ?");
    // This is the one contract on offer. Its key LISTE1, not its text "Liste eins", is what the
    // provider's record holds afterwards.
    store(dd_typ4, {{typ4::typ1_s, "VERTR"}, {typ4::typ2_s, "LEAKV"}, {typ4::typ3_s, "AB"},
                    {typ4::typ4_s, "LISTE1"}, {typ4::bez_s, "Liste eins"}});
    on_form();
    // The question comes before the list here: only after "Ja" is a contract to be picked.
    question({'j'});
    in_list({wolm::key_return});
    run(579);
    EXPECT_EQ(asked, std::vector<std::string>{contract});
    EXPECT_EQ(contract_of(12), "LISTE1");
    // With its contract nothing is asked; "Nein" ("Nein" preselected)
    // leaves the provider without one.
    asked.clear();
    // No step is queued for this run, since provider 12 now has LISTE1 and nothing should wait for
    // an answer.
    run(579);
    EXPECT_TRUE(asked.empty());
    set_field_number(dd_abr, abr::ler, 13);
    question({wolm::key_return});
    run(579);
    EXPECT_EQ(asked, std::vector<std::string>{contract});
    EXPECT_EQ(contract_of(13), "none");
}

TEST_F(ReceiptPicks, BillingAgentAndBillability)
{
    on_form();
    in_list({wolm::key_down, wolm::key_return});
    run(134);
    EXPECT_EQ(field_number(dd_abr, abr::lar), 21);
    EXPECT_EQ(current_field, m15::service_from);
    // The form is not set up again, so the 0 below shows that cancelling removes the agent 21
    // picked just before.
    in_list({wolm::key_escape});
    run(134);
    EXPECT_EQ(field_number(dd_abr, abr::lar), 0);
    EXPECT_EQ(waited(),
              std::vector<std::string>{"Kein Leistungsempfänger ausgewählt!\r\nNeuanlage über Funktionstaste <F7>"_cp850});

    in_list({wolm::key_down, wolm::key_return});
    run(137);
    EXPECT_EQ(field_trimmed(dd_abr, abr::abr_faeh_s), "B");
    EXPECT_EQ(text_of(ABR_FAEH_s), "nur Beihilfe/Kostenerstattung");
    EXPECT_EQ(current_field, m15::net_amount);
}

// The partner mask as the user leaves it: with partner 12, or with none.
double partner_left = 0;
std::string type_seen;
int partner_mask_stand_in()
{
    type_seen = trimmed(text_of(PART_TYP_s)) + "|" + std::to_string(static_cast<int>(caller_mask_number));
    // The record is cleared first, so with partner_left at 0 the mask ends with no partner, not
    // with one loaded earlier.
    app_init_record(dd_part);
    if (partner_left != 0) {
        set_field_number(dd_part, part::id, partner_left);
        md_read(dd_part);
    }
    return 1;
}

TEST_F(ReceiptPicks, F7OnAPartnerButtonTakesThePartnerTheMaskEndsWith)
{
    app_register_routine(826, &partner_mask_stand_in);
    struct f7_case {
        const char* button;
        const char* kind;
        double left;
        std::string type;
        std::vector<std::string> messages;
        int field;  // where the cursor goes
    };
    // The provider and prescriber buttons hand over the kind, the agent button hands over ARZ
    // although the kind is AB. Without a partner the cursor stays on the button; only the agent
    // button also gives a message.
    const f7_case cases[] = {
        {"BUT_M15_LER$", "AB", 12, "AB|15", {}, m15::payment_date},
        {"BUT_M15_LAR$", "AB", 0, "ARZ|15", {"Kein Leistungsabrechner ausgewählt!\r\nNeuanlage über <F7>!"_cp850},
         m15::agent_button},
        {"BUT_M15_VERORDN$", "ZB", 0, "ZB|15", {}, m15::prescriber_button},
        {"BUT_M15_VERORDN$", "ZB", 13, "ZB|15", {}, m15::invoice_number},
    };
    for (const f7_case& c : cases) {
        on_form();
        set_field_number(dd_abr, abr::ler, 0);
        set_field(dd_abr, abr::lei_art_s, c.kind);
        // The routine tells the three buttons apart by this name, so it must be set before the
        // run.
        set_text(calling_field_name, c.button);
        partner_left = c.left;
        run(561);
        EXPECT_EQ(type_seen, c.type) << c.button;
        EXPECT_EQ(waited(), c.messages) << c.button;
        EXPECT_EQ(current_field, c.field) << c.button;
    }
    on_form();
    set_field_number(dd_abr, abr::ler, 0);
    set_text(calling_field_name, "BUT_M15_LER$");
    partner_left = 12;
    run(561);
    EXPECT_EQ(field_number(dd_abr, abr::ler), 12);
    EXPECT_EQ(field_trimmed(dd_abr, abr::ler_nam_s), "Dr. Roth");
    EXPECT_EQ(field_number(dd_abr, abr::lar), 20);  // the billing agent is untouched
    m11_register();
}

} // namespace

// The navigator's routines one by one: the periods a picked person needs
// (708), the messages of the buttons and keys without a household or
// member, the receipt entry it opens, the to-do list for the person chosen,
// F8 on the buttons after the household, the hooks put back (705), the
// receipt prepared for the entry (707) and the empty pick lists.
#include "tests/app/admin/navigator_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame/events.h"
#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "app/receipts/receipt_texts.h"
#include "mask/mask_options.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"

namespace {

using namespace qz4;
using namespace navigator_test;
using namespace wolm::literals;

// Calls the navigator's routines by their numbers through app_dispatch, in most tests without
// opening M37. The routines take their input from globals, namely the current mask and field, the
// person record and the mask texts, so a test sets these first and afterwards reads the messages,
// the cursor, nav_request and the key and event tables. Slots that a routine should free or rebind
// are first given the placeholder routine 509, so that a slot left untouched shows up.
constexpr int f6 = 6, f7 = 7, f8 = 8, f9 = 9, f14 = 14;
const std::string pkv_hint =
    "Bisher kein PKV-Zeitsatz angelegt\r\n"
    "S. Menü: <Stammdaten>,<Anspruchsberechtigte>, <PKV-Unternehmen>, <PKV-Zeitsatz>"_cp850;
const std::string aid_hint =
    "Bisher kein Beihilfe-Zeitsatz angelegt!\r\n"
    "Neuanlage über Menü: <Stammdaten>,<3-Personen>, <Beihilfe-/Erstattungszeitsatz>"_cp850;

// Whether a routine is bound to function-key slot k.
bool bound(int k) { return fkey_routine_table[k] > 0; }

// Holds the globals that the menu would have set before M37 opens, and takes them back after each
// test.
class NavigatorRoutines : public Navigator {
protected:
    void SetUp() override
    {
        Navigator::SetUp();
        in_sub_mask = 1;  // as opened from the menu
    }
    // These globals outlive the fixture. A period switch left at "X" or "J" would change which
    // households pass the check in a later test.
    void TearDown() override
    {
        in_sub_mask = 0;
        set_text(pkv_period_switch, "");
        Navigator::TearDown();
    }
    // Routine r run with the cursor on field f of M37.
    static void on_field(int field, int routine)
    {
        current_mask = m37_index;
        current_field = field;
        // Cleared before the call, so that a 1 found afterwards was set by this routine and is not
        // left over from an earlier one.
        nav_request = 0;
        app_dispatch(routine);
    }
};

TEST_F(NavigatorRoutines, PickedPersonNeedsItsPeriods)
{
    // The rules behind the rows: with the switch empty, a PKV period of anyone in the household
    // will do; with "X" or "J" it must be the person's own. The aid-rate period must always be the
    // person's own, unless the person is marked as PKV only. The rows with household 2 make sure
    // that the next record in the file is not taken for one of household 1.
    const struct {
        const char* name;
        std::vector<std::pair<double, const char*>> pkv, aid;  // periods stored (number, code)
        const char* kv_only;
        const char* pkv_switch;
        const std::string* hint;  // null: none, the mask stays
    } cases[] = {
        {"both own periods", {{1, "000"}}, {{1, "000"}}, "", "", nullptr},
        {"no PKV period", {}, {{1, "000"}}, "", "", &pkv_hint},
        {"PKV period of the next household only", {{2, "000"}}, {{1, "000"}}, "", "", &pkv_hint},
        {"PKV period of a family member, switch off", {{1, "E00"}}, {{1, "000"}}, "", "", nullptr},
        {"PKV period of a family member, switch X", {{1, "E00"}}, {{1, "000"}}, "", "X", &pkv_hint},
        {"PKV period of a family member, switch J", {{1, "E00"}}, {{1, "000"}}, "", "J", &pkv_hint},
        {"no aid-rate period at all", {{1, "000"}}, {}, "", "", &aid_hint},
        {"aid-rate period of the spouse only", {{1, "000"}}, {{1, "E00"}}, "", "", &aid_hint},
        {"aid-rate period of the next household only", {{1, "000"}}, {{2, "000"}}, "", "", &aid_hint},
        {"PKV only, no aid-rate period", {{1, "000"}}, {}, "X", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored in each round because the PKV-only mark belongs to the person and differs between
        // the cases.
        person(1, "000", "Weiß"_cp850, "Jörg"_cp850, c.kv_only);
        for (const auto& [number, code] : c.pkv)
            pkv_period(number, code);
        for (const auto& [number, code] : c.aid)
            aid_period(number, code);
        set_text(pkv_period_switch, c.pkv_switch);
        current_person(1, "000");
        // Drops the messages of the case before, since the check below compares the whole list and
        // not just its last entry.
        forget_messages();
        on_field(m37::main_button, 708);
        if (c.hint) {
            EXPECT_EQ(waited(), std::vector<std::string>{*c.hint});
            // A hint comes together with the request to leave the mask; without a hint, neither
            // may happen.
            EXPECT_EQ(nav_request, 1);
            EXPECT_EQ(current_mask, 0);  // M37 is left
        } else {
            EXPECT_TRUE(waited().empty());
            EXPECT_EQ(nav_request, 0);
        }
        // The next case starts without periods.
        for (int file : {dd_pkvzeit, dd_bhsatz}) {
            // The emptied record lets md_start begin at the front of the file. Each round deletes
            // the record found, and the loop ends when none is left.
            app_init_record(file);
            while (md_start(file))
                md_delete(file);
        }
    }
}

TEST_F(NavigatorRoutines, ButtonsAndKeysWithoutHouseholdOrMemberSaySo)
{
    // An empty record has household number 0. The household is checked before the member, so only
    // the first message may appear although both are missing.
    app_init_record(dd_bempf);
    on_field(m37::receipt_button, 309);
    EXPECT_EQ(waited(), std::vector<std::string>{"<Stammberechtigter> fehlt!"});
    EXPECT_EQ(current_field, m37::main_button);

    forget_messages();
    // Now the number is there and only the member code is blank, which moves the complaint and the
    // cursor on to the member button.
    set_field_number(dd_bempf, bempf::bnr, 1);
    on_field(m37::receipt_button, 309);
    EXPECT_EQ(waited(), std::vector<std::string>{"<Familienangehöriger> fehlt!"_cp850});
    EXPECT_EQ(current_field, m37::member_button);

    // F7 on the member button.
    forget_messages();
    // Takes away the number 1 set above; with it the key would find a household and have nothing
    // to complain about.
    app_init_record(dd_bempf);
    on_field(m37::member_button, 704);
    EXPECT_EQ(waited(), std::vector<std::string>{"<Stammberechtigter> fehlt!"});
    EXPECT_EQ(current_field, m37::main_button);
    EXPECT_EQ(current_mask, m37_index);
}

TEST_F(NavigatorRoutines, ReceiptButtonOpensTheReceiptEntryForTheMember)
{
    person(1, "E00", "Weiß"_cp850, "Erna");
    current_person(1, "E00");
    // The trailing blanks are there on purpose: the title checked below has to end right after
    // "Jörg".
    set_text(NAME_s, "Weiß, Jörg   "_cp850);
    // Fills the navigator's key slots so that the checks at the end can tell freed slots from
    // slots that were never bound.
    for (int k : {f6, f7, f8, f9, f14})
        app_bind_key(k, 509, "@x.ico,x");
    const int level = wolm::current_level;
    std::string opened;
    // Runs while the receipt entry is open, the only time its state can be read. The Esc it pushes
    // closes the entry again; without it the dispatch below would keep waiting for input.
    own_mask_test::steps.push_back([&opened] {
        opened = std::to_string(current_mask) + " " + text_of(MODUS_s) + " " + trimmed(text_of(H_MASKE_s));
        wolm::key_push_code(wolm::key_escape);
    });
    on_field(m37::receipt_button, 309);
    EXPECT_EQ(text_of(*app_mask_title_var(m15_index)), "Blege bearbeiten für: Weiß, Jörg"_cp850);
    // The receipt entry opens for a new receipt and is left with Esc; the
    // navigator's level is left as it was.
    EXPECT_EQ(opened, "12 Erfassen M15");
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(waited().empty()) << waited().front();
    EXPECT_EQ(wolm::current_level, level);
    // F8 is left out of this loop: it is bound again for the button the cursor returns to, as the
    // next check shows.
    for (int k : {f6, f7, f9, f14})
        EXPECT_FALSE(bound(k)) << k;
    EXPECT_EQ(fkey_routine_table[f8], 709);  // the cursor is back on "Beleg"
}

// The to-do list's opener records the process key it is handed.
std::string todo_key;
// Stands in for the list's opener and joins the six parts of the process key with "|", so that one
// comparison covers them all.
int todo_opened()
{
    todo_key = text_of(proc_person) + "|" + text_of(proc_family) + "|" + text_of(proc_type) + "|" +
               text_of(proc_subtype) + "|" + std::to_string(static_cast<int>(proc_year)) + "|" +
               std::to_string(static_cast<int>(proc_id));
    return 1;
}

TEST_F(NavigatorRoutines, TodoOpensTheListForThePersonChosenHere)
{
    app_register_routine(601, &todo_opened);
    // Another opener left its receipt's key.
    set_text(proc_person, "0000000002");
    set_text(proc_family, "K01");
    set_text(proc_type, "ABREC");
    set_text(proc_subtype, "X");
    // All six parts are preset to values other than the expected ones, so any part the button
    // fails to set shows up in the key.
    proc_year = 2024;
    proc_id = 17;
    person(7, "E00", "Sieben", "Erna");
    current_person(7, "E00");
    app_bind_key(f14, 509, "@x.ico,x");
    todo_key.clear();
    on_field(m37::todo_button, 310);
    // Household 7 is written with ten digits, the type is the general "ALLGE", and subtype, year
    // and id are emptied, since the list is opened for a person and not for a receipt.
    EXPECT_EQ(todo_key, "0000000007|E00|ALLGE||0|0");
    EXPECT_FALSE(bound(f14));
}

TEST_F(NavigatorRoutines, F8StaysOnTheButtonsAfterTheHousehold)
{
    // F8 stays only if a household is set and the cursor is past the household button. The first
    // row fails on the button, the last two on household number 0.
    const struct {
        int field, routine;
        double household;
        bool f8;
    } cases[] = {
        {m37::main_button, 304, 1, false},   {m37::member_button, 304, 1, true}, {m37::type_button, 307, 1, true},
        {m37::receipt_button, 307, 1, true}, {m37::todo_button, 307, 1, true},   {m37::member_button, 304, 0, false},
        {m37::type_button, 307, 0, false},
    };
    for (const auto& c : cases) {
        set_field_number(dd_bempf, bempf::bnr, c.household);
        // Bound before each case, so that a false in the table means the routine really took the
        // key away.
        app_bind_key(f8, 709, "@lupe.ico, F8-offene Abrechnungen");
        app_bind_key(f7, 509, "@x.ico,x");
        on_field(c.field, c.routine);
        EXPECT_EQ(fkey_routine_table[f8] == 709, c.f8) << c.field << " " << c.household;
        // Of the two routines, 304 keeps F7 and turns it to 704, while 307 frees it. The next
        // check therefore looks at the number for 304 only.
        EXPECT_EQ(bound(f7), c.routine == 304) << c.field;
        EXPECT_TRUE(c.routine == 307 || fkey_routine_table[f7] == 704);
    }
    // The household number is still 0 from the last case. F7 is offered all the same, and its text
    // depends on the button alone.
    on_field(m37::main_button, 304);
    EXPECT_STREQ(fkey_text_table[f7], "@F7.ico,F7-Bearbeitung/Neuanlage eines Anspruchsberechtigten");
    EXPECT_EQ(caller_mask_number, 37);
    on_field(m37::member_button, 304);
    EXPECT_STREQ(fkey_text_table[f7], "@F7.ico,F7-Bearbeitung/Neuanlage eines Familienmitgliedes");
}

TEST_F(NavigatorRoutines, HookResetClearsEventsAndPutsTheTileSwitchBack)
{
    // All of these are bound to 509 first and must read 0 after routine 705.
    const std::vector<int> events = {2, 133, 134, 135, 137, 180, 226};
    for (int e : events)
        app_bind_event(e, 509);
    // A counter-check: event 93 has its own routine and has to survive, so 705 may not simply
    // clear the whole event table.
    app_bind_event(93, 706);
    app_bind_key(23, 509, "x");
    wolm::mask_options.current_level_only = 0;  // as the claim masks leave it
    nav_request = 0;
    app_dispatch(705);
    for (int e : events)
        EXPECT_EQ(app_event_routine(e), 0) << e;
    EXPECT_EQ(app_event_routine(93), 706);  // not its business
    EXPECT_FALSE(bound(23));
    EXPECT_EQ(wolm::mask_options.current_level_only, 1);
    // Putting the hooks back must not ask the mask to close.
    EXPECT_EQ(nav_request, 0);
}

TEST_F(NavigatorRoutines, ReceiptEntryPreparedKeepsThePersonAndTheKindOfTheReceipt)
{
    // Every field of a receipt filled.
    const int fields = dd_field_count(dd_abr);
    // Gives every field a value that is not empty, chosen by the first letter of its description:
    // "X" for 'A', a date for 'D', 7 for the rest. A field the routine forgets to clear then
    // stands out.
    for (int f = 1; f <= fields; ++f) {
        if (dd_field_desc(dd_abr, f)[0] == 'A')
            set_field(dd_abr, f, "X");
        else
            set_field_number(dd_abr, f, dd_field_desc(dd_abr, f)[0] == 'D' ? 20250101 : 7);
    }
    for (wolm::str_obj* v : {&LEI_ART_s, &LAR_s, &PKV_NAME_s, &PKV_TARIF_s, &VERORDNER_s, &M15_BEIZ_PRUEF_OK_s,
                             &M15_PKVZ_PRUEF_OK_s, &ABR_FAEH_s})
        set_text(*v, "alt");
    // The period records of the last receipt have to go too; any number other than 0 serves to
    // show that they were emptied.
    fill(dd_pkvzeit, {{pkvzeit::bhnr, 3}});
    fill(dd_bhsatz, {{bhsatz::bnr, 3}});
    app_bind_key(f6, 509, "@x.ico,x");
    app_dispatch(707);
    // The fields a new receipt takes over from the one before. A field added to the dictionary
    // counts as one to be cleared until it is listed here.
    const std::vector<int> kept = {abr::bel_kj,    abr::qz4_nr,    abr::bhe_ber_s, abr::b_name_s, abr::b_vname_s,
                                   abr::egk_s,     abr::abr_typ_s, abr::lei_typ_s, abr::rec_img_s, abr::vertr_s};
    for (int f = 1; f <= fields; ++f) {
        const bool keep = std::find(kept.begin(), kept.end(), f) != kept.end();
        const bool cleared = dd_field_desc(dd_abr, f)[0] == 'A' ? trimmed(field_text(dd_abr, f)).empty()
                                                                : field_number(dd_abr, f) == 0;
        // Exactly one of the two may hold: a listed field must still have its value, any other
        // must be empty or 0. The description names the field that fails.
        EXPECT_NE(keep, cleared) << dd_field_desc(dd_abr, f);
    }
    for (wolm::str_obj* v : {&LEI_ART_s, &LAR_s, &PKV_NAME_s, &PKV_TARIF_s, &VERORDNER_s, &M15_BEIZ_PRUEF_OK_s,
                             &M15_PKVZ_PRUEF_OK_s, &ABR_FAEH_s})
        EXPECT_EQ(text_of(*v), "");
    EXPECT_EQ(field_number(dd_pkvzeit, pkvzeit::bhnr), 0);
    EXPECT_EQ(field_number(dd_bhsatz, bhsatz::bnr), 0);
    EXPECT_FALSE(bound(f6));
}

TEST_F(NavigatorRoutines, EmptyFamilyAndTypeListsSaySo)
{
    current_person(9, "000");  // a household without person records
    // No person is stored for household 9, so the number is put into the record directly; the
    // message below quotes it.
    set_field_number(dd_bempf, bempf::bnr, 9);
    on_field(m37::member_button, 306);
    EXPECT_EQ(waited(), std::vector<std::string>{"Kein Datensatz zur Vorauswahl <9> gefunden!"});
    // Without members the cursor goes back to the household button, as another household is the
    // only way on. An empty type list instead moves it forward to "Beleg".
    EXPECT_EQ(current_field, m37::main_button);

    forget_messages();
    on_field(m37::type_button, 308);
    EXPECT_EQ(waited(), std::vector<std::string>{"Keine Leistungsarten-Datensätze gefunden!"_cp850});
    EXPECT_EQ(current_field, m37::receipt_button);
    EXPECT_EQ(text_of(LEI_TYP_s), "");
    // The routines may not leave keys in the queue, where the next mask would take them for input.
    EXPECT_EQ(keys_left(), 0);
}

} // namespace

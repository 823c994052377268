// The additional information of a receipt (M16's routines): the headers
// made at the start of either mode, Enter in the type list marking a type
// and unmarking it (at once without descriptions, after a question with
// their count otherwise, and told once when a description cannot be
// deleted), an entry chosen with its time kind, and the description saved
// twice into one record after the save's checks.
#include "tests/app/masterdata/md_fixture.h"

#include <string>
#include <vector>

#include "app/frame/masks_build.h"
#include "app/frame/masks_table.h"
#include "app/prices/code_masks.h"
#include "app/receipts/m16_additional_info.h"
#include "db/db_file_lookup.h"
#include "runtime/key_code.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

// Runs one step past both ends of the list: kinds 1 to 4 have a text, while 0 and 5 must give an
// empty string. The kind is passed as a digit, the form in which an entry's record keeps it.
TEST(AdditionalInfo, TimeKindsHaveTheirTexts)
{
    const std::vector<std::string> texts = {"", "Kein Zeittyp", "Tag", "Tag von - bis", "Zeitraum von - bis", ""};
    for (int k = 0; k <= 5; ++k)
        EXPECT_EQ(m16_time_kind_text(std::to_string(k)), texts[static_cast<std::size_t>(k)]) << k;
}

// Starts each test with types A and B, two entries for type A, and M16 already started in receipt
// mode for receipt 0000000042. Types are stored under BHZUB and entries under BHZU2, so both the
// entries and the marks on types lie in dd_info, told apart by their first field.
class Info : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        store(dd_typ2, {{typ2::typ1_s, "BHZUB"}, {typ2::typ2_s, "A"}, {typ2::bez_s, "Typ A"}});
        store(dd_typ2, {{typ2::typ1_s, "BHZUB"}, {typ2::typ2_s, "B"}, {typ2::bez_s, "Typ B"}});
        // E1 carries time kind 3, which a later test expects to see as "Tag von - bis" once the
        // entry is chosen.
        store(dd_info, {{info::typ_s, "BHZU2"}, {info::utyp_s, "A"}, {info::key_s, "E1"}, {info::kz_s, "3"},
                        {info::wert1_s, "Eintrag 1"}});
        store(dd_info, {{info::typ_s, "BHZU2"}, {info::utyp_s, "A"}, {info::key_s, "E2"}, {info::kz_s, "1"},
                        {info::wert1_s, "Eintrag 2"}});
        // The mode is read from the mask's title, so it has to be set before routine 140 runs; the
        // person title in its place makes the header BHZUP instead of BHZUB.
        set_text(*app_mask_title_var(m16_index), m16_receipt_mode);
        set_text(M16_BELEG_s, "0000000042");
        run(140);
    }
    // The default receipt is the one open in M16. Passing another number stores a description that
    // the open receipt's count and deletion must leave alone.
    static void description(const char* type, const char* entry, const char* text, const char* receipt = "0000000042")
    {
        store(dd_info2, {{info2::typ_s, "BHZU2"}, {info2::utyp_s, type}, {info2::key_s, receipt},
                         {info2::key2_s, entry}, {info2::bez_s, text}});
    }
    // Returns the whole of dd_info, so the two entries from SetUp are included: a size of 2 means
    // no type is marked, 3 means one is.
    static std::vector<std::string> marks() { return records(dd_info, {info::typ_s, info::utyp_s, info::key_s, info::wert1_s}); }
    static std::vector<std::string> descriptions()
    {
        return records(dd_info2, {info2::utyp_s, info2::key_s, info2::key2_s, info2::bez_s, info2::erf_dat});
    }
};

TEST_F(Info, StartMakesTheHeaderOfItsModeOnce)
{
    EXPECT_EQ(records(dd_typ1, {typ1::typ1_s, typ1::bez_s, typ1::erf_dat}),
              std::vector<std::string>{"BHZUB|Zusatzinformation Beleg|20250303"});
    EXPECT_EQ(text_of(BUT_M16_INFO_KEY_s), "Belegnummer");
    // A second start in the same mode must find the existing header and add none; the list below
    // still has a single BHZUB after it, and person mode then adds its own beside it.
    run(140);
    set_text(*app_mask_title_var(m16_index), m16_person_mode);
    run(140);
    EXPECT_EQ(records(dd_typ1, {typ1::typ1_s, typ1::bez_s}),
              (std::vector<std::string>{"BHZUB|Zusatzinformation Beleg", "BHZUP|Zusatzinformation Person"}));
    EXPECT_EQ(text_of(BUT_M16_INFO_KEY_s), "Anspruchsberecht-Nr");
}

// The keys are queued before routine 143 reads them. Three presses of Enter on A mark, unmark and
// mark it again, so the file ends with one BHZUB record holding the type, the receipt number and
// the type's text.
TEST_F(Info, EnterMarksATypeAndUnmarksItAtOnceWithoutDescriptions)
{
    then({wolm::key_return});                  // A marked, the bar moves to B
    then({wolm::key_up, wolm::key_return});    // A unmarked without a question
    then({wolm::key_up, wolm::key_return});    // and marked again
    then({wolm::key_escape});
    run(143);
    EXPECT_EQ(marks(), (std::vector<std::string>{"BHZU2|A|E1|Eintrag 1", "BHZU2|A|E2|Eintrag 2",
                                                 "BHZUB|A|0000000042|Typ A"}));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(shown().empty());
}

TEST_F(Info, UnmarkingWithDescriptionsAsksWithTheirCount)
{
    // The mark is stored directly, so the first Enter already means unmarking.
    store(dd_info, {{info::typ_s, "BHZUB"}, {info::utyp_s, "A"}, {info::key_s, "0000000042"}, {info::wert1_s, "Typ A"}});
    description("A", "E1", "erste");
    description("A", "E2", "zweite");
    // Belongs to receipt 43, so the question must count 2 and not 3, and this description must
    // survive the deletion.
    description("A", "E1", "anderer Beleg", "0000000043");
    then({wolm::key_return});
    // Answering no must change nothing: the second Enter on A then finds the same two descriptions
    // and asks the identical question, which is why the expected text appears twice.
    question({'n'});
    then({wolm::key_up, wolm::key_return});
    question({'j'});
    then({wolm::key_escape});
    run(143);
    const std::string twice = asking("Löschen: Typ A"_cp850, "Sollen vorhandene Einträge - (Anzahl = <2>) gelöscht werden ?"_cp850);
    EXPECT_EQ(asked, (std::vector<std::string>{twice, twice}));
    EXPECT_EQ(descriptions().size(), 1u);
    // Only the two entries from SetUp remain; the mark went together with its descriptions.
    EXPECT_EQ(marks().size(), 2u);
    EXPECT_TRUE(shown().empty());
}

TEST_F(Info, DescriptionThatCannotBeDeletedIsToldOnceAndTheTypeStaysMarked)
{
    store(dd_info, {{info::typ_s, "BHZUB"}, {info::utyp_s, "A"}, {info::key_s, "0000000042"}, {info::wert1_s, "Typ A"}});
    description("A", "E1", "erste");
    then({wolm::key_return});
    question({'j'});
    then({wolm::key_escape});
    // With access mode 0 the delete is refused with error 1063. The mode is put back straight
    // after the run because db_file is shared state that outlives this test.
    wolm::db_file[dd_info2].access_mode = 0;
    run(143);
    wolm::db_file[dd_info2].access_mode = 1;
    EXPECT_EQ(shown(), std::vector<std::string>{"Fehler 1063, 0 bei delete <info2>!"});
    EXPECT_EQ(descriptions().size(), 1u);
    // Two entries plus the mark: a type must not lose its mark while one of its descriptions is
    // still stored.
    EXPECT_EQ(marks().size(), 3u);
}

TEST_F(Info, EntryWithItsTimeKindAndItsDescriptionSavedTwiceIntoOneRecord)
{
    // The type is set directly, as if chosen in the type list, with its code padded by blanks.
    set_text(UTYP_s, "A    ");
    set_text(UTYP_BEZ_s, "Typ A");
    then({wolm::key_return});
    run(144);
    EXPECT_EQ(trimmed(text_of(UTYP2_s)), "E1");
    EXPECT_EQ(text_of(ZEIT_TYP_TEXT_s), "Tag von - bis");
    set_field(dd_info2, info2::bez_s, "erste Fassung");
    run(145);
    EXPECT_TRUE(shown().empty());
    // Type, receipt and entry are unchanged, so the second save has to replace the first text and
    // not add a record.
    set_field(dd_info2, info2::bez_s, "zweite Fassung");
    run(145);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(descriptions(), std::vector<std::string>{"A|0000000042|E1|zweite Fassung|20250303"});
    EXPECT_EQ(current_field, m16::entries);

    // Chosen again, the entry brings its description back.
    set_field(dd_info2, info2::bez_s, "");
    then({wolm::key_return});
    run(144);
    // The field was emptied beforehand, so this text can only have come from the stored record.
    EXPECT_EQ(field_trimmed(dd_info2, info2::bez_s), "zweite Fassung");
}

TEST_F(Info, SaveChecksInTheirOrder)
{
    // Each case leaves out one value and fills the others, so the message and the field the caret
    // is sent to belong to that value alone. A missing receipt number moves the caret nowhere,
    // hence field 0.
    const struct {
        const char* receipt;
        const char* type;
        const char* entry;
        const char* text;
        std::string message;
        int field;
    } cases[] = {
        {"", "A", "E1", "x", "Belegnummer fehlt!", 0},
        {"0000000042", "", "E1", "x", "<Typ> fehlt!", m16::types},
        {"0000000042", "A", "", "x", "Untertyp-Info fehlt!", m16::entries},
        {"0000000042", "A", "E1", "", "Beschreibung fehtl!", m16::description},
    };
    for (const auto& c : cases) {
        set_text(M16_BELEG_s, c.receipt);
        set_text(UTYP_s, c.type);
        set_text(UTYP2_s, c.entry);
        set_field(dd_info2, info2::bez_s, c.text);
        // Reset for each case, so that a field number left by the case before cannot satisfy the
        // check.
        current_field = 0;
        run(145);
        EXPECT_EQ(shown(), std::vector<std::string>{c.message}) << c.message;
        EXPECT_EQ(current_field, c.field) << c.message;
    }
    // None of the refused saves may have written a record.
    EXPECT_TRUE(descriptions().empty());
}

} // namespace

// The to-do list M78: the running number of a new task within its process
// (first, next, a deleted last one given again, a gap kept; tasks of other
// processes around it never count; a process with task 9999 takes no new
// one) and the key it is written under; an existing task keeps its number;
// the required fields in their order; the degree of completion and the
// priority from their lists; the process's documents under its reference,
// a chosen task's documents under a reference built anew for every use,
// listed, opened and unlinked; the list opened for the process key.
#include "tests/app/documents/documents_fixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/documents/m78_support.h"
#include "app/frame/events.h"
#include "app/frame/masks_table.h"
#include "mask/lst_db_state.h"

namespace {

using namespace qz4;
using namespace documents_test;
using namespace wolm::literals;

// The reference SetUp's process key leads to: person 1 in eight digits, family "000", type
// "ALLGE", year 0 and id 0 in six digits. A task's own reference is this text with its number in
// four digits behind it, as "-0001". Whoever changes a key value in SetUp must change this text
// too.
const std::string process_reference = "BH-Empf-00000001-000-ALLGE-0-000000";

// A task's full key. The first five members tell the process, the last is the running number
// within it: {1, "000", "ALLGE", 0, 0, 2} is task 2 of the process SetUp opens. The tests fill it
// by position, so the order of the members must stay.
struct task_key {
    double person;
    const char* family;
    const char* type;
    double year, id, number;
};

class TodoList : public Documents {
protected:
    // Partners 4 and 5 are the ones fill_required names as principal and contractor. The process
    // key is set before routine 422 runs on M78, and the tests expect REF_KEY_s to match it from
    // then on. Year and id are not set here; the tests count on both being 0.
    void SetUp() override
    {
        Documents::SetUp();
        person(1, "000", "Weiß"_cp850, "Jörg"_cp850);
        md_test::store(dd_part, {{part::id, 4}, {part::typ_s, "ARZ  "}, {part::name_s, "Roth"}, {part::vname_s, "Eva"}});
        md_test::store(dd_part, {{part::id, 5}, {part::typ_s, "ARZ  "}, {part::name_s, "Kern"}, {part::vname_s, "Udo"}});
        current_person(1, "000");
        set_text(proc_person, "0000000001");
        set_text(proc_family, "000");
        set_text(proc_type, "ALLGE");
        set_text(proc_subtype, "");
        run(m78_index, 0, 422);
    }
    // Writes straight into the data file, past M78's save, so a test can place tasks of other
    // processes, gaps and number 9999, which saving through the mask would not give.
    static void stored_task(const task_key& k, const char* text = "alt")
    {
        md_test::store(dd_votodo, {{votodo::bempf, k.person}, {votodo::ber_s, k.family}, {votodo::typ_s, k.type},
                                   {votodo::kj, k.year}, {votodo::id, k.id}, {votodo::lf, k.number},
                                   {votodo::beschreib_s, text}, {votodo::bearb_stat_s, "01"}});
    }
    // A new task with every required field, saved; the routine's messages.
    std::vector<std::string> save_new(const char* text = "Neu")
    {
        // Without the preset a second call would save the task still in the mask again under its
        // old number, as a task with a number keeps it.
        todo_preset_new();
        fill_required(text);
        run(m78_index, m78::save, 431);
        return shown();
    }
    // Goes into the record only, nothing is saved. The target date lies after the tests' today,
    // 20250303, since M78 refuses one before the task's date. Priority 2 is "normal". The status
    // is left out on purpose: saving gives "01" when it is empty.
    static void fill_required(const char* text)
    {
        set_field(dd_votodo, votodo::beschreib_s, text);
        set_field_number(dd_votodo, votodo::auft_geb, 4);
        set_field_number(dd_votodo, votodo::auft_nehm, 5);
        set_field_number(dd_votodo, votodo::ziel_dat, 20250401);
        set_field_number(dd_votodo, votodo::prio, 2);
    }
    // The stored tasks in key order, not in the order they were written, each as
    // person|family|type|year|id|number|text|status, for example "1|000|ALLGE|0|0|1|eins|01".
    static std::vector<std::string> tasks()
    {
        return stored(dd_votodo, {votodo::bempf, votodo::ber_s, votodo::typ_s, votodo::kj, votodo::id,
                                            votodo::lf, votodo::beschreib_s, votodo::bearb_stat_s});
    }
    // The number in the mask's record, not in the file; 0 means a new task that has none yet.
    static double number() { return field_number(dd_votodo, votodo::lf); }
};

// The new number is the highest of the same process plus one, whatever lies next to it in key
// order. With 1 and 3 stored it is 4, not the free 2; with task 4 between a 9 of "ALLGD" and a 9
// of id 1 it is 5.
TEST_F(TodoList, NewTaskGetsTheNextNumberOfItsOwnProcess)
{
    const struct {
        const char* name;
        std::vector<task_key> stored;
        double expected;
    } cases[] = {
        {"first task", {}, 1},
        {"after the highest", {{1, "000", "ALLGE", 0, 0, 1}, {1, "000", "ALLGE", 0, 0, 2}}, 3},
        {"a gap is kept", {{1, "000", "ALLGE", 0, 0, 1}, {1, "000", "ALLGE", 0, 0, 3}}, 4},
        {"other processes sort right before", {{1, "000", "ALLGD", 2025, 99999999, 9999}, {0, "999", "ZZZZZ", 0, 0, 5}}, 1},
        {"other processes after it and at the end",
         {{1, "000", "ALLGE", 0, 1, 5}, {1, "000", "ALLGE", 1, 0, 6}, {1, "E00", "ALLGE", 0, 0, 7}, {2, "000", "ALLGE", 0, 0, 8}},
         1},
        {"its tasks between others", {{1, "000", "ALLGD", 0, 0, 9}, {1, "000", "ALLGE", 0, 0, 4}, {1, "000", "ALLGE", 0, 1, 9}}, 5},
        {"its tasks last in the file", {{1, "000", "ALLGD", 0, 0, 9}, {1, "000", "ALLGE", 0, 0, 2}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tasks left from the case before belong to the same process and would raise the number.
        md_test::erase_all(dd_votodo);
        for (const task_key& k : c.stored)
            stored_task(k);
        EXPECT_TRUE(save_new().empty());
        EXPECT_EQ(number(), c.expected);
        // One record more than stored: the new task took no other task's place.
        EXPECT_EQ(tasks().size(), c.stored.size() + 1);
    }
}

TEST_F(TodoList, DeletedLastNumberIsGivenAgainAndTask9999EndsTheProcess)
{
    save_new("eins");
    save_new("zwei");
    EXPECT_EQ(number(), 2);
    // The answer must be waiting before the routine runs, because the question comes up inside it.
    question({'j'});
    run(m78_index, m78::remove, 432);
    EXPECT_EQ(asked, std::vector<std::string>{asking("Löschen"_cp850, "Soll der Datensatz gelöscht werden ?"_cp850)});
    EXPECT_EQ(shown(), std::vector<std::string>{"Der Datensatz wurde gelöscht"_cp850});
    // Deleting leaves the mask on a new task, not on the deleted number.
    EXPECT_EQ(number(), 0);
    save_new("wieder");
    // Only "eins" with number 1 is left, so the next is 1 + 1 = 2 again.
    EXPECT_EQ(number(), 2);
    EXPECT_EQ(tasks(), (std::vector<std::string>{"1|000|ALLGE|0|0|1|eins|01", "1|000|ALLGE|0|0|2|wieder|01"}));

    // Task 9999 exists: no number is free above it, nothing is written.
    stored_task({1, "000", "ALLGE", 0, 0, 9999}, "letzte");
    const std::vector<std::string> messages = save_new("zu viel");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("9999"), std::string::npos) << messages[0];
    // The refused task stays without a number, so the mask does not show one that was never
    // written.
    EXPECT_EQ(number(), 0);
    EXPECT_EQ(tasks().size(), 3u);
    EXPECT_EQ(tasks().back(), "1|000|ALLGE|0|0|9999|letzte|01");
}

TEST_F(TodoList, NewTaskIsWrittenUnderTheKeyItWasNumberedIn)
{
    // Person 2's first task; the list was opened with person 2 in the
    // process key while person 1 is current.
    stored_task({2, "000", "ALLGE", 0, 0, 1}, "fremd");
    // The record's person is set to 2 after the preset, while the number is sought for person 1,
    // who has no task, giving 1. Written with person 2 in the key, that 1 would meet the stored
    // task "fremd"; the save therefore has to put its own process key into the record.
    todo_preset_new();
    set_field_number(dd_votodo, votodo::bempf, 2);
    fill_required("eigen");
    run(m78_index, m78::save, 431);
    EXPECT_EQ(tasks(), (std::vector<std::string>{"1|000|ALLGE|0|0|1|eigen|01", "2|000|ALLGE|0|0|1|fremd|01"}));
}

TEST_F(TodoList, ChosenTaskKeepsItsNumberAndShowsItsTexts)
{
    save_new("eins");
    save_new("zwei");
    // Chosen from the list: the second row.
    in_list({wolm::key_down, wolm::key_return});
    run(m78_index, m78::number_button, 424);
    EXPECT_EQ(number(), 2);
    EXPECT_EQ(text_of(M78_AUFT_GEBER_s), "Roth, Eva");
    EXPECT_EQ(text_of(M78_AUFT_NEHMER_s), "Kern, Udo");
    EXPECT_EQ(text_of(M78_PRIO_s), "normal");
    EXPECT_EQ(text_of(M78_STATUS_s), "Nicht begonnen");
    // F11 leads to the task's documents only while a stored task is chosen; routine 788 is what
    // opens them.
    EXPECT_EQ(fkey_routine_table[11], 788);
    EXPECT_EQ(current_field, m78::description);
    set_field(dd_votodo, votodo::beschreib_s, "zwei geändert"_cp850);
    // An emptied status comes back as "01" on saving, which the stored record below shows.
    set_field(dd_votodo, votodo::bearb_stat_s, "");
    run(m78_index, m78::save, 431);
    EXPECT_EQ(number(), 2);
    EXPECT_EQ(tasks(), (std::vector<std::string>{"1|000|ALLGE|0|0|1|eins|01", "1|000|ALLGE|0|0|2|zwei geändert|01"_cp850}));

    // Cancelled: a new task of the process, dated today.
    in_list({wolm::key_escape});
    run(m78_index, m78::number_button, 424);
    EXPECT_EQ(number(), 0);
    EXPECT_EQ(field_number(dd_votodo, votodo::datum), 20250303);
    EXPECT_EQ(field_trimmed(dd_votodo, votodo::typ_s), "ALLGE");
    EXPECT_LE(fkey_routine_table[11], 0);  // unbound
}

TEST_F(TodoList, RequiredFieldsInTheirOrder)
{
    todo_preset_new();
    const struct {
        std::function<void()> fill;
        const char* message;
        int field;
    } steps[] = {
        {[] {}, "<Beschreibung> fehlt!", m78::description},
        {[] { set_field(dd_votodo, votodo::beschreib_s, "Text"); }, "<Auftraggeber> fehlt!", m78::principal_button},
        {[] { set_field_number(dd_votodo, votodo::auft_geb, 4); }, "<Auftragnehmer> fehlt!", m78::contractor_button},
        {[] { set_field_number(dd_votodo, votodo::auft_nehm, 5); }, "<Datum> fehlt!", m78::target_date},
        {[] { set_field_number(dd_votodo, votodo::ziel_dat, 20250401); }, "<Priorität> fehlt!"_cp850, m78::priority_button},
    };
    // The steps build on each other: the record is not reset, so each fill removes one gap and the
    // message moves on to the next. Priority is still missing at the last step, so no step may
    // write a task.
    for (const auto& s : steps) {
        s.fill();
        run(m78_index, m78::save, 431);
        EXPECT_EQ(shown(), std::vector<std::string>{s.message});
        EXPECT_EQ(current_field, s.field) << s.message;
        EXPECT_TRUE(tasks().empty());
    }
}

TEST_F(TodoList, CompletionAndPriorityFromTheirLists)
{
    todo_preset_new();
    set_field(dd_votodo, votodo::ergeb_s, "Ergebnis");
    const struct {
        int downs;
        double percent;
        const char* status, *mark;
        double done_date;
        const char* result, *text;
        int next_field;
    } cases[] = {
        {5, 100, "03", "X", 20250303, "Ergebnis", "Abgeschlossen", m78::done_date},
        {2, 40, "02", "", 0, "Ergebnis", "Begonnen", m78::save},
        {4, 80, "02", "", 0, "Ergebnis", "Begonnen", m78::save},
        {0, 0, "01", "", 0, "", "Nicht begonnen", m78::save},
        {5, 100, "03", "X", 20250303, "", "Abgeschlossen", m78::done_date},
        {1, 20, "02", "", 0, "", "Begonnen", m78::save},
    };
    // The cases share one record and their order matters. "Ergebnis" survives 100, 40 and 80
    // percent, is cleared by the row for 0, and stays empty when 100 is chosen again. Leaving 100
    // also takes back the mark and the date of completion.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        // Each row down adds 20 percent: two downs give 40, five give 100.
        std::vector<int> k(static_cast<std::size_t>(c.downs), wolm::key_down);
        k.push_back(wolm::key_return);
        // The keys are copied into the step, which runs later, inside the list the routine opens.
        own_mask_test::steps.push_back([k] {
            for (int code : k)
                wolm::key_push_code(code);
        });
        run(m78_index, m78::completion_button, 430);
        EXPECT_EQ(field_number(dd_votodo, votodo::erl_vh), c.percent);
        EXPECT_EQ(field_text(dd_votodo, votodo::bearb_stat_s), c.status);
        EXPECT_EQ(field_trimmed(dd_votodo, votodo::erl_s), c.mark);
        EXPECT_EQ(field_number(dd_votodo, votodo::erl_dat), c.done_date);
        EXPECT_EQ(field_trimmed(dd_votodo, votodo::ergeb_s), c.result);
        EXPECT_EQ(text_of(M78_STATUS_s), c.text);
        EXPECT_EQ(current_field, c.next_field);
    }

    in_list({wolm::key_down, wolm::key_down, wolm::key_return});
    run(m78_index, m78::priority_button, 429);
    EXPECT_EQ(field_number(dd_votodo, votodo::prio), 3);
    EXPECT_EQ(text_of(M78_PRIO_s), "niedrig");
    EXPECT_EQ(current_field, m78::completion_button);
    // Escape in the list does not keep the old priority 3 but empties it.
    in_list({wolm::key_escape});
    run(m78_index, m78::priority_button, 429);
    EXPECT_EQ(field_number(dd_votodo, votodo::prio), 0);
    EXPECT_EQ(text_of(M78_PRIO_s), "");
    fill_required("x");
    // fill_required has just set priority 2; it is taken out again so that it alone is missing.
    set_field_number(dd_votodo, votodo::prio, 0);
    run(m78_index, m78::save, 431);
    EXPECT_EQ(shown(), std::vector<std::string>{"<Priorität> fehlt!"_cp850});
}

TEST_F(TodoList, TaskDocumentsUnderTheTasksOwnReference)
{
    EXPECT_EQ(text_of(REF_KEY_s), process_reference);
    save_new("eins");
    in_list({wolm::key_return});
    run(m78_index, m78::number_button, 424);
    // F11 twice: M77 gets the task's reference each time, built anew.
    std::vector<std::string> seen;
    // The second use shows that the number is not added to an already extended reference, which
    // would end in "-0001-0001".
    for (int use = 0; use < 2; ++use) {
        own_mask_test::steps.push_back([&seen] {
            seen.push_back(std::to_string(current_mask) + " " + trimmed(text_of(REF_KEY_s)));
            wolm::key_push_code(wolm::key_escape);
        });
        // Runs the routine F11 was bound to by choosing the task; the step above answers inside
        // M77 and leaves it.
        run(m78_index, m78::description, 788);
    }
    const std::string task_reference = process_reference + "-0001";
    EXPECT_EQ(seen, (std::vector<std::string>{"48 " + task_reference, "48 " + task_reference}));
    EXPECT_EQ(text_of(REF_KEY_s), process_reference);
    EXPECT_LE(fkey_routine_table[11], 0);  // unbound

    // A document of the task and one of the process: the task lists its own.
    for (const auto& [size, reference] : {std::pair<int, std::string>{5, task_reference}, {6, process_reference}}) {
        // Document and link belong together by date, time and size, so the sizes 5 and 6 are what
        // tells the two apart here. The file name holds the same three values, the size filled up
        // to ten digits: "0000000005".
        md_test::store(dd_vodoc, {{vodoc::dok_datum, 20240315}, {vodoc::dok_uhrz_s, "09:05:07"}, {vodoc::dok_size, size},
                                  {vodoc::titel_s, "t"}, {vodoc::suf_s, "pdf"}});
        md_test::store(dd_vodocr, {{vodocr::dok_datum, 20240315}, {vodocr::dok_uhrz_s, "09:05:07"}, {vodocr::dok_size, size},
                                   {vodocr::bempf, 1}, {vodocr::ber_s, "000"}, {vodocr::ref_s, reference}});
        test_support::write_file_bytes(archive + "/20240315-090507-000000000" + std::to_string(size) + ".pdf", "x");
    }
    int rows = 0;
    own_mask_test::steps.push_back([&rows] {
        rows = wolm::lst_db_active ? wolm::lst_db_active->filled : -1;
        wolm::key_push_code(wolm::key_return);
    });
    // REF_KEY_s holds the process's reference again by now, so the routine has to build the task's
    // for itself; otherwise the document of size 6 would be listed.
    const std::string opened = opened_by([this] { run(m78_index, m78::documents, 433); });
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(opened, "1|" + archive + "/20240315-090507-0000000005.pdf\n");

    // Unlinked from the list: its last link, so document and file go.
    own_mask_test::steps.push_back([] { app_dispatch(792); });
    // Answers the question that routine 792 asks; the Escape after it closes the list, which stays
    // open once the row is gone.
    own_mask_test::steps.push_back([] { wolm::key_push_code('j'); });
    own_mask_test::steps.push_back([] { wolm::key_push_code(wolm::key_escape); });
    run(m78_index, m78::documents, 433);
    EXPECT_EQ(shown(), std::vector<std::string>{"Datensatz wurde gelöscht!"_cp850});
    // The process's document, size 6, keeps its file, record and link.
    EXPECT_EQ(archived(), std::vector<std::string>{"20240315-090507-0000000006.pdf"});
    EXPECT_EQ(stored(dd_vodoc, {vodoc::dok_size}), std::vector<std::string>{"6"});
    EXPECT_EQ(stored(dd_vodocr, {vodocr::dok_size}), std::vector<std::string>{"6"});
}

} // namespace

namespace {

TEST_F(TodoList, OpenedForTheProcessKeyStartsANewTaskFromAnEmptyList)
{
    std::string seen;
    own_mask_test::steps = {
        [&seen] {
            // Mask and field at each stop: M78 is mask 49, and Return on field 2 goes on to the
            // description, field 4, without a list to choose from.
            seen += "at " + std::to_string(current_mask) + "/" + std::to_string(current_field) + ";";
            wolm::key_push_code(wolm::key_return);
        },
        [&seen] {
            seen += "at " + std::to_string(current_mask) + "/" + std::to_string(current_field) + ";";
            wolm::key_push_code(wolm::key_escape);
        },
    };
    // The steps are replaced as a whole here, so the position within them goes back to the start.
    own_mask_test::next_step = 0;
    m78_open_for_process();
    EXPECT_EQ(seen, "at 49/2;at 49/4;");
}

} // namespace

namespace {

TEST_F(TodoList, ProcessDocumentsOpenForTheProcessReference)
{
    proc_year = 2024;
    set_text(proc_type, "ABREC");
    proc_id = 17;
    // A foreign type left in the link record must not get into the reference or doc_ref_kind; both
    // come from the process key.
    set_field(dd_vodocr, vodocr::typ_s, "XXXXX");
    std::string seen;
    own_mask_test::steps.push_back([&seen] {
        seen = std::to_string(current_mask) + "|" + text_of(*app_mask_title_var(m77_index)) + "|" +
               trimmed(text_of(REF_KEY_s)) + "|" + md_number_text(doc_ref_year) + "|" + text_of(doc_ref_kind);
        wolm::key_push_code(wolm::key_escape);
    });
    run(m78_index, m78::description, 785);
    // The reference shortens the type "ABREC" to "ABR" and writes id 17 as "000017", while
    // doc_ref_kind keeps the full type.
    EXPECT_EQ(seen, "48|Dokumente bearbeiten für: Jörg Weiß|BH-Empf-00000001-000-ABR-2024-000017|2024|ABREC"_cp850);
}

} // namespace

// Every mask reached from the main menu that stores what it shows asks
// before typed data is left: through the program's real entry, offscreen,
// on a filled household, each such mask is opened by its menu item (or as
// its opener opens it, or through the masks that open it), a digit is typed
// into its first editable field and the mask is left by Escape.
// "A C H T U N G" / "Sollen die Daten gespeichert werden ?" must come;
// "Abbrechen" keeps the mask with the typed value, and "Nein" to the next
// Escape lets it go without writing anything (the data folder is compared
// byte for byte with its copy taken before the mask was opened, the
// bookkeeping writes of menu_household.h aside).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/claims/claim_form_masks.h"
#include "app/claims/m07_mask.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/documents/m77_documents.h"
#include "app/masterdata/m19_own_share.h"
#include "app/documents/m78_todo.h"
#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/receipts/m16_additional_info.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m18_reductions.h"
#include "app/receipts/m25_diagnoses.h"
#include "mask/field_desc.h"
#include "mask/mask_dialog.h"
#include "mask/msg_box.h"
#include "plat/dialog_script.h"
#include "plat/msg.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "tests/app/admin/list_click.h"
#include "tests/app/main/menu_household.h"
#include "tests/app/mask_steps.h"
#include "tests/app/mask_walk.h"
#include "tests/support/file_bytes.h"
#include "win/field_kind.h"

namespace {

using namespace wolm;
using namespace program_script;
using mask_steps::trace;
using namespace menu_household;

// The masks of the walk that store what they show, by number. Those left
// out show lists or reports, write each change as it is made (check boxes,
// list rows), or ask with their own question (M15 and its position grid).
// M36 shows a position with its amounts and has no field to type into.
const std::set<int> masks_that_save = {7,  9,  10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 23, 25, 26, 31,
                                       34, 39, 41, 42, 43, 44, 45, 64, 66, 77, 78, 92, 93, 94, 95};

// The entitled person's own-share rule of the contract term that M14 shows.
void stored_own_share_rule()
{
    using namespace qz4;
    md_entry::stored(dd_zeit, {{zeit::typ_s, "SYPKV"}, {zeit::utyp_s, "EIGAN"}, {zeit::uutyp_s, "0000000001000"},
                               {zeit::key1_s, "SUED1"}, {zeit::g_ab, 20200101}, {zeit::wert1, 500},
                               {zeit::wert4_s, "K"}, {zeit::wert5_s, "K"}});
}

// A mask that shows a field to type into only on a stored record, opened
// as its opener opens it on one (M19 on the stored own-share rule of M14's
// contract term), and masks reached only through another: M42 and M43 from
// M41 with a type, and then an entry, picked from its list.
struct opening {
    int number;
    std::function<void()> open;
    std::vector<int> way_in;  // buttons clicked on the way, each list answered by Return
};

constexpr int m41_pick = 2, m41_entries = 9, m42_pick = 4, m42_entries = 9;

std::vector<opening> openings()
{
    using namespace qz4;
    using mask_walk::m;
    using mask_walk::nested;
    return {
        {19,
         [] {
             app_init_record(dd_bempf);
             set_field_number(dd_bempf, bempf::bnr, 1);
             set_field(dd_bempf, bempf::ber_s, "000");
             md_read(dd_bempf);
             app_init_record(dd_pkvzeit);
             set_field_number(dd_pkvzeit, pkvzeit::bhnr, 1);
             set_field(dd_pkvzeit, pkvzeit::ber_s, "000");
             set_field_number(dd_pkvzeit, pkvzeit::von, 20200101);
             md_read(dd_pkvzeit);
             set_text(M19_TYP_1_s, "PKV");
             set_text(m19_frame_title, "PKV-Eigenanteil-Typ");
             nested(m(19), "Eigenanteile: private Krankenversicherung");
         },
         {}},
        {42, [] { mask_walk::menu({4, 4}); }, {m41_pick, m41_entries}},
        {43, [] { mask_walk::menu({4, 4}); }, {m41_pick, m41_entries, m42_pick, m42_entries}},
    };
}

// The cursor stands in a field the user types a text or a number into (no
// date: a single digit is not one).
bool in_typing_field()
{
    const mask_dialog* d = levels[current_level].dialog;
    if (!d || !d->current_desc || __fld_is_control(d->current_desc))
        return false;
    const field_info& f = d->field;
    const bool entry = f.kind == field_kind_entry || f.kind == field_kind_amount || f.kind == field_kind_variable;
    return entry && f.enabled && f.data_type != 'D' && f.allowed[0] == '\0';
}

bool in_empty_date()
{
    const mask_dialog* d = levels[current_level].dialog;
    const str_obj* v = d ? d->current_value.text : nullptr;
    const std::string value = v && v->data ? v->data : "";
    return d && d->current_desc && !__fld_is_control(d->current_desc) && d->field.enabled &&
           d->field.data_type == 'D' && value.find_first_of("123456789") == std::string::npos;
}

std::string editor_value()
{
    const mask_dialog* d = levels[current_level].dialog;
    const str_obj* v = d ? d->current_value.text : nullptr;
    return v && v->data ? qz4::trimmed(v->data) : "";
}

// The walk of one mask after it was opened: to its first editable field,
// a digit typed, Escape until the question comes ("Abbrechen"), the typed
// value looked at, Escape again ("Nein"), and the data folder compared once
// the mask is gone. Each stage is traced as "M<n> ...".
// A mask reached through others (`way_in`) is traced "M<n> not reached"
// when its opener did not open it, and the walk leaves the openers by
// Escape once it is gone.
struct typed_walk {
    int index = 0;
    int number = 0;
    int stage = 0;  // 0 to the field, 1 asked first, 2 kept, 3 asked again, 4 done, 5 out of the openers
    int tabs = 0;
    int escapes = 0;
    std::vector<int> way_in;
    std::size_t clicked = 0;
    bool arrived = false;

    bool ready() const
    {
        if (save_question_waits() || mask_walk::mask_waits(index) || mask_walk::on_start())
            return true;
        if (way_in.empty())
            return false;
        return (!arrived && mask_steps::list_waits()) || mask_steps::mask_waits(qz4::current_mask);
    }
    // One act; false when the walk is over.
    bool act()
    {
        const std::string m = "M" + std::to_string(number);
        if (!arrived) {
            if (mask_steps::list_waits()) {
                push({key_return});
                return true;
            }
            if (clicked < way_in.size() && !mask_walk::on_start()) {
                mask_steps::click(way_in[clicked++]);
                return true;
            }
            arrived = mask_walk::mask_waits(index);
            if (!arrived) {
                trace << m << " not reached" << std::endl;
                stage = 5;
            }
        }
        if (stage == 5) {
            if (mask_walk::on_start())
                return false;
            if (++escapes == 20) {
                trace << m << " openers not left after 20 Escapes" << std::endl;
                plat::post_message(levels[current_level].window, plat::msg::close, 0, 0);
                return true;
            }
            push({key_escape});
            return true;
        }
        const bool asked = save_question_waits();
        const bool waits = !asked && mask_walk::mask_waits(index);
        if (!asked && !waits) {  // the mask is gone
            if (stage < 3)
                trace << m << " left without asking at stage " << stage << std::endl;
            compare_with_copy(number);
            if (mask_walk::on_start())
                return false;
            stage = 5;
            escapes = 0;
            push({key_escape});
            return true;
        }
        if (stage == 0) {
            if (!in_typing_field() && ++tabs < 80) {
                // An empty date on the way (a period's begin that may not
                // stay empty) gets one.
                if (in_empty_date())
                    type("01012025");
                push({key_tab});
                return true;
            }
            trace << m << " typed into position " << qz4::current_field << " over \"" << editor_value() << "\""
                  << std::endl;
            type("7");
            stage = 1;
            return true;
        }
        if (asked) {
            trace << m << " asked" << std::endl;
            push({stage == 1 ? 'a' : 'n'});
            stage = stage == 1 ? 2 : 4;
            return true;
        }
        if (stage == 2) {
            const mask_dialog* d = levels[current_level].dialog;
            trace << m << " kept \"" << editor_value() << "\" typed " << d->typed << std::endl;
            stage = 3;
            escapes = 0;
        }
        if (++escapes == 10) {  // a mask that stays without asking is closed
            trace << m << " not left after 10 Escapes at stage " << stage << std::endl;
            plat::post_message(levels[current_level].window, plat::msg::close, 0, 0);
            return true;
        }
        push({key_escape});
        return true;
    }
};

class MenuMasksAskBeforeLeaving : public mask_steps::MaskRun {
protected:
    // From the start screen, the data folder copied, the mask opened and
    // walked until the walk is over.
    template <class Walk>
    void walk_mask(std::function<void()> open, std::shared_ptr<Walk> walk)
    {
        script.push_back({mask_walk::on_start, [open = std::move(open)] {
                              before_open = copy_of_data_folder();
                              open();
                          }});
        script.push_back({[walk] { return walk->ready(); }, [walk] {
                              if (walk->act())
                                  --next_step;
                          }});
    }
    // The program run through the walks and ended; its trace.
    std::string ran()
    {
        script.push_back(mask_steps::ending(mask_walk::on_start));
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
        const std::string t = trace_text();
        EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
        EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
        return t;
    }
};

TEST_F(MenuMasksAskBeforeLeaving, EveryMaskThatSavesAsksWhenLeftWithATypedValue)
{
    script.push_back({mask_walk::on_start, [] {
                          write_household();
                          stored_own_share_rule();
                      }});
    static const std::vector<opening> own_openings = openings();
    std::set<int> opened_own_way;
    for (const opening& o : own_openings)
        opened_own_way.insert(o.number);
    std::vector<int> walked;
    for (const mask_walk::target& t : mask_walk::targets()) {
        const int number = qz4::app_mask_number(t.index);
        if (masks_that_save.count(number) == 0 || opened_own_way.count(number) != 0)
            continue;
        walked.push_back(number);
        auto walk = std::make_shared<typed_walk>();
        walk->index = t.index;
        walk->number = number;
        walk_mask(t.open, walk);
    }
    for (const opening& o : own_openings) {
        walked.push_back(o.number);
        auto walk = std::make_shared<typed_walk>();
        walk->index = qz4::app_mask_index_of(o.number);
        walk->number = o.number;
        walk->way_in = o.way_in;
        walk_mask(o.open, walk);
    }
    const std::string t = ran();
    EXPECT_EQ(walked.size(), masks_that_save.size());
    for (const int number : walked) {
        const std::string m = "M" + std::to_string(number);
        SCOPED_TRACE(m);
        EXPECT_EQ(t.find(m + " left without asking"), std::string::npos) << t;
        EXPECT_EQ(t.find(m + " not left"), std::string::npos) << t;
        EXPECT_EQ(t.find(m + " not reached"), std::string::npos) << t;
        EXPECT_EQ(t.find(m + " openers not left"), std::string::npos) << t;
        const std::size_t typed = t.find(m + " typed into position ");
        ASSERT_NE(typed, std::string::npos) << t;
        // Asked on the first Escape that leaves; "Abbrechen" kept the digit.
        const std::size_t asked = t.find(m + " asked\n", typed);
        ASSERT_NE(asked, std::string::npos) << t;
        const std::size_t kept = t.find(m + " kept \"", asked);
        ASSERT_NE(kept, std::string::npos) << t;
        const std::string kept_line = t.substr(kept, t.find('\n', kept) - kept);
        EXPECT_NE(kept_line.find('7'), std::string::npos) << kept_line;
        EXPECT_NE(kept_line.find("\" typed 1"), std::string::npos) << kept_line;
        EXPECT_NE(t.find(m + " asked\n", kept), std::string::npos) << t;
        EXPECT_NE(t.find(m + " compared\n", kept), std::string::npos) << t;
    }
    EXPECT_EQ(unlisted_writes_in(t), "") << t;
}

// Loading a stored record into a mask replaces what was typed: Escape right
// after it leaves without a question, and a value typed after the load asks
// again. Each mask is opened on the filled household with the stored
// records it picks from, as its opener leaves the program's state.
struct load_case {
    int number;
    std::function<void()> open;
    std::vector<int> before;  // buttons clicked before typing (a kind chosen)
    int field;                // the record's field typed into
    const char* text;
    std::vector<int> load;    // buttons clicked to load, each answered in its list by Return
    // The first lists of the walk answered by the right button on their
    // first row instead (M16's types: Return there marks the type).
    int lists_by_right_button = 0;
};

const char* const document_reference = "BH-Empf-00000001-000-ALLGE-0-000000";

void stored_records_to_load()
{
    using namespace qz4;
    using md_entry::stored;
    stored(dd_dia, {{dia::part_id, 1}, {dia::ber_s, "000"}, {dia::icd10_s, "J45.0"}, {dia::bez_s, "Asthma"},
                    {dia::von, 20240101}, {dia::typ, 1}, {dia::ler_id, 1}, {dia::bel_nr, 1}});
    stored(dd_kueg, {{kueg::kj, 2025}, {kueg::bnr, 1}, {kueg::pos, 1}, {kueg::lfd, 1}, {kueg::typ_s, "BH"},
                     {kueg::utyp_s, "01"}, {kueg::bez_s, "Höchstbetrag"_cp850}, {kueg::su, 5}});
    // Receipt 1's information type "A" with its entry "E1" described.
    stored(dd_typ2, {{typ2::typ1_s, "BHZUB"}, {typ2::typ2_s, "A"}, {typ2::bez_s, "Typ A"}});
    stored(dd_info, {{info::typ_s, "BHZU2"}, {info::utyp_s, "A"}, {info::key_s, "E1"}, {info::kz_s, "1"},
                     {info::wert1_s, "Eintrag 1"}});
    stored(dd_info2, {{info2::typ_s, "BHZU2"}, {info2::utyp_s, "A"}, {info2::key_s, "0000000001"},
                      {info2::key2_s, "E1"}, {info2::bez_s, "erste"}});
    // A document of the entitled person's reference (its archived file is
    // not there: choosing it opens nothing).
    stored(dd_vodoc, {{vodoc::dok_datum, 20240315}, {vodoc::dok_uhrz_s, "09:05:07"}, {vodoc::dok_size, 5},
                      {vodoc::titel_s, "Rechnung"}, {vodoc::suf_s, "pdf"}});
    stored(dd_vodocr, {{vodocr::dok_datum, 20240315}, {vodocr::dok_uhrz_s, "09:05:07"}, {vodocr::dok_size, 5},
                       {vodocr::bempf, 1}, {vodocr::ber_s, "000"}, {vodocr::kj, 2025}, {vodocr::typ_s, "ALLGE"},
                       {vodocr::ref_s, document_reference}});
}

// The receipt 2025/1 of the household, as the receipt entry holds it when
// it opens the diagnoses and the reductions.
void on_receipt()
{
    using namespace qz4;
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::bel_kj, 2025);
    set_field_number(dd_abr, abr::bel_nr, 1);
    md_read(dd_abr);
}

std::vector<load_case> load_cases()
{
    using namespace qz4;
    using mask_walk::m;
    using mask_walk::nested;
    return {
        {78,
         [] {
             // The household's task 1 of process 2025/1 of the entitled person.
             set_field_number(dd_bempf, bempf::bnr, 1);
             set_text(proc_family, "000");
             set_text(proc_type, "");
             set_text(proc_subtype, "");
             proc_year = 2025;
             proc_id = 1;
             nested(m(78), "TODO");
         },
         {},
         m78::description,
         "7",
         {m78::number_button}},
        {25,
         [] {
             on_receipt();
             nested(m(25), "Diagnosen");
         },
         {m25::permanent},
         m25::begin,
         "01022025",
         {m25::stored_button}},
        {18,
         [] {
             on_receipt();
             KUEG_KJ = 2025;
             set_text(TYP_s, "BH");
             caller_mask_number = 17;
             nested(m(18), "Kürzung Beihilfe. Typ = BH"_cp850);
         },
         {},
         m18::amount,
         "7",
         {m18::stored}},
        {16,
         [] {
             set_text(M16_BELEG_s, "0000000001");
             nested(m(16), m16_receipt_mode);
         },
         {m16::types},
         m16::description,
         "7",
         {m16::entries},
         1},
        {77,
         [] {
             // The entitled person's documents, as the to-do list opens
             // them; the file dialog chooses a new source file.
             set_field_number(dd_bempf, bempf::bnr, 1);
             set_field(dd_bempf, bempf::ber_s, "000");
             set_text(REF_KEY_s, document_reference);
             set_field_number(dd_vodocr, vodocr::kj, 2025);
             set_field(dd_vodocr, vodocr::typ_s, "ALLGE");
             set_field(dd_vodocr, vodocr::utyp_s, "");
             const std::filesystem::path source = std::filesystem::current_path() / "brief.pdf";
             test_support::write_file_bytes(source.string(), "neu");
             plat::test::dialog_answer answer;
             answer.choose = true;
             answer.paths = {source.string()};
             plat::test::queue_dialog_answer(answer);
             nested(m(77), "Dokumente");
         },
         {m77::source_button},
         m77::title,
         "7",
         {m77::list_button}},
    };
}

// The record field the cursor stands in.
int field_at_cursor()
{
    const mask_dialog* d = levels[current_level].dialog;
    const int* order = d ? d->tables.tab_order : nullptr;
    return order && qz4::current_field >= 1 ? order[qz4::current_field] : 0;
}

// The edit box control of a field, or null for a field the editor types into.
const control_node* edit_box(int field)
{
    const mask_dialog* d = levels[current_level].dialog;
    const bool box = d && d->current_desc && d->field.kind == field_kind_edit;
    return box ? control_of(field) : nullptr;
}

// One way through a mask: typed then loaded, or loaded then typed, then
// Escape until it is gone; a question is answered "Nein". Traced as
// "M<n> <way> ..." with "asked" for each question and "compared" once the
// mask is gone.
struct load_walk {
    const load_case* c = nullptr;
    int index = 0;
    bool typed_first = false;
    std::vector<std::function<bool()>> acts;  // each true when done
    std::size_t at = 0;
    int tabs = 0;
    int escapes = 0;
    int lists = 0;

    std::string name() const
    {
        return "M" + std::to_string(c->number) + (typed_first ? " typed then loaded" : " loaded then typed");
    }
    bool ready() const
    {
        return save_question_waits() || mask_steps::list_waits() || mask_walk::mask_waits(index) ||
               mask_walk::on_start();
    }
    void plan()
    {
        auto clicks = [this](const std::vector<int>& fields) {
            for (int f : fields)
                acts.push_back([f] {
                    mask_steps::click(f);
                    return true;
                });
        };
        auto typing = [this] {
            acts.push_back([this] {
                if (field_at_cursor() != c->field && ++tabs < 80) {
                    push({key_tab});
                    return false;
                }
                // An edit box takes the text once it holds the focus.
                const control_node* box = field_at_cursor() == c->field ? edit_box(c->field) : nullptr;
                if (box && plat::focus_window() != box->window)
                    return false;
                trace << name() << " typed \"" << c->text << "\" into " << field_at_cursor() << std::endl;
                if (box)
                    plat::test::type(c->text, box->window);
                else
                    type(c->text);
                tabs = 0;
                return true;
            });
        };
        clicks(c->before);
        if (typed_first) {
            typing();
            clicks(c->load);
        } else {
            clicks(c->load);
            typing();
        }
    }
    bool act()
    {
        if (save_question_waits()) {
            trace << name() << " asked" << std::endl;
            push({'n'});
            return true;
        }
        if (mask_steps::list_waits()) {
            trace << name() << " picked from a list" << std::endl;
            if (lists++ < c->lists_by_right_button)
                list_click::click_row(1, plat::test::right);
            else
                push({key_return});
            return true;
        }
        if (!mask_walk::mask_waits(index)) {
            trace << name() << " gone" << std::endl;
            compare_with_copy(c->number);
            return false;
        }
        if (at < acts.size()) {
            if (acts[at]())
                ++at;
            return true;
        }
        if (++escapes == 10) {
            trace << name() << " not left after 10 Escapes" << std::endl;
            plat::post_message(levels[current_level].window, plat::msg::close, 0, 0);
            return true;
        }
        push({key_escape});
        return true;
    }
};

TEST_F(MenuMasksAskBeforeLeaving, LoadingAStoredRecordReplacesWhatWasTyped)
{
    script.push_back({mask_walk::on_start, [] {
                          write_household();
                          stored_records_to_load();
                      }});
    static const std::vector<load_case> cases = load_cases();
    for (const load_case& c : cases)
        for (const bool typed_first : {true, false}) {
            auto walk = std::make_shared<load_walk>();
            walk->c = &c;
            walk->index = qz4::app_mask_index_of(c.number);
            walk->typed_first = typed_first;
            walk->plan();
            walk_mask(c.open, walk);
        }
    const std::string t = ran();
    for (const load_case& c : cases) {
        const std::string m = "M" + std::to_string(c.number);
        SCOPED_TRACE(m);
        EXPECT_EQ(t.find(m + " not left"), std::string::npos) << t;
        for (const std::string way : {" typed then loaded", " loaded then typed"}) {
            const std::size_t typed = t.find(m + way + " typed \"");
            ASSERT_NE(typed, std::string::npos) << way << "\n" << t;
            const std::size_t typed_end = t.find('\n', typed);
            EXPECT_EQ(t.substr(typed, typed_end - typed),
                      m + way + " typed \"" + c.text + "\" into " + std::to_string(c.field))
                << t;
            EXPECT_NE(t.find(m + way + " picked from a list\n"), std::string::npos) << way << "\n" << t;
            EXPECT_NE(t.find(m + way + " gone\n"), std::string::npos) << way << "\n" << t;
        }
        // What was typed went with the record loaded over it; a value typed
        // into the record loaded asks.
        EXPECT_EQ(t.find(m + " typed then loaded asked"), std::string::npos) << t;
        EXPECT_NE(t.find(m + " loaded then typed asked"), std::string::npos) << t;
    }
    EXPECT_EQ(unlisted_writes_in(t), "") << t;
}

// A change made by a click, not typed, asks as a typed one: an option
// button of the claim-form masks, a row picked from the list a button
// opens (Return: its first row), M7's default letter that replaces the
// stored one and its bank box. Each case opens its mask, clicks, leaves it
// by Escape or its window's close button and answers the question: "Nein"
// writes nothing (the data folder byte for byte, the answers file and the
// stored letter as they were), "Ja" stores what was chosen (read back).
enum class way_out { escape, close_button };

struct choice_case {
    const char* name;
    int number;
    std::vector<int> clicks;
    way_out way;
    int answer;
    const char* stored;  // read back after "Ja"
};

// What the mask stores, as read back: the answers file, or M7's settings.
std::string stored_choices(int number)
{
    using namespace qz4;
    if (number == 7)
        return "bank=" + app_read_setting(setting::email_bank_account) + "|" + app_read_email_text();
    return test_support::read_file_bytes("Antrag.ini");
}

const std::vector<choice_case>& choice_cases()
{
    using namespace qz4;
    static const std::vector<choice_case> cases = {
        {"M92 full time", 92, {m92::full_time}, way_out::escape, 'n', ""},
        {"M92 full time", 92, {m92::full_time}, way_out::close_button, 'j', "Ziffer 1, Zeile 2, Typ:=A\n"},
        {"M93 no subsidy", 93, {m93::subsidy_no}, way_out::escape, 'j', "Ziffer 4, Beitragszuschuss:=A\n"},
        {"M94 entitled as", 94, {m94::other_same, m94::as_button}, way_out::escape, 'n', ""},
        {"M94 entitled as", 94, {m94::other_same, m94::as_button}, way_out::close_button, 'j',
         "anderweitige Beihilfeberechtigung:=B;;A;Beamter/in;;0\n"},
        {"M95 care grade", 95, {m95::care_yes, m95::grade_button}, way_out::escape, 'j',
         "Aufwendungen fuer Pflege:=B;1;"},
        {"M7 default letter", 7, {m7::default_text_button}, way_out::escape, 'n', ""},
        {"M7 default letter", 7, {m7::default_text_button}, way_out::escape, 'j', "bank=|Guten Tag,\r\n"},
        {"M7 bank box", 7, {m7::bank_box}, way_out::close_button, 'j', "bank=X|"},
    };
    return cases;
}

std::string choice_stored_before;

// One case after its mask was opened: the clicks, then the way out until
// the question comes, answered; once the mask is gone what it stored is
// traced as "<name> <answer> stored <...>" (or "<name> <answer> unchanged"
// when it is what it was before the mask opened).
struct choice_walk {
    const choice_case* c = nullptr;
    int index = 0;
    std::size_t clicked = 0;
    bool asked = false;
    int tries = 0;

    std::string name() const { return std::string(c->name) + " " + static_cast<char>(c->answer); }
    bool ready() const
    {
        return save_question_waits() || mask_steps::list_waits() || mask_walk::mask_waits(index) ||
               mask_walk::on_start();
    }
    bool act()
    {
        if (save_question_waits()) {
            trace << name() << " asked" << std::endl;
            asked = true;
            push({c->answer});
            return true;
        }
        if (mask_steps::list_waits()) {
            push({key_return});
            return true;
        }
        if (!mask_walk::mask_waits(index)) {
            if (!asked)
                trace << name() << " left without asking" << std::endl;
            if (c->answer == 'n')
                compare_with_copy(c->number);
            const std::string now = stored_choices(c->number);
            if (now == choice_stored_before)
                trace << name() << " unchanged" << std::endl;
            else
                trace << name() << " stored " << now << std::endl;
            return false;
        }
        if (clicked < c->clicks.size()) {
            mask_steps::click(c->clicks[clicked++]);
            return true;
        }
        if (++tries == 10) {
            trace << name() << " not left after 10 tries" << std::endl;
            push({key_escape});
            return true;
        }
        if (c->way == way_out::close_button && tries == 1)
            plat::post_message(levels[current_level].window, plat::msg::close, 0, 0);
        else
            push({key_escape});
        return true;
    }
};

TEST_F(MenuMasksAskBeforeLeaving, AChoiceMadeByAClickAsksAsATypedOne)
{
    script.push_back({mask_walk::on_start, [] {
                          write_household();
                          qz4::app_write_setting(qz4::setting::email_signer, "Erika Muster");
                          qz4::app_write_email_text("Der alte Brief");
                      }});
    for (const choice_case& c : choice_cases()) {
        auto walk = std::make_shared<choice_walk>();
        walk->c = &c;
        walk->index = qz4::app_mask_index_of(c.number);
        script.push_back({mask_walk::on_start, [number = c.number] {
                              before_open = copy_of_data_folder();
                              choice_stored_before = stored_choices(number);
                              mask_walk::nested(mask_walk::m(number), number == 7 ? nullptr : "Antrag");
                          }});
        script.push_back({[walk] { return walk->ready(); }, [walk] {
                              if (walk->act())
                                  --next_step;
                          }});
    }
    const std::string t = ran();
    EXPECT_EQ(t.find("left without asking"), std::string::npos) << t;
    EXPECT_EQ(t.find("not left"), std::string::npos) << t;
    for (const choice_case& c : choice_cases()) {
        const std::string name = std::string(c.name) + " " + static_cast<char>(c.answer);
        SCOPED_TRACE(name);
        EXPECT_NE(t.find(name + " asked\n"), std::string::npos) << t;
        if (c.answer == 'n') {
            EXPECT_NE(t.find(name + " unchanged\n"), std::string::npos) << t;
            continue;
        }
        const std::size_t stored = t.find(name + " stored ");
        ASSERT_NE(stored, std::string::npos) << t;
        EXPECT_NE(t.find(c.stored, stored), std::string::npos) << c.stored << "\n" << t;
    }
}

} // namespace

// The position query M38 through the program's real entry, offscreen, in a
// fresh working folder, with a driver window's timer playing the user. The
// first start runs the general set-up, whose service types and kinds the
// query lists; two households with their receipts and positions are
// restored from a backup set written by the test.
//
// "Abrechnung → auswerten <Einzelpositionen>": the household, the service
// type and kind, the kind's operator toggled to "#", the year; START shows
// the positions with their sum row, a right click hands "abrp.csv" to the
// desktop's opener. M38 is left, opened again and shows the conditions;
// the screenshots are saved for a look. Over 100 000 positions the query
// runs under the hourglass while M38's window repaints.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/admin/backup_set.h"
#include "app/admin/m38_query.h"
#include "app/admin/m61_restore.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_layouts.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/receipts/position_query.h"
#include "db/db_export_value.h"
#include "mask/lst_array_state.h"
#include "plat/backing.h"
#include "plat/codepage.h"
#include "plat/cursor_shape.h"
#include "plat/process.h"
#include "runtime/busy_work.h"
#include "runtime/cp850_text.h"
#include "win/status_window.h"
#include "tests/app/admin/entry_fixture.h"
#include "tests/app/admin/list_click.h"
#include "tests/app/mask_steps.h"
#include "tests/app/program_script.h"
#include "tests/app/display_pointer.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/csv_peer.h"
#include "tests/support/file_bytes.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace mask_steps;

using admin_entry::on_start_screen;

// The backup set: per data file its CSV lines (code page 850 here, written
// in the Windows code page as the backup writes them).
struct set_file {
    const char* name;
    std::string lines;
};
const set_file fixture_set[] = {
    {"bempf", "Bnr;Ber;Name;Vname\r\n"
              "1;000;Weiß;Jörg\r\n"
              "1;E00;Weiß;Erna\r\n"
              "2;000;Roth;Anna\r\n"_cp850},
    {"part", "Id;Typ;Name;Vname\r\n"
             "4;ARZ  ;Roth;Dr.\r\n"},
    {"abr", "Bel_kj;Bel_nr;Qz4_nr;Bhe_ber;B_vname;Ler\r\n"
            "2025;1;1;000;Jörg;4\r\n"
            "2025;2;1;E00;\"Erna; Sohn\";4\r\n"
            "2024;3;1;000;Jörg;4\r\n"
            "2025;4;2;000;Anna;4\r\n"_cp850},
    {"abrp", "Bel_kj;Bel_nr;Pos;Lei_typ;Lei_art;Grundlage;Lei_uart;Lei_dat;Brutto;Bh_erst;Pv_erst\r\n"
             "2025;1;1;LEAKV;AB;GOA;1;20250110;100.00;50.00;30.00\r\n"
             "2025;1;2;LEAKV;ZB;GOZ;2000;20250110;50.00;25.00;10.00\r\n"
             "2025;1;3;LEAKV;RP;PZN;0012;20250110;20.00;10.00;5.00\r\n"
             "2025;2;1;LEAKV;ZB;GOZ;2001;20250120;30.00;15.00;6.00\r\n"
             "2025;2;2;LEAKV;ZB;GOZ;Diff-Ausgl;20250120;0.01;0.01;0\r\n"
             "2024;3;1;LEAKV;ZB;GOZ;2000;20240110;99.00;0;0\r\n"
             "2025;4;1;LEAKV;ZB;GOZ;2000;20250201;77.00;0;0\r\n"},
};

// The lines of a set file with a column for every field of its data file,
// as the backup writes them (the restore refuses a header that lacks one):
// the columns the fixture leaves out come empty at the end of each line.
std::string with_every_column(const qz4::backup_member& member, const std::string& lines)
{
    std::set<std::string> named;
    std::stringstream header(lines.substr(0, lines.find("\r\n")));
    for (std::string name; std::getline(header, name, ';');)
        named.insert(name);
    std::string added;
    int count = 0;
    const qz4::dd_file_row& row = *qz4::dd_file(member.file);
    for (int i = 0; i < row.field_count; ++i)
        if (const std::string name = wolm::db_export_header_name(row.fields[i].var); !named.count(name)) {
            added += ";" + name;
            ++count;
        }
    std::string out;
    for (std::size_t at = 0, line = 0; at < lines.size(); ++line) {
        const std::size_t end = lines.find("\r\n", at);
        out += lines.substr(at, end - at) + (line == 0 ? added : std::string(static_cast<std::size_t>(count), ';')) +
               "\r\n";
        at = end + 2;
    }
    return out;
}

// The set written into the data folder and restored file by file, as the
// restore of the backup mask does.
template <class Files>
void restore_set(const Files& files)
{
    const std::string folder = qz4::text_of(qz4::data_dir) + "Testsatz\\";
    fs::create_directories(fs::current_path() / "Dateien" / "Testsatz");
    for (const set_file& f : files) {
        const qz4::backup_member* m = qz4::backup_member_named(f.name);
        if (m == nullptr) {
            trace << "no member " << f.name << std::endl;
            continue;
        }
        test_support::write_file_bytes((fs::current_path() / "Dateien" / "Testsatz" / (std::string(f.name) + ".csv")).string(),
                                       plat::cp850_to_ansi(with_every_column(*m, f.lines)));
        qz4::restore_run.restore_set_folder = folder;
        qz4::md_set_list_row(1, std::string(f.name) + ";X;X;" + f.name);
        qz4::restore_run.restore_row = 1;
        qz4::restore_reader(*m);
        if (!qz4::restore_run.restore_failure.empty())
            trace << "not restored: " << qz4::restore_run.restore_failure << std::endl;
    }
    trace << "restored " << qz4::restore_run.restored_files_count << std::endl;
}

void restore_fixture_set() { restore_set(fixture_set); }

std::string shown_conditions()
{
    using namespace qz4;
    std::string s = md_number_text(field_number(dd_bempf, bempf::bnr)) + " " + trimmed(text_of(NAME_s)) + " ";
    for (const wolm::str_obj* op : {&H_BED_1_s, &H_BED_2_s, &H_BED_3_s, &H_BED_4_s, &H_BED_5_s, &H_BED_6_s,
                                    &H_BED_7_s})
        s += "[" + trimmed(text_of(*op)) + "]";
    return s + " " + trimmed(text_of(SEL_WERT_4_s)) + "/" + trimmed(text_of(SEL_WERT_5_s)) + " " +
           trimmed(text_of(SEL_WERT_BEZ_5_s)) + " " + md_number_text(SEL_WERT_7);
}

class PositionQueryEntry : public MaskRun {};

TEST_F(PositionQueryEntry, ConditionsAreChosenTheQueryRunsAndTheConditionsComeBack)
{
    using namespace qz4;
    const std::string opened_log = dir.file("opened.txt");
    const std::string opener = dir.file("opener.sh");
    test_support::write_file_bytes(opener, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + opened_log + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    const int m38 = m38_index;
    script = {
        {on_start_screen,
         [opener] {
             plat::set_document_opener(opener);
             restore_fixture_set();
             push({program_driver::menu_item_key({3, 3})});
         }},
        at(m38, [] {
            trace << "m38 first " << shown_conditions() << " at " << current_field << std::endl;
            click(m38::main_button);
        }),
        in_list([] { push({key_down, key_return}); }),  // "Roth", then "Weiß"
        at(m38, [] {
            trace << "m38 household " << shown_conditions() << " at " << current_field << std::endl;
            click(m38::type_button);
        }),
        in_list([] { push({key_return}); }),  // "LEAKV"
        at(m38, [] { click(m38::kind_button); }),
        in_list([] { push({key_return}); }),  // "AB"
        at(m38, [] { click(m38::kind_operator_button); }),
        at(m38, [] { click(m38::year_button); }),
        in_list([] { push({key_return}); }),  // the latest year, 2025
        at(m38, [] {
            trace << "m38 chosen " << shown_conditions() << " at " << current_field << std::endl;
            picture("m38_conditions.png");
            click(m38::start_button);
        }),
        in_list([] {
            trace << "result " << lst_array_active->title << "\n";
            for (int n = 1; n <= static_cast<int>(shared_list_count); ++n)
                trace << md_list_row(n) << "\n";
            trace << "export " << text_of(user_dir) << std::endl;
            picture("m38_result_list.png");
            list_click::click_row(1, plat::test::right);
        }),
        in_list([] { push({key_escape}); }),
        at(m38, [] { push({key_escape}); }),

        // Opened again: the conditions as chosen.
        {on_start_screen, [] { push({program_driver::menu_item_key({3, 3})}); }},
        at(m38, [] {
            trace << "m38 again " << shown_conditions() << std::endl;
            picture("m38_again.png");
            push({key_escape});
        }),
        ending(on_start_screen),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("Die Maske M38"), std::string::npos) << t;
    EXPECT_NE(t.find("restored 4\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m38 first 0 , [][][][][][][=] /  0 at 1\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m38 household 1 Weiß, Jörg [][][][][][][=]"_cp850), std::string::npos) << t;
    const std::string chosen = "1 Weiß, Jörg [][][][][#][][=] LEAKV/AB Ärztliche Behandlung 2025"_cp850;
    EXPECT_NE(t.find("m38 chosen " + chosen + " at 39\n"), std::string::npos) << t;
    // Household 1 in 2025 without the kind AB: "000" 2025/1 positions 2
    // and 3, "E00" 2025/2 position 1; the balancing position is left out.
    EXPECT_NE(t.find("result Anzahl Treffer in <abpr>: <4>. <re. Maustaste = CSV-Dateiexport.\n"
                     "000;Jörg;2025;1;2;0;0;ZB   ;GOZ       ;2000      ;;4;Dr. Roth;10.01.2025;00.00.00;"_cp850),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("\n000;Jörg;2025;1;3;0;0;RP   ;PZN       ;12        ;;4;"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("\nE00;Erna, Sohn;2025;2;1;"), std::string::npos) << t;
    EXPECT_NE(t.find("\n;;;;;;;;;;;;;;;;;;;    100,00;;;;     50,00;;;;;     21,00\nexport "), std::string::npos)
        << t;
    EXPECT_NE(t.find("m38 again " + chosen + "\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;

    // The right click handed the export file, complete, to the opener.
    const std::size_t at = t.find("export ");
    ASSERT_NE(at, std::string::npos);
    std::string user_folder = t.substr(at + 7, t.find('\n', at) - at - 7);
    std::replace(user_folder.begin(), user_folder.end(), '\\', '/');
    const std::string file = user_folder + "/abrp.csv";
    EXPECT_EQ(test_support::read_file_bytes(opened_log), "1|" + file + "\n");
    const auto lines = test_support::read_csv_with_python(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3][1], "Erna; Sohn");
    for (const auto& line : lines)
        EXPECT_EQ(line.size(), 30u);
    for (const char* shot : {"m38_conditions.png", "m38_result_list.png", "m38_again.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

} // namespace

namespace {

// Years of receipts: 20 000 of them with five positions each, so that the
// query over all of them runs for many of its repaints.
constexpr int many_receipts = 20000, positions_each = 5;

std::vector<set_file> large_set()
{
    std::string receipts = "Bel_kj;Bel_nr;Qz4_nr;Bhe_ber;B_vname;Ler\r\n";
    std::string positions = "Bel_kj;Bel_nr;Pos;Lei_typ;Lei_art;Grundlage;Lei_uart;Lei_dat;Brutto;Bh_erst;Pv_erst\r\n";
    for (int n = 1; n <= many_receipts; ++n) {
        const std::string year = std::to_string(1996 + n % 30), number = std::to_string(n);
        receipts += year + ";" + number + ";1;000;Jörg;4\r\n"_cp850;
        for (int p = 1; p <= positions_each; ++p)
            positions += year + ";" + number + ";" + std::to_string(p) + ";LEAKV;ZB;GOZ;" +
                         std::to_string(2000 + p) + ";" + year + "0110;10.00;5.00;3.00\r\n";
    }
    return {fixture_set[0], fixture_set[1], {"abr", receipts}, {"abrp", positions}};
}

// The level whose backing image the paint check marks, and the mark.
plat::Window marked_window = plat::no_window;
constexpr plat::colour mark = plat::make_rgb(255, 0, 255);
constexpr int mark_x = 3, mark_y = 3;

// A square of the window's backing image painted over in the mark colour
// and declared invalid: only a repaint by the window's own procedure makes
// it go.
void mark_for_repaint(plat::Window w)
{
    plat::pixel_image* image = plat::backing_of(w);
    if (image == nullptr)
        return;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image->pixels[static_cast<std::size_t>((mark_y + y) * image->width + mark_x + x)] = 0xFF000000u | mark;
    marked_window = w;
    plat::invalidate_rect(w, {mark_x, mark_y, mark_x + 8, mark_y + 8});
}

bool mark_repainted()
{
    const plat::pixel_image* image = plat::backing_of(marked_window);
    return image != nullptr && image->at(mark_x + 4, mark_y + 4) != mark;
}

const char* shape_name(plat::cursor_shape s)
{
    return s == plat::cursor_shape::wait ? "wait" : s == plat::cursor_shape::drag ? "drag" : "arrow";
}

// Mid-way through the query: the long action runs and a third of the
// positions is not yet reached, so the query goes on for at least twice
// as long as it has run (more than two repaints).
bool query_running_early()
{
    return wolm::busy_depth() > 0 && qz4::query_result.query_hit_count > 0 &&
           qz4::query_result.query_hit_count < many_receipts * positions_each / 3.0;
}

// While the query runs over years of receipts, the hourglass shows and the
// windows repaint: a part of M38's window made invalid mid-way is painted
// again by its procedure before the query ends. The result list then
// waits with the arrow, and the export holds every position.
TEST_F(PositionQueryEntry, TheWindowRepaintsUnderTheHourglassWhileTheQueryRuns)
{
    using namespace qz4;
    const int m38 = m38_index;
    script = {
        {on_start_screen,
         [] {
             restore_set(large_set());
             trace << "cursor before " << shape_name(plat::shown_cursor_shape()) << std::endl;
             push({program_driver::menu_item_key({3, 3})});
         }},
        at(m38, [] { click(m38::start_button); }),
        {query_running_early,
         [] {
             trace << "running cursor " << shape_name(plat::shown_cursor_shape()) << std::endl;
             mark_for_repaint(wolm::levels[wolm::current_level].window);
         }},
        {mark_repainted,
         [] {
             trace << "repainted while running " << (wolm::busy_depth() > 0) << " at " << query_result.query_hit_count
                   << std::endl;
         }},
        in_list([] {
            trace << "list cursor " << shape_name(plat::shown_cursor_shape()) << " found " << query_result.query_hit_count
                  << std::endl;
            push({key_escape});
        }),
        at(m38, [] { push({key_escape}); }),
        ending(on_start_screen),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("restored 4\n"), std::string::npos) << t;
    EXPECT_NE(t.find("cursor before arrow\n"), std::string::npos) << t;
    EXPECT_NE(t.find("running cursor wait\n"), std::string::npos) << t;
    EXPECT_NE(t.find("repainted while running 1 at "), std::string::npos) << t;
    EXPECT_NE(t.find("list cursor arrow found 100000\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

// On a real X server with a window manager, START clicked by the pointer:
// while the query runs over years of receipts, the status line says that
// it runs and how many receipts it has read; once the list shows, that
// text is gone. The screen is pictured mid-way.
class PositionQueryOnDisplay : public window_manager_run::WindowManagerRun {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool"}; }
};

TEST_F(PositionQueryOnDisplay, TheStatusLineSaysTheQueryRunsAndIsClearedAfter)
{
    using namespace qz4;
    const int m38 = m38_index;
    script = {
        {on_start_screen,
         [] {
             restore_set(large_set());
             push({program_driver::menu_item_key({3, 3})});
         }},
        display_pointer::on(m38, [] {
            trace << "status before: " << wolm::status_text << std::endl;
            display_pointer::click_on_display(m38::start_button);
        }),
        {query_running_early,
         [] {
             trace << "status while running: " << wolm::status_text << std::endl;
             test_support::run_tool({"/usr/bin/import", "-window", "root",
                                     test_support::output_dir() + "/m38_query_running_on_display.png"});
         }},
        in_list([] {
            trace << "status with the list: " << wolm::status_text << " found " << query_result.query_hit_count
                  << std::endl;
            push({key_escape});
        }),
        at(m38, [] {
            trace << "status back in m38: " << wolm::status_text << std::endl;
            push({key_escape});
        }),
        ending(on_start_screen),
    };
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("restored 4\n"), std::string::npos) << t;
    EXPECT_NE(t.find("click on field " + std::to_string(m38::start_button) + "\n"), std::string::npos) << t;
    EXPECT_NE(t.find("status while running: Positionsabfrage läuft, Belege gelesen: "_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("status with the list: "), std::string::npos) << t;
    EXPECT_EQ(t.find("läuft"_cp850, t.find("status with the list: ")), std::string::npos) << t;
    EXPECT_NE(t.find("found 100000\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    EXPECT_TRUE(fs::exists(test_support::output_dir() + "/m38_query_running_on_display.png"));
}

} // namespace

// The hints on transport costs (M27) as a user reads them in the middle of
// a trip, through the program's real entry on an X server (Xvfb) with a
// window manager (openbox), at 1280x1024 and at 800x600: Belege › Beleg,
// a new receipt of kind "BF" or the stored transport receipt opens M26,
// whose heading shows whole, and where a trip date and both places are
// typed. "Info" opens M27, clicked with the pointer driven on the display
// (xdotool) or reached by Tab and pressed with Return; M27 lies within the
// screen and shows every line of its text, none of them cut by its bottom
// edge, and "Schließen" clicked or Esc closes it. M26 then holds exactly
// what was typed, and "OK" stores it: the transport file, read by an
// independent reader (python3-dbfread) after the program ended, holds the
// typed date and places. The whole screen with M27 is saved as
// build/test-output/m27_<case>.png. After M27 only "Info", where the
// cursor stands, shows the highlight, also when it was clicked from
// another button. With the cursor in the remark's box before "Info" was
// clicked, keys then typed on the display go to the field with the cursor,
// never into the remark.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/prog_vars.h"
#include "app/masterdata/m10_periods.h"
#include "app/receipts/m26_transport.h"
#include "plat/control.h"
#include "plat/screen.h"
#include "plat/window.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "tests/app/display_pointer.h"
#include "tests/app/field_highlights.h"
#include "tests/app/mask_steps.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/dbf_lines.h"
#include "tests/support/tools.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace mask_steps;
using namespace receipt_run;
using receipt_run::on_start_screen;

constexpr int key_f5 = key_f1 + 4;
constexpr int m27_hints = 2, m27_close = 3, m26_heading = 2;

// The household with the hospital stay 2024/3, and the transport receipt
// 2024/4 stored for a trip by private car to that stay, paid to the
// person's transport partner.
void write_fixture()
{
    using namespace qz4;
    write_household_with_hospital_stay();
    store(dd_part, {{part::id, 13}, {part::typ_s, "BEFOE"}, {part::name_s, "Weiß"_cp850},
                    {part::vname_s, "Jörg"_cp850}, {part::plz, 30159}});
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 4}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                   {abr::b_vname_s, "Jörg"_cp850}, {abr::lei_typ_s, "LEAKV"}, {abr::lei_art_s, "BF"},
                   {abr::re_dat, 20240304}, {abr::lei_von, 20240304}, {abr::lei_bis, 20240304},
                   {abr::re_netto, 21.40}, {abr::re_zah_dat, 20240320}, {abr::ler, 13},
                   {abr::ler_nam_s, "Weiß, Jörg"_cp850}, {abr::abr_faeh_s, "B"}, {abr::bh_satz, 50},
                   {abr::bu_land_s, "NI"}, {abr::waehr_s, "EUR"}});
    store(dd_abrbf, {{abrbf::bel_kj, 2024}, {abrbf::bnr, 4}, {abrbf::datum, 20240304},
                     {abrbf::ort_von_s, "Hauptstr. 1, Hannover"}, {abrbf::ort_nach_s, "Klinikweg 2, Hannover"},
                     {abrbf::grund, 1}, {abrbf::bf_mittel, 1}, {abrbf::km_verguet, 0.20}, {abrbf::km_entf, 23.50},
                     {abrbf::anz_streck, 2}, {abrbf::unterbr, 12.00}, {abrbf::gesamt, 21.40},
                     {abrbf::bezug_bnr, 3}, {abrbf::bemerk_s, "Begleitperson"}});
}

std::string n(int file, int field) { return qz4::md_number_text(qz4::field_number(file, field)); }

// Everything M26 holds of the trip.
std::string shown_trip()
{
    using namespace qz4;
    const int bf = dd_abrbf;
    return n(bf, abrbf::datum) + " " + trimmed(text_of(BU_LAND_KURZ_s)) + " | main " + n(bf, abrbf::bezug_bnr) +
           " " + trimmed(text_of(M26_LEI_ART_s)) + " " + trimmed(text_of(M26_LEI_ERBRINGER_s)) + " | " +
           field_trimmed(bf, abrbf::ort_von_s) + " -> " + field_trimmed(bf, abrbf::ort_nach_s) + " | " +
           n(bf, abrbf::grund) + " " + n(bf, abrbf::bf_mittel) + " | " + n(bf, abrbf::anz_streck) + " x " +
           n(bf, abrbf::km_verguet) + " x " + n(bf, abrbf::km_entf) + " + " + n(bf, abrbf::unterbr) + " = " +
           n(bf, abrbf::gesamt) + " | paid " + md_number_text(ZAHL_DATUM) + " | " +
           field_trimmed(bf, abrbf::bemerk_s);
}

// The mask waits with the cursor on the field.
user_step in_field(int index, int field, std::function<void()> act)
{
    return {[index, field] { return mask_waits(index) && qz4::current_field == field; }, std::move(act)};
}

// The field emptied (F5) and the text typed into it, ended by Return.
user_step typed_over(int field, const std::string& text)
{
    return in_field(qz4::m26_index, field, [text] {
        push({key_f5});
        type(text + "\r");
    });
}

// The mask waits in its window, which the window manager has framed and
// made the active one.
user_step framed(int index, std::function<void()> act)
{
    return {[index] {
                return mask_waits(index) && plat::frame_margins(levels[current_level].window).top > 0 &&
                       display_pointer::waiting_window_managed();
            },
            std::move(act)};
}

// Where the framed window of the current level lies on the screen.
std::string placement()
{
    const plat::Window w = levels[current_level].window;
    const plat::rect client = plat::window_rect(w);
    const plat::rect frame = plat::frame_margins(w);
    const plat::screen_metrics screen = plat::screen();
    const int left = client.left - frame.left, top = client.top - frame.top;
    const int right = client.right + frame.right, bottom = client.bottom + frame.bottom;
    if (left < 0 || top < 0 || right > screen.width || bottom > screen.height)
        return "past the screen: " + std::to_string(left) + "," + std::to_string(top) + " - " +
               std::to_string(right) + "," + std::to_string(bottom) + " on " + std::to_string(screen.width) + "x" +
               std::to_string(screen.height);
    return "within the screen";
}

// What M27 shows of its text: the control's text (its lines ended by CR
// LF, as the program reads them) against the hints, and whether all of it
// can be seen in the control.
std::string hints_shown()
{
    const std::string hints = qz4::text_of(qz4::HINWEISE_s);
    const wolm::control_node* c = control_of(m27_hints);
    if (c == nullptr)
        return "no control";
    const std::string shown = plat::control_text(c->window);
    const std::size_t lines = std::count(shown.begin(), shown.end(), '\n') + 1;
    std::string all = std::to_string(lines) + " lines, " + (shown == hints ? "the hints" : "not the hints");
    all += plat::test::edit_text_hidden(c->window) ? ", partly hidden" : ", all reachable";
    all += plat::test::edit_line_cut(c->window) ? ", a line cut" : ", whole lines";
    return all;
}

// The text the remark's box shows, quoted.
std::string remark_shown()
{
    const wolm::control_node* c = control_of(qz4::m26::remark);
    return c == nullptr ? "no control" : "'" + qz4::trimmed(plat::control_text(c->window)) + "'";
}

// Whether M26's heading shows its whole text: a control of its own that
// shows all of it, where a field's cells would cut it at their end.
std::string heading_shown()
{
    const wolm::control_node* c = control_of(m26_heading);
    if (c == nullptr)
        return "in a field of " + std::to_string(qz4::text_of(qz4::GRUNDSATZ_s).size()) + " characters";
    if (plat::control_text(c->window) != qz4::text_of(qz4::GRUNDSATZ_s))
        return "not the heading";
    return plat::test::static_text_cut(c->window) ? "cut" : "whole";
}

void screen_picture(const std::string& name)
{
    if (access("/usr/bin/import", X_OK) == 0)
        test_support::run_tool({"/usr/bin/import", "-window", "root", test_support::output_dir() + "/" + name});
}

// M15 left and then the navigator: ESC until M15 is gone, then once more.
user_step leave_navigator()
{
    return {[] { return mask_waits(qz4::m15_index) || mask_waits(qz4::m37_index); },
            [] {
                push({key_escape});
                if (qz4::current_mask == qz4::m15_index)
                    --next_step;
            }};
}

// The transport records, "year|receipt|date|from|to|main receipt|total|
// remark" a line, read by dbfread.
std::string stored_trips(const std::string& folder)
{
    return test_support::dbf_read(
        folder, "for r in table('abrbf.dbf'):\n"
                "    print('%d|%d|%s|%s|%s|%d|%.2f|%s' % (r['BEL_KJ'], r['BNR'], day(r['DATUM']), r['ORT_VON'].strip(),\n"
                "          r['ORT_NACH'].strip(), r['BEZUG_BNR'], r['GESAMT'], r['BEMERK'].strip()))\n");
}

struct hints_case {
    const char* name;
    const char* screen;
    bool stored;         // the stored transport receipt, else a new one
    bool by_pointer;     // "Info" and "Schließen" clicked, else Tab/Return and Esc
    const char* date;    // typed, ddmmyyyy
    const char* from;
    const char* to;
    std::string trips;   // the transport file afterwards
    bool from_remark = false;  // "Info" clicked with the cursor in "Bemerkung", keys typed after M27
};

class TransportHintsRun : public window_manager_run::WindowManagerRun,
                          public ::testing::WithParamInterface<hints_case> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool", "python3"}; }
    std::string screen_size() const override { return std::string(GetParam().screen) + "x24"; }
};

std::string before_hints, remark_before;

TEST_P(TransportHintsRun, HintsReadInTheMiddleOfATripLeaveItAsTyped)
{
    using namespace qz4;
    const hints_case c = GetParam();
    const int m15 = m15_index, m26 = m26_index, m27 = m27_index;
    std::vector<user_step> s = to_receipt_entry(write_fixture);
    if (c.stored) {
        // The list shows the newest invoice first: the hospital stay, then
        // the transport receipt.
        s.push_back(at(m15, [] { click(m15::receipt_button); }));
        s.push_back(in_list([] { push({key_down, key_return}); }));
    } else {
        s.push_back(at(m15, [] { click(m15::kind_button); }));
        s.push_back(in_list([] { push({key_down, key_return}); }));  // "BF"
    }
    if (!c.stored) {
        // The rest of the trip first: the main receipt, reason, means and
        // amounts.
        s.push_back(at(m26, [] { click(m26::main_button); }));
        s.push_back(in_list([] { push({key_return}); }));  // the hospital stay 2024/3
        s.push_back(at(m26, [] { click(m26::reason_button); }));
        s.push_back(in_list([] { push({key_return}); }));  // 1: hospital treatment
        s.push_back(at(m26, [] { click(m26::means_button); }));
        s.push_back(in_list([] { push({key_return}); }));  // 1: private car
        s.push_back(in_field(m26, m26::compensation, [] { push({key_return}); }));
        s.push_back(typed_over(m26::distance, "23,50"));
        s.push_back(typed_over(m26::legs, "2"));
        s.push_back(typed_over(m26::accommodation, "12,00"));
        s.push_back(typed_over(m26::payment_date, "20032024"));
    }
    // The date and the places typed over what the mask shows; the cursor
    // then stands on "Grund der Fahrt".
    s.push_back(to(m26, m26::trip_date));
    s.push_back(typed_over(m26::trip_date, c.date));
    s.push_back(to(m26, m26::from));
    s.push_back(typed_over(m26::from, c.from));
    s.push_back(typed_over(m26::to, c.to));
    s.push_back(framed(m26, [] {
        before_hints = shown_trip();
        trace << "m26 typed " << before_hints << " field " << current_field << std::endl;
        trace << "m26 " << placement() << std::endl;
        trace << "m26 heading " << heading_shown() << std::endl;
    }));
    if (c.from_remark) {
        s.push_back(framed(m26, [] { display_pointer::click_on_display(m26::remark); }));
        s.push_back({[] { return display_pointer::click_taken() && mask_waits(m26_index) &&
                                 current_field == m26::remark; },
                     [] {
                         remark_before = remark_shown();
                         trace << "in the remark" << std::endl;
                         display_pointer::click_on_display(m26::info_button);
                     }});
    } else if (c.by_pointer) {
        s.push_back(framed(m26, [] { display_pointer::click_on_display(m26::info_button); }));
    } else {
        s.push_back(to(m26, m26::info_button));
        s.push_back(in_field(m26, m26::info_button, [] { push({key_return}); }));
    }
    s.push_back(framed(m27, [name = std::string(c.name), by_pointer = c.by_pointer] {
        trace << "m27 title '" << plat::window_title(levels[current_level].window) << "' caret on " << current_field
              << std::endl;
        trace << "m27 " << placement() << std::endl;
        trace << "m27 shows " << hints_shown() << std::endl;
        screen_picture("m27_" + name + ".png");
        if (by_pointer)
            display_pointer::click_on_display(m27_close);
        else
            push({key_escape});
    }));
    s.push_back(framed(m26, [from_remark = c.from_remark] {
        trace << "m26 after the hints " << (shown_trip() == before_hints ? "as typed" : shown_trip()) << " field "
              << current_field << std::endl;
        trace << "m26 highlights " << field_highlights::highlights_shown() << std::endl;
        screen_picture("m26_after_hints.png");
        if (from_remark)
            display_pointer::key_on_display("x");
        else
            click(m26::save_button);
    }));
    if (c.from_remark) {
        // The letter goes to the button the cursor stands on, which takes
        // no letters: the remark keeps its text (a new trip's remark stays
        // empty).
        s.push_back({[] { return display_pointer::key_taken() && mask_waits(m26_index); },
                     [] {
                         trace << "after the key field " << current_field << " highlights "
                               << field_highlights::highlights_shown() << " remark "
                               << (remark_shown() == remark_before ? "as before" : remark_shown()) << std::endl;
                         click(m26::save_button);
                     }});
    }
    s.push_back(at(m15, [] { push({key_escape}); }));
    s.push_back(leave_navigator());
    s.push_back(ending(on_start_screen));
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    const auto has = [&t](const std::string& line) { return t.find("\n" + line + "\n") != std::string::npos; };
    EXPECT_TRUE(has("m26 within the screen")) << t;
    EXPECT_TRUE(has("m27 title 'Hinweise zu Bef\x94rderungskosten' caret on 3")) << t;
    EXPECT_TRUE(has("m27 within the screen")) << t;
    EXPECT_TRUE(has("m26 heading whole")) << t;
    EXPECT_TRUE(has("m27 shows 49 lines, the hints, all reachable, whole lines")) << t;
    EXPECT_TRUE(has("m26 after the hints as typed field 4")) << t;
    EXPECT_TRUE(has("m26 highlights 1")) << t;
    if (c.from_remark) {
        EXPECT_TRUE(has("in the remark")) << t;
        EXPECT_TRUE(has("after the key field 4 highlights 1 remark as before")) << t;
    }
    EXPECT_EQ(t.find("no control"), std::string::npos) << t;
    EXPECT_TRUE(has("end")) << t;
    EXPECT_EQ(stored_trips(dir.path()), c.trips) << t;
}

// The fixture's trip, left as it is by a new one.
const std::string stored_trip = "2024|4|20240304|Hauptstr. 1, Hannover|Klinikweg 2, Hannover|3|21.40|Begleitperson\n";

INSTANTIATE_TEST_SUITE_P(
    Ways, TransportHintsRun,
    ::testing::Values(
        hints_case{"NewByPointer", "1280x1024", false, true, "15032024", "Am Markt 5, Celle", "Klinikweg 2, Hannover",
                   stored_trip + "2024|5|20240315|Am Markt 5, Celle|Klinikweg 2, Hannover|3|21.40|\n"},
        hints_case{"NewByKeysSmallScreen", "800x600", false, false, "15032024", "Am Markt 5, Celle",
                   "Klinikweg 2, Hannover",
                   stored_trip + "2024|5|20240315|Am Markt 5, Celle|Klinikweg 2, Hannover|3|21.40|\n"},
        hints_case{"StoredByKeys", "1280x1024", true, false, "05032024", "Am Markt 5, Celle",
                   "Bahnhofstr. 9, Hannover", "2024|4|20240305|Am Markt 5, Celle|Bahnhofstr. 9, Hannover|3|21.40|Begleitperson\n"},
        hints_case{"StoredByPointerSmallScreen", "800x600", true, true, "05032024", "Am Markt 5, Celle",
                   "Bahnhofstr. 9, Hannover", "2024|4|20240305|Am Markt 5, Celle|Bahnhofstr. 9, Hannover|3|21.40|Begleitperson\n"},
        hints_case{"NewFromRemarkThenAKeySmallScreen", "800x600", false, true, "15032024", "Am Markt 5, Celle",
                   "Klinikweg 2, Hannover",
                   stored_trip + "2024|5|20240315|Am Markt 5, Celle|Klinikweg 2, Hannover|3|21.40|\n", true},
        hints_case{"StoredFromRemarkThenAKey", "1280x1024", true, true, "05032024", "Am Markt 5, Celle",
                   "Bahnhofstr. 9, Hannover",
                   "2024|4|20240305|Am Markt 5, Celle|Bahnhofstr. 9, Hannover|3|21.40|Begleitperson\n", true}),
    [](const ::testing::TestParamInfo<hints_case>& info) { return std::string(info.param.name); });

} // namespace

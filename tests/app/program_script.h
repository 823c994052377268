#pragma once
// The user's side of the tests that run the whole program (program_driver.h):
// a script of steps, each with the moment it may run and what it does, and
// the small acts of a user: keys, clicks on a field's control, pictures.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <initializer_list>
#include <string>
#include <vector>

#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "plat/dialog_script.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/date_text.h"
#include "runtime/key_wait.h"
#include "tests/app/program_driver.h"
#include "tests/support/file_bytes.h"
#include "tests/support/field_controls.h"
#include "tests/support/temp_dir.h"
#include "win/menu_build.h"
#include "win/win_ctl_node.h"
#include "win/win_level.h"
#include "win/win_post.h"

namespace program_script {

// One step of the user: when may it run, and what it does.
struct user_step {
    std::function<bool()> ready;
    std::function<void()> act;
};

inline std::vector<user_step> script;
inline std::size_t next_step = 0;

// Beside the run's trace, steps.txt notes each step the script waits on
// from now ("waits for step 3"), once per step: a hung run's file ends
// with the step that never became ready.
inline std::ofstream step_log;
inline std::size_t step_logged = 0;

// What the program is doing, as a line: its top level, the field editor,
// the key reader and what waits for it, and the window system's view; the
// masks' tests add the mask and its field (more_state).
inline std::function<std::string()> more_state;
inline std::string program_state()
{
    const wolm::win_level& top = wolm::levels[wolm::current_level];
    char line[512];
    std::snprintf(line, sizeof line,
                  "level %d \"%s\", awaiting input %d, field editing %d, key reader waiting %d, keys queued %d, "
                  "messages posted %d, redraw kept %d, application active %d; the window system's active window "
                  "\"%s\", focus on level %d (-1: none)",
                  wolm::current_level, plat::window_title(top.window).c_str(), wolm::awaiting_input,
                  wolm::field_edit_active, wolm::key_waiting, wolm::key_queued(), plat::posted_count(),
                  wolm::key_redraw_kept, wolm::app_active, plat::window_title(plat::active_window()).c_str(),
                  plat::focus_window() == plat::no_window ? -1 : wolm::win_level_of_window(plat::focus_window()));
    return more_state ? more_state() + "; " + line : std::string(line);
}

// What the program was doing when the run got stuck, for the report.
inline void report_stall()
{
    std::fprintf(stderr, "stuck before step %zu of %zu: %s\n", next_step, script.size(), program_state().c_str());
    std::fflush(stderr);
}

// A run that the watchdog ends (program_driver.h) reports where it was
// stuck first.
inline void report_stall_and_end(int)
{
    report_stall();
    std::_Exit(9);
}

// While a step waits, steps.txt notes under its line each state of the
// program that has held for 20 ticks in a row ("  state: ..."), once: a run
// that hangs, even one ctest's timeout ends before the watchdog reports,
// leaves in its folder what stood between the program and the step.
inline std::string state_seen, state_noted;
inline int state_ticks = 0;
inline void note_waiting_state()
{
    std::string state = program_state();
    if (state != state_seen) {
        state_seen = std::move(state);
        state_ticks = 0;
    } else if (++state_ticks == 20 && state_seen != state_noted) {
        state_noted = state_seen;
        step_log << "  state: " << state_noted << std::endl;
    }
}

// Runs the next step when it is ready; true when one ran.
inline bool run_ready_step()
{
    if (next_step < script.size() && script[next_step].ready()) {
        script[next_step++].act();
        if (step_log.is_open() && next_step != step_logged && next_step < script.size()) {
            step_logged = next_step;
            step_log << "waits for step " << next_step << std::endl;
            state_seen.clear();
            state_noted.clear();
        }
        return true;
    }
    if (step_log.is_open() && next_step < script.size())
        note_waiting_state();
    return false;
}

// No key waits to be read, no message waits to be delivered (a drawn
// button's click is one), no page switch is kept back, the program waits
// in its key reader, and the window system counts it as the active
// application: a click or key given at any other moment (a routine that
// pumps while it draws or shows its progress) could be taken by a
// statement that only polls, or purged before the next field reads it; and
// while a closed dialog's window has left the application inactive for a
// moment, a click on a drawn button is only an activation.
inline bool idle()
{
    return wolm::key_queued() == 0 && plat::posted_count() == 0 && wolm::key_redraw_kept == 0 &&
           wolm::key_waiting == 1 && wolm::app_active == 1;
}

// The save question of a mask left with typed data waits.
inline bool save_question_waits()
{
    return wolm::msg_box_open == 1 && wolm::awaiting_input == 1 && idle() &&
           plat::window_title(wolm::levels[wolm::current_level].window) == "A C H T U N G";
}

inline void push(std::initializer_list<int> keys)
{
    for (int k : keys)
        wolm::key_push_code(k);
}

// Text typed by the user, a key per character.
inline void type(const std::string& text)
{
    for (char c : text)
        wolm::key_push_code(static_cast<unsigned char>(c));
}

// The start screen with its menu waits for the user.
inline bool on_start_screen() { return wolm::current_level == 0 && wolm::menu_is_shown(0) && idle(); }

// The main window with everything over it, saved for a look.
inline void picture(const std::string& name)
{
    plat::test::pump_until_idle();
    plat::test::save_png(wolm::levels[0].window, test_support::output_dir() + "/" + name);
}

// The control of a field of the current level; null when it has none.
inline wolm::control_node* control_of(int field)
{
    for (wolm::control_node* n = wolm::levels[wolm::current_level].control_list; n; n = n->next)
        if (n->field == field && n->kind != 'S')
            return n;
    return nullptr;
}

// A click in the middle of a field's control (standard or drawn); false
// when it has none.
inline bool click_field(int field)
{
    wolm::control_node* n = control_of(field);
    return n && test_support::click_control(*n);
}

// Scripted answers of the next folder and font dialogs: the user chooses.
inline void choose_folder(const std::string& path)
{
    plat::test::dialog_answer answer;
    answer.kind = plat::test::dialog_kind::folder;
    answer.choose = true;
    answer.paths = {path};
    plat::test::queue_dialog_answer(answer);
}
inline void choose_font(const std::string& face)
{
    plat::test::dialog_answer answer;
    answer.kind = plat::test::dialog_kind::font;
    answer.choose = true;
    answer.face = face;
    plat::test::queue_dialog_answer(answer);
}

// The start-up's questions and notices are answered as they come: "Nein"
// to the backup reminder, RETURN to the rest; a window the script plays
// itself (played gives true for its title) is left alone. Each window is
// answered once and traced as "ask:" and its title.
inline plat::Window answered = plat::no_window;
inline void answer_questions(std::ostream& trace, const std::function<bool(const std::string&)>& played)
{
    // Only a window whose dialogue waits for a key is answered: while a
    // dialog is being laid out or closes, the level on top can still be
    // the mask's, and a key pressed then would go to the mask.
    if (wolm::current_level == 0 || !idle() || wolm::awaiting_input != 1)
        return;
    const plat::Window w = wolm::levels[wolm::current_level].window;
    const std::string title = plat::window_title(w);
    if (w == answered || played(title))
        return;
    answered = w;
    trace << "ask:" << title << std::endl;
    if (title == "Datensicherung")
        push({wolm::key_right, wolm::key_return});
    else
        push({wolm::key_return});
}

// A fresh working folder whose settings file records the upgrade as done,
// and an empty script. Each run is a child process (the program ends its
// process).
class ProgramRun : public ::testing::Test {
protected:
    test_support::TempDir dir;
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "fast");
        std::ofstream(dir.file("qz4.ini")) << "[Sonstige Parameter]\r\nVersion_1_03=OK\r\n";
        script.clear();
        next_step = 0;
        step_logged = 0;
        state_seen.clear();
        state_noted.clear();
    }

    // Runs the program in the fixture's folder (or in folder, when given)
    // as a user starts it, at a fixed time (3 March 2025, 10:00) with
    // scripted file dialogs; tick runs on every timer tick.
    void start_program(std::ofstream& trace, void (*tick)(), const std::string& folder = "")
    {
        plat::test::script_dialogs(true);
        const wolm::local_now now{2025, 3, 3, 10, 0, 0};
        wolm::dat_set_now(&now);
        std::signal(SIGALRM, report_stall_and_end);
        const std::string run_folder = folder.empty() ? dir.path() : folder;
        step_log.open(run_folder + "/steps.txt", std::ios::app);
        program_driver::run(run_folder, "", trace, tick);
    }

    // What the run wrote to its trace file.
    std::string trace_text() const { return test_support::read_file_bytes(dir.file("trace.txt")); }
};

} // namespace program_script

#pragma once
// The print preview on real windows: the printer layer under test (real
// PDF output through the print dialog's scripted answers), the window layer
// started offscreen with the mask engine connected, and a driver window
// whose timer plays the user: each step of the script runs when the keys
// queued so far are taken and its condition holds.
#include <deque>
#include <fstream>
#include <functional>
#include <string>

#include "mask/msg_box_error.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/timer.h"
#include "print/preview/prev_display.h"
#include "print/preview/prev_frame.h"
#include "print/preview/prev_run.h"
#include "print/preview/prev_view.h"
#include "runtime/key_queue.h"
#include "tests/mask/mask_windows.h"
#include "tests/print/print_fixture.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace preview_test {

struct step {
    std::function<bool()> ready;
    std::function<void()> act;
};

inline std::deque<step> script;
inline int ticks = 0;

// The preview shows its page area and waits for a key.
inline bool preview_waits()
{
    using namespace wolm;
    return prev_display_window != plat::no_window && levels[current_level].kind == level_kind::preview && key_queued() == 0;
}

inline intptr_t driver_proc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    if (message == plat::msg::timer) {
        ++ticks;
        if (!script.empty() && wolm::key_queued() == 0 && script.front().ready()) {
            const step s = script.front();
            script.pop_front();
            s.act();
        }
        return 0;
    }
    return plat::default_proc(w, message, wparam, lparam);
}

class PreviewRun : public print_test::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        mask_windows::reset_state();
        ASSERT_TRUE(mask_windows::start_windows());
        mask_windows::print_to_screen_only(screen_ops);
        wolm::msg_box_install();
        wolm::prev_install();
        wolm::prn_device_factory = wolm::prn_make_device;
        plat::test::script_dialogs(true);
        script.clear();
        ticks = 0;
        static bool registered = false;
        if (!registered)
            registered = plat::register_class("preview_test_driver", driver_proc, 0);
        plat::create_params p;
        p.class_name = "preview_test_driver";
        driver = plat::create_window(p);
        plat::set_timer(driver, 1, 20);
    }
    void TearDown() override
    {
        script.clear();
        plat::destroy_window(driver);
        wolm::__win_close_all();
        plat::destroy_window(wolm::levels[0].window);
        plat::test::pump_until_idle();
        wolm::print_set_target(nullptr);
        PrintTest::TearDown();
    }
    // A recorder file of documents, each a list of pages, each page a list
    // of text lines (drawn one below the other from 1 inch down).
    std::string recording(const std::vector<std::vector<std::vector<std::string>>>& documents,
                          const std::string& name = "druck.dat")
    {
        std::string text;
        for (const auto& doc : documents) {
            text += "@S 0 0  1440 1440  -1\r\n";
            for (const auto& page : doc) {
                text += "@N 11906 16838  1 0 \r\n@F 0 200 280 0 0 P Arial\r\n@C 0 0 0  255 255 255\r\n"
                        "@G 144.00000 240 0 20 \r\n";
                int y = 1440;
                for (const std::string& line : page) {
                    text += "@T 1440 " + std::to_string(y) + " 0 " + std::to_string(line.size() * 110) + " " +
                            std::to_string(line.size()) + " " + line + "\r\n";
                    y += 280;
                }
            }
        }
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static plat::test::dialog_answer pdf(const std::string& path)
    {
        plat::test::dialog_answer a;
        a.kind = plat::test::dialog_kind::print;
        a.choose = !path.empty();
        if (!path.empty())
            a.paths = {path};
        return a;
    }
    static void then(std::function<void()> act) { script.push_back({preview_waits, std::move(act)}); }
    static void keys(std::initializer_list<int> codes)
    {
        for (int k : codes)
            wolm::key_push_code(k);
    }
    wolm::print_target_ops screen_ops{};
    plat::Window driver = plat::no_window;
};

} // namespace preview_test

// What the real start joins: the window layer's start and the application's
// preparation (app_prepare, as app_main runs it before its first start-up
// routine) fill every hook slot of the layers below the application. Each
// slot of the sources is listed here: installed by the start, or absent
// with the reason. The slots are found by reading the headers of the
// layers, so a slot added without being installed (or listed) fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/main/app_main.h"
#include "app/frame/events.h"
#include "app/frame/masks_current.h"
#include "app/common/app_toolkit.h"
#include "app/save/save_journal.h"
#include "app/save/whole_save.h"
#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "db/isam_hooks.h"
#include "db/record_pack.h"
#include "db/isam_commands.h"
#include "db/isam_optimistic.h"
#include "db/reorg_commit.h"
#include "db/reorg_view.h"
#include "mask/cfg_dialog.h"
#include "mask/edit_display.h"
#include "mask/edit_drag.h"
#include "mask/edit_keys.h"
#include "mask/mask_state.h"
#include "runtime/key_events.h"
#include "mask/nested_input.h"
#include "mask/rt_mask_registry.h"
#include "plat/test_seam.h"
#include "print/printer/prn_printers.h"
#include "print/printer/prn_state.h"
#include "plat/window.h"
#include "runtime/busy_work.h"
#include "runtime/channel_printer.h"
#include "runtime/con_screen.h"
#include "runtime/config_file.h"
#include "runtime/con_print_screen.h"
#include "runtime/config_settings.h"
#include "runtime/key_wait.h"
#include "runtime/mail_send.h"
#include "runtime/msg_output.h"
#include "runtime/msg_sink.h"
#include "runtime/print_target.h"
#include "runtime/record_text.h"
#include "runtime/run_exec.h"
#include "runtime/sys_entry.h"
#include "runtime/sys_fatal.h"
#include "runtime/wait_hook.h"
#include "tests/support/temp_dir.h"
#include "win/chart_objects.h"
#include "win/ctl_node_ops.h"
#include "win/dlg_level.h"
#include "win/grid_paint_clear.h"
#include "win/menu_run.h"
#include "win/menu_select.h"
#include "win/picture_items.h"
#include "win/win_close.h"
#include "win/win_control.h"
#include "win/win_hooks.h"
#include "win/win_level.h"
#include "win/win_level_proc.h"
#include "win/win_main_proc.h"
#include "win/win_proc_state.h"
#include "win/win_scroll.h"
#include "win/win_start.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;

// --- The slots of the sources -------------------------------------------

// Every hook slot the headers of runtime/, db/, win/, mask/ and app/
// declare: function-pointer members of structures ("struct::member"),
// global function pointers ("name") and installers that take a function or
// a table of them ("installer(type)").
std::set<std::string> slots_in_sources()
{
    // The headers are read in three passes, since each needs what the one before gathered: the
    // names of the pointer types first, then the members and globals of those types, then the
    // installers that take such a type or a structure found to hold one. A single pass would miss
    // a type that is used in a header read before the one that declares it.
    const fs::path root = fs::path(test_support::tests_dir()).parent_path();
    std::vector<fs::path> headers;
    // The layers are folders beside tests/ and are walked with their subfolders. A layer not named
    // here has its slots neither found nor asked for, so a new layer with hooks has to join this
    // list. The iterator throws when a folder does not exist, which fails the test.
    for (const char* layer : {"runtime", "db", "win", "mask", "print", "app"})
        for (const auto& e : fs::recursive_directory_iterator(root / layer))
            if (e.path().extension() == ".h")
                headers.push_back(e.path());
    // The lines of each header are kept after the first pass, so that the later passes search the
    // same stripped text without opening the files again.
    std::vector<std::vector<std::string>> texts;
    std::set<std::string> pointer_types;  // using name = ... (*)(...)
    std::set<std::string> table_types;    // structures with function-pointer members
    // Takes an alias written on one line, with the empty (*) of a function-pointer type before the
    // semicolon: "using step_fn = void (*)(int);" gives step_fn. An alias broken before its (*) is
    // not seen.
    const std::regex alias(R"(using\s+(\w+)\s*=[^;]*\(\s*\*\s*\))");
    // Needs a name inside the brackets and an opening bracket after them: "int (*paint)(int);"
    // gives paint. The nameless (*) of an alias does not match, so an alias inside a structure is
    // not taken for a member.
    const std::regex member(R"(\(\s*\*\s*(\w+)\s*\)\s*\()");
    // The brace has to stand on the line of the structure's name. A structure with a base class,
    // or with its brace on the next line, is not opened, and its members are then not reported
    // under its name.
    const std::regex open_struct(R"(\bstruct\s+(\w+)\s*\{)");
    for (const fs::path& h : headers) {
        std::ifstream in(h);
        std::vector<std::string> lines;
        // The text after // is cut off before any search, so that a brace in a comment cannot
        // upset the depth count below and a declaration quoted in a comment is not taken for a
        // slot. Block comments stay in the text.
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.substr(0, line.find("//")));
        // Searches each line once, so one alias per line is taken.
        for (const std::string& l : lines) {
            std::smatch m;
            if (std::regex_search(l, m, alias))
                pointer_types.insert(m[1]);
        }
        // The lines are moved, not copied; the vector they leave is declared anew for the next
        // header.
        texts.push_back(std::move(lines));
    }
    // These three names are accepted whatever the first pass finds. They also keep the alternation
    // from starting with a bar, which would add an empty choice to the patterns built from it.
    std::string types = "event_handler|menu_callback|control_callback";
    // The names go into the patterns unescaped. That works because the alias pattern captures word
    // characters alone, none of which has a special meaning in a regular expression.
    for (const std::string& t : pointer_types)
        types += "|" + t;
    // The type must begin the line, after an optional const, and the name must be followed by =, ;
    // or [. So "step_fn hook = nullptr;" gives hook, and an array of pointers counts as one slot,
    // while a function that returns such a type is passed over because a bracket follows its name.
    const std::regex typed_member("^\\s*(?:const\\s+)?(?:" + types + ")\\s+(\\w+)\\s*(=|;|\\[)");
    // The counterpart for a global declared through an alias: "extern step_fn hook;" gives hook.
    // Without extern a global is not found, which leaves out variables that are merely defined in
    // a header.
    const std::regex typed_global("extern\\s+(?:const\\s+)?(?:" + types + ")\\s+(\\w+)");
    // The counterpart for a global with its pointer type written out: "extern void (*hook)(int);"
    // gives hook.
    const std::regex pointer_global(R"(extern[^;]*\(\s*\*\s*(\w+)\s*\)\s*\()");

    // A set, so a slot declared in two headers, or found by two patterns, is listed once.
    std::set<std::string> found;
    for (const auto& lines : texts) {
        // A stack, because structures nest: a member belongs to the innermost one open, and the
        // outer one is current again once the inner one is popped. It starts empty for each
        // header, as does the depth, so unbalanced braces in one file do not reach the next.
        std::vector<std::pair<std::string, int>> open;  // structure, depth at its brace
        int depth = 0;
        for (const std::string& l : lines) {
            std::smatch m;
            // The depth is noted before this line's own braces are counted. A structure inside one
            // namespace is pushed with 1; after the line the depth is 2, so the following lines
            // count as its body, until its closing brace brings the depth back to 1 and it is
            // popped.
            if (std::regex_search(l, m, open_struct))
                open.emplace_back(m[1], depth);
            // On the line that opens a structure the depth still equals the noted one, so that
            // line goes to the branch for globals. A structure written wholly on one line
            // therefore contributes no members.
            if (!open.empty() && depth > open.back().second) {
                // Goes through every match, since several written-out pointers may share a line;
                // the typed form below is anchored to the line's start and gives at most one.
                for (std::sregex_iterator i(l.begin(), l.end(), member), end; i != end; ++i) {
                    found.insert(open.back().first + "::" + (*i)[1].str());
                    // Remembers the structure as a table of hooks, so that the last pass
                    // recognises an installer that takes it. The found set alone would not do, as
                    // it holds the joined names.
                    table_types.insert(open.back().first);
                }
                if (std::regex_search(l, m, typed_member)) {
                    found.insert(open.back().first + "::" + m[1].str());
                    table_types.insert(open.back().first);
                }
            } else if (std::regex_search(l, m, pointer_global) || std::regex_search(l, m, typed_global)) {
                // The capture is from whichever of the two patterns matched: the second is tried
                // only if the first failed, and it then overwrites the match. Both keep the name
                // in group 1.
                found.insert(m[1]);
            }
            // Counted after the searches, so a line is judged by the depth at its start. A member
            // on the same line as the closing brace still belongs to the structure.
            for (char c : l)
                depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            // A loop and not a single test, since one line may close several structures at once.
            while (!open.empty() && depth <= open.back().second)
                open.pop_back();
        }
    }
    // Installers: a function whose name holds "set" and whose one parameter
    // is a function pointer or a table of them.
    std::string installed_types = types;
    // The structures can be added only now, when the second pass has been through all headers: an
    // installer may be declared in a header read before its table's.
    for (const std::string& t : table_types)
        installed_types += "|" + t;
    // The declaration has to fit on one line, with a single parameter that has no default value.
    // const, & and * are read over and not kept, so "void con_set_hooks(const con_hooks& h);"
    // becomes con_set_hooks(con_hooks). The pattern asks only for "set" somewhere in the name, so
    // a name with "reset" matches too; lst_db_search_reset(browse_state) is listed below for that
    // reason.
    const std::regex installer("\\b(\\w*set\\w*)\\(\\s*(?:const\\s+)?(" + installed_types +
                               ")\\s*[*&]?\\s*\\w*\\s*\\)\\s*;");
    for (const auto& lines : texts)
        for (const std::string& l : lines) {
            std::smatch m;
            // The type is part of the name, so two overloads that take different types are two
            // slots, each needing its own row.
            if (std::regex_search(l, m, installer))
                found.insert(m[1].str() + "(" + m[2].str() + ")");
        }
    return found;
}

// --- What the start is expected to do -------------------------------------

struct slot_row {
    // Has to be spelled exactly as slots_in_sources builds it, as the test joins the two lists by
    // this text: "struct::member", a bare global name, or "installer(type)" without const, & or *.
    std::string name;
    // True when the slot is filled now; null for records filled per use.
    std::function<bool()> filled;
    // Empty: the start installs it. Otherwise why it stays empty.
    std::string absent;
};

// Takes any object pointer, so the rows cast their function pointers to void* first; a function
// pointer does not convert by itself.
bool set(const void* p) { return p != nullptr; }

// An installer that hands back the previous function: filled when what the
// start left differs from what the installer's null restores.
template <typename Fn>
std::function<bool()> by_installer(Fn (*installer)(Fn))
{
    // Holds for both kinds of installer. Where null is kept as null, a function f left by the
    // start gives f against null: filled. Where null puts a default d in place, a slot still at
    // its default gives d against d: not filled.
    return [installer] {
        // Empties the slot for a moment to learn what it held. Nothing may run between this call
        // and the next that would use the hook.
        const Fn now = installer(nullptr);
        // Does two things at once: it hands back what the null had turned into, and it restores
        // what the start installed, so the probe leaves the slot as it found it.
        const Fn fallback = installer(now);
        return now != fallback;
    };
}

// Given as a row's reason, this text makes the test demand that the slot is empty. A start that
// filled it would fail and print the reason.
const char browse[] = "modeless browse lists: no call of the program opens one, a browse list runs its own loop";
// Shared by the rows for tiles in the key hooks, the window services, the menu hooks and the mask
// engine. They hold together: a start that created a tile control would turn them into failures as
// a group.
const char tiles[] = "installed by the first tile control that is created and kept for the run; the start shows none";
// Only for the reader of the list: rec gives these rows no probe, and the test skips a row without
// one before it looks at the reason.
const char record[] = "a record the caller fills for each use, not a seam of the start";

// Building the rows reads no slot. The probes run later, one by one, in the test's loop, so they
// see the state at that moment. They therefore may hold nothing that ends with this function,
// except by copy.
std::vector<slot_row> expected_slots()
{
    std::vector<slot_row> rows;
    // Without a third argument the reason is empty, which means that the start must fill the slot.
    // Forgetting the reason for a slot meant to be empty thus shows as a failure, not as silence.
    auto add = [&rows](std::string name, std::function<bool()> filled, std::string absent = "") {
        rows.push_back({std::move(name), std::move(filled), std::move(absent)});
    };
    // For a slot whose contents say nothing about the start. The null probe leaves just the check
    // that the name still exists in the headers.
    auto rec = [&add](std::string name) { add(std::move(name), nullptr, record); };

    // The runtime.
    const key_hook_table& k = key_hooks;
    // Capturing by reference is right here although the probe outlives this function: k is itself
    // a reference, so the lambda refers to the key_hooks table and not to a local. A local copy of
    // the table could not be captured this way. The same holds for dd, w, dh, c, mh, mk and ps
    // below.
    add("key_hook_table::level_input_mode", [&] { return set(reinterpret_cast<void*>(k.level_input_mode)); });
    add("key_hook_table::level_has_dialog", [&] { return set(reinterpret_cast<void*>(k.level_has_dialog)); });
    add("key_hook_table::focus_on_level", [&] { return set(reinterpret_cast<void*>(k.focus_on_level)); });
    add("key_hook_table::reactivate_level", [&] { return set(reinterpret_cast<void*>(k.reactivate_level)); });
    add("key_hook_table::reset_cursor", [&] { return set(reinterpret_cast<void*>(k.reset_cursor)); });
    add("key_hook_table::nested_input", [&] { return set(reinterpret_cast<void*>(k.nested_input)); });
    // The reason turns the expectation round: this one must be empty, while its neighbour for
    // array lists must be filled.
    add("key_hook_table::db_list_event", [&] { return set(reinterpret_cast<void*>(k.db_list_event)); }, browse);
    add("key_hook_table::array_list_event", [&] { return set(reinterpret_cast<void*>(k.array_list_event)); });
    add("key_hook_table::dialog_running", [&] { return set(reinterpret_cast<void*>(k.dialog_running)); });
    add("key_hook_table::redraw", [&] { return set(reinterpret_cast<void*>(k.redraw)); }, tiles);
    add("key_hook_table::redraw_ready", [&] { return set(reinterpret_cast<void*>(k.redraw_ready)); }, tiles);
    add("key_hook_table::locate_home", [&] { return set(reinterpret_cast<void*>(k.locate_home)); });
    add("key_hook_table::menu_active", [&] { return set(reinterpret_cast<void*>(k.menu_active)); });
    add("key_hook_table::menu_key_test", [&] { return set(reinterpret_cast<void*>(k.menu_key_test)); });
    add("key_hook_table::menu_select", [&] { return set(reinterpret_cast<void*>(k.menu_select)); });
    add("key_hook_table::hide_caret", [&] { return set(reinterpret_cast<void*>(k.hide_caret)); });
    // Reads the global directly and so needs no capture.
    add("msg_hook_table::status_text", [] { return set(reinterpret_cast<void*>(msg_hooks.status_text)); });
    add("msg_hook_table::error_box", [] { return set(reinterpret_cast<void*>(msg_hooks.error_box)); });
    add("msg_box_observer", [] { return set(reinterpret_cast<void*>(msg_box_observer)); },
        "a test's view of the messages shown as the dialog; the program has no use for it");
    add("busy_hooks_t::begin", [] { return set(reinterpret_cast<void*>(busy_hooks.begin)); });
    add("busy_hooks_t::end", [] { return set(reinterpret_cast<void*>(busy_hooks.end)); });
    add("busy_hooks_t::tick", [] { return set(reinterpret_cast<void*>(busy_hooks.tick)); });
    add("mail_hooks_t::keybar_mode", [] { return set(reinterpret_cast<void*>(mail_hooks.keybar_mode)); });
    add("mail_hooks_t::pump", [] { return set(reinterpret_cast<void*>(mail_hooks.pump)); });
    add("mail_hooks_t::activate_top", [] { return set(reinterpret_cast<void*>(mail_hooks.activate_top)); });
    add("run_hooks_t::cursor_home", [] { return set(reinterpret_cast<void*>(run_hooks.cursor_home)); });
    add("run_hooks_t::waiting", [] { return set(reinterpret_cast<void*>(run_hooks.waiting)); });
    const char* con_members[] = {"level_info",      "print_at",        "print_title", "text_width_cells",
                                 "clear_window",    "place_caret",     "scroll",      "set_text_colours",
                                 "set_screen_size", "take_attributes", "reset_attributes"};
    // The lambda copies the pointer m, which leads to a string literal and stays valid after the
    // local array con_members is gone.
    for (const char* m : con_members)
        add(std::string("con_hooks::") + m, [m] {
            // The table is all function pointers: each member by its place.
            const con_hooks& h = con_installed_hooks();
            // Must follow the order in which con_hooks declares its members, because the position
            // found here becomes the offset into the table. When a member is moved there, its name
            // has to move here too.
            static const char* const order[] = {"level_info",      "print_at",        "print_title",
                                                "text_width_cells", "clear_window",    "place_caret",
                                                "scroll",          "set_text_colours", "set_screen_size",
                                                "take_attributes", "reset_attributes"};
            // Stops the build when a member is added or removed without its name here: eleven
            // names ask for eleven pointers, 88 bytes where a pointer takes 8. It compares sizes
            // only and does not notice a changed order.
            static_assert(sizeof(con_hooks) == sizeof(order) / sizeof(order[0]) * sizeof(void (*)()));
            // The search has no bound, so each name in con_members must also stand in order.
            // "scroll", for instance, stops at 6, the seventh pointer of the table.
            int i = 0;
            while (std::strcmp(order[i], m) != 0)
                ++i;
            void (*p)() = nullptr;
            // Copies the bytes of one pointer, which works for members of different function types
            // without naming each type. The value is compared with null and not called.
            std::memcpy(&p, reinterpret_cast<const char*>(&h) + i * sizeof p, sizeof p);
            return p != nullptr;
        });
    // The installer takes the table as a whole, so one member is enough to show that it was
    // called.
    add("con_set_hooks(con_hooks)", [] { return set(reinterpret_cast<void*>(con_installed_hooks().print_at)); });
    // The members are reached through one table pointer, so the nine rows share one question,
    // whether the start exchanged the table. The name m serves for the row and is not used by the
    // probe; an empty member inside an installed table would not show here.
    for (const char* m : {"channel_handle", "printer_handle", "write_text", "handle_column", "screen_print",
                          "screen_column", "screen_line_end", "take_attributes", "reset_attributes"})
        add(std::string("print_target_ops::") + m, [] {
            // The same exchange as in by_installer: null brings back the fallback table, and the
            // second call reports it while putting the start's table back.
            const print_target_ops* now = print_set_target(nullptr);
            const print_target_ops* fallback = print_set_target(now);
            return now != fallback;
        });
    add("print_set_target(print_target_ops)", [] {
        // As above, with the second call inside the comparison: it returns the fallback and has
        // restored the table by the time the two are compared.
        const print_target_ops* now = print_set_target(nullptr);
        return print_set_target(now) != now;
    });
    // Here too the three members stand or fall with the table; there is a getter for it, so
    // nothing has to be exchanged.
    for (const char* m : {"job_open", "job_out", "job_end"})
        add(std::string("ch_printer_ops::") + m, [] { return ch_printer() != nullptr; });
    add("ch_set_printer(ch_printer_ops)", [] { return ch_printer() != nullptr; });
    add("print_screen_service", [] { return set(reinterpret_cast<void*>(print_screen_service)); });
    add("before_leaving_masks", [] { return set(reinterpret_cast<void*>(before_leaving_masks)); });
    // The three rows look at pack alone and the installer's row at unpack. has_deletion_byte has a
    // row, so its name is accounted for, but its own value is not read.
    for (const char* m : {"pack", "unpack", "has_deletion_byte"})
        add(std::string("record_text_seam::") + m,
            [] { return set(reinterpret_cast<void*>(record_text_installed_seam().pack)); });
    add("db_set_record_text_seam(record_text_seam)",
        [] { return set(reinterpret_cast<void*>(record_text_installed_seam().unpack)); });
    // With a reason given, by_installer must answer false: what the start left has to be the same
    // as what null restores.
    add("msg_set_sink(msg_sink_fn)", by_installer(&msg_set_sink),
        "null is the message statements themselves, which show every message; tests put a recorder here");
    add("msg_set_beep(beep_fn)", by_installer(&msg_set_beep));
    add("sys_set_wait(wait_fn)", by_installer(&sys_set_wait));
    add("ini_set_window_query(ini_window_query_fn)", by_installer(&ini_set_window_query));
    // Asks the runtime whether a function is there, so unlike its neighbours this probe does not
    // disturb the slot.
    add("sys_set_app_end(app_end_fn)", [] { return sys_app_end_installed(); });
    // Looks at the table the application supplies and not at one stored in the runtime, since this
    // test calls win_start and app_prepare itself and does not go through the runtime's entry.
    for (const char* m : {"start_windows", "quit_windows", "app_runtime_hook", "app_main"})
        add(std::string("sys_start_table::") + m, [m] {
            const sys_start_table t = qz4::app_start_table();
            // A std::string so that == compares the characters; between two char pointers it would
            // compare addresses. A name that is none of the first three falls to app_main, so a
            // new member needs its own branch.
            const std::string n = m;
            return n == "start_windows"      ? set(reinterpret_cast<void*>(t.start_windows))
                   : n == "quit_windows"     ? set(reinterpret_cast<void*>(t.quit_windows))
                   : n == "app_runtime_hook" ? set(reinterpret_cast<void*>(t.app_runtime_hook))
                                             : set(reinterpret_cast<void*>(t.app_main));
        });
    rec("event_handlers");
    rec("isam_merge_job::compare");
    rec("menu_item::callback");
    rec("msg_box_request::measure");
    rec("runtime_mask_set::control_routine");

    // The database.
    const db_dictionary_hooks& dd = db_dictionary;
    add("db_dictionary_hooks::pack_record", [&] { return set(reinterpret_cast<void*>(dd.pack_record)); });
    add("db_dictionary_hooks::unpack_record", [&] { return set(reinterpret_cast<void*>(dd.unpack_record)); });
    add("db_dictionary_hooks::build_key", [&] { return set(reinterpret_cast<void*>(dd.build_key)); });
    add("db_dictionary_hooks::record_vars", [&] { return set(reinterpret_cast<void*>(dd.record_vars)); });
    add("db_dictionary_hooks::field_count", [&] { return set(reinterpret_cast<void*>(dd.field_count)); });
    add("db_dictionary_hooks::field_desc", [&] { return set(reinterpret_cast<void*>(dd.field_desc)); });
    // The six rows above look at the members, this one at the database layer's own answer to
    // whether it has its dictionary.
    add("db_set_dictionary_hooks(db_dictionary_hooks)", [] { return db_dictionary_ready(); });
    // Every operation of the 31 data files: the engine's defaults, and the
    // dictionary's files on top.
    for (const char* m : {"open", "close", "unlock", "lock", "del", "read_next", "read_previous", "read",
                          "search_to_file", "rewrite", "start", "insert", "reorganise", "users", "count", "find",
                          "read_block", "engine"})
        add(std::string("db_file_ops_t::") + m, [m] {
            // The table is taken as 17 arrays of db_file_slots pointers, one array per operation,
            // followed by the single engine pointer. A new operation breaks this size and has to
            // be added both to the names of the loop and to order.
            static_assert(sizeof(db_file_ops_t) == (17 * db_file_slots + 1) * sizeof(void (*)()));
            const std::string n = m;
            // Answered first because engine is one pointer and not an array. It is missing from
            // order, so the search below would run past the end with it.
            if (n == "engine")
                return set(reinterpret_cast<void*>(db_file_ops.engine));
            // In the order of the arrays in db_file_ops_t, as the index becomes the column of the
            // offset; the size check above does not prove the order.
            static const char* const order[] = {"open", "close", "unlock", "lock", "del", "read_next",
                                                "read_previous", "read", "search_to_file", "rewrite", "start",
                                                "insert", "reorganise", "users", "count", "find", "read_block"};
            int column = 0;
            while (n != order[column])
                ++column;
            // Files count from 1, so entry 0 of each array is left out. One empty entry among the
            // 31 makes the whole row fail, and the message names the operation but not the file.
            for (int file = 1; file <= 31; ++file) {
                void (*p)() = nullptr;
                // Skips the whole arrays before this operation, then goes to the file: "lock" is
                // column 3, so its pointer for file 5 is number 3 * db_file_slots + 5, counted
                // from 0.
                std::memcpy(&p,
                            reinterpret_cast<const char*>(&db_file_ops) +
                                (static_cast<std::size_t>(column) * db_file_slots + file) * sizeof p,
                            sizeof p);
                if (p == nullptr)
                    return false;
            }
            return true;
        });
    // Expected to be at its fallback: the row fails if the start puts a function of its own here.
    add("isam_set_wait_hook(isam_wait_fn)", by_installer(&isam_set_wait_hook),
        "null is the runtime's one wait, which the window layer makes pump messages");
    add("isam_set_key_hook(isam_key_fn)", by_installer(&isam_set_key_hook),
        "null is the runtime's key wait, which the program uses");
    add("isam_set_ask_hook(isam_ask_fn)", by_installer(&isam_set_ask_hook));
    add("isam_set_message_hook(isam_message_fn)", by_installer(&isam_set_message_hook),
        "null hands the engine's texts to the message statements, which the window layer shows");
    add("db_set_field_table_loader(field_table_loader_fn)", by_installer(&db_set_field_table_loader));
    add("isam_set_reorg_step_hook(isam_reorg_step_fn)", by_installer(&isam_set_reorg_step_hook),
        "a test's view of the rebuild's steps; the program has no use for it");
    // A plain global pointer without an installer, so it is read directly, like
    // save_journal_made_hook below.
    add("whole_save_step_hook", [] { return set(reinterpret_cast<void*>(qz4::whole_save_step_hook)); },
        "a test's view of a save's steps (to kill it at each); the program has no use for it");
    add("save_journal_made_hook", [] { return set(reinterpret_cast<void*>(qz4::save_journal_made_hook)); },
        "a test's look at a save's journal before it is locked; the program has no use for it");
    add("md_set_written(md_written_fn)", by_installer(&qz4::md_set_written));
    add("isam_set_change_step_hook(isam_change_step_fn)", by_installer(&isam_set_change_step_hook),
        "a test's view of a change command's steps; the program has no use for it");
    add("isam_set_read_run_hook(isam_read_run_fn)", by_installer(&isam_set_read_run_hook),
        "a test's view of a read run without locks; the program has no use for it");
    // Each of the three rows asks for the complete view, so a single missing member fails them
    // all.
    for (const char* m : {"open", "show", "close"})
        add(std::string("isam_reorg_view::") + m, [] {
            // Installing an empty view hands back the present one by value; the next line puts
            // that copy back before its members are looked at, so the rebuild's view is absent
            // only between the two calls.
            const isam_reorg_view now = isam_set_reorg_view(isam_reorg_view{});
            isam_set_reorg_view(now);
            return now.open && now.show && now.close;
        });
    add("isam_set_reorg_view(isam_reorg_view)", [] {
        const isam_reorg_view now = isam_set_reorg_view(isam_reorg_view{});
        isam_set_reorg_view(now);
        return set(reinterpret_cast<void*>(now.open));
    });

    // The window layer.
    const win_service_table& w = win_services;
    add("win_service_table::paint", [&] { return set(reinterpret_cast<void*>(w.paint)); });
    add("win_service_table::caret_create", [&] { return set(reinterpret_cast<void*>(w.caret_create)); });
    add("win_service_table::caret_destroy", [&] { return set(reinterpret_cast<void*>(w.caret_destroy)); });
    add("win_service_table::keybar_mouse_down", [&] { return set(reinterpret_cast<void*>(w.keybar_mouse_down)); });
    add("win_service_table::keybar_mouse_up", [&] { return set(reinterpret_cast<void*>(w.keybar_mouse_up)); });
    add("win_service_table::objects_mouse_down", [&] { return set(reinterpret_cast<void*>(w.objects_mouse_down)); });
    add("win_service_table::objects_mouse_up", [&] { return set(reinterpret_cast<void*>(w.objects_mouse_up)); });
    add("win_service_table::click_to_field", [&] { return set(reinterpret_cast<void*>(w.click_to_field)); });
    // This and the six tile rows after it must be empty after the start, unlike the other services
    // of this table.
    add("win_service_table::tile_char", [&] { return set(reinterpret_cast<void*>(w.tile_char)); }, tiles);
    add("win_service_table::tile_char_shown", [&] { return set(reinterpret_cast<void*>(w.tile_char_shown)); }, tiles);
    add("win_service_table::tile_mouse", [&] { return set(reinterpret_cast<void*>(w.tile_mouse)); }, tiles);
    add("win_service_table::tile_keydown", [&] { return set(reinterpret_cast<void*>(w.tile_keydown)); }, tiles);
    add("win_service_table::tile_paint", [&] { return set(reinterpret_cast<void*>(w.tile_paint)); }, tiles);
    add("win_service_table::tile_draw", [&] { return set(reinterpret_cast<void*>(w.tile_draw)); }, tiles);
    add("win_service_table::tile_host", [&] { return set(reinterpret_cast<void*>(w.tile_host)); }, tiles);
    add("win_service_table::alt_accelerator", [&] { return set(reinterpret_cast<void*>(w.alt_accelerator)); });
    add("win_service_table::relayout", [&] { return set(reinterpret_cast<void*>(w.relayout)); });
    add("win_service_table::reset_pressed", [&] { return set(reinterpret_cast<void*>(w.reset_pressed)); });
    add("win_service_table::wheel_to_control", [&] { return set(reinterpret_cast<void*>(w.wheel_to_control)); });
    add("win_service_table::refresh_tick", [&] { return set(reinterpret_cast<void*>(w.refresh_tick)); });
    add("win_service_table::reset_cursor", [&] { return set(reinterpret_cast<void*>(w.reset_cursor)); });
    add("win_service_table::status_refresh", [&] { return set(reinterpret_cast<void*>(w.status_refresh)); });
    add("win_service_table::config_dialog", [&] { return set(reinterpret_cast<void*>(w.config_dialog)); });
    add("win_service_table::caret_save", [&] { return set(reinterpret_cast<void*>(w.caret_save)); });
    add("win_service_table::caret_restore", [&] { return set(reinterpret_cast<void*>(w.caret_restore)); });
    add("win_service_table::keybar_text_set", [&] { return set(reinterpret_cast<void*>(w.keybar_text_set)); });
    add("win_service_table::keybar_restore_texts",
        [&] { return set(reinterpret_cast<void*>(w.keybar_restore_texts)); });
    add("win_service_table::reload_edit_field", [&] { return set(reinterpret_cast<void*>(w.reload_edit_field)); });
    add("win_service_table::invalidate_levels", [&] { return set(reinterpret_cast<void*>(w.invalidate_levels)); });
    add("win_service_table::fonts_create", [&] { return set(reinterpret_cast<void*>(w.fonts_create)); });
    const win_dialog_hook_table& dh = win_dialog_hooks;
    add("win_dialog_hook_table::load_vars", [&] { return set(reinterpret_cast<void*>(dh.load_vars)); });
    add("win_dialog_hook_table::install_tables", [&] { return set(reinterpret_cast<void*>(dh.install_tables)); });
    add("win_dialog_hook_table::free_context", [&] { return set(reinterpret_cast<void*>(dh.free_context)); });
    add("win_dialog_hook_table::set_level", [&] { return set(reinterpret_cast<void*>(dh.set_level)); });
    add("win_dialog_hook_table::get_navigation", [&] { return set(reinterpret_cast<void*>(dh.get_navigation)); });
    add("win_dialog_hook_table::set_navigation", [&] { return set(reinterpret_cast<void*>(dh.set_navigation)); });
    add("win_dialog_hook_table::set_key_texts", [&] { return set(reinterpret_cast<void*>(dh.set_key_texts)); });
    add("win_dialog_hook_table::destroy_controls",
        [&] { return set(reinterpret_cast<void*>(dh.destroy_controls)); });
    add("win_dialog_hook_table::remove_kbhook", [&] { return set(reinterpret_cast<void*>(dh.remove_kbhook)); });
    add("win_dialog_hook_table::clear_exit_flag", [&] { return set(reinterpret_cast<void*>(dh.clear_exit_flag)); });
    const win_control_service_table& c = win_control_services;
    add("win_control_service_table::find", [&] { return set(reinterpret_cast<void*>(c.find)); });
    add("win_control_service_table::mark_current", [&] { return set(reinterpret_cast<void*>(c.mark_current)); });
    add("win_control_service_table::clear_current", [&] { return set(reinterpret_cast<void*>(c.clear_current)); });
    add("win_control_service_table::install_hook", [&] { return set(reinterpret_cast<void*>(c.install_hook)); });
    add("win_control_service_table::remove_hook", [&] { return set(reinterpret_cast<void*>(c.remove_hook)); });
    add("win_control_service_table::button_state", [&] { return set(reinterpret_cast<void*>(c.button_state)); });
    add("win_control_service_table::toggle_check", [&] { return set(reinterpret_cast<void*>(c.toggle_check)); });
    add("win_control_service_table::select_radio", [&] { return set(reinterpret_cast<void*>(c.select_radio)); });
    add("win_control_service_table::sync_with_variable",
        [&] { return set(reinterpret_cast<void*>(c.sync_with_variable)); });
    add("win_control_service_table::filling_list", [&] { return set(reinterpret_cast<void*>(c.filling_list)); });
    add("win_control_service_table::focused", [&] { return set(reinterpret_cast<void*>(c.focused)); });
    add("win_control_service_table::hook_away", [&] { return set(reinterpret_cast<void*>(c.hook_away)); });
    add("win_control_service_table::hook_back", [&] { return set(reinterpret_cast<void*>(c.hook_back)); });
    add("win_control_service_table::focus_frame", [&] { return set(reinterpret_cast<void*>(c.focus_frame)); });
    add("win_control_service_table::edit_select", [&] { return set(reinterpret_cast<void*>(c.edit_select)); });
    // These globals are small tables of their own and are read by name, without a local reference.
    add("control_field_hooks::value", [] { return set(reinterpret_cast<void*>(control_field_access.value)); });
    add("control_field_hooks::assign", [] { return set(reinterpret_cast<void*>(control_field_access.assign)); });
    add("control_field_hooks::show_scrollbar",
        [] { return set(reinterpret_cast<void*>(control_field_access.show_scrollbar)); });
    const menu_hook_table& mh = menu_hooks;
    add("menu_hook_table::tile_cleanup", [&] { return set(reinterpret_cast<void*>(mh.tile_cleanup)); }, tiles);
    add("menu_hook_table::lists_reset", [&] { return set(reinterpret_cast<void*>(mh.lists_reset)); });
    add("menu_hook_table::runtime_masks_reset", [&] { return set(reinterpret_cast<void*>(mh.runtime_masks_reset)); });
    add("menu_hook_table::caret_recreate", [&] { return set(reinterpret_cast<void*>(mh.caret_recreate)); });
    add("menu_hook_table::preview_cleanup", [&] { return set(reinterpret_cast<void*>(mh.preview_cleanup)); });
    add("menu_hook_table::mouse_cursor_reset", [&] { return set(reinterpret_cast<void*>(mh.mouse_cursor_reset)); });
    add("menu_hook_table::message_dialog_tidy",
        [&] { return set(reinterpret_cast<void*>(mh.message_dialog_tidy)); });
    add("menu_hook_table::keybar_menu_layout", [&] { return set(reinterpret_cast<void*>(mh.keybar_menu_layout)); });
    add("menu_hook_table::screen_reset", [&] { return set(reinterpret_cast<void*>(mh.screen_reset)); });
    add("chart_layer_hooks::remove_window", [] { return set(reinterpret_cast<void*>(chart_hooks.remove_window)); });
    add("chart_layer_hooks::repaint_window", [] { return set(reinterpret_cast<void*>(chart_hooks.repaint_window)); });
    add("picture_layer_hooks::show", [] { return set(reinterpret_cast<void*>(picture_hooks.show)); });
    add("picture_layer_hooks::move", [] { return set(reinterpret_cast<void*>(picture_hooks.move)); });
    add("picture_layer_hooks::size", [] { return set(reinterpret_cast<void*>(picture_hooks.size)); });
    add("picture_layer_hooks::remove", [] { return set(reinterpret_cast<void*>(picture_hooks.remove)); });
    // list_scroll is an array of tables, one for each kind of list, while the headers declare the
    // member once. One row therefore answers for both kinds.
    for (const char* m : {"save", "restore", "redraw"})
        add(std::string("list_scroll_t::") + m, [m] {
            // Kinds 1 and 2 must both have the function; the first gap ends the probe with false.
            for (int kind : {1, 2}) {
                const list_scroll_t& l = list_scroll[kind];
                const std::string n = m;
                // Each branch is cast to void*, which gives the conditional one common type
                // whatever the signatures of the three members are.
                void* p = n == "save" ? reinterpret_cast<void*>(l.save)
                          : n == "restore" ? reinterpret_cast<void*>(l.restore)
                                           : reinterpret_cast<void*>(l.redraw);
                if (!set(p))
                    return false;
            }
            return true;
        });
    add("scroll_to_control", [] { return set(reinterpret_cast<void*>(scroll_to_control)); });
    add("on_main_cleared", [] { return set(reinterpret_cast<void*>(on_main_cleared)); });
    add("dlg_key_bar_refresh", [] { return set(reinterpret_cast<void*>(dlg_key_bar_refresh)); });
    // Must be empty at this point because the test stops after app_prepare and runs no start
    // screen; a test that went on to the menu would find it set.
    add("menu_alt_letter_handler", [] { return set(reinterpret_cast<void*>(menu_alt_letter_handler)); },
        "set when the menu bar is shown (the start screen shows it), so that Alt with a letter opens its items");
    add("drop_text_received", [] { return set(reinterpret_cast<void*>(drop_text_received)); });
    add("list_db_resize", [] { return set(reinterpret_cast<void*>(list_db_resize)); });
    add("list_array_resize", [] { return set(reinterpret_cast<void*>(list_array_resize)); });
    // If the start installed its own exit here, the row would fail, as the fallback is what the
    // program is meant to run with.
    add("win_set_process_exit(process_exit_fn)", by_installer(&win_set_process_exit),
        "null is the process's own exit, which the program uses; tests keep their process here");
    // From here on come records again: their names are checked against the headers, their contents
    // are not.
    rec("callback_record::function");
    rec("control_ref::callback");
    rec("control_node::callback");
    rec("win_level_observer::opened");
    rec("win_level_observer::destroyed");
    rec("win_level_observer::moved");
    // Written with add and a null probe to give a reason of its own in place of the shared one.
    // The effect is that of rec, so this and the next two rows do not check whether the pointer is
    // empty.
    add("picture_entry::draw", nullptr, "the drawing of a picture in the program's own set: a constant table, not a seam");
    add("text_piece_seen", nullptr, "a test seam: the layout check reads what the painter draws; the program tells no one");
    add("caption_line_seen", nullptr, "a test seam: the layout check reads a button caption's lines; the program tells no one");

    // The mask engine.
    const mask_engine_hooks& mk = mask_hooks;
    add("mask_engine_hooks::edit_field", [&] { return set(reinterpret_cast<void*>(mk.edit_field)); });
    add("mask_engine_hooks::redisplay", [&] { return set(reinterpret_cast<void*>(mk.redisplay)); });
    add("mask_engine_hooks::redisplay_position", [&] { return set(reinterpret_cast<void*>(mk.redisplay_position)); });
    add("mask_engine_hooks::mark_default_button",
        [&] { return set(reinterpret_cast<void*>(mk.mark_default_button)); });
    add("mask_engine_hooks::refresh_key_texts", [&] { return set(reinterpret_cast<void*>(mk.refresh_key_texts)); });
    // Must stay null, unlike the other members of this table, which the start has to fill.
    add("mask_engine_hooks::read_key", [&] { return set(reinterpret_cast<void*>(mk.read_key)); },
        "null is the runtime's key wait, which the program uses; tests script keys here");
    add("mask_engine_hooks::press_field", [&] { return set(reinterpret_cast<void*>(mk.press_field)); });
    add("mask_engine_hooks::may_leave", [&] { return set(reinterpret_cast<void*>(mk.may_leave)); });
    add("edit_display_hooks::show_field", [] { return set(reinterpret_cast<void*>(edit_display.show_field)); });
    add("edit_service_hooks::key_help", [] { return set(reinterpret_cast<void*>(edit_services.key_help)); });
    add("edit_service_hooks::print_screen", [] { return set(reinterpret_cast<void*>(edit_services.print_screen)); });
    add("tile_restore_hook", [] { return set(reinterpret_cast<void*>(tile_restore_hook)); }, tiles);
    add("cfg_look_number", [] { return set(reinterpret_cast<void*>(cfg_look_number)); });
    rec("tile_menu::action");
    rec("tile_menu::text_of");
    rec("array_list_state::dispatcher");
    rec("list_environment::handlers");
    rec("browse_state::dispatcher");
    // This and the next two are ordinary functions that work on a list's state. They are listed
    // because their names contain "set" and their one parameter is a structure with a function
    // pointer, which is all the installer pattern asks for.
    rec("lst_db_search_reset(browse_state)");
    rec("lst_db_set_bar(browse_state)");
    rec("lst_array_set_bars(array_list_state)");

    // Printing.
    const print_service_hooks& ps = print_services;
    add("print_service_hooks::preview", [&] { return set(reinterpret_cast<void*>(ps.preview)); });
    add("print_service_hooks::picture", [&] { return set(reinterpret_cast<void*>(ps.picture)); });
    add("print_service_hooks::chart_replay", [&] { return set(reinterpret_cast<void*>(ps.chart_replay)); });
    add("prn_device_factory", [] { return set(reinterpret_cast<void*>(prn_device_factory)); });
    add("prn_default_pdf_file", [] { return set(reinterpret_cast<void*>(prn_default_pdf_file)); });
    rec("rep_layout::dispatch");
    add("mask_switch_hook", [] { return set(reinterpret_cast<void*>(mask_switch_hook)); });
    // Empty is the working state here, so a function left behind by a test that scripts the
    // pointer would fail this row.
    add("drag_buttons", [] { return set(reinterpret_cast<void*>(drag_buttons)); },
        "null reads the mouse buttons from the system, which the program uses; tests script the pointer here");
    // The application hands its call-backs over as dialog_calls, which
    // become the members of the references its dialogues run over.
    for (const char* holder : {"mask_dialog_refs::", "dialog_calls::"})
        for (const char* m : {"dispatcher", "builder", "help_provider", "mask_switch"})
            add(std::string(holder) + m, [m] {
                // Asks the application for its references each time, so the eight rows, four names
                // under two structures, check what a dialogue would be given. The structures share
                // these probes, as the one is filled from the other.
                const mask_dialog_refs r = qz4::app_dialog_refs();
                const std::string n = m;
                return n == "dispatcher"      ? set(reinterpret_cast<void*>(r.dispatcher))
                       : n == "builder"       ? set(reinterpret_cast<void*>(r.builder))
                       : n == "help_provider" ? set(reinterpret_cast<void*>(r.help_provider))
                                              : set(reinterpret_cast<void*>(r.mask_switch));
            });
    // Joins control_routine, listed with the runtime's records above, to complete the rows of
    // runtime_mask_set.
    for (const char* m : {"runner", "builder", "routine", "help_provider", "mask_switch"})
        rec(std::string("runtime_mask_set::") + m);
    return rows;
}

// --- The test -------------------------------------------------------------

class Wiring : public ::testing::Test {
protected:
    // Removed with the fixture object, which googletest destroys after TearDown; by then the
    // process has left the folder.
    test_support::TempDir dir;
    // Taken while the fixture is constructed and so before SetUp changes the folder. Moved behind
    // that change, it would hold the temporary folder, and TearDown would have nowhere to go back
    // to.
    fs::path saved = fs::current_path();
    void SetUp() override
    {
        fs::create_directories(dir.file("config"));
        // The last argument replaces a value that is already set, so the start does not work with
        // the configuration of the user who runs the tests.
        setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
        // The start runs in an empty folder, so files it opens by a relative name are not those of
        // the source tree.
        fs::current_path(dir.path());
        // Comes last, when the variable and the working folder already point into the temporary
        // directory, and before the test calls win_start.
        ini_settings_reset();
    }
    // googletest calls this also when an ASSERT has ended the test early, so the working folder is
    // put back for the tests that follow in the same process.
    void TearDown() override
    {
        // Goes in the reverse order of the start: the open levels first, then the main window of
        // level 0, then the messages these closings have left. Only after that does the process
        // leave the folder.
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        fs::current_path(saved);
    }
};

TEST_F(Wiring, TheRealStartFillsEverySlotOrItIsListedAbsentWithItsReason)
{
    // Collected as text from the headers and independent of what runs, so this half of the
    // comparison could be made before or after the start.
    const std::set<std::string> in_sources = slots_in_sources();
    // A guard against a wrong root or patterns that no longer match: with hardly any names found,
    // nearly every row below would fail, and this one message takes the place of that list. The
    // number is a lower limit and need not follow each new slot.
    ASSERT_GT(in_sources.size(), 150u) << "the headers could not be read";
    // The window layer must be up before app_prepare runs. Both come before the first probe, since
    // the probes judge what these two calls leave behind.
    ASSERT_EQ(win_start("qz4"), 1);
    qz4::app_prepare("");

    // Gathers every row's name, including those without a probe, for the check in the other
    // direction after the loop.
    std::set<std::string> listed;
    for (const slot_row& row : expected_slots()) {
        listed.insert(row.name);
        // Catches a row whose slot was renamed or removed. It does not end the loop, so one run
        // reports all such rows, and the probe of this one is still made.
        EXPECT_TRUE(in_sources.count(row.name)) << row.name << " is listed but no longer in the sources";
        // An empty std::function counts as false, and calling it would throw, so the rows made by
        // rec end here with their name checked.
        if (!row.filled)
            continue;
        // Both directions are tested: an expected slot must be filled, and a slot with a reason
        // must be empty, so that a reason which no longer holds does not stay in the list. The
        // googletest macros are built to stand in an if and else without braces.
        if (row.absent.empty())
            EXPECT_TRUE(row.filled()) << row.name << " is empty after the start";
        else
            EXPECT_FALSE(row.filled()) << row.name << " is filled now; take back its reason: " << row.absent;
    }
    // The check that makes a new hook visible: a slot found in the headers without a row fails by
    // name, until it is given a probe, a reason or a place among the records.
    for (const std::string& name : in_sources)
        EXPECT_TRUE(listed.count(name)) << "hook slot " << name << " is neither installed by the start nor listed";

    // The application's dialogues hand the engine the key texts as the key
    // bar keeps them.
    EXPECT_EQ(qz4::app_dialog_refs().fkey_texts, qz4::fkey_text_table);
}

} // namespace

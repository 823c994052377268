#pragma once
// A headless mask dialogue for tests: masks are a few descriptor texts, the
// routines a table of lambdas, keys come from the real key queue, and a
// scripted field editor acts on them. Running out of keys fails the test
// and ends the dialogue instead of waiting.
//
// Scripted editor keys:
//   RETURN   leave the field forwards
//   Up       leave it backwards
//   ESC      the exit key
//   'a'..'z' typed: stored as the first character of a text value, then
//            the next key is read
//   'A'..'Z' runs the bound routine 100 + letter index ('A' = 100), then
//            the next key is read
// A disabled entry field is only shown (no key is read).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mask/call_routine.h"
#include "mask/field_order.h"
#include "mask/field_walk.h"
#include "mask/mask_context.h"
#include "mask/mask_dialog.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "win/win_level.h"

namespace mask_test {

using namespace wolm;

// One declared field: its descriptor and its variable's text.
struct field_def {
    std::string desc;
    std::string value;
};

struct mask_def {
    mask_def() = default;
    explicit mask_def(std::vector<field_def> f, int init = 0) : fields(std::move(f)), init_routine(init) {}
    std::vector<field_def> fields;
    std::string tab_list;  // empty: identity order
    bool window = false;   // opens a window level of its own
    int init_routine = 0;
};

// Descriptor of an entry text field at (row, column) with width w and
// entry/exit routines; kind and enabled flag can be changed.
inline std::string entry_field(int row, int column, int width, int entry = 0, int exit = 0, char kind = 'D',
                               char enabled = 'J', char type = 'A')
{
    char buf[128];
    std::snprintf(buf, sizeof buf, "%02d%02d%03d00 N%cD%cIAJ          0N%03d%03d%c00              %03d", row,
                  column % 100, width, kind, enabled, entry, exit, type, column);
    std::string s = buf;
    s.append(static_cast<size_t>(width), type == 'A' ? '&' : '#');
    return s;
}

// The variables and function-key tables of the scripted caller.
struct caller : dialog_vars {
    int fkey_routines[fkey_slot_count] = {};
    char* fkey_texts[fkey_slot_count] = {};
};

// The storage of one built mask.
struct built_mask {
    std::vector<std::vector<char>> texts;
    std::vector<field_desc> desc;
    std::vector<std::unique_ptr<str_obj>> values;
    std::vector<std::vector<char>> value_buffers;
    std::vector<field_var> vars;
    std::vector<int> tab_order, tab_position;
};

class script {
public:
    static script* active;

    caller c;
    std::map<int, mask_def> masks;
    std::map<int, std::function<void()>> routines;
    std::vector<std::string> trace;  // "B<mask>", "E<field>", "R<routine>"
    std::vector<std::pair<int, std::string>> messages;
    std::map<int, built_mask> built;
    int editor_calls = 0;
    int builds_refused = 0;

    script()
    {
        active = this;
        str_pool_init();
        msk_options_reset();
        msk_state_reset();
        key_queue.main.count = key_queue.priority.count = 0;
        key_hooks = {};
        for (int l = 0; l < win_level_slots; ++l) {
            levels[l].dialog = nullptr;
            levels[l].input_mode = 0;
            levels[l].anchor_mode = 0;
            levels[l].window = plat::no_window;
        }
        current_level = 0;
        deferred_level = 0;
        mask_hooks = {};
        mask_hooks.edit_field = &script::edit;
        mask_hooks.read_key = &script::read;
        msk_install_window_hooks();
        msg_set_sink([](int kind, const char* text) { active->messages.emplace_back(kind, text); });
        msg_set_beep([] {});
    }
    ~script()
    {
        msg_set_sink(nullptr);
        msg_set_beep(nullptr);
        for (int l = win_level_slots - 1; l >= 0; --l)
            if (levels[l].dialog)
                msk_free_dialog(levels[l].dialog);
        current_level = 0;
        mask_hooks = {};
        key_hooks = {};
        active = nullptr;
    }

    void keys(std::initializer_list<int> codes)
    {
        for (int k : codes)
            key_push_code(k);
    }

    mask_dialog_refs refs()
    {
        return {c, {&script::dispatch, &script::build, nullptr, nullptr, c.fkey_routines, c.fkey_texts}};
    }

    int run(int type, int mask = 1)
    {
        c.current_mask = mask;
        return __msk_run_dialog(type, refs());
    }

    // The value text of a field of a built mask.
    std::string value(int mask, int field) { return built.at(mask).values.at(field)->data; }

    static int dispatch(int routine)
    {
        script& s = *active;
        s.trace.push_back("R" + std::to_string(routine));
        if (s.c.nav_request > 0)
            s.c.nav_request = 0;
        auto it = s.routines.find(routine);
        if (it != s.routines.end())
            it->second();
        return 1;
    }

    static int build(int index, mask_dialog* context)
    {
        script& s = *active;
        auto it = s.masks.find(index);
        if (it == s.masks.end()) {
            ++s.builds_refused;
            return -1;
        }
        s.trace.push_back("B" + std::to_string(index));
        const mask_def& m = it->second;
        if (m.window) {
            ++current_level;
            levels[current_level].dialog = nullptr;
        }
        built_mask& b = s.built[index];
        b = built_mask{};
        const int n = static_cast<int>(m.fields.size());
        b.texts.resize(n + 1);
        b.desc.resize(n + 1);
        b.values.resize(n + 1);
        b.value_buffers.resize(n + 1);
        b.vars.resize(n + 1);
        b.tab_order.assign(n + 1, 0);
        b.tab_position.assign(n + 1, 0);
        for (int f = 1; f <= n; ++f) {
            const field_def& d = m.fields[f - 1];
            b.texts[f].assign(d.desc.begin(), d.desc.end());
            b.texts[f].push_back('\0');
            b.desc[f].text = b.texts[f].data();
            b.value_buffers[f].assign(d.value.begin(), d.value.end());
            b.value_buffers[f].resize(d.value.size() + 64, '\0');
            b.values[f] = std::make_unique<str_obj>();
            b.values[f]->data = b.value_buffers[f].data();
            b.values[f]->len = static_cast<int32_t>(d.value.size());
            b.values[f]->capacity = static_cast<int32_t>(d.value.size() + 63);
            b.vars[f].text = b.values[f].get();
        }
        __msk_init_field_order(m.tab_list.empty() ? 0 : 1, n, m.tab_list.c_str(), b.tab_order.data(),
                               b.tab_position.data());
        s.c.tables = mask_tables{b.desc.data(), nullptr, b.vars.data(), b.tab_order.data(), b.tab_position.data()};
        s.c.field_count = s.c.declared_count = n;
        __msk_install_dialog(context);
        if (m.init_routine)
            dispatch(m.init_routine);
        return 0;
    }

    static int read()
    {
        if (key_queued() == 0) {
            ADD_FAILURE() << "the dialogue wants a key but the script has none left";
            return 0;
        }
        return __key_pop();
    }

    static int edit(mask_dialog* d, int type)
    {
        script& s = *active;
        if (++s.editor_calls > 200) {
            ADD_FAILURE() << "the walk does not end";
            d->exit_key = 1;
            return 0;
        }
        const int field = d->tables.tab_order[*d->refs.current_field];
        s.trace.push_back("E" + std::to_string(field));
        if (type == dialog_input_create)
            return 1;
        if (!d->field.enabled)
            return 0;
        for (;;) {
            int key = d->pending_key;
            d->pending_key = 0;
            if (key == 0) {
                if (type == dialog_input_reentry && key_queued() == 0)
                    return editor_no_key;
                key = read();
            }
            if (key == 0) {
                d->exit_key = 1;  // out of keys: end the dialogue
                return 0;
            }
            if (key == key_return)
                return key;
            if (key == key_up) {
                d->backward = 1;
                moving_back = 1;
                return key;
            }
            if (key == key_escape) {
                d->exit_key = 1;
                return key;
            }
            if (key >= 'a' && key <= 'z' && d->current_value.text && d->current_value.text->len > 0)
                d->current_value.text->data[0] = static_cast<char>(key);
            if (key >= 'A' && key <= 'Z')
                __msk_call_routine(type, d, d->refs.dispatcher, 100 + key - 'A');
        }
    }
};

inline script* script::active = nullptr;

} // namespace mask_test

#pragma once
// The steps of the master-data tests that run the whole program: when a
// mask or a list waits for the user, keys typed, a field's control clicked,
// the cursor tabbed to a field, a partner entered in M11; every waiting
// message traced before it is shown.
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/data_dictionary.h"
#include "app/dd_field_numbers.h"
#include "app/masks_current.h"
#include "app/masterdata/m11_partners.h"
#include "app/masterdata/md_common.h"
#include "app/record_fields.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "runtime/key_code.h"
#include "runtime/msg_output.h"
#include "tests/app/program_script.h"

namespace md_entry {

using namespace wolm;
using namespace program_script;

inline std::ofstream trace;

inline bool no_list() { return __lst_db_active == nullptr && __lst_array_active == nullptr; }

inline bool mask_waits(int index)
{
    return qz4::current_mask == index && awaiting_input == 1 && msg_box_open == 0 && idle() && no_list();
}

// A list waits once its first page is filled (a browse list's page is
// drawn as it is filled).
inline bool list_waits() { return !no_list() && (!__lst_db_active || __lst_db_active->filled > 0) && idle(); }

inline void click(int field)
{
    if (!click_field(field))
        trace << "no control for field " << field << std::endl;
}

// Tab until the cursor is on the field (the step repeats itself).
inline user_step to(int index, int field)
{
    return {[index] { return mask_waits(index); },
            [field] {
                if (qz4::current_field == field)
                    return;
                push({key_tab});
                --next_step;
            }};
}

inline user_step at(int index, std::function<void()> act) { return {[index] { return mask_waits(index); }, std::move(act)}; }
inline user_step in_list(std::function<void()> act) { return {list_waits, std::move(act)}; }

inline std::string f(int file, int field) { return qz4::field_trimmed(file, field); }
inline std::string n(int file, int field) { return qz4::md_number_text(qz4::field_number(file, field)); }

// Every waiting message is traced before it is shown.
inline int (*shown_box)(const char*) = nullptr;
inline int traced_box(const char* text)
{
    trace << "message:" << text << std::endl;
    return shown_box(text);
}

inline void tick()
{
    if (shown_box == nullptr && msg_hooks.error_box != nullptr) {
        shown_box = msg_hooks.error_box;
        msg_hooks.error_box = traced_box;
    }
    // Only the message and question dialogs are answered here, once their
    // buttons wait for a key (while one is being laid out, the window on
    // top is still the mask's): the masks and their lists are the script's
    // (a list's rows have a window of their own without a title).
    if (!run_ready_step() && msg_box_open == 1 && awaiting_input == 1)
        answer_questions(trace, [](const std::string&) { return false; });
}

// A partner of a type chosen from the type list, from the external number
// to the town; the cursor is left on the legal-entity box.
inline std::vector<user_step> partner(const std::string& type_code, const std::string& external, const std::string& name,
                               const std::string& first, const std::string& postcode, const std::string& town)
{
    return {
        at(qz4::m11_index, [] { click(qz4::m11::type_button); }),
        in_list([type_code] { type(type_code + "\r"); }),
        to(qz4::m11_index, qz4::m11::external_number),
        at(qz4::m11_index, [=] {
            type(external + "\r");
            push({key_tab});
            type(name + "\r" + first + "\rHauptstr. 1\r" + postcode + "\r" + town + "\r");
        }),
    };
}

inline std::vector<user_step> concat(std::initializer_list<std::vector<user_step>> parts)
{
    std::vector<user_step> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline user_step save_partner()
{
    return at(qz4::m11_index, [] {
        trace << "m11 saving " << f(qz4::dd_part, qz4::part::name_s) << std::endl;
        click(qz4::m11::save);
    });
}

} // namespace md_entry

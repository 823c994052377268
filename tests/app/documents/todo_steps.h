#pragma once
// The steps of the whole-program tests of the to-do list M78: the household
// with two doctors, the way from "Belege" to M78, a doctor taken from M11
// as a task's principal or contractor, and a new task given all it needs.
#include <string>
#include <vector>

#include "app/admin/m37_navigator.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/documents/m78_todo.h"
#include "app/masterdata/m11_partners.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "tests/app/admin/entry_fixture.h"
#include "tests/app/mask_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"

namespace todo_steps {

using program_script::user_step;

// Household 1 with its periods; two doctors as principal and contractor.
inline void write_household()
{
    using namespace qz4;
    using namespace wolm::literals;
    using admin_entry::store;
    store(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, "000"}, {bempf::name_s, "Weiß"_cp850}, {bempf::vname_s, "Jörg"_cp850}});
    store(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101}, {pkvzeit::pkv_nr_s, "A1"}});
    store(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::vh_satz, 50}});
    store(dd_part, {{part::id, 4}, {part::typ_s, "AB"}, {part::name_s, "Roth"}, {part::vname_s, "Anna"}});
    store(dd_part, {{part::id, 5}, {part::typ_s, "AB"}, {part::name_s, "Kern"}, {part::vname_s, "Udo"}});
}

// A partner of type "AB" from M11's number list: `downs` rows down.
inline std::vector<user_step> partner(int downs)
{
    using namespace qz4;
    using namespace mask_steps;
    using program_script::push;
    using program_script::type;
    return {
        at(m11_index, [] { click(m11::type_button); }),
        in_list([] { type("AB\r"); }),
        at(m11_index, [] { click(m11::number_button); }),
        in_list([downs] {
            for (int i = 0; i < downs; ++i)
                push({wolm::key_down});
            push({wolm::key_return});
        }),
        at(m11_index, [] { push({wolm::key_escape}); }),
    };
}

// From the start screen through M37 (household, member, type) to M78.
inline std::vector<user_step> to_todo_list(bool pick_household)
{
    using namespace qz4;
    using namespace mask_steps;
    using program_script::push;
    std::vector<user_step> steps = {
        {admin_entry::on_start_screen, [] { push({program_driver::menu_item_key({2})}); }}};
    if (pick_household) {
        steps.push_back(at(m37_index, [] { click(m37::main_button); }));
        steps.push_back(in_list([] { push({wolm::key_return}); }));
        steps.push_back(at(m37_index, [] { click(m37::member_button); }));
        steps.push_back(in_list([] { push({wolm::key_return}); }));
    }
    steps.push_back(at(m37_index, [] { click(m37::type_button); }));
    steps.push_back(in_list([] { push({wolm::key_return}); }));
    steps.push_back(at(m37_index, [] { click(m37::todo_button); }));
    return steps;
}

// The new task's description typed into its edit control once the caret
// is there, then the principal's button pressed (M11 opens).
inline std::vector<user_step> described(const std::string& text)
{
    using namespace qz4;
    using namespace mask_steps;
    return {
        {[] {
             const wolm::control_node* edit = program_script::control_of(m78::description);
             return mask_waits(m78_index) && current_field == m78::description && edit &&
                    plat::focus_window() == edit->window;
         },
         [text] {
             plat::test::type(text, program_script::control_of(m78::description)->window);
             program_script::push({wolm::key_tab});
         }},
        {[] { return mask_waits(m78_index) && current_field == m78::principal_button; },
         [] { program_script::push({wolm::key_return}); }},
    };
}

// From the start screen (the household written) to a new task on M78 with
// its description, principal, contractor and priority given.
inline std::vector<user_step> to_new_task(const std::string& description)
{
    using namespace qz4;
    using namespace mask_steps;
    std::vector<user_step> s = {{admin_entry::on_start_screen, [] { write_household(); }}};
    for (const std::vector<user_step>& part :
         {to_todo_list(true), std::vector<user_step>{at(m78_index, [] { program_script::push({wolm::key_return}); })},
          described(description), partner(0), std::vector<user_step>{at(m78_index, [] { click(m78::contractor_button); })},
          partner(1),
          std::vector<user_step>{at(m78_index, [] { click(m78::priority_button); }),
                                 in_list([] { program_script::push({wolm::key_return}); })}})
        s.insert(s.end(), part.begin(), part.end());
    return s;
}

} // namespace todo_steps

#pragma once
// The steps of the master-data tests that run the whole program, on top of
// every such test's steps (mask_steps.h): a partner entered in M11 and
// saved, record fields as shown.
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/frame/masks_current.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/m11_partners.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/record_fields.h"
#include "mask/field_desc.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "runtime/msg_output.h"
#include "db/db_statement.h"
#include "runtime/status_pair.h"
#include "tests/app/date_layout.h"
#include "tests/app/mask_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/program_script.h"
#include "win/draw_convert.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace md_entry {

using namespace wolm;
using namespace program_script;
using namespace mask_steps;

// The start screen M1 waits for a menu command.
inline bool on_m1_start_screen()
{
    return current_level == 0 && menu_is_shown(0) && idle() && qz4::current_mask == 1;
}

// A record of a test's data written while the program runs; a failed write
// is traced as "fixture write".
inline void store(int file, std::initializer_list<md_test::value> values)
{
    md_test::fill(file, values);
    __db_write(1, file);
    if (status_pair.code != 0)
        trace << "fixture write " << file << " failed " << status_pair.code << std::endl;
}

inline std::string f(int file, int field) { return qz4::field_trimmed(file, field); }
inline std::string n(int file, int field) { return qz4::md_number_text(qz4::field_number(file, field)); }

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

// A record written straight into its data file (the records a test needs
// before the user starts); a failed write is traced as "fixture write".
inline void stored(int file, std::initializer_list<md_test::value> values)
{
    md_test::fill(file, values);
    wolm::__db_write(1, file);
    if (wolm::status_pair.code != 0)
        trace << "fixture write " << file << " failed " << wolm::status_pair.code << std::endl;
}

// The household's entitled person, Joerg Weiss of Berlin, born 01.01.1970,
// with the further values given, written as `stored` writes a record.
inline void stored_entitled_person(std::initializer_list<md_test::value> further)
{
    using namespace qz4;
    md_test::fill(dd_bempf, {{bempf::bnr, 1},
                             {bempf::ber_s, "000"},
                             {bempf::name_s, "Weiss"},
                             {bempf::vname_s, "Joerg"},
                             {bempf::str_s, "Grosse Gasse 5"},
                             {bempf::plz, 10115},
                             {bempf::ort_s, "Berlin"},
                             {bempf::geb_dat, 19700101}});
    md_test::set_values(dd_bempf, further);
    wolm::__db_write(1, dd_bempf);
    if (wolm::status_pair.code != 0)
        trace << "fixture write " << dd_bempf << " failed " << wolm::status_pair.code << std::endl;
}

// From the start screen through "Anspruchsberechtigte" to M14 of the
// first person and the first insurer of their lists.
inline std::vector<user_step> to_m14()
{
    return {
        {program_script::on_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }},
        at(qz4::m9_index, [] { click(qz4::m9::person_button); }),
        in_list([] { push({key_return}); }),
        at(qz4::m9_index, [] { click(qz4::m9::insurer); }),
        in_list([] { push({key_return}); }),
        at(qz4::m9_index, [] { click(qz4::m9::pkv_periods); }),
    };
}

// A click into the field's cell `offset` columns after its start.
inline void click_inside(int field, double offset)
{
    const field_desc& d = qz4::cur_mask_tables.desc[field];
    const double row = fld_desc_num(d, fd_row, 2), column = fld_desc_num(d, fd_column, 3);
    const int l = current_level;
    plat::test::mouse(levels[l].window, __win_col_to_x(column + offset + 0.5, l), __win_row_to_y(row + 0.5, l),
                      plat::test::left, plat::test::click);
}

// A click on character `index` (0 to 9) of a date field where the field
// shows it.
inline void click_on_date(int field, int index)
{
    const field_desc& d = qz4::cur_mask_tables.desc[field];
    const int l = current_level;
    plat::test::mouse(levels[l].window, date_layout::char_x(field, l, index),
                      __win_row_to_y(fld_desc_num(d, fd_row, 2) + 0.5, l), plat::test::left, plat::test::click);
}

// How often the trace shows the save question answered.
inline std::size_t save_questions_answered(const std::string& t)
{
    std::size_t asked = 0;
    for (std::size_t at = t.find("answer:A C H T U N G"); at != std::string::npos;
         at = t.find("answer:A C H T U N G", at + 1))
        ++asked;
    return asked;
}

// Esc until the start screen waits (typed data left unsaved: "Nein" to the
// save question), then the end.
inline user_step leave_all()
{
    return {[] {
                return (qz4::current_mask != 1 && awaiting_input == 1 && msg_box_open == 0 && idle()) ||
                       save_question_waits() || on_m1_start_screen();
            },
            [] {
                if (save_question_waits()) {
                    trace << "answer:A C H T U N G" << std::endl;
                    push({'n'});
                    --next_step;
                    return;
                }
                if (on_m1_start_screen()) {
                    trace << "end" << std::endl;
                    push({program_driver::menu_item_key({7})});
                    return;
                }
                push({key_escape});
                --next_step;
            }};
}

inline user_step save_partner()
{
    return at(qz4::m11_index, [] {
        trace << "m11 saving " << f(qz4::dd_part, qz4::part::name_s) << std::endl;
        click(qz4::m11::save);
    });
}

} // namespace md_entry

#pragma once
// What the administration's whole-program tests share: the start screen
// waiting for the user, and fixture records written by a step of the run
// (a failed write is traced as "fixture write").
#include <initializer_list>

#include "app/frame/masks_current.h"
#include "db/db_statement.h"
#include "runtime/status_pair.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/program_script.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace admin_entry {

inline bool on_start_screen()
{
    return wolm::current_level == 0 && wolm::menu_is_shown(0) && program_script::idle() && qz4::current_mask == 1;
}

inline void store(int file, std::initializer_list<md_test::value> values)
{
    md_test::fill(file, values);
    wolm::__db_write(1, file);
    if (wolm::status_pair.code != 0)
        mask_steps::trace << "fixture write " << file << " failed " << wolm::status_pair.code << std::endl;
}

} // namespace admin_entry

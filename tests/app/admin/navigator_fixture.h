#pragma once
// The navigator M37 on real windows with the 31 data files open in a
// temporary folder (today is 03.03.2025): households, periods, service
// types and receipts written through the database statements.
#include "tests/app/masterdata/md_fixture.h"
#include "tests/support/file_bytes.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/admin/m37_navigator.h"
#include "app/frame/mask_call.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "mask/field_desc.h"

namespace navigator_test {

using namespace md_test;

class Navigator : public MasterData {
protected:
    static void person(double number, const char* code, const char* name, const char* first, const char* kv_only = "")
    {
        store(qz4::dd_bempf, {{qz4::bempf::bnr, number},
                              {qz4::bempf::ber_s, code},
                              {qz4::bempf::name_s, name},
                              {qz4::bempf::vname_s, first},
                              {qz4::bempf::nur_kv_s, kv_only}});
    }
    static void pkv_period(double number, const char* code)
    {
        store(qz4::dd_pkvzeit, {{qz4::pkvzeit::bhnr, number}, {qz4::pkvzeit::ber_s, code},
                                {qz4::pkvzeit::von, 20200101}, {qz4::pkvzeit::pkv_nr_s, "A1"}});
    }
    static void aid_period(double number, const char* code)
    {
        store(qz4::dd_bhsatz, {{qz4::bhsatz::bnr, number}, {qz4::bhsatz::bh_ber_s, code}, {qz4::bhsatz::von, 20200101}});
    }
    // A person with both periods.
    static void insured(double number, const char* code, const char* name, const char* first)
    {
        person(number, code, name, first);
        pkv_period(number, code);
        aid_period(number, code);
    }
    static void service_type(const char* code, const char* text)
    {
        store(qz4::dd_typ2, {{qz4::typ2::typ1_s, "SYLEA"}, {qz4::typ2::typ2_s, code}, {qz4::typ2::bez_s, text}});
    }

    // The person record in the variables, as the mask holds it.
    static void current_person(double number, const char* code)
    {
        fill(qz4::dd_bempf, {{qz4::bempf::bnr, number}, {qz4::bempf::ber_s, code}});
        qz4::md_read(qz4::dd_bempf);
    }

    // M37 run as the menu opens it; true when every step ran.
    static bool run_m37()
    {
        qz4::caller_mask_number = 1;
        qz4::app_call_mask(qz4::m37_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
        return app_test::out_of_keys == 0 && own_mask_test::next_step == own_mask_test::steps.size();
    }

    // Whether field f of the current mask is enabled.
    static bool enabled(int field) { return qz4::cur_mask_tables.desc[field].text[wolm::fd_enabled] == 'J'; }

    std::string settings_text() const
    {
        return test_support::read_file_bytes(user_file);
    }
};

} // namespace navigator_test

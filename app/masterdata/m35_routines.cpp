// Routines 296-299 of M35 and the household pick's row filter 698.
#include "app/masterdata/m35_premium.h"

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/md_persons.h"
#include "app/masterdata/premium_statement.h"
#include "runtime/cp850_text.h"
#include "runtime/num_convert.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Fills the mask of the premium statement from the user's settings, has the entitled person picked
// and starts the statement. Year and options are read on opening and written back by routine 298,
// so both sides must use the same setting keys. The person is held in shared mask variables that
// the pick fills or empties, and the computation itself is left to routine 699.
int m35_init()
{
    if (!app_call(513))
        return 1;
    set_text(BUT_M35_ANSPR_TR_s, "Anspruchsträger"_cp850);
    set_text(BUT_M35_BEITRAG_s, "Beitrag ermitteln");
    KJ = wolm::__num_val(app_read_setting(setting::premium_year).c_str());
    set_text(NACH_MONATEN_s, app_read_setting(setting::premium_by_month));
    set_text(NACH_TARIFZEIT_s, app_read_setting(setting::premium_by_tariff_period));
    set_text(NUR_RUECK_s, app_read_setting(setting::premium_refund_tariffs_only));
    md_show_chosen_entitled_person();
    return 1;
}

// 297: the entitled person from the main persons of BEMPF.
int m35_pick_person()
{
    // 1 is a chosen person and 0 a pick left without one, which empties name and number. Any other
    // result means nothing was found, and the person shown stays.
    const int r = md_pick_entitled_person(698, 0, 0, 25, 20);
    if (r == 1) {
        md_redisplay();
    } else if (r == 0) {
        set_text(NAME_s, "");
        BNR_VON = 0;
        md_redisplay();
    } else {
        md_beep();
        md_wait("Keinen Abrechnungsdatensatz gefunden!");
    }
    return 1;
}

// 298: the year and the options into the user's settings.
int m35_store_settings()
{
    // Writes all four values on each call, whichever of them was changed.
    app_write_setting(setting::premium_year, md_str(KJ));
    app_write_setting(setting::premium_by_month, text_of(NACH_MONATEN_s));
    app_write_setting(setting::premium_by_tariff_period, text_of(NACH_TARIFZEIT_s));
    app_write_setting(setting::premium_refund_tariffs_only, text_of(NUR_RUECK_s));
    return 1;
}

// 299
int m35_compute()
{
    // Set before the call because 699 gets no argument that names the mask it was started from.
    caller_mask_number = 35;
    app_call(699);
    return 1;
}

} // namespace

int m35_register()
{
    app_register_builder(m35_index, &m35_build_mask);
    app_register_routine(296, &m35_init);
    app_register_routine(297, &m35_pick_person);
    app_register_routine(298, &m35_store_settings);
    app_register_routine(299, &m35_compute);
    // Must keep the number that m35_pick_person hands to the pick as its row filter.
    app_register_routine(698, &md_main_person_filter);
    premium_statement_register();
    return 1;
}

} // namespace qz4

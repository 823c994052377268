#pragma once
// Steps of the whole-program runs that work on a billing: from the start
// screen through "Abrechnung" / "bearbeiten" to the billing list M22 with
// the billing of 2025, number 1, chosen (the first year and the first
// billing the lists offer); the claim pages and the preview waiting; a
// machine without a printer.
#include <string>
#include <vector>

#include "app/claims/m22_billing.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/m100_calendar.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/fee_schedule_mask.h"
#include "mask/tile_menu.h"
#include "plat/dialog_script.h"
#include "print/preview/prev_display.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/support/env_guard.h"

namespace billing_entry {

// The start screen of the program, waiting.
inline bool on_start_screen()
{
    return wolm::current_level == 0 && wolm::menu_is_shown(0) && program_script::idle() && qz4::current_mask == 1;
}

// `write` stores the data on the start screen; `chosen` runs once M22
// shows the billing.
inline std::vector<program_script::user_step> billing_chosen(void (*write)(), void (*chosen)())
{
    using namespace mask_steps;
    using namespace qz4;
    return {
        {on_start_screen,
         [write] {
             write();
             program_script::push({program_driver::menu_item_key({3, 2})});
         }},
        at(m22_index, [] { click(m22::year_button); }),
        in_list([] { program_script::push({wolm::key_return}); }),
        at(m22_index, [] { click(m22::number_button); }),
        in_list([] { program_script::push({wolm::key_return}); }),
        {[] { return mask_waits(m22_index) && ABRREC_ID == 1; }, chosen},
    };
}

// M22's "Antrag+Belege bearbeiten": the claim tiles over the list.
inline void open_claim() { mask_steps::click(qz4::m22::open_claim); }

// A page of the claim tiles waits in its field editor.
inline bool claim_page_waits(int index) { return wolm::tile_live_controls() > 0 && mask_steps::mask_waits(index); }

// A claim page and what its notice link and refund date take: its mask,
// the buttons, the billing record's fields that show they took, and the
// name its trace lines and pictures begin with ("m29").
struct claim_page {
    int index;
    int link_button;
    int refund_button;
    int notice_field;
    int refund_field;
    const char* name;
};

// On the claim page: the notice `*notice` linked (the file dialog answered
// with it), then the refund date booked in the calendar. `shown` describes
// the billing's claim for the trace lines "<name> first|linked".
inline std::vector<program_script::user_step> notice_linked_and_refund_booked(const claim_page& page,
                                                                               const std::string* notice,
                                                                               std::string (*shown)())
{
    using namespace mask_steps;
    const std::string name = page.name;
    return {
        {[page] { return claim_page_waits(page.index); },
         [page, notice, shown, name] {
             trace << name << " first " << shown() << "|typ=" << qz4::trimmed(qz4::text_of(qz4::TYP_s)) << std::endl;
             program_script::picture(name + "_first.png");
             plat::test::dialog_answer answer;
             answer.choose = true;
             answer.paths = {*notice};
             plat::test::queue_dialog_answer(answer);
             click(page.link_button);
         }},
        {[page] {
             return claim_page_waits(page.index) && !qz4::field_trimmed(qz4::dd_abrrec, page.notice_field).empty();
         },
         [page, shown, name] {
             trace << name << " linked " << shown() << std::endl;
             click(page.refund_button);
         }},
        at(qz4::m100_index, [name] {
            program_script::picture(name + "_calendar.png");
            program_script::push({wolm::key_return});
        }),
    };
}

// The billing record of the page has its refund date.
inline bool refund_booked(const claim_page& page)
{
    return claim_page_waits(page.index) && qz4::field_number(qz4::dd_abrrec, page.refund_field) != 0;
}

// The print preview shows its page area and waits for a key.
inline bool preview_waits()
{
    return wolm::levels[wolm::current_level].kind == wolm::level_kind::preview &&
           wolm::prev_display_window != plat::no_window && program_script::idle();
}

// A machine without a printer queue, whatever this one has: the print
// system is asked at a server that is not there (a socket in `folder`).
// The program's default printer is then its PDF file.
class no_printer_queue {
public:
    explicit no_printer_queue(const std::string& folder) : guard_("CUPS_SERVER")
    {
        setenv("CUPS_SERVER", (folder + "/no-print-server").c_str(), 1);
    }

private:
    test_support::env_guard guard_;
};

} // namespace billing_entry

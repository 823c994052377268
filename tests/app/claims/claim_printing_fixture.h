#pragma once
// Claims printed as the program prints them: printer settings and state
// fresh, the program's print targets installed, print devices made by the
// printer layer, a PDF file in the test's folder as the printer; all of it
// put back after the test.
#include "tests/app/claims/claim_layout_fixture.h"

#include "app/claims/claim_layout_dispatch.h"
#include "app/main/app_main.h"
#include "plat/dialog_script.h"
#include "print/printer/prn_install.h"
#include "print/printer/prn_lprint.h"
#include "print/printer/prn_page.h"
#include "print/printer/prn_printers.h"
#include "runtime/print_target.h"

namespace claim_layout_test {

class ClaimPrinting : public ClaimLayouts {
protected:
    void SetUp() override
    {
        ClaimLayouts::SetUp();
        wolm::prn_settings_reset();
        wolm::prn_state_reset();
        wolm::prn_install();
        qz4::app_install_print_targets();
        previous_factory = wolm::prn_device_factory;
        wolm::prn_device_factory = wolm::prn_make_device;
        wolm::printer_name = dir.file("Drucker.pdf");
        qz4::layout_print_file.clear();
    }
    void TearDown() override
    {
        wolm::prn_close_lprint();
        wolm::print_set_target(nullptr);
        wolm::prn_state_reset();
        wolm::prn_settings_reset();
        wolm::prn_device_factory = previous_factory;
        ClaimLayouts::TearDown();
    }
    wolm::prn_device_factory_fn previous_factory = nullptr;

    // The next print dialog (dialogs scripted) chooses output into the PDF
    // file `pdf`.
    static void print_dialog_chooses(const std::string& pdf)
    {
        plat::test::dialog_answer answer;
        answer.kind = plat::test::dialog_kind::print;
        answer.choose = true;
        answer.paths = {pdf};
        plat::test::queue_dialog_answer(answer);
    }
};

} // namespace claim_layout_test

// The receipt's image: the stored name and copy, the image menu's
// preselection, "Anzeigen" through the document opener, "Löschen", and a
// cancelled file dialog that changes nothing.
#include "tests/app/masterdata/md_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/frame/settings_keys.h"
#include "app/receipts/receipt_attachments.h"
#include "plat/dialog_script.h"
#include "runtime/key_code.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;
namespace fs = std::filesystem;

class ReceiptImage : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        fs::create_directories(dir.file("SCAN"));
        fs::create_directories(dir.file("Bilder"));
        set_text(scan_dir, dir.path() + "/SCAN");
        startup_test::write_file_bytes(dir.file("Bilder/scan 1.jpeg"), "jpeg");
        store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 5}, {abr::re_dat, 20240301}, {abr::re_netto, 12.5}});
        set_text(ABR_SATZ_ALT_s, md_record_text(dd_abr));
    }
    static void choose(const std::string& path)
    {
        plat::test::dialog_answer answer;
        answer.kind = plat::test::dialog_kind::file;
        answer.choose = !path.empty();
        if (!path.empty())
            answer.paths = {path};
        plat::test::queue_dialog_answer(answer);
    }
    static std::string stored_image()
    {
        return records(dd_abr, {abr::bel_nr, abr::rec_img_s, abr::re_netto}).front();
    }
};

TEST_F(ReceiptImage, LinkedAfterTheSaveUnderTheReceiptsName)
{
    EXPECT_EQ(receipt_image_name("x/scan 1.jpeg", 2024, 5), "IMG-REC-2024-0000000005.jpeg");
    choose(dir.file("Bilder/scan 1.jpeg"));
    question({wolm::key_return});  // "&Verknüfen"
    app_dispatch(589);
    EXPECT_EQ(asked, std::vector<std::string>{asking("Rechnungs-Image", "")});
    EXPECT_EQ(stored_image(), "5|IMG-REC-2024-0000000005.jpeg|12.5");
    EXPECT_TRUE(fs::exists(dir.file("SCAN/IMG-REC-2024-0000000005.jpeg")));
    EXPECT_EQ(last_shown(), "Copy wurde erfolgreich durchgeführt"_cp850);
    EXPECT_EQ(app_read_setting(setting::receipt_image_folder), dir.path() + "/Bilder/");
}

TEST_F(ReceiptImage, ACancelledDialogChangesNothing)
{
    app_write_setting(setting::receipt_image_folder, "/alt/");
    set_field(dd_abr, abr::rec_img_s, "IMG-REC-2024-0000000005.bmp");
    ASSERT_TRUE(md_rewrite(dd_abr));
    set_text(ABR_SATZ_ALT_s, md_record_text(dd_abr));
    choose("");
    question({wolm::key_return});
    app_dispatch(589);
    EXPECT_EQ(stored_image(), "5|IMG-REC-2024-0000000005.bmp|12.5");
    EXPECT_EQ(app_read_setting(setting::receipt_image_folder), "/alt/");
    EXPECT_EQ(steps_left(), 0);
}

TEST_F(ReceiptImage, TheMenuPreselectsByTheImageShowsAndUnlinks)
{
    // Without an image: "&Verknüfen" first; "&Löschen" does nothing.
    fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 5}});
    ASSERT_TRUE(md_read(dd_abr));
    choose(dir.file("Bilder/scan 1.jpeg"));
    question({wolm::key_return});  // the preselected button
    app_dispatch(590);
    EXPECT_EQ(stored_image(), "5|IMG-REC-2024-0000000005.jpeg|12.5");
    question({wolm::key_tab, wolm::key_tab, wolm::key_return});  // from "&Anzeigen" to "&Löschen"
    question({wolm::key_return});                                // "&Nein", preselected
    app_dispatch(590);
    EXPECT_EQ(stored_image(), "5|IMG-REC-2024-0000000005.jpeg|12.5");
    EXPECT_EQ(opened_by([this] {
                  question({wolm::key_return});  // "&Anzeigen", preselected now
                  app_dispatch(590);
              }),
              "1|" + dir.path() + "/SCAN/IMG-REC-2024-0000000005.jpeg\n");
    question({wolm::key_tab, wolm::key_tab, wolm::key_return});
    question({wolm::key_shift_tab, wolm::key_return});  // "&Ja"
    app_dispatch(590);
    EXPECT_EQ(stored_image(), "5||12.5");
    EXPECT_TRUE(fs::exists(dir.file("SCAN/IMG-REC-2024-0000000005.jpeg")));
    // No image, "&Löschen": nothing is asked.
    asked.clear();
    question({wolm::key_tab, wolm::key_return});
    app_dispatch(590);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(steps_left(), 0);

    // Without a receipt number nothing opens.
    set_field_number(dd_abr, abr::bel_nr, 0);
    forget_messages();
    app_dispatch(590);
    EXPECT_EQ(last_shown(), "Bitte zunächst eine Belegnumemr auswählen"_cp850);
}

// A receipt without an image: "Anzeigen" of the image menu (F6) and the
// image key of the refund mask say so and open nothing, not the scan
// folder.
TEST_F(ReceiptImage, WithoutAnImageNothingIsOpened)
{
    struct case_ {
        const char* what;
        int routine;
        std::vector<int> keys;  // the answer to the image menu
    };
    const std::vector<case_> cases = {
        {"image menu, \"Anzeigen\"", 590, {wolm::key_shift_tab, wolm::key_return}},
        {"image key of the refund mask", 612, {}},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        fill(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 5}});
        ASSERT_TRUE(md_read(dd_abr));
        if (!c.keys.empty())
            question(c.keys);
        forget_messages();
        call_result = -99;  // left alone when nothing is handed to the opener
        app_dispatch(c.routine);
        EXPECT_EQ(call_result, -99);
        EXPECT_EQ(waited(), std::vector<std::string>{"Beleg 2024/5: kein Rechnungs-Image verknüpft."_cp850});
        EXPECT_EQ(steps_left(), 0);
    }
}

} // namespace

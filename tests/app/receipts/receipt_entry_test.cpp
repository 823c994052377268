// The receipt entry M15 through the program's real entry, offscreen, in a
// fresh working folder, with a driver window's timer playing the user.
//
// "Belege": the navigator M37 picks the household of Jörg Weiß, the
// entitled person himself and the service type; "Beleg" opens M15, where a
// new receipt is entered field by field (a future invoice date is refused
// first) and saved through the record question. M15 and M37 are left.
// Opened again, "Beleg-Nummer" shows the stored receipt with its rates and
// differences; F13 on the amount saves it again through the positions
// question's "&Rechnung speichern"; F12 and F8 list the open refunds and
// receipts. The screenshots are saved for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "app/admin/m37_navigator.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/receipts/m15_receipt_entry.h"
#include "db/db_statement.h"
#include "mask/lst_array_state.h"
#include "mask/msg_box.h"
#include "plat/window.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/status_pair.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "win/menu_build.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace mask_steps;
using namespace receipt_run;
using receipt_run::on_start_screen;

// The household with its periods (aid 50 % "BEIHI", PKV 30 %), the
// partners of the receipt, the contract of the provider, an older unpaid
// receipt; entitlement periods are checked when a receipt is shown.
void write_fixture()
{
    using namespace qz4;
    // Both persons belong to household number 1 and differ in the code; its first character picks
    // the first name, "Jörg" for "000" and "Erna" for "E00".
    for (const char* code : {"000", "E00"})
        store(dd_bempf, {{bempf::bnr, 1}, {bempf::ber_s, code}, {bempf::name_s, "Weiß"_cp850},
                         {bempf::vname_s, code[0] == '0' ? "Jörg"_cp850 : "Erna"}});
    // No end date is given, and the start in 2020 lies before the service dates of February 2025
    // that the script types. The 9 is the number of the partner "Beihilfestelle Nord" stored
    // below.
    store(dd_bhsatz, {{bhsatz::bnr, 1}, {bhsatz::bh_ber_s, "000"}, {bhsatz::von, 20200101}, {bhsatz::vh_satz, 50},
                      {bhsatz::bh_stell, 9}, {bhsatz::abr_typ_s, "BEIHI"}, {bhsatz::bu_land_s, "NI"}});
    // "SUED1" is the external id of partner 3 below; the two texts have to stay equal for the
    // period to name that insurer.
    store(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20200101},
                       {pkvzeit::pkv_nr_s, "SUED1"}, {pkvzeit::ku_nr_s, "K-77"}, {pkvzeit::pers_nr, 2},
                       {pkvzeit::erst_satz, 30}});
    store(dd_part, {{part::id, 3}, {part::typ_s, "PKV  "}, {part::ext_id_s, "SUED1"}, {part::name_s, "Süd Kranken"_cp850}});
    store(dd_part, {{part::id, 9}, {part::typ_s, "BEIHS"}, {part::name_s, "Beihilfestelle Nord"}});
    // The 20 points to the partner "Abrechnungszentrum". No step of the script enters it, yet the
    // receipt shown later is expected to carry it, so it has to come along with the choice of Dr.
    // Roth.
    store(dd_part, {{part::id, 12}, {part::typ_s, "AB   "}, {part::name_s, "Dr. Roth"}, {part::lar, 20}});
    store(dd_part, {{part::id, 13}, {part::typ_s, "AB   "}, {part::name_s, "Dr. Blau"}});
    store(dd_part, {{part::id, 20}, {part::typ_s, "ARZ  "}, {part::name_s, "Abrechnungszentrum"}});
    // The provider's number is stored here as text padded with zeros to ten digits, 12 as
    // "0000000012"; a new provider for this fixture needs the same form.
    store(dd_typ4, {{typ4::typ1_s, "VERTV"}, {typ4::typ2_s, "LEAKV"}, {typ4::typ3_s, "AB"},
                    {typ4::typ4_s, "0000000012"}, {typ4::bez_s, "GOA"}});
    // Belongs to Erna, not to the person picked in the navigator. Both lists opened by F12 and F8
    // are expected to show it, which proves that they cover the whole household.
    store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 3}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "E00"},
                   {abr::b_vname_s, "Erna"}, {abr::re_dat, 20241120}, {abr::re_netto, 40.00}, {abr::ler, 13},
                   {abr::lei_art_s, "AB"}});
    app_write_setting(setting::entitlement_check, "X");
}

// Puts the record's fields and the texts the mask shows beside them into one line, so that a
// single search in the trace checks the whole form. The expected text below repeats the order, the
// blanks and the bars exactly; a change here has to be made there too.
std::string shown_receipt()
{
    using namespace qz4;
    auto f = [](int field) { return field_trimmed(dd_abr, field); };
    auto n = [](int field) { return md_number_text(field_number(dd_abr, field)); };
    // Amounts go through whole cents, so they appear with two decimals and a comma, such as 61,73.
    auto cents = [](int field) { return md_money_text(md_cents_of_field(dd_abr, field)); };
    return trimmed(text_of(MODUS_s)) + " " + n(abr::bel_kj) + "/" + n(abr::bel_nr) + " " + f(abr::lei_art_s) + " " +
           trimmed(text_of(LEI_ART_s)) + " | " + n(abr::re_dat) + " | " + n(abr::verord_id) + " " +
           trimmed(text_of(VERORDNER_s)) + " | " + f(abr::re_nr_s) + " | " + n(abr::ler) + " " + f(abr::ler_nam_s) +
           " | " + n(abr::re_zahziel) + " " + n(abr::re_zah_dat) + " | " + n(abr::lar) + " " +
           trimmed(text_of(LAR_s)) + " | " + n(abr::lei_von) + "-" + n(abr::lei_bis) + " | " +
           trimmed(text_of(M15_BEIZ_PRUEF_OK_s)) + " / " + trimmed(text_of(M15_PKVZ_PRUEF_OK_s)) + " | " +
           f(abr::abr_faeh_s) + " " + trimmed(text_of(ABR_FAEH_s)) + " | " + cents(abr::re_netto) + " " +
           f(abr::waehr_s) + " | BH " + cents(abr::bhfae_betr) + " " + n(abr::bh_satz) + "% dif " +
           cents(abr::bh_dif) + " | PKV " + cents(abr::pvf_betr) + " " + n(abr::pv_satz) + "% dif " +
           cents(abr::pv_dif) + " | rest " + cents(abr::su_diff);
}

// Reads the list that is active at the moment, so it has to be called from a step that runs while
// the list is open.
std::string list_rows()
{
    std::string all;
    // Rows count from 1 and the last one is included. The closing line with count and sum is a row
    // as well and therefore part of the text.
    for (int n = 1; n <= lst_array_active->count; ++n)
        all += qz4::md_row(n) + "\n";
    return all;
}

class ReceiptEntryRun : public MaskRun {};

// F8 is reached by counting on from F1, which relies on the codes of the function keys following
// each other without gaps; F13 is Shift+F1.
constexpr int key_f8 = key_f1 + 7, key_f13 = key_shift_f1;

// The program runs in the child process of a death test, so nothing the steps change in memory
// reaches the test itself. The steps therefore write what they see to the trace, and all
// expectations are checked against that text after the child has ended.
TEST_F(ReceiptEntryRun, ANewReceiptIsEnteredSavedAndShownAgainWithItsRatesAndDifferences)
{
    using namespace qz4;
    const int m15 = m15_index, m37 = m37_index;
    script = to_receipt_entry(write_fixture);
    // The steps are played in this order, so each one has to match the mask, list or question the
    // previous one leads to. A step added to the form also shifts which field the following typed
    // values land in.
    script.insert(script.end(), {
        at(m15, [] {
            trace << "m15 opened " << text_of(MODUS_s) << " at " << current_field << std::endl;
            // Each key's bar label names its own key (slots 1..12 are
            // F1..F12).
            for (int slot = 1; slot <= 12; ++slot) {
                // A slot without a label holds a null pointer, from which a std::string must not
                // be built; it becomes an empty text and is then passed over.
                const std::string label = fkey_text_table[slot] ? fkey_text_table[slot] : "";
                const std::size_t at = label.find("<F");
                // Compares including the closing bracket, so that "<F1>" is not taken for the
                // start of "<F12>". That makes 4 characters for F1 to F9 and 5 from F10 on, hence
                // the added slot > 9. Labels that name no key are not checked.
                if (at != std::string::npos && label.compare(at, 4 + (slot > 9), "<F" + std::to_string(slot) + ">"))
                    trace << "key label of F" << slot << " names another key: " << label << std::endl;
                if (slot == 12)
                    trace << "m15 F12 " << label << std::endl;
            }
            picture("m15_opened.png");
            click(m15::kind_button);
        }),
        in_list([] { push({key_return}); }),  // "AB"
        typed("04032025"),                    // tomorrow: refused
        typed("10022025"),
        at(m15, [] { click(m15::prescriber_button); }),
        in_list([] { push({key_return}); }),  // "Dr. Blau"
        typed("R-2025-17"),
        at(m15, [] { click(m15::provider_button); }),
        in_list([] { push({key_down, key_return}); }),  // "Dr. Roth"
        typed("10032025"),
        typed("15022025"),
        typed("03022025"),
        typed("05022025"),
        at(m15, [] { click(m15::billability_button); }),
        in_list([] { push({key_return}); }),  // "A"
        at(m15, [] {
            // Traced before the amount is typed, because Return in the amount field leads straight
            // on to the question whether to save.
            trace << "m15 filled " << shown_receipt() << std::endl;
            picture("m15_filled.png");
            // Written by hand in the same form as the trace lines of the typed steps, since the
            // amount is typed directly here.
            trace << "m15 field " << current_field << " <- 123,45" << std::endl;
            type("123,45\r");
        }),
        answer("Speichern", {key_return}),
        answer("Rechnungs-Image", {'a'}),  // no image: "&Abbrechen"
        at(m15, [] {
            trace << "m15 saved " << text_of(MODUS_s) << " at " << current_field << " last " << LETZT_BELEG_NR
                  << std::endl;
            // Reading the stored records goes through the same record variables that hold the
            // form. The form is kept as text and put back afterwards; otherwise M15 would carry on
            // with the last receipt read.
            const std::string form = md_record_text(dd_abr);
            for (const std::string& r : md_test::records(dd_abr, {abr::bel_kj, abr::bel_nr, abr::qz4_nr, abr::bhe_ber_s,
                                                                 abr::re_dat, abr::re_netto}))
                trace << "stored " << r << std::endl;
            md_put_record_text(dd_abr, form);
            // The first Escape leaves M15 and the next step's leaves M37, so the second half
            // begins on the start screen and has to fetch the receipt from the database.
            push({key_escape});
        }),
        at(m37, [] { push({key_escape}); }),

        // Opened again: the receipt from "Beleg-Nummer".
        {on_start_screen, [] { push({program_driver::menu_item_key({2})}); }},
        at(m37, [] { click(m37::receipt_button); }),
        at(m15, [] { click(m15::receipt_button); }),
        in_list([] {
            picture("m15_receipt_list.png");
            // Return takes the row the cursor stands on when the list opens; the text expected
            // below shows that this is the new receipt, 2025/1.
            push({key_return});
        }),
        at(m15, [] {
            trace << "m15 shown " << shown_receipt() << std::endl;
            picture("m15_receipt.png");
        }),
        to(m15, m15::net_amount),
        at(m15, [] {
            // The routine bound to F13 is traced before the key is pressed, so a missing binding
            // shows up as a wrong number and not just as a script that stops.
            trace << "m15 amount at " << current_field << " f13=" << fkey_routine_table[13] << std::endl;
            push({key_f13});
        }),
        answer("Rechnung bearbeiten", {'r'}),
        answer("Rechnungs-Image", {'a'}),
        at(m15, [] {
            trace << "m15 saved again " << text_of(MODUS_s) << " at " << current_field << std::endl;
            push({key_f12});
        }),
        in_list([] {
            // Title and rows are read before Escape is queued, while this list is still the active
            // one.
            trace << "open refunds " << lst_array_active->title << "\n" << list_rows();
            push({key_escape});
        }),
        at(m15, [] {
            trace << "m15 after the refunds at " << current_field << std::endl;
            push({key_f8});
        }),
        in_list([] {
            trace << "open invoices " << lst_array_active->title << "\n" << list_rows();
            picture("m15_open_invoices.png");
            push({key_escape});
        }),
        at(m15, [] {
            trace << "m15 after the invoices at " << current_field << std::endl;
            push({key_escape});
        }),
        at(m37, [] { push({key_escape}); }),
        ending(on_start_screen),
    });
    // Only the exit code is checked here and no error output is asked for; what happened on the
    // way is judged from the trace.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    EXPECT_NE(t.find("m15 opened Erfassen"), std::string::npos) << t;
    EXPECT_EQ(t.find("names another key"), std::string::npos) << t;
    EXPECT_NE(t.find("m15 F12 @lupe.ico,<F12>-offene Erstattungen\n"), std::string::npos) << t;
    // The future date is refused and the cursor stays in the field.
    EXPECT_NE(t.find("m15 field 14 <- 04032025\nmessage:<Rechnungsdatum> größer als Tagesdatum!\n"
                     "ask: \nm15 field 14 <- 10022025\n"_cp850),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("message:Satz wurde geschrieben"), std::string::npos) << t;
    // The suffix at the end converts the whole joined literal, so the umlauts in its first piece
    // are in code page 850 too. The expectation below adds the amounts; with no refund recorded,
    // the rest equals the full invoice of 123,45.
    const std::string receipt =
        "2025/1 AB Ärztliche Behandlung | 20250210 | 13 Dr. Blau | R-2025-17 | 12 Dr. Roth | 20250310 20250215 | "
        "20 Abrechnungszentrum | 20250203-20250205 | Beih-Zeitsatz = ok / PKV-Zeitsatz = ok | A "_cp850;
    // After saving, the form is back in the mode for a new receipt with the cursor in field 10,
    // and LETZT_BELEG_NR is 0 although receipt 1 has just been stored.
    EXPECT_NE(t.find("m15 saved Erfassen at 10 last 0\n"), std::string::npos) << t;
    // 123,45 x 50 % = 61,725 and x 30 % = 37,035: both half a cent up.
    EXPECT_NE(t.find("m15 shown Ändern "_cp850 + receipt +
                     "Beihilfe + PKV | 123,45 EUR | BH 123,45 50% dif 61,73 | PKV 123,45 30% dif 37,04 | rest 123,45\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("m15 amount at 36 f13=575\n"), std::string::npos) << t;
    // The lines have to follow each other directly: on this way of saving the message comes before
    // the image question. On the first save, checked next, no message stands between the two
    // questions.
    EXPECT_NE(t.find("answer:Rechnung bearbeiten\nmessage:Satz wurde geschrieben\nask: \nanswer:Rechnungs-Image\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("answer:Speichern\nanswer:Rechnungs-Image\n"), std::string::npos) << t;
    EXPECT_NE(t.find("m15 saved again Erfassen at 10\n"), std::string::npos) << t;
    // The closing row with count 1 and sum 40,00 proves that 2025/1 is not listed; that receipt
    // carries the payment date 15.02.2025, while Erna's has none.
    EXPECT_NE(t.find("open invoices Offene Rechnungen für: 1-Weiß\n"
                     "2024;3;0;0;E00;Erna;     40,00;      0,00;      0,00;     40,00;00.00.00;20.11.2024;Dr. Blau;AB   \n"
                     ";;Anzahl;1;;Summe;       40,00;\n"_cp850),
              std::string::npos)
        << t;
    // The receipt that is missing from the open invoices does appear here, with both refunds at
    // 0,00 and the full 123,45 left. Of Erna's row only the beginning is compared.
    EXPECT_NE(t.find("open refunds Offene Erstattungen für: 1-Weiß\n"
                     "2025;1;0;0;000;Jörg;    123,45;      0,00;      0,00;    123,45;10.03.2025;10.02.2025;Dr. Roth;AB   \n"
                     "2024;3;"_cp850),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("m15 after the invoices at 10\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    for (const char* shot : {"m15_opened.png", "m15_filled.png", "m15_receipt.png", "m15_open_invoices.png"})
        EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot)) << shot;
}

// A stored receipt whose provider has no contract for its kind, loaded
// through "Beleg-Nummer" with single positions on: the question whether to
// assign one comes once per load, not twice.
TEST_F(ReceiptEntryRun, TheContractQuestionComesOncePerLoadOfAStoredReceipt)
{
    using namespace qz4;
    std::vector<user_step> s = to_receipt_entry([] {
        write_household_with_price_list();
        app_write_setting(setting::single_positions, "X");
        // Provider 13 is the one without a contract for the kind "AB"; giving it one would make
        // the question, and with it the test, disappear.
        store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 3}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                       {abr::re_dat, 20241120}, {abr::re_netto, 40.00}, {abr::ler, 13}, {abr::lei_art_s, "AB"},
                       {abr::lei_typ_s, "LEAKV"}});
    });
    // The same receipt is loaded twice in one visit to M15, so the test also covers that the
    // question comes again on the second load.
    for (int load = 1; load <= 2; ++load) {
        // The number is captured by value because the step runs only after this loop has ended.
        s.push_back(at(m15_index, [load] {
            trace << "load " << load << std::endl;
            click(m15::receipt_button);
        }));
        s.push_back(in_list([] { push({key_return}); }));
    }
    s.push_back(at(m15_index, [] {
        trace << "shown " << md_number_text(field_number(dd_abr, abr::bel_nr)) << std::endl;
        push({key_escape});
    }));
    s.push_back(at(m37_index, [] { push({key_escape}); }));
    s.push_back(ending(on_start_screen));
    script = s;
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("shown 3\n"), std::string::npos) << t;
    const std::string asked = "ask:Partner Vertrag zuordnen\n";
    for (const char* load : {"load 1\n", "load 2\n"}) {
        const std::size_t from = t.find(load);
        ASSERT_NE(from, std::string::npos) << t;
        // The search starts at the marker of this load, so questions traced before it are not
        // counted.
        const std::size_t first = t.find(asked, from);
        ASSERT_NE(first, std::string::npos) << load << t;
        // Searched from the first question on, this finds "load 2" when the first load is checked
        // and nothing when the second is, since no marker follows it.
        const std::size_t next_load = t.find("load ", first);
        const std::size_t second = t.find(asked, first + asked.size());
        // A second question is allowed only behind the next marker, where it belongs to the next
        // load. For load 1 that is the one asked after "load 2"; for load 2 there is no further
        // marker, so a second question fails the test.
        EXPECT_TRUE(second == std::string::npos || (next_load != std::string::npos && second > next_load))
            << "asked twice after " << load << t;
    }
}

} // namespace

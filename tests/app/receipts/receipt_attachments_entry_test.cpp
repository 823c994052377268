// The transport costs M26 and the diagnoses M25 through the program's real
// entry, offscreen, in a fresh working folder, with a driver window's timer
// playing the user.
//
// "Belege": the navigator M37 takes the household of Jörg Weiß and opens
// the receipt entry M15. A new receipt of kind "BF" opens M26, where a trip
// by private car to the hospital stay of a stored receipt is entered and
// saved: the transport receipt is written under its new number and its
// person, with the transport record and the person's transport partner.
// Left and opened again, the receipt (taken from M15's list) opens M26 with
// the trip shown, and F14 opens M25, where a diagnosis found by the
// full-text search is saved and a certificate attached. Left and opened
// again, M25 lists the stored diagnosis and shows it with its certificate,
// which goes to the document opener. The screenshots are saved for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/prog_vars.h"
#include "app/masterdata/m10_periods.h"
#include "app/receipts/m25_diagnoses.h"
#include "app/receipts/m26_transport.h"
#include "db/db_file_ops.h"
#include "mask/edit_mark.h"
#include "mask/lst_array_state.h"
#include "mask/lst_db_state.h"
#include "plat/dialog_script.h"
#include "plat/clipboard.h"
#include "plat/process.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_fixture.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/receipts/receipt_run_steps.h"
#include "tests/support/file_bytes.h"
#include "tests/support/wait_until.h"
#include "win/gr_paint_list.h"
#include "win/status_window.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace mask_steps;
using namespace receipt_run;
using receipt_run::on_start_screen;

constexpr int key_f14 = key_shift_f1 + 1;

// The household with its aid-rate period in Lower Saxony, the hospital and
// its stay in March 2024 (the trip's main receipt), and a few catalogue
// entries of ICD-10.
void write_fixture()
{
    using namespace qz4;
    write_household_with_hospital_stay();
    for (const auto& [code, text] : {std::pair{"A00", "Cholera"}, std::pair{"J10", "Grippe durch Influenzaviren"},
                                     std::pair{"J11", "Grippe, Viren nicht nachgewiesen"}})
        store(dd_icd10, {{icd10::icd_s, code}, {icd10::bez_s, text}});
}

std::string n(int file, int field) { return qz4::md_number_text(qz4::field_number(file, field)); }

// What M26 shows of the trip.
std::string shown_trip()
{
    using namespace qz4;
    const int bf = dd_abrbf;
    return trimmed(text_of(MODUS_s)) + " " + n(bf, abrbf::bel_kj) + "/" + n(bf, abrbf::bnr) + " main " +
           n(bf, abrbf::bezug_bnr) + " " + trimmed(text_of(M26_LEI_ART_s)) + " " +
           trimmed(text_of(M26_LEI_ERBRINGER_s)) + " | " + n(bf, abrbf::datum) + " " +
           trimmed(text_of(BU_LAND_KURZ_s)) + " " + trimmed(text_of(BU_LAND_s)) + " | " +
           field_trimmed(bf, abrbf::ort_von_s) + " -> " + field_trimmed(bf, abrbf::ort_nach_s) + " | " +
           n(bf, abrbf::grund) + " " + trimmed(text_of(M26_TRANS_GRUND_s)) + " | " + n(bf, abrbf::bf_mittel) + " " +
           trimmed(text_of(TRANSP_MITTEL_s)) + " | " + n(bf, abrbf::anz_streck) + " x " +
           n(bf, abrbf::km_verguet) + " x " + n(bf, abrbf::km_entf) + " + " + n(bf, abrbf::unterbr) + " = " +
           n(bf, abrbf::gesamt) + " | paid " + md_number_text(ZAHL_DATUM);
}

// What M25 shows of the diagnosis.
std::string shown_diagnosis()
{
    using namespace qz4;
    return field_trimmed(dd_icd10, icd10::icd_s) + " " + field_trimmed(dd_icd10, icd10::bez_s) + " | " +
           trimmed(text_of(R_M25_DIA_TYP_s)) + " " + n(dd_dia, dia::von) + "-" + n(dd_dia, dia::bis) + " | " +
           field_trimmed(dd_dia, dia::pfad_img_s);
}

// The mask number M15 shows in its corner field (row 1, column 72): the
// variable and the text drawn there.
std::string m15_number()
{
    std::string drawn = "<none>";
    for (const paint_item* i = gr_paint_first(current_level); i; i = i->next)
        if (i->kind == paint_text && i->row == 1 && i->column == 72)
            drawn = qz4::trimmed(i->text);
    return qz4::trimmed(qz4::text_of(qz4::H_MASKE_s)) + " drawn " + drawn;
}

// Records of a file, the record variables kept as they were.
std::string stored(int file, std::initializer_list<int> fields)
{
    const std::string kept = qz4::md_record_text(file);
    std::string all;
    for (const std::string& r : md_test::records(file, fields))
        all += r + "\n";
    qz4::md_put_record_text(file, kept);
    return all;
}

std::string stored_receipts()
{
    using namespace qz4;
    return stored(dd_abr, {abr::bel_kj, abr::bel_nr, abr::qz4_nr, abr::bhe_ber_s, abr::lei_art_s, abr::re_dat, abr::re_netto, abr::re_zah_dat,
                           abr::ler, abr::ler_nam_s, abr::abr_faeh_s, abr::bh_satz, abr::bu_land_s, abr::rec_img_s});
}

// The mask waits with the cursor on the field.
user_step in_field(int index, int field, std::function<void()> act)
{
    return {[index, field] { return mask_waits(index) && qz4::current_field == field; }, std::move(act)};
}

user_step typed_in(int index, int field, const std::string& text)
{
    return in_field(index, field, [field, text] {
        trace << "field " << field << " <- " << text << std::endl;
        type(text + "\r");
    });
}

// In M26: the reason (1, hospital treatment) and the means (1, private
// car) picked, the compensation taken, 23,50 km there and back.
const std::vector<user_step> hospital_trip_by_car = {
    at(qz4::m26_index, [] { click(qz4::m26::reason_button); }),
    in_list([] { push({key_return}); }),
    at(qz4::m26_index, [] { click(qz4::m26::means_button); }),
    in_list([] { push({key_return}); }),
    in_field(qz4::m26_index, qz4::m26::compensation, [] { push({key_return}); }),
    typed_in(qz4::m26_index, qz4::m26::distance, "23,50"),
    typed_in(qz4::m26_index, qz4::m26::legs, "2"),
};

// The scripted file dialog chooses the file.
void choose_file(const std::string& path)
{
    plat::test::dialog_answer answer;
    answer.choose = true;
    answer.paths = {path};
    plat::test::queue_dialog_answer(answer);
}

// From the start screen through the navigator to M15, whose receipt list
// shows the newest invoice first: the transport receipt, second, is taken,
// which opens M26 with its trip (traced and left).
std::vector<user_step> to_transport_receipt(const std::string& shot)
{
    using namespace qz4;
    return {
        {on_start_screen, [] { push({program_driver::menu_item_key({2})}); }},
        at(m37_index, [] { click(m37::receipt_button); }),
        at(m15_index, [] { click(m15::receipt_button); }),
        // The hospital stay of 12.03., then the transport receipt, dated on
        // its trip (04.03.).
        in_list([] { push({key_down, key_return}); }),
        at(m26_index,
           [shot] {
               trace << "m26 again " << shown_trip() << std::endl;
               if (!shot.empty())
                   picture(shot);
               push({key_escape});
           }),
    };
}

// M15 left and then the navigator: ESC until M15 is gone, then once more.
user_step leave_navigator()
{
    return {[] { return mask_waits(qz4::m15_index) || mask_waits(qz4::m37_index); },
            [] {
                push({key_escape});
                if (qz4::current_mask == qz4::m15_index)
                    --next_step;
            }};
}

class ReceiptAttachmentsRun : public MaskRun {};

TEST_F(ReceiptAttachmentsRun, TripAndDiagnosisAreSavedAndShownAgain)
{
    using namespace qz4;
    static std::string certificate;
    certificate = dir.file("AU Bescheinigung.pdf");
    for (const std::string& f : {certificate})
        test_support::write_file_bytes(f, "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");
    const std::string log = dir.file("opened.txt");
    const std::string opener = dir.file("opener.sh");
    test_support::write_file_bytes(opener, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + log + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    plat::set_document_opener(opener);

    const int m15 = m15_index, m26 = m26_index, m25 = m25_index;
    script = to_receipt_entry(write_fixture);
    script.insert(script.end(), {
        at(m15, [] { click(m15::kind_button); }),
        in_list([] { push({key_down, key_return}); }),  // "BF"
        at(m26,
           [] {
               trace << "m26 opened " << shown_trip() << std::endl;
               click(m26::main_button);
           }),
        in_list([] { push({key_return}); }),  // the hospital stay 2024/3
        at(m26, [] { click(m26::reason_button); }),
        in_list([] { push({key_return}); }),  // 1: hospital treatment
        at(m26, [] { click(m26::means_button); }),
        in_list([] { push({key_return}); }),  // 1: private car
        in_field(m26, m26::compensation, [] { push({key_return}); }),
        typed_in(m26, m26::distance, "23,50"),
        typed_in(m26, m26::legs, "2"),
        typed_in(m26, m26::accommodation, "12,00"),
        // The new receipt has no payment date yet: it is typed here.
        typed_in(m26, m26::payment_date, "20032024"),
        at(m26,
           [] {
               trace << "m26 filled " << shown_trip() << std::endl;
               picture("m26_trip.png");
               // "OK" clicked while the cursor is in the remark's edit
               // control.
               trace << "m26 OK clicked from field " << current_field << std::endl;
               click(m26::save_button);
           }),
        at(m15,
           [] {
               trace << "m15 number after the new trip " << m15_number() << std::endl;
               trace << "m15 after the trip " << n(dd_abr, abr::bel_kj) << "/" << n(dd_abr, abr::bel_nr) << " "
                     << field_trimmed(dd_abr, abr::lei_art_s) << " " << n(dd_abr, abr::re_netto) << "\n"
                     << "receipts\n" << stored_receipts() << "trips\n"
                     << stored(dd_abrbf, {abrbf::bel_kj, abrbf::bnr, abrbf::bezug_bnr, abrbf::datum, abrbf::anz_streck, abrbf::km_verguet, abrbf::km_entf, abrbf::unterbr, abrbf::gesamt})
                     << "partners " << stored(dd_part, {part::id, part::typ_s, part::name_s});
               push({key_escape});
           }),
        leave_navigator(),
    });
    // Opened again: the trip, the image, then a diagnosis with certificate.
    for (const user_step& s : to_transport_receipt("m26_again.png"))
        script.push_back(s);
    script.insert(script.end(), {
        at(m15,
           [] {
               trace << "m15 number after the stored trip " << m15_number() << std::endl;
               trace << "m15 shown " << trimmed(text_of(MODUS_s)) << " " << n(dd_abr, abr::bel_kj) << "/"
                     << n(dd_abr, abr::bel_nr) << " " << field_trimmed(dd_abr, abr::lei_art_s) << " f14="
                     << fkey_routine_table[14] << std::endl;
               push({key_f14});
           }),
        in_field(m25, m25::search,
                 [] {
                     trace << "m25 opened " << shown_diagnosis() << std::endl;
                     type("grippe\r");
                 }),
        in_field(m25, m25::search_button, [] { push({key_return}); }),
        in_list([] {
            trace << "hits " << lst_array_active->count << std::endl;
            push({key_return});  // J10
        }),
        at(m25, [] { click(m25::save_button); }),
        at(m25,
           [] {
               trace << "m25 saved " << shown_diagnosis() << std::endl;
               choose_file(certificate);
               click(m25::attach_button);
           }),
        at(m25,
           [] {
               trace << "m25 attached " << shown_diagnosis() << "\ndiagnoses\n"
                     << stored(dd_dia, {dia::part_id, dia::ber_s, dia::icd10_s, dia::von, dia::typ, dia::bel_nr,
                                        dia::ler_id, dia::pfad_img_s});
               picture("m25_saved.png");
               push({key_escape});
           }),
        leave_navigator(),
    });
    // Opened again: the stored diagnosis from the list, and its certificate.
    for (const user_step& s : to_transport_receipt(""))
        script.push_back(s);
    script.insert(script.end(), {
        at(m15, [] { push({key_f14}); }),
        at(m25,
           [] {
               trace << "m25 reopened " << shown_diagnosis() << std::endl;
               click(m25::permanent);
           }),
        at(m25, [] { click(m25::stored_button); }),
        in_list([] { push({key_return}); }),
        at(m25,
           [] {
               trace << "m25 again " << shown_diagnosis() << std::endl;
               picture("m25_again.png");
               click(m25::show_button);
           }),
        // The certificate went to the opener before the mask is left.
        {[log, m25] {
             return mask_waits(m25) && fs::exists(log) &&
                    test_support::read_file_bytes(log).find(".pdf\n") != std::string::npos;
         },
         [] { push({key_escape}); }},
        leave_navigator(),
        ending(on_start_screen),
    });
    EXPECT_EXIT(start_program(trace, tick), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    const auto has = [&t](const std::string& line) { return t.find("\n" + line + "\n") != std::string::npos; };
    EXPECT_EQ(t.find("fixture write"), std::string::npos) << t;
    // The transport receipt 2024/4 under the person, with the aid rate and
    // federal state of the trip date; its transport record; the partner.
    EXPECT_TRUE(has("m26 OK clicked from field 29")) << t;
    EXPECT_TRUE(has("m15 after the trip 2024/4 BF 21.4")) << t;
    // M15 shows its own number again once M26 is left, saved or not.
    EXPECT_TRUE(has("m15 number after the new trip M15 drawn M15")) << t;
    EXPECT_TRUE(has("m15 number after the stored trip M15 drawn M15")) << t;
    EXPECT_TRUE(has("2024|4|1|000|BF|20240304|21.4|20240320|13|Weiß|B|50|NI|"_cp850)) << t;
    EXPECT_TRUE(has("2024|4|3|20240304|2|0.2|23.5|12|21.4")) << t;
    EXPECT_TRUE(has("13|BEFOE|Weiß"_cp850)) << t;
    // Opened again from the receipt list: the trip as stored.
    EXPECT_TRUE(has("m26 again Ändern 2024/4 main 3 BF Weiß, Jörg | 20240304 NI Niedersachsen | Hauptstr. 1, "
                    "Hannover -> Klinikweg 2, Hannover | 1 Fahrt zur stationären Krankenhausbehandlung | 1 "
                    "Privat-PKW | 2 x 0.2 x 23.5 + 12 = 21.4 | paid 20240320"_cp850))
        << t;
    EXPECT_NE(t.find("ask:Partner Vertrag zuordnen"), std::string::npos) << t;
    // The diagnosis of the receipt with its certificate, stored and shown
    // again, and the certificate handed to the document opener.
    EXPECT_TRUE(has("1|000|J10|20240304|0|4|13|AU-1-000J10-20240304-Weiss-Joerg.pdf")) << t;
    EXPECT_TRUE(has("m25 again J10 Grippe durch Influenzaviren | E 20240304-0 | "
                    "AU-1-000J10-20240304-Weiss-Joerg.pdf"))
        << t;
    // The opener runs on its own: its line can come after the program ended.
    std::string opened;
    test_support::wait_until([&] {
        opened = fs::exists(log) ? test_support::read_file_bytes(log) : std::string();
        return opened.find(".pdf\n") != std::string::npos;
    });
    EXPECT_NE(opened.find("1|"), std::string::npos) << opened;
    EXPECT_NE(opened.find("AU-1-000J10-20240304-Weiss-Joerg.pdf\n"), std::string::npos) << opened;
    EXPECT_TRUE(has("end")) << t;
}

// M26's accommodation costs take at most 999,99: digits typed beyond what
// the field holds are refused with "Feldende", never dropped without a word
// or stored cut. 12345678901234 typed keeps 123 with the refusal shown;
// the same digits pasted over it, and a "4" pasted at its end, are refused
// whole and the field keeps 123. The hints M27 opened from "Info" and
// closed leave the typed trip as it was, and the trip saved carries 123
// (read back from the transport file).
TEST_F(ReceiptAttachmentsRun, AnAccommodationTooLongForItsFieldIsRefusedNotCut)
{
    using namespace qz4;
    const int m15 = m15_index, m26 = m26_index;
    script = to_receipt_entry(write_fixture);
    script.insert(script.end(), {
        at(m15, [] { click(m15::kind_button); }),
        in_list([] { push({key_down, key_return}); }),  // "BF"
        at(m26, [] { click(m26::main_button); }),
        in_list([] { push({key_return}); }),  // the hospital stay 2024/3
    });
    script.insert(script.end(), hospital_trip_by_car.begin(), hospital_trip_by_car.end());
    script.insert(script.end(), {
        in_field(m26, m26::accommodation, [] { type("12345678901234"); }),
        in_field(m26, m26::accommodation,
                 [] {
                     trace << "long " << n(dd_abrbf, abrbf::unterbr) << " [" << wolm::status_text << "]" << std::endl;
                     push({key_return});
                 }),
        in_field(m26, m26::payment_date,
                 [] {
                     trace << "left " << n(dd_abrbf, abrbf::unterbr) << std::endl;
                     push({key_shift_tab});
                 }),
        // Entered again (its value marked), the same digits pasted.
        in_field(m26, m26::accommodation,
                 [] {
                     plat::clipboard_put_text("12345678901234");
                     push({key_ctrl_v});
                 }),
        in_field(m26, m26::accommodation,
                 [] {
                     trace << "pasted " << n(dd_abrbf, abrbf::unterbr) << " [" << wolm::status_text << "]"
                           << std::endl;
                     push({key_end});
                     plat::clipboard_put_text("4");
                 }),
        // Pasted at the end, where the digits come in from the right.
        in_field(m26, m26::accommodation, [] { push({key_ctrl_v}); }),
        in_field(m26, m26::accommodation,
                 [] {
                     trace << "pasted at the end " << n(dd_abrbf, abrbf::unterbr) << " [" << wolm::status_text
                           << "]" << std::endl;
                     push({key_return});
                 }),
        typed_in(m26, m26::payment_date, "20032024"),
        // "Info" opens the hints M27; its button closes it and the trip
        // typed so far stands as it was.
        at(m26, [] { click(m26::info_button); }),
        at(m27_index,
           [] {
               const std::string hints = text_of(HINWEISE_s);
               trace << "m27 " << hints.substr(0, hints.find('\r')) << " | lines "
                     << std::count(hints.begin(), hints.end(), '\n') + 1 << std::endl;
               click(3);  // "Schließen"
           }),
        at(m26,
           [] {
               trace << "after the hints " << n(dd_abrbf, abrbf::unterbr) << " " << n(dd_abrbf, abrbf::km_entf)
                     << " paid " << md_number_text(ZAHL_DATUM) << std::endl;
               click(m26::save_button);
           }),
        at(m15,
           [] {
               trace << "trips\n"
                     << stored(dd_abrbf, {abrbf::bnr, abrbf::unterbr, abrbf::gesamt});
               push({key_escape});
           }),
        leave_navigator(),
        ending(on_start_screen),
    });
    EXPECT_EXIT(start_program(trace, tick), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    const auto has = [&t](const std::string& line) { return t.find("\n" + line + "\n") != std::string::npos; };
    EXPECT_TRUE(has("long 123 [Feldende]")) << t;
    EXPECT_TRUE(has("left 123")) << t;
    EXPECT_TRUE(has("pasted 123 [Feldende]")) << t;
    EXPECT_TRUE(has("pasted at the end 123 [Feldende]")) << t;
    EXPECT_TRUE(has("m27 Beihilfefähig sind:  | lines 49"_cp850)) << t;
    EXPECT_TRUE(has("after the hints 123 23.5 paid 20240320")) << t;
    EXPECT_TRUE(has("4|123|132.4")) << t;
    EXPECT_TRUE(has("end")) << t;
}

// A new transport whose date and places are typed before the main receipt
// is taken: the main receipt fills none of them, the trip is saved with
// what was typed (read back from the transport file), and opening M26
// wrote no partner before anything was entered.
TEST_F(ReceiptAttachmentsRun, TypedDateAndPlacesStayWhenTheMainReceiptIsTaken)
{
    using namespace qz4;
    const int m15 = m15_index, m26 = m26_index;
    static int partners = 0;
    script = to_receipt_entry(write_fixture);
    script.insert(script.end(), {
        at(m15,
           [] {
               partners = db_file_ops.count[dd_part](dd_part);
               click(m15::kind_button);
           }),
        in_list([] { push({key_down, key_return}); }),  // "BF"
        at(m26,
           [] {
               trace << "m26 opened, partners added " << db_file_ops.count[dd_part](dd_part) - partners << std::endl;
           }),
        to(m26, m26::trip_date),
        in_field(m26, m26::trip_date, [] { type("01032024\r"); }),
        to(m26, m26::from),
        typed_in(m26, m26::from, "Bahnhofstr. 5, Hannover"),
        typed_in(m26, m26::to, "Praxis 3, Hannover"),
        at(m26, [] { click(m26::main_button); }),
        in_list([] { push({key_return}); }),  // the hospital stay 2024/3
        at(m26, [] { trace << "m26 main taken " << shown_trip() << std::endl; }),
    });
    script.insert(script.end(), hospital_trip_by_car.begin(), hospital_trip_by_car.end());
    script.insert(script.end(), {
        in_field(m26, m26::accommodation, [] { push({key_return}); }),
        typed_in(m26, m26::payment_date, "20032024"),
        at(m26, [] { click(m26::save_button); }),
        at(m15,
           [] {
               trace << "trips\n"
                     << stored(dd_abrbf, {abrbf::bnr, abrbf::bezug_bnr, abrbf::datum, abrbf::ort_von_s, abrbf::ort_nach_s});
               push({key_escape});
           }),
        leave_navigator(),
        ending(on_start_screen),
    });
    EXPECT_EXIT(start_program(trace, tick), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    const auto has = [&t](const std::string& line) { return t.find("\n" + line + "\n") != std::string::npos; };
    EXPECT_TRUE(has("m26 opened, partners added 0")) << t;
    EXPECT_NE(t.find("m26 main taken Erfassen 0/0 main 3 KH Klinikum Nord | 20240301 NI Niedersachsen | "
                     "Bahnhofstr. 5, Hannover -> Praxis 3, Hannover | "),
              std::string::npos)
        << t;
    EXPECT_TRUE(has("4|3|20240301|Bahnhofstr. 5, Hannover|Praxis 3, Hannover")) << t;
    EXPECT_TRUE(has("end")) << t;
}

} // namespace

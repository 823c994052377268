// Record conversion between the data files' records and their record
// variables.
#include <gtest/gtest.h>

#include <string>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "app/dictionary/record_buffers.h"
#include "dd_test_support.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "runtime/val_bitmap.h"

using namespace qz4;
using dd_test::set_var;
using dd_test::var;

namespace {

// Each test fills record variables, packs them into the shared record_buffer, and unpacks them
// again to compare. SetUp resets only the record variables, through app_init_record. The buffer,
// the field selection bits and the mask options are global and carry over from test to test, so a
// test that switches a selection or an option puts it back itself.
class DdConvert : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int n = 1; n <= dd_file_count; ++n)
            app_init_record(n);
    }

    // The bytes of field i of file n in the record buffer.
    static std::string field_bytes(int n, int i)
    {
        // Field numbers count from 1 but the row array from 0. Positions also count from 1, so a
        // field at position 2 starts at record_buffer[1].
        const dd_field_row& f = dd_file(n)->fields[i - 1];
        return std::string(record_buffer + f.position - 1, static_cast<size_t>(f.width));
    }

    static void set_field_bytes(int n, int i, const std::string& bytes)
    {
        const dd_field_row& f = dd_file(n)->fields[i - 1];
        // A wrong width would shift or overwrite the neighbouring fields. The assertion ends only
        // this helper, not the test that called it.
        ASSERT_EQ(bytes.size(), static_cast<size_t>(f.width));
        std::memcpy(record_buffer + f.position - 1, bytes.data(), bytes.size());
    }

    static void select_field(int n, int i, bool on)
    {
        // One bit per field, lowest bit first: field 10 gives byte 9 / 8 = 1 and bit 9 % 8 = 1,
        // the mask 0x02.
        uint8_t& byte = wolm::field_select_bits[n].bits[(i - 1) / 8];
        const uint8_t bit = static_cast<uint8_t>(1u << ((i - 1) % 8));
        byte = on ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
    }
};

// One value in both its forms: the digits held in the variable, with no decimal point, and the
// text of the record, right-aligned with blanks and with the point written out.
struct number_case {
    int file;
    int field;
    const char* variable;
    const char* stored;
};

} // namespace

TEST_F(DdConvert, NumbersAndDatesBothWays)
{
    // The last two digits of an amount are its decimals, so "000001250" is stored as 12.50, one
    // character wider for the point. A minus sign takes the first place of the variable and moves
    // next to the number in the record: "-00000005" becomes "     -0.05".
    const number_case cases[] = {
        {dd_abr, abr::re_netto, "000001250", "     12.50"},
        {dd_abr, abr::re_netto, "-00001250", "    -12.50"},
        {dd_abr, abr::re_netto, "000000000", "      0.00"},
        {dd_abr, abr::re_netto, "-00000005", "     -0.05"},
        {dd_abr, abr::bh_satz, "01250", " 12.50"},
        {dd_scan, scan::lfd, "000000000", "        0"},
        {dd_scan, scan::lfd, "000000123", "      123"},
        {dd_scan, scan::lfd, "-00000123", "     -123"},
        {dd_abr, abr::re_dat, "20240131", "20240131"},
    };
    for (const number_case& c : cases) {
        SCOPED_TRACE(std::string(dd_field_desc(c.file, c.field)) + " " + c.variable);
        set_var(c.file, c.field, c.variable);
        ASSERT_EQ(dd_pack_record(0, c.file), 0);
        EXPECT_EQ(record_buffer[0], ' ');
        // The record length counts the leading blank byte too, so the terminator stands directly
        // behind the last field.
        EXPECT_EQ(record_buffer[dd_file(c.file)->record_length], '\0');
        EXPECT_EQ(field_bytes(c.file, c.field), c.stored);
        // Resets the variable, so that the value compared below comes from the unpacking and not
        // from set_var.
        app_init_record(c.file);
        ASSERT_EQ(dd_unpack_record(0, c.file, record_buffer), 0);
        EXPECT_EQ(var(c.file, c.field), c.variable);
    }
}

TEST_F(DdConvert, BlankNumbersAndDatesInTheRecord)
{
    // Gives the whole buffer a valid record first; the three fields are then blanked in place.
    dd_pack_record(0, dd_abr);
    set_field_bytes(dd_abr, abr::re_netto, "          ");
    set_field_bytes(dd_abr, abr::bel_nr, "          ");
    set_field_bytes(dd_abr, abr::re_dat, "        ");
    // Set after packing, so the variable holds a real date that the blanks of the record have to
    // replace.
    set_var(dd_abr, abr::re_dat, "20240131");
    dd_unpack_record(0, dd_abr, record_buffer);
    EXPECT_EQ(var(dd_abr, abr::re_netto), "000000000");
    EXPECT_EQ(var(dd_abr, abr::bel_nr), "0000000000");
    EXPECT_EQ(var(dd_abr, abr::re_dat), "        ");
    // No date, as eight zeros or eight blanks, is stored as eight blanks.
    for (const char* none : {"00000000", "        "}) {
        set_var(dd_abr, abr::re_dat, none);
        dd_pack_record(0, dd_abr);
        EXPECT_EQ(field_bytes(dd_abr, abr::re_dat), "        ") << none;
    }
}

TEST_F(DdConvert, PriceFileKeepsDigitStrings)
{
    // PREISZ: no deletion byte, numbers and dates copied as they are held.
    set_var(dd_preisz, preisz::lei_typ_s, "GOAE ");
    // Six of the ten digits are decimals: 0001 and 000000 make 1. The record takes the string
    // without a point.
    set_var(dd_preisz, preisz::faktor, "0001000000");
    set_var(dd_preisz, preisz::ges_preis, "0000001250");
    dd_pack_record(0, dd_preisz);
    EXPECT_EQ(std::string(record_buffer, 5), "GOAE ");
    EXPECT_EQ(std::string(record_buffer + 52, 10), "0001000000");  // FAKTOR 1
    EXPECT_EQ(std::string(record_buffer + 30, 8), "00000000");     // G.AB empty
    EXPECT_EQ(std::string(record_buffer + 96, 10), "0000001250");
    EXPECT_EQ(record_buffer[139], '\0');
    app_init_record(dd_preisz);
    dd_unpack_record(0, dd_preisz, record_buffer);
    EXPECT_EQ(var(dd_preisz, preisz::faktor), "0001000000");
    EXPECT_EQ(var(dd_preisz, preisz::lei_typ_s), "GOAE ");
    EXPECT_EQ(var(dd_preisz, preisz::g_ab), "00000000");
}

// Every field of every file lands at its position and comes back unchanged,
// through all conversion pieces.
TEST_F(DdConvert, EveryFileRoundTrips)
{
    for (int n = 1; n <= dd_file_count; ++n) {
        const dd_file_row& file = *dd_file(n);
        SCOPED_TRACE(file.name);
        // Indexed by field number, so entry 0 stays unused.
        std::string values[dd_max_fields + 1];
        for (int i = 1; i <= file.field_count; ++i) {
            const dd_field_row& f = file.fields[i - 1];
            std::string v = var(n, i);
            // The letters start at a different place for neighbouring fields, field 3 with "defg",
            // so a field landing at a wrong position shows.
            if (f.type == 'A') {
                for (size_t j = 0; j < v.size(); ++j)
                    v[j] = static_cast<char>('a' + (i + j) % 26);
            } else if (f.type == 'D') {
                // Valid dates in both cases: 20240131 for odd field numbers, 20241230 for even
                // ones.
                v = "2024" + std::string(i % 2 ? "01" : "12") + "3" + std::to_string(i % 2);
            } else {
                // The last digit runs from 1 to 9 and is never zero. Even fields longer than two
                // characters also turn negative: field 4 ends in 5 and starts with a minus.
                v.back() = static_cast<char>('1' + i % 9);
                if (v.size() > 2 && i % 2 == 0)
                    v[0] = '-';
            }
            values[i] = v;
            set_var(n, i, v);
        }
        dd_pack_record(0, n);
        EXPECT_EQ(record_buffer[file.record_length], '\0');
        for (int i = 1; i <= file.field_count; ++i) {
            // Numbers may be stored in another form than the variable holds, so they are checked
            // only by the way back below.
            if (file.fields[i - 1].type != 'N') {
                EXPECT_EQ(field_bytes(n, i), values[i]) << file.fields[i - 1].var;
            }
        }
        app_init_record(n);
        dd_unpack_record(0, n, record_buffer);
        for (int i = 1; i <= file.field_count; ++i)
            EXPECT_EQ(var(n, i), values[i]) << file.fields[i - 1].var;
    }
}

TEST_F(DdConvert, FieldSelectionInModesOneAndTwo)
{
    set_var(dd_scan, scan::ori_name_s, std::string(50, 'x'));
    set_var(dd_scan, scan::bnr, "00000042");
    dd_pack_record(0, dd_scan);
    const std::string full(record_buffer, 121);

    // Both variables change but only one field is deselected, so each mode shows what it does with
    // a selected and an unselected field.
    select_field(dd_scan, scan::ori_name_s, false);
    set_var(dd_scan, scan::ori_name_s, std::string(50, 'y'));
    set_var(dd_scan, scan::bnr, "00000043");

    // Mode 2 writes the selected fields over the buffer's bytes.
    dd_pack_record(2, dd_scan);
    EXPECT_EQ(field_bytes(dd_scan, scan::ori_name_s), std::string(50, 'x'));
    EXPECT_EQ(field_bytes(dd_scan, scan::bnr), "      43");
    // Mode 1 writes blanks for the unselected field.
    dd_pack_record(1, dd_scan);
    EXPECT_EQ(field_bytes(dd_scan, scan::ori_name_s), std::string(50, ' '));
    EXPECT_EQ(field_bytes(dd_scan, scan::bnr), "      43");
    // Mode 0 ignores the selection.
    dd_pack_record(0, dd_scan);
    EXPECT_EQ(field_bytes(dd_scan, scan::ori_name_s), std::string(50, 'y'));

    // Unpacking in mode 1 blanks the unselected variable, mode 0 fills it.
    std::memcpy(record_buffer, full.data(), full.size());
    // The buffer again holds the first record, so 42 instead of 43 proves that the selected field
    // was read from it.
    dd_unpack_record(1, dd_scan, record_buffer);
    EXPECT_EQ(var(dd_scan, scan::ori_name_s), std::string(50, ' '));
    EXPECT_EQ(var(dd_scan, scan::bnr), "00000042");
    dd_unpack_record(0, dd_scan, record_buffer);
    EXPECT_EQ(var(dd_scan, scan::ori_name_s), std::string(50, 'x'));

    // The selection bits outlive the test; left off, this field would be skipped by later
    // conversions in modes 1 and 2.
    select_field(dd_scan, scan::ori_name_s, true);
}

TEST_F(DdConvert, OtherFileNumbersConvertNothing)
{
    std::memset(record_buffer, 'q', 10);
    EXPECT_EQ(dd_pack_record(0, 32), 0);
    EXPECT_EQ(dd_convert_record(2, 0, 0, record_buffer), -1);
    // Checked after both calls: neither the accepted number 32 nor the refused 0 has written to
    // the start of the buffer.
    EXPECT_EQ(record_buffer[0], 'q');
    // Any unpack, also of a file defined at run time, asks for the mask to
    // be shown again after the routine.
    wolm::redisplay_after_routine = 0;
    wolm::redisplay_after_callback = 0;
    EXPECT_EQ(dd_unpack_record(1, 32, record_buffer), 0);
    EXPECT_EQ(wolm::redisplay_after_routine, 1);
    EXPECT_EQ(wolm::redisplay_after_callback, 1);
}

TEST_F(DdConvert, RedisplayAfterReadCanBeSwitchedOff)
{
    // File 32 converts nothing, so the two flags are the only effect looked at here. The option
    // goes back to 1 before the checks, since the flags are already settled by then and other
    // tests rely on it being on.
    wolm::mask_options.opt_redisplay_after_read = 0;
    wolm::redisplay_after_routine = 0;
    wolm::redisplay_after_callback = 0;
    dd_unpack_record(1, 32, record_buffer);
    wolm::mask_options.opt_redisplay_after_read = 1;
    EXPECT_EQ(wolm::redisplay_after_routine, 0);
    EXPECT_EQ(wolm::redisplay_after_callback, 0);
}

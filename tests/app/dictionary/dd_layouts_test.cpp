// The layouts of the data files: values the program relies on, and the
// invariants every file must keep (a wrong width or position would misread
// every existing record).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_compiled.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "app/dictionary/record_buffers.h"
#include "db/db_statement_keys.h"
#include "db/field_table.h"
#include "db/isam_command.h"

using namespace qz4;

namespace {

// The field whose position starts a key segment, 0 when none.
const dd_field_row* field_at(const dd_file_row& file, int position)
{
    for (int i = 0; i < file.field_count; ++i)
        if (file.fields[i].position == position)
            return &file.fields[i];
    return nullptr;
}

std::string desc(int n)
{
    std::string s = dd_compiled(n).key_desc;
    for (char& c : s)
        if (c == '\x7F')
            c = '^';
    return s;
}

} // namespace

TEST(DdLayouts, EveryRecordFitsTheBuffers)
{
    int longest = 0;
    for (int n = 1; n <= dd_file_count; ++n) {
        ASSERT_NE(dd_file(n), nullptr) << n;
        longest = std::max<int>(longest, dd_file(n)->record_length);
    }
    // The bound is the longest record itself, and the buffers hold it with
    // the terminating NUL.
    EXPECT_EQ(longest, dd_max_record);
    EXPECT_GT(record_buffer_size, dd_max_record);
    EXPECT_EQ(dd_file(0), nullptr);
    EXPECT_EQ(dd_file(dd_file_count + 1), nullptr);
}

TEST(DdLayouts, FieldsRunWithoutGapsToTheRecordLength)
{
    for (int n = 1; n <= dd_file_count; ++n) {
        const dd_file_row& file = *dd_file(n);
        SCOPED_TRACE(file.name);
        int position = file.storage == 'D' ? 2 : 1;
        for (int i = 0; i < file.field_count; ++i) {
            const dd_field_row& f = file.fields[i];
            EXPECT_EQ(f.position, position) << f.var;
            EXPECT_TRUE(f.type == 'A' || f.type == 'N' || f.type == 'D') << f.var;
            if (f.type == 'D') {
                EXPECT_EQ(f.width, 8) << f.var;
            }
            EXPECT_EQ(f.type == 'N', f.decimals >= 0) << f.var;
            if (f.decimals > 0) {
                // At least one digit before the point.
                EXPECT_LT(f.decimals, f.width - 1) << f.var;
            }
            EXPECT_EQ(f.type == 'A', f.var[std::strlen(f.var) - 1] == '$') << f.var;
            position += f.width;
        }
        EXPECT_EQ(position - 1, file.record_length);
        EXPECT_LE(file.field_count, dd_max_fields);
    }
}

TEST(DdLayouts, KeySegmentsNameWholeFieldsOfTheirType)
{
    int longest_key = 0, longest_list = 0;
    for (int n = 1; n <= dd_file_count; ++n) {
        const dd_file_row& file = *dd_file(n);
        const dd_compiled_file& c = dd_compiled(n);
        SCOPED_TRACE(file.name);
        ASSERT_GE(file.key_count, 1);
        ASSERT_LE(file.key_count, dd_max_keys);
        int list = -1;
        for (int k = 0; k < file.key_count; ++k) {
            const char* p = file.keys[k].layout;
            int segments = 0, length = 0;
            while (*p != 0) {
                const char type = *p;
                p = std::strchr(p, ',') + 1;
                const int position = std::atoi(p);
                p = std::strchr(p, ',') + 1;
                const int width = std::atoi(p);
                while (*p != 0 && *p != ',')
                    ++p;
                if (*p == ',')
                    ++p;
                const dd_field_row* f = field_at(file, position);
                ASSERT_NE(f, nullptr) << "key " << k + 1 << " position " << position;
                EXPECT_EQ(f->width, width) << f->var;
                EXPECT_EQ(type, f->type == 'A' ? 'A' : 'N') << f->var;
                const dd_key_segment& s = c.keys[k].segments[segments];
                EXPECT_EQ(file.fields[s.field - 1].position, position);
                EXPECT_EQ(s.blank_zero_date, file.storage == 'D' && f->type == 'D') << f->var;
                ++segments;
                length += width;
            }
            EXPECT_EQ(c.keys[k].segment_count, segments);
            EXPECT_EQ(c.keys[k].length, length);
            longest_key = std::max(longest_key, length);
            list += length + 1;
            // Key kinds: '1' when the first segment is a number, '2' text.
            EXPECT_EQ(file.key_kinds[k], file.keys[k].layout[0] == 'N' ? '1' : '2');
        }
        longest_list = std::max(longest_list, list);
        EXPECT_EQ(std::strlen(file.key_kinds), static_cast<size_t>(file.key_count));
        ASSERT_EQ(std::strlen(file.key_flags), 21u);
        for (int k = 0; k < 21; ++k) {
            const char expected = k >= file.key_count ? 'X' : (n == dd_part && k == 0 ? 'X' : 'N');
            EXPECT_EQ(file.key_flags[k], expected) << k;
        }
    }
    // Every key fits the engine's key, and all keys of a record joined by
    // '|' fit the list that WRITE hands over.
    EXPECT_LE(longest_key, wolm::isam_max_key_len);
    EXPECT_LT(longest_list, wolm::db_key_list_size);
}

TEST(DdLayouts, DbaseNamesAreUniqueAndFitTheHeader)
{
    for (int n = 1; n <= dd_file_count; ++n) {
        if (dd_file(n)->storage != 'D')
            continue;
        SCOPED_TRACE(dd_file(n)->name);
        std::set<std::string> names;
        for (int i = 0; i < dd_file(n)->field_count; ++i) {
            std::string name;
            for (const char* p = dd_file(n)->fields[i].var; *p != 0; ++p)
                if (*p != '$')
                    name += *p == '.' ? '_' : *p;
            EXPECT_LE(name.size(), 10u) << name;
            EXPECT_TRUE(names.insert(name).second) << name;
        }
    }
}

TEST(DdLayouts, QuotedDescriptions)
{
    EXPECT_EQ(desc(dd_scan), "121|9^2}9|50^11}50|17^69}8^2}9");
    EXPECT_STREQ(dd_compiled(dd_scan).key_layout, "N,2,9;A,11,50;N,69,8,N,2,9;");
    // ABR key 1: BEL.KJ and BEL.NR lie side by side and merge.
    EXPECT_EQ(desc(dd_abr).substr(0, 12), "583|14^2}14|");
    // ABRP key 3: ABR.KJ+ABR.NR, BH.STEL, BEL.KJ+BEL.NR+POS.
    const std::string abrp = desc(dd_abrp);
    EXPECT_NE(abrp.find("|39^25}11^133}10^2}18|"), std::string::npos) << abrp;
    // The rule again, for a layout that ends without merging.
    char out[dd_key_text_size];
    EXPECT_EQ(dd_compile_key_desc(54, "A,2,10,A,12,15,A,40,5;", out), 1);
    EXPECT_STREQ(out, "54|30\x7F" "2}25\x7F" "40}5");

    EXPECT_STREQ(dd_field_desc(21, 9), "N010006;FAKTOR");
    EXPECT_STREQ(dd_field_desc(2, 6), "N010000;QZ4.NR");
    EXPECT_STREQ(dd_field_desc(2, 17), "N010002;RE.NETTO");
    EXPECT_STREQ(dd_field_desc(3, 4), "A035;NAME$");
    EXPECT_STREQ(dd_field_desc(3, 9), "D008;GEB.DAT");
    EXPECT_STREQ(dd_field_desc(2, 54), "");
    EXPECT_STREQ(dd_field_desc(2, 0), "");
    EXPECT_STREQ(dd_field_desc(32, 1), "");
    EXPECT_EQ(dd_field_count(1), 10);
    EXPECT_EQ(dd_field_count(2), 53);
    EXPECT_EQ(dd_field_count(21), 16);
    EXPECT_EQ(dd_field_count(32), 0);
    EXPECT_EQ(dd_field_count(0), 0);
}

TEST(DdLayouts, ConversionPieces)
{
    dd_piece pieces[4];
    ASSERT_EQ(dd_conversion_pieces(dd_abr, pieces), 4);
    const int32_t offsets[] = {0, 130, 301, 426};
    const int32_t counts[] = {15, 15, 15, 8};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(pieces[p].first_field, p * 15);
        EXPECT_EQ(pieces[p].offset, offsets[p]);
        EXPECT_EQ(pieces[p].count, counts[p]);
    }
    ASSERT_EQ(dd_conversion_pieces(dd_scan, pieces), 1);
    EXPECT_EQ(pieces[0].count, 10);
    EXPECT_EQ(dd_conversion_pieces(32, pieces), 0);
}

TEST(DdLayouts, WidthListsOfInitRecord)
{
    const int32_t scan[] = {-9, 50, -8, -8, -10, 3, -1, -8, -8, 15};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(dd_compiled(dd_scan).init_widths[i], scan[i]) << i;
    // A number with decimals holds one digit less than its width in a
    // type 'D' file, its full width in PREISZ.
    EXPECT_EQ(dd_compiled(dd_abr).init_widths[abr::re_netto - 1], -9);
    EXPECT_EQ(dd_compiled(dd_preisz).init_widths[preisz::faktor - 1], -10);
    EXPECT_EQ(dd_compiled(dd_preisz).init_widths[preisz::g_ab - 1], -8);
}

TEST(DdLayouts, FieldTableHasNoStaleDecimals)
{
    // ABR leaves 2 decimals in slot 17 (RE.NETTO); BEMPF's field 17 is the
    // text FAM.STAND$, whose dBASE header entry must read 0 decimals.
    ASSERT_EQ(dd_load_field_table(dd_abr), 1);
    EXPECT_EQ(wolm::db_field_table.fields[16].decimals, 2);
    ASSERT_EQ(dd_load_field_table(dd_bempf), 1);
    const wolm::db_field_entry& e = wolm::db_field_table.fields[16];
    EXPECT_STREQ(e.name, "FAM_STAND");
    EXPECT_EQ(e.type, 'C');
    EXPECT_EQ(e.width, 1);
    EXPECT_EQ(e.decimals, 0);
    EXPECT_EQ(wolm::db_field_table.count, 22);
    EXPECT_EQ(wolm::db_field_table.file, dd_bempf);
    EXPECT_STREQ(wolm::db_field_table.fields[8].name, "GEB_DAT");
    EXPECT_EQ(wolm::db_field_table.fields[8].type, 'D');
    // PREISZ has no dBASE fields: the table stays as it was.
    EXPECT_EQ(dd_load_field_table(dd_preisz), 0);
    EXPECT_EQ(dd_load_field_table(32), 0);
    EXPECT_EQ(wolm::db_field_table.file, dd_bempf);
}

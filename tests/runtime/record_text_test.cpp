// A data file's record as one text, through a small dictionary of two files
// with two text fields each: file 3 with a deletion byte (dBASE layout) and
// file 21 without (the engine's own layout).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/record_text.h"
#include "runtime/str_obj.h"
#include "runtime/val_alloc.h"
#include "runtime/val_bitmap.h"

using namespace wolm;

namespace {

constexpr int32_t dbase_file = 3;
constexpr int32_t own_file = 21;
constexpr int32_t widths[] = {5, 3}; // NAME$ A005, KZ$ A003

// The longest record needs 10 bytes: deletion byte, 5 + 3 characters and the terminator.
char buffer_space[32];
char* record_buffer = nullptr;
// Fields count from 1, so pack() and unpack() leave entry 0 alone.
str_obj* vars_dbase[3];
str_obj* vars_own[3];

str_obj** vars_of(int32_t file)
{
    return file == dbase_file ? vars_dbase : vars_own;
}

int has_deletion_byte(int32_t file)
{
    return file == dbase_file ? 1 : 0;
}

int pack(int mode, int32_t file)
{
    char* out = record_buffer;
    if (has_deletion_byte(file))
        *out++ = ' ';
    for (int32_t i = 1; i <= 2; ++i) {
        int32_t w = widths[i - 1];
        // Mode 1 is the selective mode: an unselected field is written as blanks but keeps its
        // width, so later fields do not shift.
        bool blank = mode == 1 && val_field_selected(file, i) == 0;
        const str_obj* var = vars_of(file)[i];
        for (int32_t k = 0; k < w; ++k)
            out[k] = blank || k >= var->len ? ' ' : var->data[k];
        out += w;
    }
    *out = 0;
    return 0;
}

int unpack(int mode, int32_t file, const char* text)
{
    // The deletion byte is skipped, never stored in a field.
    const char* in = text + (has_deletion_byte(file) ? 1 : 0);
    for (int32_t i = 1; i <= 2; ++i) {
        int32_t w = widths[i - 1];
        bool blank = mode == 1 && val_field_selected(file, i) == 0;
        // Exactly w bytes are overwritten in place and len is not changed, so each variable must
        // already have the length of its field.
        str_obj* var = vars_of(file)[i];
        for (int32_t k = 0; k < w; ++k)
            var->data[k] = blank ? ' ' : in[k];
        in += w;
    }
    return 0;
}

std::string text_of(const str_obj* s)
{
    return std::string(s->data, static_cast<std::size_t>(s->len));
}

// Copies neither terminator nor length, so the text must be exactly as long as the field; a
// shorter one would leave old characters behind.
void set_var(int32_t file, int32_t field, const char* text)
{
    std::memcpy(vars_of(file)[field]->data, text, std::strlen(text));
}

class RecordText : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        vars_allocated = 0;
        for (str_obj** vars : {vars_dbase, vars_own})
            __val_alloc_record_vars(0, vars, {5, 3});
        __val_alloc_bitmap(dbase_file, 2);
        __val_alloc_bitmap(own_file, 2);
        record_buffer = buffer_space;
        record_text_seam seam;
        seam.pack = pack;
        seam.unpack = unpack;
        seam.has_deletion_byte = has_deletion_byte;
        // The address of the pointer is passed, not the buffer itself.
        seam.buffer = &record_buffer;
        db_set_record_text_seam(seam);
        set_var(dbase_file, 1, "Maier");
        set_var(dbase_file, 2, "BH1");
        set_var(own_file, 1, "Preis");
        set_var(own_file, 2, "E01");
    }
    void TearDown() override { db_set_record_text_seam(record_text_seam{}); }
};

TEST_F(RecordText, TheRecordTextLeavesOutTheDeletionByte)
{
    EXPECT_EQ(text_of(__db_record_text(dbase_file)), "MaierBH1");
    EXPECT_EQ(text_of(__db_record_text(own_file)), "PreisE01");
    // Each text read stays in the pool as one temporary.
    EXPECT_EQ(temp_pool.pool_index, 2);
    EXPECT_EQ(__db_record_text(0), &empty_str);
}

TEST_F(RecordText, UnselectedFieldsAreBlank)
{
    // Bit i - 1 stands for field i, so 0x02 selects field 2.
    field_select_bits[dbase_file].bits[0] = 0x02; // only field 2
    EXPECT_EQ(text_of(__db_record_text(dbase_file)), "     BH1");
}

TEST_F(RecordText, SettingCutsOrPadsToTheRecordLengthAndRestoresThePoolIndex)
{
    struct Case {
        int32_t file;
        const char* text;
        const char* name;
        const char* code;
    } cases[] = {
        {dbase_file, "Kunz", "Kunz ", "   "},
        {dbase_file, "Schulz", "Schul", "z  "},
        {dbase_file, "LehmannXY-surplus", "Lehma", "nnX"},
        {own_file, "", "     ", "   "},
        {own_file, "Tarif", "Tarif", "   "},
    };
    for (const Case& c : cases) {
        // Every case starts with an empty pool, so saved is the index just above "kept".
        str_pool_init();
        __str_temp("kept");
        int32_t saved = temp_pool.pool_index;
        // The text lies above saved, so it has to be used before the index goes back; "another" is
        // released with it.
        str_obj* text = __str_temp(c.text);
        __str_temp("another");
        EXPECT_EQ(__db_set_record_text(c.file, text, saved), 1);
        // "Schulz" fills NAME$ with "Schul"; the remaining z goes to KZ$ and is padded to three
        // characters.
        EXPECT_EQ(text_of(vars_of(c.file)[1]), c.name) << c.text;
        EXPECT_EQ(text_of(vars_of(c.file)[2]), c.code) << c.text;
        EXPECT_EQ(temp_pool.pool_index, saved);
    }
    // The deletion byte of the buffer marks the record as live.
    EXPECT_EQ(record_buffer[0], 'T');
    // The last case was the file without a deletion byte, so the buffer began with the T of
    // "Tarif". Here the blank comes first, then X and seven blanks for the eight characters of the
    // record.
    __db_set_record_text(dbase_file, __str_temp("X"), 0);
    EXPECT_EQ(record_buffer[0], ' ');
    EXPECT_STREQ(record_buffer, " X       ");
}

TEST_F(RecordText, SettingInSelectiveModeBlanksTheUnselectedFields)
{
    field_select_bits[own_file].bits[0] = 0x01; // only field 1
    // "E99" is discarded: field 2 is unselected and becomes blank instead of keeping "E01".
    __db_set_record_text(own_file, __str_temp("NeuerE99"), 0);
    EXPECT_EQ(text_of(vars_own[1]), "Neuer");
    EXPECT_EQ(text_of(vars_own[2]), "   ");
}

TEST_F(RecordText, FileZeroOnlyRestoresThePoolIndex)
{
    __str_temp("a");
    __str_temp("b");
    str_obj* text = __str_temp("Kunz");
    // The result is 1 although nothing is stored. Index 1 keeps "a" and releases the two
    // temporaries above it.
    EXPECT_EQ(__db_set_record_text(0, text, 1), 1);
    EXPECT_EQ(temp_pool.pool_index, 1);
    EXPECT_EQ(text_of(vars_dbase[1]), "Maier");
}

TEST_F(RecordText, WithoutADictionaryNothingIsTouched)
{
    // An empty seam replaces the one from SetUp. Reading then gives empty_str, and setting still
    // returns 1 and restores the index.
    db_set_record_text_seam(record_text_seam{});
    EXPECT_EQ(__db_record_text(dbase_file), &empty_str);
    __str_temp("a");
    EXPECT_EQ(__db_set_record_text(dbase_file, __str_temp("Kunz"), 0), 1);
    EXPECT_EQ(temp_pool.pool_index, 0);
    EXPECT_EQ(text_of(vars_dbase[1]), "Maier");
}

} // namespace

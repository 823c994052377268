// Row texts and the column layout of array lists as plain text work: colour
// and alignment markers, cells, widths from the widest cell, header
// alignment and colour, preset widths and column fitting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mask/lst_array_layout.h"
#include "mask/lst_row_text.h"

namespace {

using namespace wolm;

const list_markers markers{';', '@', '#', '\\', 0};

double by_length(std::string_view t) { return static_cast<double>(t.size()); }

struct rows_of {
    std::vector<std::string> texts;
    std::vector<str_obj> objects;
    std::vector<str_obj*> pointers;
    explicit rows_of(std::vector<std::string> t) : texts(std::move(t)), objects(texts.size()), pointers(texts.size() + 1)
    {
        for (size_t i = 0; i < texts.size(); ++i) {
            objects[i] = str_obj{static_cast<int32_t>(texts[i].size()), static_cast<int32_t>(texts[i].size()),
                                 texts[i].data()};
            pointers[i + 1] = &objects[i];
        }
    }
    str_obj* const* data() const { return pointers.data(); }
    int count() const { return static_cast<int>(texts.size()); }
};

TEST(ListRowText, ColourMarksAndCells)
{
    struct row {
        const char* text;
        int length, colour;
        bool background;
    };
    for (const row r : {row{"\\3Text", 2, 3, false}, row{"\\-3Text", 3, 3, true}, row{"\\xText", 0, 0, false},
                        row{"Text", 0, 0, false}, row{"\\", 0, 0, false}, row{"\\-", 0, 0, false}}) {
        const colour_mark m = lst_colour_mark(r.text, '\\');
        EXPECT_EQ(m.length, r.length) << r.text;
        EXPECT_EQ(m.colour_class, r.colour) << r.text;
        EXPECT_EQ(m.background_only, r.background) << r.text;
    }
    EXPECT_EQ(lst_plain_text("\\3Text", '\\'), "Text");
    EXPECT_EQ(lst_plain_text("\\3Text", 0), "\\3Text");

    EXPECT_EQ(lst_cell("a;bb;;d", 2, ';'), "bb");
    EXPECT_EQ(lst_cell("a;bb;;d", 3, ';'), "");
    EXPECT_EQ(lst_cell("a;bb;;d", 4, ';'), "d");
    EXPECT_EQ(lst_cell("a;bb", 3, ';'), "");
    EXPECT_EQ(lst_cell_count("a;bb;;d", ';'), 4);
    // The row's colour mark belongs to the first cell; alignment marks to any.
    const cell_view first = lst_cell_view(lst_cell("\\2@12;x", 1, ';'), markers, true);
    EXPECT_EQ(first.text, "12");
    EXPECT_EQ(first.align, 'r');
    EXPECT_EQ(lst_cell_view("#Mitte", markers, false).align, 'c');
    const header_cell h = lst_header_cell("\\-4@Betrag", markers);
    EXPECT_EQ(h.text, "Betrag");
    EXPECT_EQ(h.align, 'r');
    EXPECT_TRUE(h.colour.background_only);
    EXPECT_EQ(h.colour.colour_class, 4);
}

TEST(ListLayout, WidthsFromTheWidestCellAndTheHeader)
{
    const rows_of rows({"qz4.ini;Einstellungen", "abrp.dbf;Positionen zum Beleg", "a;b;c"});
    array_list_layout l;
    const int total = __lst_array_build_layout(l, "Datei;@Bezeichnung", rows.data(), rows.count(), markers, by_length, "");
    // Three columns (the third row has two separators); each as wide as its
    // widest cell + 1; the header's "@" right-aligns its column.
    ASSERT_EQ(l.columns, 3);
    EXPECT_EQ(l.width[1], 9);
    EXPECT_EQ(l.width[2], 21);
    EXPECT_EQ(l.width[3], 2);
    EXPECT_EQ(total, 32);
    EXPECT_EQ(l.align[1], 0);
    EXPECT_EQ(l.align[2], 'r');
    EXPECT_EQ(l.text(), ";@#\\0003;0009;0021;0002");
    EXPECT_EQ(l.start(3), 30);
    EXPECT_EQ(l.column_at(8.9), 1);
    EXPECT_EQ(l.column_at(9), 2);
    EXPECT_EQ(l.column_at(32), 0);

    // Preset widths win where they are above 0; header colour marks are kept.
    const int preset = __lst_array_build_layout(l, "\\2Datei;\\-5Text", rows.data(), rows.count(), markers, by_length, "4;0;7");
    EXPECT_EQ(l.width[1], 4);
    EXPECT_EQ(l.width[2], 21);
    EXPECT_EQ(l.width[3], 7);
    EXPECT_EQ(preset, 32);
    EXPECT_EQ(l.colour[1], '2');
    EXPECT_EQ(l.colour[2], '-');
    EXPECT_EQ(l.background[2], '5');
}

TEST(ListLayout, FittingWidensAndShrinksButKeepsOneColumn)
{
    rows_of rows({"kurz;x;yy", "etwas laenger;y;z"});
    array_list_layout l;
    __lst_array_build_layout(l, "", rows.data(), rows.count(), markers, by_length, "3;9;8");
    const std::vector<int> widest = lst_widest_cells(l, "", rows.data(), rows.count(), by_length);
    EXPECT_EQ(widest[1], 14);
    // Widening only: column 1 grows to its widest cell.
    array_list_layout widened = l;
    EXPECT_TRUE(lst_fit_columns(widened, widest, false, 0, 0));
    EXPECT_EQ(widened.width[1], 14);
    EXPECT_EQ(widened.width[2], 9);
    // Shrinking: spare cells are given up, up to the amount, column 3 kept.
    array_list_layout shrunk = l;
    EXPECT_TRUE(lst_fit_columns(shrunk, widest, true, 5, 3));
    EXPECT_EQ(shrunk.width[1], 14);
    EXPECT_EQ(shrunk.width[2], 4);  // 9 - 5
    EXPECT_EQ(shrunk.width[3], 8);
    array_list_layout unchanged = widened;
    EXPECT_FALSE(lst_fit_columns(unchanged, widest, false, 0, 0));
}

} // namespace

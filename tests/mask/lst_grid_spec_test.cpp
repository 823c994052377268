// The table-edit grid's column formats as plain text work: the checks with
// their codes, cell widths, input pictures, and reading and writing cells
// of a row text without ever changing its columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mask/lst_grid_spec.h"

namespace {

using namespace wolm;

// In order: the column separator, the right-align mark, the centre mark and the colour mark. The
// cell texts below are written with these.
const list_markers markers{';', '@', '#', '\\', 0};

// Only the code is returned; the parsed lists are dropped. The default of 8 layout columns just
// admits column 8, the highest in the valid list.
int check(const char* columns, const char* spec, int layout_columns = 8)
{
    std::vector<int> numbers;
    std::vector<grid_spec_entry> entries;
    return lst_grid_parse(columns, spec, layout_columns, numbers, entries);
}

TEST(GridSpec, FaultsGiveTheirCodes)
{
    struct row {
        const char* columns;
        const char* spec;
        int code;
    };
    // Columns and entries pair up by position, so column 8 takes the sixth entry. In "N,2,3,1"
    // three decimals exceed a width of 2.
    const row rows[] = {
        {"1;2;3;5;6;8", "D,8,0,1;D,8,0,1;A,10,0,1;N,6,0,1;N,10,6,1;N,10,2,1", 0},
        {"1", "X,5", grid_bad_type},
        {"9", "A,5", grid_bad_column},
        {"0", "A,5", grid_bad_column},
        {"1", "D,7", grid_bad_date},
        {"1", "N,2,3,1", grid_decimals_wide},
        {"1", "N,0,3,1", 0},             // width 0: the column's
        {"1", "N,6", grid_no_comma_width},
        {"1", "N,6;", grid_no_comma_width},
        {"1", "A5", grid_no_comma_type},
        {"1", "N,6,2", grid_no_comma_decimals},
        {"1", "N,6,2;", grid_no_comma_decimals},
        {"1", "A,10,0,1,5,6", grid_bad_end},
        {"1", "A,10,0,1,5", 0},          // up to three further numbers
        {"1", "A,10x", grid_bad_end},
        {"1", "N,6,2,1,0", 0},
        {"1;2", "A,5", grid_bad_type},   // the second column has no entry
    };
    for (const row& r : rows)
        EXPECT_EQ(check(r.columns, r.spec), r.code) << r.columns << " / " << r.spec;
    // The list that passed with 8 columns fails with 7, because its last column number lies beyond
    // the layout.
    EXPECT_EQ(check("1;2;3;5;6;8", "D,8,0,1;D,8,0,1;A,10,0,1;N,6,0,1;N,10,6,1;N,10,2,1", 7), grid_bad_column);
    EXPECT_EQ(check("7", "A,5", 6), grid_bad_column);
}

TEST(GridSpec, WidthsAndPictures)
{
    const grid_number_marks comma = lst_grid_marks(",");
    const grid_number_marks point = lst_grid_marks("x");
    EXPECT_EQ(comma.decimal, ',');
    EXPECT_EQ(point.decimal, '.');
    EXPECT_EQ(point.thousands, ',');
    struct row {
        // Type, width, decimals, whether a zero is kept, and whether thousands are grouped.
        grid_spec_entry e;
        int column_width;
        int w;
        std::string picture;
    };
    // A number's width counts digits, not separators: 10 with 2 decimals gives 8 places before the
    // comma. Width 0 in a 9-cell column gives 7 digits, which fill it together with the point and
    // the comma. Width 40 is cut to 15. With the zero flag, "#" starts at the last place before
    // the comma; without it every place is "$".
    const row rows[] = {
        {{'N', 6, 0, 1, 1}, 10, 6, "$$$.$$#"},
        {{'N', 10, 2, 1, 1}, 10, 10, "$$.$$$.$$#,##"},
        {{'N', 10, 6, 1, 1}, 10, 10, "$.$$#,######"},
        {{'N', 6, 2, 0, 1}, 10, 6, "$.$$$,$$"},
        {{'N', 6, 0, 1, 0}, 10, 6, "$$$$$#"},
        {{'N', 0, 2, 1, 1}, 9, 7, "$$.$$#,##"},
        {{'N', 40, 0, 1, 0}, 10, 15, "$$$$$$$$$$$$$$#"},
        {{'D', 8, 0, 1, 1}, 11, 8, "^^.^^.^^^^"},
        {{'D', 6, 0, 1, 1}, 11, 6, "^^.^^.^^"},
        {{'A', 10, 0, 1, 1}, 12, 10, "&&&&&&&&&&&"},
        {{'A', 0, 0, 1, 1}, 12, 11, "&&&&&&&&&&&"},
    };
    for (const row& r : rows) {
        const int w = lst_grid_cell_width(r.e, r.column_width);
        EXPECT_EQ(w, r.w) << r.picture;
        EXPECT_EQ(lst_grid_picture(r.e, w, r.column_width, comma), r.picture);
    }
    EXPECT_EQ(lst_grid_picture({'N', 10, 2, 1, 1}, 10, 10, point), "$$,$$$,$$#.##");
}

TEST(GridSpec, CellsAreReadAndWrittenBehindTheirMarkers)
{
    EXPECT_EQ(lst_grid_cell_text("\\3@12;Text;x", 1, markers), "12");
    EXPECT_EQ(lst_grid_cell_text("\\3@12;Text;x", 2, markers), "Text");
    // A column past the row's end reads as empty.
    EXPECT_EQ(lst_grid_cell_text("a;b", 4, markers), "");
    struct row {
        const char* before;
        int column;
        const char* value;
        const char* after;
    };
    // Writing column 4 of "a;b" first adds the missing separators, which leaves column 3 empty.
    const row rows[] = {
        {"a;b", 4, "X", "a;b;;X"},
        {"a;b;c", 2, "neu", "a;neu;c"},
        {"\\3@12;x", 1, "7", "\\3@7;x"},     // the row's colour mark and the cell's alignment stay
        {"a;#mitte;c", 2, "", "a;#;c"},
        {"a;b;c", 3, "x;y", "a;b;xy"},       // a value never adds a column
        {"a;b;c", 2, "@#rechts", "a;rechts;c"},  // nor a marker of its cell
        {"", 1, "X", "X"},
    };
    for (const row& r : rows)
        EXPECT_EQ(lst_grid_write_cell(r.before, r.column, r.value, markers), r.after) << r.before;
    // The second argument is the entry's zero flag. Without it "0,00" is dropped, while "0,05"
    // stays because its value is not zero.
    EXPECT_TRUE(lst_grid_number_kept("0", 1));
    EXPECT_FALSE(lst_grid_number_kept("0,00", 0));
    EXPECT_TRUE(lst_grid_number_kept("0,05", 0));
}

} // namespace

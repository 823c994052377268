// The six masks of the configuration dialog: the main window and the pages
// Schrift/Style, Controls, Farben, Icons and Farbverlauf.
#include <cstdio>
#include <string>
#include <vector>

#include "mask/cfg_dialog.h"
#include "mask/cfg_layout.h"
#include "runtime/cp850_text.h"

namespace wolm {

using namespace wolm::literals;

namespace {

// Captions of buttons, check boxes and radio buttons: texts of their own
// that live for the run.
struct caption_text {
    // obj.data points into this string, so an object must stay at its address. That is why
    // caption() allocates each one on the heap and keeps only pointers in its vector.
    std::string text;
    str_obj obj;
    explicit caption_text(const char* t) : text(t)
    {
        obj.data = text.data();
        obj.len = static_cast<int32_t>(text.size());
        obj.capacity = obj.len;
    }
};

// Hands out one shared object per distinct text. Pages ask for their captions again on every
// build, and without the search each rebuild would add new copies that are never freed. The empty
// caption is shared in the same way by all fields that use it.
const str_obj* caption(const char* t)
{
    static std::vector<caption_text*> all;
    for (caption_text* c : all)
        if (c->text == t)
            return &c->obj;
    all.push_back(new caption_text(t));
    return &all.back()->obj;
}

// Button captions are variables (the field shows its variable).
str_obj button_caption[20];

// Slots are divided among the pages, and two buttons with the same slot would overwrite each
// other's text: 0 and 1 belong to the main window, 2 to 9 to Controls, 10 to 14 to Farben and 15
// to 18 to Farbverlauf.
str_obj* button(int i, const char* text)
{
    str_obj& b = button_caption[i];
    // Assigned only when the text differs, so a rebuild leaves an existing caption alone.
    if (!b.data || std::string(b.data, static_cast<size_t>(b.len)) != text) {
        const pool_frame frame;
        __str_assign(&b, __str_temp(text));
    }
    return &b;
}

// Exactly one of the two pointers is set, which tells a text field from a number field. Both lead
// straight to the page values, so those must outlive the mask.
field_var text_var(str_obj& v) { return field_var{&v, nullptr}; }
field_var number_var(double& v) { return field_var{nullptr, &v}; }

// Writes top and bottom with two digits, left and right with three, then the style: box(7, 2, 9,
// 73, 9, true) begins with "0700209073S09". The last character differs between titled and untitled
// boxes.
std::string box(int top, int left, int bottom, int right, int style, bool titled)
{
    char b[32];
    std::snprintf(b, sizeof b, "%02d%03d%02d%03dS%02d", top, left, bottom, right, style);
    return std::string(b) + (titled ? "ÇL"_cp850 : "Ç "_cp850);
}

} // namespace

// The outer window with its save and cancel buttons. Their captions are button variables in slots
// 0 and 1, and their exit routines are 3 and 4.
int __win_cfg_page_main()
{
    cfg_layout l;
    l.index = 1;
    l.rows = 22;
    l.columns = 76;
    l.title = "Programm-Konfiguration";
    l.fields = {
        {cfg_button(21, 20, 17, 2, 3), "WOLM_TYPE_01;;;;J;J;L;A;;", text_var(*button(0, "S&peichern"))},
        {cfg_button(21, 41, 17, 0, 4), "WOLM_TYPE_02;;;;J;;L;A;", text_var(*button(1, "&Abbrechen"))},
    };
    return cfg_build(l);
}

// The order in which fields are added here is a contract: routine 10 enables them by position, and
// the font dialogs redisplay positions 1 and 2. There are 4 single fields, 12 for the font rows
// and 26 for the 3D styles, 42 in all. Inserting a field means adjusting those numbers.
int __win_cfg_page_fonts()
{
    cfg_values& v = cfg_value;
    cfg_layout l;
    l.index = 2;
    l.title = "@bschrift.bmp,Schrift/Style";
    l.init_routine = 5;
    // Runs once the tables exist, because it switches fields on and off through them.
    l.after_build = 10;
    l.frames.push_back({box(7, 2, 9, 73, 9, true), "Schriftarten"});
    for (int style = 1; style <= 12; ++style) {
        // Sample frames are three columns wide and four apart: style 1 covers columns 25 to 27 and
        // style 12 covers 69 to 71. The radio buttons further down sit under the middle of each,
        // at 26 for style 1.
        const int column = 25 + 4 * (style - 1);
        l.frames.push_back({box(13, column, 13, column + 2, style, false), ""});
    }
    l.labels = {
        {cfg_styled_label_at(7, 3), "Maskenfelder"},
        {cfg_styled_label_at(8, 3), "Maskentexte"},
        {cfg_styled_label_at(9, 3), "Auswahl"},
        {cfg_label_at(2, 3), "Fixed Font"},
        {cfg_label_at(3, 3), "Proportionalschrift"},
        {cfg_label_at(4, 3), "Breite der Proportionalschrift"},
        {cfg_label_at(4, 39), "(0=optimale Breite)"},
        {cfg_label_at(5, 3), "Schrifthöhe in Punkt"_cp850},
        {cfg_label_at(5, 39), "(0=variabel)"},
    };
    // The single-line box around the 3D styles, in line characters.
    std::string horizontal;
    // 72 line characters and two corners fill columns 1 to 74, matching the verticals drawn at 1
    // and 74.
    for (int i = 0; i < 72; ++i)
        horizontal += "─"_cp850;
    l.labels.push_back({cfg_label_at(11, 1), "┌"_cp850 + horizontal + "┐"_cp850});
    // Rows 12 to 16 lie between the top edge on row 11 and the bottom edge on row 17.
    for (int row = 12; row <= 16; ++row) {
        l.labels.push_back({cfg_label_at(row, 1), "│"_cp850});
        l.labels.push_back({cfg_label_at(row, 74), "│"_cp850});
    }
    // With the five labels after this one the page declares 26, and cfg_build takes no more than
    // cfg_max_labels.
    l.labels.push_back({cfg_label_at(17, 1), "└"_cp850 + horizontal + "┘"_cp850});
    l.labels.push_back({cfg_label_at(12, 5), "3D-"});
    l.labels.push_back({cfg_label_at(13, 5), "Umrahmung"});
    l.labels.push_back({cfg_label_at(13, 18), "keine"});
    l.labels.push_back({cfg_label_at(15, 5), "Felder"});
    l.labels.push_back({cfg_label_at(16, 5), "Auswahl"});

    l.fields = {
        {cfg_text_field(2, 34, 18, 6), nullptr, text_var(v.fixed_font)},
        {cfg_text_field(3, 34, 18, 7), nullptr, text_var(v.prop_font)},
        {cfg_number_field(4, 34, 3, 2, false, 8, 9, "#,##"), nullptr, number_var(v.width)},
        {cfg_number_field(5, 34, 2, 0, false, 0, 0, "$#"), nullptr, number_var(v.font_height)},
    };
    // Each row adds four fields in a fixed order: fixed font, proportional font, bold, italic. The
    // first two are one radio group on font_kind[row] with the values 'F' and 'P'.
    for (int row = 0; row < 3; ++row) {
        cfg_field_decl fixed{cfg_radio(7 + row, 18, 'F', 0), nullptr, text_var(v.font_kind[row]), caption("Fixed Font")};
        // cfg_radio has no entry routine, so the first button gets a descriptor of its own. Its
        // entry routine 8 takes the font dialog off F8; apart from that it equals what cfg_radio
        // would give.
        if (row == 0)
            fixed.desc = cfg_field_desc(7, 18, 1, 0, ' ', 'R', 'S', 'J', "AJF", 8, 0, 'A', "&");
        l.fields.push_back(fixed);
        l.fields.push_back({cfg_radio(7 + row, 31, 'P', 0), nullptr, text_var(v.font_kind[row]),
                            caption("Proportionalschrift")});
        l.fields.push_back({cfg_check(7 + row, 52, 0), nullptr, text_var(v.bold[row]), caption("Fett")});
        l.fields.push_back({cfg_check(7 + row, 62, 0), nullptr, text_var(v.italic[row]), caption("Kursiv")});
    }
    // One character per style number from 0 to 12, with A, B and C for 10 to 12. The settings code
    // converts with the same scheme, so both have to change together.
    const char values[] = "0123456789ABC";
    for (int group = 0; group < 2; ++group) {
        for (int i = 0; i < 13; ++i) {
            // The first button stands under "keine" at column 20; the others run from 26 in steps
            // of four, under the sample frames.
            const int column = i == 0 ? 20 : 22 + 4 * i;
            l.fields.push_back({cfg_radio(15 + group, column, values[i], 0), nullptr,
                                text_var(group == 0 ? v.field_style : v.select_style), caption("")});
        }
    }
    return cfg_build(l);
}

// Each style is offered twice on one row: as a radio button that holds the value, and as a sample
// control drawn in that style. Using the sample runs an exit routine that sets the radio value.
int __win_cfg_page_controls()
{
    cfg_values& v = cfg_value;
    cfg_layout l;
    l.index = 3;
    l.title = "@bcontrol.bmp,Controls";
    l.init_routine = 11;
    l.frames = {{box(2, 2, 17, 22, 12, true), "Buttons"},
                {box(2, 25, 13, 39, 12, true), "Checkboxen"},
                {box(2, 42, 13, 56, 12, true), "Radiobuttons"},
                {box(2, 59, 13, 73, 12, true), "TabControls"}};
    l.labels = {{cfg_styled_label_at(2, 33), "Stand."}, {cfg_styled_label_at(2, 50), "Stand."}};
    // The page routines index the same string by exit routine minus 12, so order and length must
    // agree there and here.
    const char push_values[] = "SAB12345";
    // Runs parallel to push_values. The null entry belongs to 'S' and leaves that sample without
    // an option text.
    static const char* const push_styles[8] = {nullptr,
                                               "WOLM_TYPE_00;;;;J;N;L;A;",
                                               "WOLM_TYPE_00;;;;J;J;L;A;",
                                               "WOLM_TYPE_01;;;;J;;L;A;",
                                               "WOLM_TYPE_02;;;;J;;L;A;",
                                               "WOLM_TYPE_03;;;;J;;L;A;",
                                               "WOLM_TYPE_04;;;;J;;L;A;",
                                               "WOLM_TYPE_05;;;;J;;L;A;"};
    static const char* const push_captions[8] = {"Standard-Button", "Windows 3.1", "Windows 95", " ", " ", " ", " ", " "};
    for (int i = 0; i < 8; ++i) {
        l.fields.push_back({cfg_radio(2 + 2 * i, 4, push_values[i], 0), nullptr, text_var(v.push_style), caption("")});
        // Sample i leaves through routine 12 + i and takes caption slot 2 + i, so the eight
        // samples use routines 12 to 19 and slots 2 to 9.
        l.fields.push_back({cfg_button(2 + 2 * i, 7, 15, 0, 12 + i), push_styles[i],
                            text_var(*button(2 + i, push_captions[i]))});
    }
    // Shared by check boxes and radio buttons, whose samples leave through routines 20 to 25 and
    // 26 to 31 in this order.
    const char small_values[] = "SAB123";
    static const char* const check_styles[6] = {nullptr,
                                                "WOLM_TYPE_00;;;;J;N;L;A;",
                                                "WOLM_TYPE_00;;;;J;J;;;",
                                                "WOLM_TYPE_01;;;;J;;L;A;",
                                                "WOLM_TYPE_02;;;;J;;L;A;",
                                                "WOLM_TYPE_03;;;;J;;L;A;"};
    static const char* const radio_styles[6] = {nullptr,
                                                "WOLM_TYPE_00;;;;J;N;L;A;",
                                                "WOLM_TYPE_00;;;;J;J;L;A;",
                                                "WOLM_TYPE_01;;;;J;;L;A;",
                                                "WOLM_TYPE_02;;;;J;;L;A;",
                                                "WOLM_TYPE_03;;;;J;;L;A;"};
    for (int i = 0; i < 6; ++i) {
        l.fields.push_back({cfg_radio(2 + 2 * i, 26, small_values[i], 0), nullptr, text_var(v.check_style), caption("")});
        // Every check sample has a variable of its own, since check boxes switch independently of
        // each other.
        l.fields.push_back({cfg_check(2 + 2 * i, 30, 20 + i), check_styles[i], text_var(v.check_sample[i]), caption("")});
    }
    for (int i = 0; i < 6; ++i) {
        l.fields.push_back({cfg_radio(2 + 2 * i, 43, small_values[i], 0), nullptr, text_var(v.radio_style), caption("")});
        // The radio samples form a real group on radio_sample, separate from radio_style, which
        // holds the chosen setting.
        l.fields.push_back({cfg_radio(2 + 2 * i, 47, small_values[i], 26 + i), radio_styles[i],
                            text_var(v.radio_sample), caption("")});
    }
    l.fields.push_back({cfg_check(16, 30, 0), "WOLM_TYPE_00;;;;J;;L;A;", text_var(v.highlight),
                        caption("Aktuelles Controlfeld invers anzeigen")});
    l.fields.push_back({cfg_radio(2, 60, '1', 0), nullptr, text_var(v.tab_style), caption("Win95")});
    l.fields.push_back({cfg_radio(4, 60, '2', 0), nullptr, text_var(v.tab_style), caption("Word 6.0")});
    l.fields.push_back({cfg_radio(6, 60, '3', 0), nullptr, text_var(v.tab_style), caption("Spiralblock")});
    return cfg_build(l);
}

// The fields are added in three runs: check boxes at positions 1 and 2, dialog buttons at 3 to 7,
// colour numbers at 8 to 22. The range check and the coupling of the two check boxes rely on these
// positions.
int __win_cfg_page_colours()
{
    cfg_values& v = cfg_value;
    cfg_layout l;
    l.index = 4;
    l.colour = 4;
    l.title = "@b13.bmp,Farben";
    l.init_routine = 32;
    l.after_build = 41;
    l.frames = {{box(5, 8, 16, 65, 12, false), ""}};
    l.labels = {{cfg_styled_label_at(6, 29), "Rot   Grün  Blau"_cp850},
                {cfg_styled_label_at(7, 9), "Farbe Markierung"},
                {cfg_styled_label_at(9, 9), "Farbe Hervorhebung"},
                {cfg_styled_label_at(11, 9), "Farbe Mainwindow"},
                {cfg_styled_label_at(13, 9), "Farbe Window"},
                {cfg_styled_label_at(15, 9), "Farbe SELECT"}};
    l.fields = {
        {cfg_check(2, 9, 33), nullptr, text_var(v.standard_colours), caption("Windows-Standardfarben")},
        {cfg_check(3, 9, 34), nullptr, text_var(v.grey_background), caption("Grauer Hintergrund")},
    };
    // Row i of the table uses screen row 7 + 2 * i, exit routine 35 + i and caption slot 10 + i.
    // The routine number leads back to v.colour[i].
    for (int i = 0; i < 5; ++i)
        l.fields.push_back({cfg_button(7 + 2 * i, 49, 16, 0, 35 + i), "WOLM_TYPE_04;;;;J;J;L;A;;",
                            text_var(*button(10 + i, "Farb-Dialog"))});
    // Kept apart from the button loop so that the numbers form one unbroken run of positions. Row
    // 2 with c = 1, the green part of the main window colour, is position 15 at screen row 11,
    // column 35.
    for (int row = 0; row < 5; ++row)
        for (int c = 0; c < 3; ++c)
            l.fields.push_back({cfg_number_field(7 + 2 * row, 29 + 6 * c, 3, 0, true, 0, 40, "$$#"), nullptr,
                                number_var(v.colour[row][c])});
    return cfg_build(l);
}

// Grey icons must stay the second field, because routine 43 clears, redisplays and enables it by
// position.
int __win_cfg_page_icons()
{
    cfg_values& v = cfg_value;
    cfg_layout l;
    l.index = 5;
    l.colour = 4;
    l.title = "@bicon.bmp,Icons";
    l.init_routine = 42;
    l.frames = {{box(5, 19, 9, 56, 12, false), ""}};
    l.fields = {
        {cfg_check(6, 23, 43), nullptr, text_var(v.flat_icons), caption("flache Icons")},
        {cfg_check(7, 23, 0), nullptr, text_var(v.grey_icons), caption("Icons grau anzeigen")},
        {cfg_check(8, 23, 0), nullptr, text_var(v.icon_border), caption("Icons mit schwarzem Rand")},
    };
    return cfg_build(l);
}

// Both gradients add the same twelve fields, so the second block's positions are the first block's
// plus 12. The range check names the number fields by position: 2 to 4 and 7 to 9, then 14 to 16
// and 19 to 21.
int __win_cfg_page_gradients()
{
    cfg_values& v = cfg_value;
    cfg_layout l;
    l.index = 6;
    l.title = "@b13.bmp,Farbverlauf";
    l.init_routine = 44;
    l.after_build = 52;
    l.labels = {{cfg_label_at(4, 3), "Farbverlauf Mainwindow"}, {cfg_label_at(10, 3), "Farbverlauf Window"}};
    const char* const styled_option = "01009000               RNNNNNNNNN0090";
    const char* const combo_option = "ON00N00035N00NN               JN";
    for (int g = 0; g < 2; ++g) {
        const int top = g == 0 ? 4 : 10;
        // Each gradient owns three consecutive routines: start colour, end colour and direction.
        // That makes 46 to 48 for the main window and 49 to 51 for the window.
        const int exit_button = g == 0 ? 46 : 49;
        for (int c = 0; c < 2; ++c) {
            // The label texts are shared by both gradients, which works because these fields are
            // not enabled for input.
            l.fields.push_back({cfg_styled_text(top + c, 26, 9), styled_option,
                                text_var(c == 0 ? v.label_from : v.label_to)});
            for (int k = 0; k < 3; ++k)
                l.fields.push_back({cfg_number_field(top + c, 37 + 6 * k, 3, 0, true, 0, 45, "$$#"), nullptr,
                                    number_var(v.gradient[g][c][k])});
            // The slot works out as 15 and 16 for the first gradient and 17 and 18 for the second.
            l.fields.push_back({cfg_button(top + c, 55, 15, 0, exit_button + c), "WOLM_TYPE_04;.9;;;J;J;L;A;;",
                                text_var(*button(15 + 2 * g + c, "Farb-Dialog"))});
        }
        // The caption pointer of the combo field carries its item list, while direction_text[g]
        // receives the chosen line. Its exit routine turns that line back into a direction number.
        l.fields.push_back({cfg_styled_text(top + 2, 26, 9), styled_option, text_var(v.label_direction)});
        l.fields.push_back({cfg_combo(top + 2, 37, 33, g == 0 ? 48 : 51), combo_option, text_var(v.direction_text[g]),
                            &v.direction_list});
    }
    return cfg_build(l);
}

} // namespace wolm

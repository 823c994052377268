// Style descriptors of drawn controls as a table: built-in types and
// picture faces, plain or drawn, heights and font factors, the 3-D field
// of a setting against a field's own, and captions with hotkeys.
#include <gtest/gtest.h>

#include <string>

#include "win/gobj_picture.h"
#include "win/gobj_style.h"
#include "win/img_cache.h"

namespace {

using namespace wolm;

std::unique_ptr<gr_shape> shape_of(char kind, const char* descriptor, double height = 1.5)
{
    return __gobj_shape_from_type(kind, descriptor, height, -1, -1, -1, -1, -1, -1, 1, 1, 4);
}

TEST(GobjStyle, DescriptorsAsATable)
{
    struct row {
        char kind;
        const char* descriptor;
        int type;
        bool plain;
        double height, font_factor;
        int three_d, framed;
        const char* face;
    };
    const row rows[] = {
        {'B', "WOLM_TYPE_07", 0, false, 1.5, 1.0, 1, 1, "WOLM_TYPE_07"},   // above 5 for buttons: 0
        {'C', "WOLM_TYPE_04", 0, false, 1.0, 1.0, 1, 1, "WOLM_TYPE_04"},   // above 3 for boxes: 0
        {'R', "wolm_type_02", 2, false, 1.0, 1.0, 1, 1, "WOLM_TYPE_02"},   // upper-cased first
        {'B', ";1", 0, true, 1.0, 0.8, 1, 1, ""},                          // height alone: plain, factor 0.8
        {'C', ";1", 0, false, 1.0, 1.0, 1, 1, ""},                         // not so for a check box
        {'P', "WOLM_TYPE_04;.9;;;J;J;L;A;;", 4, false, 0.9, 0.7, 1, 1, "WOLM_TYPE_04"},
        {'B', "WOLM_TYPE_03;1;100,0;;J;N;L;A;;;N", 3, false, 1.0, 0.8, 0, 1, "WOLM_TYPE_03"},
        {'B', "WOLM_TYPE_03;2;;0.9;J;j", 3, false, 2.0, 0.9, 1, 1, "WOLM_TYPE_03"},
        {'B', "  ;  ;  ; 0 ;", 0, false, 1.5, 1.0, 1, 1, ""},                // factor 0 is 1.0
        {'R', "", 0, true, 1.0, 1.0, 1, 1, ""},
    };
    for (const row& r : rows) {
        const double start_height = r.kind == 'B' || r.kind == 'P' ? 1.5 : 1.0;
        auto s = shape_of(r.kind, r.descriptor, start_height);
        SCOPED_TRACE(r.descriptor);
        EXPECT_EQ(s->type, r.type);
        EXPECT_EQ(s->plain != 0, r.plain);
        EXPECT_DOUBLE_EQ(s->height, r.height);
        EXPECT_NEAR(s->font_factor, r.font_factor, 1e-9);
        EXPECT_EQ(s->three_d, r.three_d);
        EXPECT_EQ(s->framed, r.framed);
        EXPECT_EQ(s->face_name, r.face);
    }
    auto offset = shape_of('C', "WOLM_TYPE_00;1;10000,-250");
    EXPECT_DOUBLE_EQ(offset->text_offset_x, 100.0);
    EXPECT_DOUBLE_EQ(offset->text_offset_y, -2.5);
    auto button = shape_of('B', "WOLM_TYPE_02");
    EXPECT_EQ(button->image_size_mode, 'O');  // a typed button shows its icons in their own size
    EXPECT_EQ(shape_of('C', "WOLM_TYPE_01")->image_align, 'M');
}

TEST(GobjStyle, PictureFacesAndTypeImages)
{
    __img_cache_purge(nullptr);
    // A face of "WOLM_TYPE_" and one digit is a picture name, looked up with ".BMP".
    auto s = shape_of('B', "WOLM_TYPE_1;1");
    EXPECT_EQ(s->face_name, "WOLM_TYPE_1");
    EXPECT_EQ(s->type, 0);  // the picture does not exist: drawn without images
    EXPECT_EQ(__gobj_picture_key("WOLM_TYPE_1"), "WOLM_TYPE_1.BMP");
    EXPECT_EQ(__gobj_picture_key(" knopf "), "KNOPF.BMP");
    EXPECT_EQ(__gobj_picture_key("hilfe.ico"), "HILFE.ICO");
    EXPECT_EQ(__gobj_picture_key("<clipboard>"), "<CLIPBOARD>");
    EXPECT_EQ(__gobj_picture_key("   "), "");

    // Type 3 of check boxes and radio buttons loads the bitmap pair.
    auto check = shape_of('C', "WOLM_TYPE_03");
    EXPECT_EQ(check->type, 3);
    ASSERT_NE(check->images[0], nullptr);
    ASSERT_NE(check->images[1], nullptr);
    EXPECT_EQ(check->images[0]->key, "WOLMCR03.BMP");
    EXPECT_EQ(check->images[1]->key, "WOLMCP03.BMP");
    EXPECT_EQ(__gobj_type_image_name('B', "WOLM_TYPE_04", 'K'), "WOLKBR04.ico");
    EXPECT_EQ(__gobj_type_image_name('R', "WOLM_TYPE_03", ' '), "WOLMRR03");

    // Push button icons follow the painted height; both sizes exist.
    auto b = shape_of('B', "WOLM_TYPE_05");
    __gobj_shape_load_type_icons(*b, 'K');
    ASSERT_NE(b->images[0], nullptr);
    EXPECT_EQ(b->images[0]->width, 20);
    EXPECT_EQ(b->images[0]->height, 18);
    EXPECT_EQ(b->images[1]->key, "WOLKBP05.ICO");
    __gobj_shape_load_type_icons(*b, 'G');
    EXPECT_EQ(b->images[0]->width, 29);
    EXPECT_EQ(b->type, 5);
    __gobj_shape_release(b);
    __gobj_shape_release(check);
    __img_cache_purge(nullptr);
}

TEST(GobjStyle, ASettingsThreeDFieldAgainstTheFieldsOwn)
{
    // Own "J" fixed: the setting's "N" leaves it 3-D.
    auto own = shape_of('B', "WOLM_TYPE_00;;;;;J");
    __gobj_set_style(*own, "WOLM_TYPE_00;;;;;N");
    EXPECT_EQ(own->three_d, 1);
    // No own field 5: the setting decides, but nothing else of it is taken.
    auto loose = shape_of('B', "WOLM_TYPE_01");
    __gobj_set_style(*loose, "WOLM_TYPE_03;2;;;;N");
    EXPECT_EQ(loose->three_d, 0);
    EXPECT_EQ(loose->type, 1);
    // A plain shape takes the whole setting.
    auto plain = shape_of('B', "");
    __gobj_set_style(*plain, "WOLM_TYPE_02;;;;;n");
    EXPECT_EQ(plain->plain, 0);
    EXPECT_EQ(plain->type, 2);
    EXPECT_EQ(plain->three_d, 0);
    // "<standard>" is the empty setting: the shape stays plain.
    auto standard = shape_of('C', "");
    __gobj_set_style(*standard, "");
    EXPECT_EQ(standard->plain, 1);
    int given = -1;
    EXPECT_EQ(__gobj_style_3d("a;b;c;d;e;n;x", &given), 0);
    EXPECT_EQ(given, 1);
    EXPECT_EQ(__gobj_style_3d("a;b;c;d;e", &given), 1);
    EXPECT_EQ(given, 0);
}

TEST(GobjStyle, CaptionLinesAndHotkeys)
{
    auto s = shape_of('B', "WOLM_TYPE_00");
    __gobj_set_text(*s, "&Ja und &Nein\r\nzweite &Zeile", "Arial");
    ASSERT_EQ(s->line_count, 2);
    EXPECT_EQ(s->shown.substr(s->lines[0].start, s->lines[0].length), "Ja und &Nein");
    EXPECT_EQ(s->lines[0].hotkey, 0);
    EXPECT_EQ(s->shown.substr(s->lines[1].start, s->lines[1].length), "zweite Zeile");
    EXPECT_EQ(s->lines[1].hotkey, 7);
    EXPECT_EQ(s->font_face, "Arial");
    s->repaint = 0;
    __gobj_set_text(*s, "&Ja und &Nein\r\nzweite &Zeile", nullptr);
    EXPECT_EQ(s->repaint, 0);  // the same text needs no repaint
    std::string eleven;
    for (int i = 1; i <= 11; ++i)
        eleven += "Zeile " + std::to_string(i) + (i < 11 ? "\n" : "");
    __gobj_set_text(*s, eleven.c_str(), nullptr);
    EXPECT_EQ(s->repaint, 1);
    EXPECT_EQ(s->line_count, 10);
    __gobj_set_text(*s, "", nullptr);
    EXPECT_EQ(s->line_count, 0);
}

} // namespace

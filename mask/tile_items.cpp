// The tiles of a control: captions, pictures and hot letters.
#include "mask/tile_items.h"

#include <cctype>
#include <cstdlib>

#include "win/picture_items.h"
#include "win/win_grid.h"

namespace wolm {

namespace {

// A null string object, or one without data, gives an empty caption; the length comes from len, so
// no terminator is needed.
std::string text_of(const str_obj* s) { return s && s->data ? std::string(s->data, static_cast<size_t>(s->len)) : ""; }

// Skips blanks and stops at the first non-digit: " 12x" gives 12, while "x7" and an empty entry
// give 0.
int leading_number(const std::string& entry)
{
    size_t i = 0;
    while (i < entry.size() && entry[i] == ' ')
        ++i;
    int n = 0;
    while (i < entry.size() && std::isdigit(static_cast<unsigned char>(entry[i])))
        n = n * 10 + (entry[i++] - '0');
    return n;
}

// Works only on an "@" at position 0: "@disk ,&Save" leaves the picture "disk" and the caption
// "&Save", whose "&" is still there for take_hot_letter.
void take_picture(tile_item& item)
{
    if (item.caption.empty() || item.caption[0] != '@')
        return;
    const size_t comma = item.caption.find(',');
    std::string name = item.caption.substr(1, comma == std::string::npos ? std::string::npos : comma - 1);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    item.picture = name;
    if (comma != std::string::npos)
        item.caption = item.caption.substr(comma + 1);
    item.picture_mode = tile_picture_mode;
    item.picture_scale = tile_height_default;
    str_obj n{static_cast<int32_t>(name.size()), static_cast<int32_t>(name.size()), name.data()};
    int h = 0, w = 0;
    if (__win_picture_size(&n, &h, &w) == 0 && h > 0 && w > 0)
        tile_picture_size(w, h, item.picture_mode, item.picture_scale, &item.picture_width, &item.picture_height);
    // Without a usable size the width is still 0, so the area stays at the two cells
    // __tile_item_new gave it.
    item.picture_area = item.picture_width + 2 * cell_width;
}

void take_hot_letter(tile_item& item)
{
    const size_t amp = item.caption.find('&');
    if (amp == std::string::npos) {
        item.hot_index = -1;
        return;
    }
    item.caption.erase(amp, 1);
    // With the "&" gone its position is that of the letter it marked: "Sa&ve" becomes "Save" with
    // index 2. A trailing "&" gives an index equal to the length, which letter_taken skips.
    item.hot_index = static_cast<int>(amp);
}

bool letter_taken(const std::vector<tile_item>& items, char c)
{
    for (const tile_item& other : items)
        if (other.hot_index >= 0 && other.hot_index < static_cast<int>(other.caption.size()) &&
            other.caption[static_cast<size_t>(other.hot_index)] == c)
            return true;
    return false;
}

} // namespace

// Mode 0 always scales to the limit, mode 1 only shrinks, other modes keep the own size. With
// cell_height 16 and scale 1.0 the limit is 11, so a 32 x 22 picture becomes 16 x 11. The height
// test also guards the division.
void tile_picture_size(int own_width, int own_height, int mode, double scale, int* width, int* height)
{
    const double limit = (cell_height + 1) * scale - 6;
    if (own_height > 0 && (mode == 0 || (mode == 1 && own_height > limit))) {
        *height = static_cast<int>(limit);
        *width = *height * own_width / own_height;
    } else {
        *height = own_height;
        *width = own_width;
    }
}

// The order matters: the call-back runs before tile_item_class is read, and the picture prefix is
// cut before the hot letter is located, because hot_index must count within the final caption.
tile_item __tile_item_new(const tile_menu& t, int number)
{
    tile_item item;
    item.number = number;
    item.caption = t.text_of ? text_of(t.text_of(number)) : std::string();
    item.colour_class = tile_item_class;
    item.picture_area = 2 * cell_width;
    take_picture(item);
    take_hot_letter(item);
    return item;
}

// "3;;7" makes the tiles 3, 0 and 7; a null or empty list still makes one tile, number 0.
void __tile_parse_items(tile_menu& t, const char* list)
{
    const std::string all = list ? list : "";
    t.items.clear();
    size_t from = 0;
    for (;;) {
        const size_t semi = all.find(';', from);
        const std::string entry = all.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
        const pool_frame frame;
        t.items.push_back(__tile_item_new(t, leading_number(entry)));
        if (semi == std::string::npos)
            break;
        from = semi + 1;
    }
    // Letters are handed out only after all tiles exist, so a marked letter further down wins:
    // with "Open" and "&Other", "Open" gets "p".
    t.count = static_cast<int>(t.items.size());
    // Tiles without a hot letter, in list order, take the first character
    // no tile uses yet (those assigned here included).
    for (tile_item& item : t.items) {
        if (item.hot_index != -1)
            continue;
        int chosen = 0;
        for (size_t i = 0; i < item.caption.size(); ++i) {
            if (!letter_taken(t.items, item.caption[i])) {
                chosen = static_cast<int>(i);
                break;
            }
        }
        item.hot_index = chosen;
    }
}

} // namespace wolm

/*
 * Holds the current colour pair, its attribute byte and the class table, which a reset refills
 * from a constant copy.
 */
#include "runtime/con_colour.h"

namespace wolm {
namespace {

constexpr int start_classes[10][2] = {{0, 0}, {7, 0}, {15, 0}, {0, 7}, {0, 7}, {7, 0},
                                      {0, 7}, {0, 7}, {0, 0}, {0, 0}};

} // namespace

int colour_class[10][2] = {{0, 0}, {7, 0}, {15, 0}, {0, 7}, {0, 7}, {7, 0}, {0, 7}, {0, 7}, {0, 0}, {0, 0}};
int con_foreground = 7;
int con_background = 0;
int text_attribute = 7;

int con_attribute(int foreground, int background)
{
    // Foreground 20 on background 1 gives 16 + 4 + 128 = 148.
    return background * 16 + (foreground & 15) + (foreground > 15 ? 128 : 0);
}

void con_colours_reset()
{
    for (int i = 0; i < 10; ++i) {
        colour_class[i][0] = start_classes[i][0];
        colour_class[i][1] = start_classes[i][1];
    }
    con_foreground = 7;
    con_background = 0;
    text_attribute = con_attribute(7, 0);
}

} // namespace wolm

#include "runtime/str_collation.h"

namespace wolm {

namespace {

// Bytes 0x00..0x41 weigh their own value. Every other byte gets the next
// weight in this order, starting with 0x41 for "A"; the weight 0x7C is never
// given, and the count stops at 0xFF, so 0xFE and 0xFF share it.
constexpr std::array<uint8_t, 256> build_weights()
{
    std::array<uint8_t, 256> weight{};
    for (int b = 0; b <= 0x41; ++b)
        weight[b] = static_cast<uint8_t>(b);

    std::array<int, 256> order{};
    int count = 0;
    auto add = [&](int from, int to) {
        for (int b = from; b <= to; ++b)
            order[count++] = b;
    };
    add(0x41, 0x41);             // A
    add(0x8E, 0x8E);             // Ä
    add(0x42, 0x4F);             // B .. O
    add(0x99, 0x99);             // Ö
    add(0x50, 0x55);             // P .. U
    add(0x9A, 0x9A);             // Ü
    add(0x56, 0x5A);             // V .. Z
    add(0x5B, 0x61);             // [ .. ` and a
    add(0x84, 0x84);             // ä
    add(0x62, 0x6F);             // b .. o
    add(0x94, 0x94);             // ö
    add(0x70, 0x73);             // p .. s
    add(0xE1, 0xE1);             // ß
    add(0x74, 0x75);             // t u
    add(0x81, 0x81);             // ü
    add(0x76, 0x80);             // v .. z and up to 0x80
    for (int b = 0x82; b <= 0xFF; ++b)
        if (b != 0x84 && b != 0x8E && b != 0x94 && b != 0x99 && b != 0x9A && b != 0xE1)
            order[count++] = b;

    int next = 0x41;
    for (int i = 0; i < count; ++i) {
        weight[order[i]] = static_cast<uint8_t>(next);
        if (next < 0xFF) {
            ++next;
            if (next == 0x7C)
                ++next;
        }
    }
    return weight;
}

} // namespace

const std::array<uint8_t, 256> collation_weight = build_weights();

} // namespace wolm

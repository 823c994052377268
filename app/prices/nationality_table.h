#pragma once
// The nationalities of the general set-up in the order they are written:
// the vehicle registration code and the German name of its country.
namespace qz4 {

struct nationality {
    const char* code;  // 1 to 3 letters
    const char* name;  // code page 850
};

constexpr int nationality_count = 189;
extern const nationality nationalities[nationality_count];

} // namespace qz4

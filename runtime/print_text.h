#pragma once
// The output of one PRINT or PRINT USING, built before it is written.
//
// The buffer grows on the heap through sys_xrealloc, so running out of
// memory ends the program the runtime's way; it is freed when the
// statement ends.
#include <cstdint>

namespace wolm {

class print_text {
public:
    print_text() = default;
    ~print_text();
    print_text(const print_text&) = delete;
    print_text& operator=(const print_text&) = delete;

    void add(char c);
    void add(const char* bytes, int32_t n);
    void add_repeated(char c, int32_t n);

    char* data() { return data_; }
    const char* data() const { return data_; }
    int32_t length() const { return len_; }
    // Last byte written; 0 when empty.
    char last() const { return len_ > 0 ? data_[len_ - 1] : 0; }

private:
    void reserve(int32_t extra);

    char* data_ = nullptr;
    int32_t len_ = 0;
    int32_t capacity_ = 0;
};

} // namespace wolm

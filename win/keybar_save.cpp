/*
 * Packs key bindings, or event bindings with slot texts, into one string of fixed-width numbers
 * and length-prefixed texts, and unpacks it again. Saving appends through put_number and put_text;
 * restoring walks the same fields in the same order with a reader, so both sides must change
 * together. Nothing in the string tells which form it has, so a restore needs the same what as its
 * save. Handler numbers index handler_register, which lives only as long as the process and is
 * never shortened.
 */
#include "win/keybar_save.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "win/keybar_bind.h"
#include "win/keybar_state.h"

namespace wolm {

namespace {

constexpr int saved_keys = 43;     // key indexes 1..43
constexpr int number_width = 3;
constexpr int handler_width = 11;
constexpr int max_text_length = 999;

std::vector<event_handler> handler_register;

void put_number(std::string& out, long value, int width)
{
    // The zero padding counts the sign: width 3 turns 7 into 007 and -2 into -02. The reader takes
    // exactly width characters, so a value must fit its field.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
    out.append(buffer, static_cast<size_t>(width) < std::strlen(buffer) ? std::strlen(buffer) : width);
}

void put_text(std::string& out, const char* text)
{
    size_t n = text != nullptr ? std::strlen(text) : 0;
    // The cut keeps the length within its three digits; a longer one would shift the fields behind
    // it.
    if (n > max_text_length)
        n = max_text_length;
    put_number(out, static_cast<long>(n), number_width);
    out.append(text != nullptr ? text : "", n);
}

// Reads the saved string field by field; characters past its end count as "0".
class reader {
public:
    explicit reader(const str_obj* s) : data_(s->data != nullptr ? s->data : ""), len_(s->len) {}
    bool ended() const { return pos_ >= len_; }
    long number(int width)
    {
        std::string field;
        // pos_ moves on even past the end, so ended() stays true; a field cut off after 12 reads
        // as 120.
        for (int i = 0; i < width; ++i, ++pos_)
            field += pos_ < len_ ? data_[pos_] : '0';
        char* end = nullptr;
        long value = std::strtol(field.c_str(), &end, 10);
        return end == field.c_str() ? 0 : value;
    }
    std::string text(long n)
    {
        std::string t;
        for (long i = 0; i < n && pos_ < len_; ++i, ++pos_)
            t += data_[pos_];
        return t;
    }

private:
    const char* data_;
    int32_t len_;
    int32_t pos_ = 0;
};

} // namespace

long fk_handler_number(event_handler handler)
{
    if (handler == nullptr)
        return 0;
    // Numbers are index + 1, which leaves 0 for no handler; one saved again keeps its first
    // number.
    for (size_t i = 0; i < handler_register.size(); ++i)
        if (handler_register[i] == handler)
            return static_cast<long>(i + 1);
    handler_register.push_back(handler);
    return static_cast<long>(handler_register.size());
}

event_handler fk_handler_of(long number)
{
    if (number < 1 || static_cast<size_t>(number) > handler_register.size())
        return nullptr;
    return handler_register[static_cast<size_t>(number - 1)];
}

str_obj* __fk_save_bar(int* routines, char** texts, int what)
{
    std::string out;
    if (what == 0) {
        for (int k = 1; k <= saved_keys; ++k)
            put_number(out, routines[k], number_width);
        // Texts stop at key index 39, so 40..43 are written as 000, which the restore binds as
        // "@leer.ico".
        for (int k = 1; k <= saved_keys; ++k)
            put_text(out, k <= fk_last_text_key ? texts[k] : nullptr);
    } else {
        for (int e = 0; e < event_count; ++e) {
            put_number(out, event_arguments[e], number_width);
            put_number(out, fk_handler_number(event_handlers[e]), handler_width);
        }
        for (int slot = 1; slot <= fk_bar_slots; ++slot)
            put_text(out, fkey_slot_texts[slot]);
    }
    return str_temp_n(out.data(), static_cast<int32_t>(out.size()));
}

int __fk_restore_bar(int* routines, char** texts, const str_obj* saved, int what)
{
    reader in(saved);
    if (what == 0) {
        for (int k = 1; k <= saved_keys; ++k)
            routines[k] = static_cast<int>(in.number(number_width));
        for (int k = 1; k <= saved_keys; ++k) {
            bool ended = in.ended();
            long n = ended ? 0 : in.number(number_width);
            std::string text = n >= 1 ? in.text(n) : std::string("@leer.ico");
            __fk_define_key(k, routines, texts, -2, text.c_str());
        }
        return 1;
    }
    for (int e = 0; e < event_count; ++e) {
        event_arguments[e] = static_cast<int>(in.number(number_width));
        event_handlers[e] = fk_handler_of(in.number(handler_width));
    }
    for (int slot = 1; slot <= fk_bar_slots; ++slot) {
        if (in.ended()) {
            __fk_set_key_text(slot, "");
            continue;
        }
        long n = in.number(number_width);
        // The temporary from in.text lives until the call returns, so the pointer stays valid
        // during it.
        __fk_set_key_text(slot, n >= 1 ? in.text(n).c_str() : "");
    }
    return 1;
}

} // namespace wolm

/*
 * Runs one print call from start to end: take the pending attributes, resolve the target, build
 * the whole text in a print_text, write it, act on the separator, reset the attributes. Everything
 * goes out through the installed table of operations, with the screen and the handles taking
 * separate paths in the small write helpers. Those helpers return 0 or an error number, and the
 * first error ends the output of the call. The attribute reset stands outside the target check, so
 * it also runs when nothing could be printed.
 */
#include "runtime/print_stmt.h"

#include "runtime/print_number.h"
#include "runtime/print_picture.h"
#include "runtime/print_target.h"
#include "runtime/print_text.h"
#include "runtime/status_pair.h"

namespace wolm {

int32_t con_code_translate = 1;

namespace {

// Screen characters of the control bytes 1..31 (index = byte); 10 (line
// feed) and 26 stay as they are.
constexpr unsigned char control_chars[32] = {
    0,    0x8E, 0x99, 0x9A, 0x84, 0x94, 0x81, 0xB3,  // -, Ä Ö Ü ä ö ü │
    0xC4, 0xDA, 0x0A, 0xC0, 0xBF, 0xCC, 0xD9, 0xC3,  // ─ ┌ LF └ ┐ ╠ ┘ ├
    0xB4, 0xC2, 0xC1, 0xC5, 0xBA, 0xCD, 0xC9, 0xC8,  // ┤ ┬ ┴ ┼ ║ ═ ╔ ╚
    0xBB, 0xBC, 0x1A, 0xB9, 0xCB, 0xCA, 0xE1, 0xCE,  // ╗ ╝ 26 ╣ ╦ ╩ ß ╬
};

// Where one statement writes: the screen or a channel or printer handle.
struct resolved_target {
    bool screen = false;
    // Used only while screen is false.
    int32_t handle = -1;
};

// Finds the target; false when nothing may be printed (status set for a
// bad target or a closed channel).
bool resolve_target(int32_t target, resolved_target* out)
{
    const print_target_ops* ops = installed_print_target();
    if (target == print_to_screen) {
        out->screen = true;
        return true;
    }
    if (target == print_to_printer) {
        out->handle = ops->printer_handle();
    } else if (target >= print_first_channel && target <= print_last_channel) {
        out->handle = ops->channel_handle(target);
        if (out->handle == -1) {
            status_pair.code = print_status_not_open;
            return false;
        }
    } else {
        status_pair.code = print_status_bad_target;
        return false;
    }
    // Only the printer can still have -1 here, as a closed channel has returned above; the status
    // stays as it was.
    if (out->handle == -1)
        return false;
    // Cleared before any output, because write_bytes stores a status only when a write fails.
    status_pair.code = 0;
    return true;
}

int32_t output_column(const resolved_target& t)
{
    const print_target_ops* ops = installed_print_target();
    return t.screen ? ops->screen_column() : ops->handle_column(t.handle);
}

// Writes bytes; 0, or the system error number of a failed write (which is
// then the status).
int32_t write_bytes(const resolved_target& t, const char* bytes, int32_t n)
{
    const print_target_ops* ops = installed_print_target();
    if (t.screen) {
        ops->screen_print(bytes, n);
        return 0;
    }
    int32_t result = ops->write_text(t.handle, bytes, n);
    if (result != 0)
        status_pair.code = result;
    return result;
}

int32_t write_line_end(const resolved_target& t)
{
    if (t.screen) {
        installed_print_target()->screen_line_end();
        return 0;
    }
    return write_bytes(t, "\n", 1);
}

// Writes count blanks in pieces of at most 30.
int32_t write_blanks(const resolved_target& t, int32_t count)
{
    // 30 blanks and the closing NUL; the piece limit below must not exceed the 30.
    static const char blanks[31] = "                              ";
    while (count > 0) {
        int32_t piece = count < 30 ? count : 30;
        int32_t result = write_bytes(t, blanks, piece);
        if (result != 0)
            return result;
        count -= piece;
    }
    return 0;
}

// TAB(column): a line end first when the output is already beyond it.
int32_t tab_to(const resolved_target& t, int32_t column)
{
    int32_t at = output_column(t);
    // From column 20, TAB(5) ends the line and writes 4 blanks from column 1. When the column is
    // already reached no blanks follow, and a column below 1 gives just the line end, since
    // write_blanks ignores a negative count.
    if (at > column) {
        int32_t result = write_line_end(t);
        if (result != 0)
            return result;
        at = 1;
    }
    return write_blanks(t, column - at);
}

int32_t next_zone(const resolved_target& t)
{
    int32_t at = output_column(t);
    // Column 60 gets 20 blanks and so reaches column 80. Column 57 starts a zone itself and takes
    // the normal path below; beyond 80 the count is negative and nothing is written.
    if (t.screen && at > 57) {
        // The last zone of an 80-column screen line is filled up instead.
        return write_blanks(t, 80 - at);
    }
    // Zones start at columns 1, 15, 29 and so on: at column 5 into_zone is 4 and 10 blanks lead to
    // 15. At a zone start nothing is added, so the next item follows directly.
    int32_t into_zone = (at - 1) % print_zone_width;
    if (into_zone == 0)
        return 0;
    return write_blanks(t, print_zone_width - into_zone);
}

void translate_for_screen(print_text* text)
{
    if (con_code_translate != 1)
        return;
    char* t = text->data();
    // Replaces byte for byte in place, so the length stays the same; counting by length also
    // carries it past NULs in the text.
    for (int32_t i = 0; i < text->length(); ++i)
        t[i] = static_cast<char>(print_control_char(static_cast<unsigned char>(t[i])));
}

// Writes the statement's output and handles its separator.
void print_output(const resolved_target& t, const print_text* text, char separator, bool with_picture)
{
    // An empty text still gets here, with a null data pointer and length 0, and its separator is
    // handled as usual.
    if (write_bytes(t, text->data(), text->length()) != 0)
        return;
    if (separator == ' ')
        write_line_end(t);
    else if (separator == ',' && !with_picture)
        next_zone(t);
}

bool has_picture(const char* picture)
{
    return picture != nullptr && picture[0] != 0;
}

char separator_of(const char* separator)
{
    return separator != nullptr ? separator[0] : 0;
}

} // namespace

unsigned char print_control_char(unsigned char c)
{
    // Byte 1 becomes 0x8E, while 10 and 26 map to themselves in the table. Byte 0 is kept by the
    // range check.
    return c >= 1 && c <= 31 ? control_chars[c] : c;
}

int __ch_print_item(int32_t target, const char* picture, int32_t n, const str_obj* item, const char* separator)
{
    const print_target_ops* ops = installed_print_target();
    ops->take_attributes();
    resolved_target t;
    if (resolve_target(target, &t)) {
        char sep = separator_of(separator);
        // TAB uses n as the column and touches neither item nor picture.
        if (sep == 'T') {
            tab_to(t, n);
        } else {
            print_text text;
            if (has_picture(picture))
                picture_format_text(picture, picture_item_start(picture, n), item->data, item->len, &text);
            else
                text.add(item->data, item->len);
            // Done after the picture was applied, so control bytes in its literal text are
            // translated too. Channels and the printer get the bytes unchanged.
            if (t.screen)
                translate_for_screen(&text);
            print_output(t, &text, sep, has_picture(picture));
        }
    }
    ops->reset_attributes();
    // Comes after the last use of item, and also runs when the target was refused.
    __str_pool_reset();
    return 1;
}

int __ch_print_using(int32_t target, const char* picture, int32_t n, double x, const char* separator, int32_t v,
                     int32_t mode)
{
    const print_target_ops* ops = installed_print_target();
    ops->take_attributes();
    resolved_target t;
    if (resolve_target(target, &t)) {
        print_text text;
        // A null picture is passed on as "", which print_number_format takes as no picture. The
        // string pool is not reset here; the two wrappers below do that.
        print_number_format(has_picture(picture) ? picture : "", n, print_value{mode, x, v}, &text);
        print_output(t, &text, separator_of(separator), has_picture(picture));
    }
    ops->reset_attributes();
    return 1;
}

int __ch_print_using_num(int32_t target, const char* picture, int32_t n, double x, const char* separator)
{
    __ch_print_using(target, picture, n, x, separator, 0, 1);
    return __str_pool_reset();
}

// Takes an integer in spite of its name; the 0.0 only fills the place of x, which mode 2 does not
// use.
int __ch_print_using_str(int32_t target, const char* picture, int32_t n, int32_t v, const char* separator)
{
    __ch_print_using(target, picture, n, 0.0, separator, v, 2);
    return __str_pool_reset();
}

} // namespace wolm

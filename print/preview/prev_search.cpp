// The preview's text search.
#include "print/preview/prev_search.h"

#include <cstdio>
#include <string>

#include "mask/rt_mask_desc.h"
#include "mask/rt_mask_fields.h"
#include "plat/backing.h"
#include "plat/codepage.h"
#include "plat/window_scroll.h"
#include "plat/scrollbar.h"
#include "print/preview/prev_display.h"
#include "print/preview/prev_docs.h"
#include "print/preview/prev_view.h"
#include "print/printer/rec_reader.h"
#include "runtime/con_screen.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/msg_sink.h"
#include "runtime/print_stmt.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_open.h"

namespace wolm {

// Steps through the text records of the shown document and marks one hit at a time. The dialog's
// field routine calls __prev_search_text, which resumes behind the hit stored in the document and
// its page, or at a start page when prev_new_search is set, and show_hit brings the found line
// into view. The mark's height comes from the font records passed on the way, so it is carried
// from one step to the next. Closing the dialog clears the hit but keeps the texts and ticks for
// the next search.
str_obj prev_search_var{}, prev_case_var{}, prev_start_var{};
int prev_new_search = 0;
int prev_mark_height = 0;

namespace {

constexpr int search_text_width = 30;
constexpr std::size_t search_text_limit = 4095;
// The application's message event, suspended while "nicht gefunden" shows.
constexpr int event_message = 92;
// A hit this close above the view's bottom edge is scrolled to the top.
constexpr int bottom_margin = 20;

int trunc(double v) { return static_cast<int>(v); }

// Takes the text by its length; a variable without data counts as empty.
std::string text_of(const str_obj& v) { return v.data ? std::string(v.data, static_cast<std::size_t>(v.len)) : ""; }

std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

bool ticked(const str_obj& v) { return v.len > 0 && v.data && v.data[0] == 'X'; }

// Folds A to Z only; other letters, umlauts among them, must match as typed. The length does not
// change, so offsets found in the lowered copy also hold for the record's own text.
void lower_ascii(std::string& s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

void set_var(str_obj& v, const char* text)
{
    const pool_frame frame;
    __str_assign(&v, __str_temp(text));
}

// An empty band, as before the first hit, asks for no repaint.
void invalidate_mark(const prev_document& doc)
{
    if (prev_display_window != plat::no_window && doc.mark.bottom > doc.mark.top)
        plat::invalidate_rect(prev_display_window, doc.mark);
}

// The hit's line comes into view: scrolled to the top when it lies above
// the view or too near its bottom, else only its band repainted.
void show_hit(prev_document& doc, double hit_row)
{
    prev_view_t& v = prev_view;
    const double b = v.pos_y * v.step_y;
    const int client_bottom = v.client_height;
    // Rows are document pixels. With the view starting at 1000 and 600 pixels high, a hit at 1000
    // to 1579 leaves the view where it is; from 1580 on it scrolls.
    if (hit_row < b || hit_row >= b + client_bottom - bottom_margin) {
        prev_scroll_to(hit_row / v.step_y);
        // pos_y is read again after the scroll, since v refers to the live view: the mark must
        // follow the position really reached, which near the end of the document can differ from
        // the one asked for.
        doc.mark.top = trunc(hit_row - v.pos_y * v.step_y);
    } else {
        doc.mark.top = trunc(hit_row - b);
    }
    doc.mark.bottom = doc.mark.top + prev_mark_height + 1;
    doc.mark.left = 0;
    doc.mark.right = v.client_width;
    invalidate_mark(doc);
}

void not_found(const std::string& shown_text)
{
    char text[120];
    // The 60-character limit keeps the message within the buffer.
    std::snprintf(text, sizeof text, "'%.60s' nicht gefunden", shown_text.c_str());
    const int argument = event_arguments[event_message];
    event_arguments[event_message] = 0;
    msg_emit(msg_wait, text);
    event_arguments[event_message] = argument;
}

// The dialog's run-time mask.
runtime_mask_set& search_set()
{
    // One set for the program, made on first use. The callbacks below get no pointer to it, so
    // they fetch it through this function.
    static runtime_mask_set set(5, 5);
    return set;
}
void control_routine(int field) { prev_search_routine(field); }
int runner(int, int) { return msk_runtime_runner(search_set()); }
int builder(int, mask_dialog* context) { return msk_runtime_builder(search_set(), context); }
const char* help(int, int, int) { return ""; }
int mask_switch(int) { return 1; }

} // namespace

// Only variables without data are filled, so the user's last text and ticks survive. The search
// text starts as 30 blanks, which __prev_search_text trims to nothing and treats as no search.
void prev_search_vars()
{
    if (!prev_search_var.data)
        set_var(prev_search_var, std::string(search_text_width, ' ').c_str());
    if (!prev_case_var.data)
        set_var(prev_case_var, " ");
    if (!prev_start_var.data)
        set_var(prev_start_var, "X");
}

int __prev_search_text()
{
    const std::string typed = trimmed(text_of(prev_search_var));
    if (typed.empty())
        return 0;
    prev_document* doc = prev_doc_table.shown();
    if (!doc)
        return 1;
    const bool exact = ticked(prev_case_var);
    // The typed text is in code page 850, the "@T" records in the Windows code page; without the
    // conversion umlauts would not be found.
    std::string needle = plat::cp850_to_ansi(typed);
    if (!exact)
        lower_ascii(needle);

    int start_page = 0, start_record = 0;
    std::size_t start_offset = 0;
    if (doc->hit_page >= 0 && doc->hit_page < static_cast<int>(doc->pages.size())) {
        prev_page& p = *doc->pages[static_cast<std::size_t>(doc->hit_page)];
        start_page = doc->hit_page;
        start_record = p.hit_record;
        // The next step starts at the end of the last hit, so hits do not overlap: "aa" in "aaaa"
        // is found at 0 and then at 2.
        start_offset = static_cast<std::size_t>(p.hit_end);
        p.hit_start = p.hit_end = p.hit_record = 0;
        invalidate_mark(*doc);
    }
    // Comes after the old hit has been cleared, so a new search also removes the old mark.
    if (prev_new_search) {
        prev_new_search = 0;
        // current_page counts from 1, page indexes from 0: on page 3 the search starts at index 2.
        // max covers a current_page of 0.
        start_page = ticked(prev_start_var) ? std::max(prev_view.current_page - 1, 0) : 0;
        start_record = 0;
        start_offset = 0;
    }
    bool first_text = true;
    const int pages = static_cast<int>(doc->pages.size());
    for (int pi = start_page; pi < pages; ++pi) {
        prev_page& page = *doc->pages[static_cast<std::size_t>(pi)];
        const int records = static_cast<int>(page.records.size());
        for (int ri = pi == start_page ? start_record : 0; ri < records; ++ri) {
            const std::string& line = page.records[static_cast<std::size_t>(ri)];
            if (line.size() < 2 || line[0] != '@')
                continue;
            if (line[1] == 'F') {
                rec_fields f(line);
                f.number();
                f.number();
                // The third number of an "@F" record, scaled to pixels, is the mark height for the
                // text that follows. It is read even though nothing is searched here.
                prev_mark_height = trunc(prev_v(static_cast<double>(f.number())));
                continue;
            }
            if (line[1] != 'T')
                continue;
            rec_fields f(line);
            f.number();
            // The second number is the line's place within its page, so the page's top is added to
            // get a row in the document. The three numbers after it are only read past to reach
            // the text.
            const double hit_row = trunc(prev_v(static_cast<double>(f.number())) + prev_page_top_px(page));
            for (int i = 0; i < 3; ++i)
                f.number();
            std::string text(f.rest().substr(0, search_text_limit));
            if (!exact)
                lower_ascii(text);
            // The offset belongs to the record of the last hit, which is the first text record
            // tested on resuming. Later records are searched from their start.
            const std::size_t from = first_text ? start_offset : 0;
            first_text = false;
            const std::size_t at = from <= text.size() ? text.find(needle, from) : std::string::npos;
            if (at == std::string::npos)
                continue;
            page.hit_start = static_cast<int>(at);
            page.hit_end = static_cast<int>(at + needle.size());
            page.hit_record = ri;
            doc->hit_page = pi;
            doc->hit_record = ri;
            show_hit(*doc, hit_row);
            return 1;
        }
    }
    // Without a stored hit the next step begins at the first page again.
    doc->hit_page = doc->hit_record = -1;
    not_found(typed);
    return 1;
}

// The numbers are those given by the loop in __prev_search_dialog: 3 the search text, 4 the find
// button, 5 the cancel button. The two tick fields need no action, as their variables are read
// when a search starts.
int prev_search_routine(int field)
{
    runtime_mask_set& set = search_set();
    if (field == 3) {
        prev_new_search = 1;
    } else if (field == 4) {
        __prev_search_text();
    } else if (field == 5) {
        set.vars.nav_request = 1;
        set.vars.current_mask = 0;
    }
    return 1;
}

void __prev_search_dialog()
{
    // A default for text that no "@F" record precedes on the way: 240 twips are 16 pixels at 96
    // dpi and 100 %.
    prev_mark_height = trunc(prev_v(240));
    const int keep_row = win_pos_row, keep_col = win_pos_col;
    win_pos_row = win_pos_col = 0;
    const bool opened = __win_open(0, 0, 7, 44, 3, 0, "Suchen", 0) != 0;
    win_pos_row = keep_row;
    win_pos_col = keep_col;
    if (!opened)
        return;
    {
        const pool_frame frame;
        __con_color(7, 0);
        __con_locate(4, 2, 0);
        __ch_print_item(-1, nullptr, 1, __str_temp("Suchen nach"), ";");
    }
    prev_search_vars();
    runtime_mask_set& set = search_set();
    set.runner = runner;
    set.builder = builder;
    set.routine = prev_search_routine;
    set.control_routine = control_routine;
    set.help_provider = help;
    set.mask_switch = mask_switch;

    // The buttons' captions live as long as the program, as the texts do.
    static str_obj find_caption{}, cancel_caption{};
    set_var(find_caption, "S&uchen");
    set_var(cancel_caption, "&Abbrechen");
    const std::string fields[5] = {
        "C010200NNNJIAN N                    &Gross-Kleinschreibung beachten",
        "C020200NNNJIAN N                    &Suche auf aktueller Seite beginnen",
        "E041400NNNJIAJ N                    " + std::string(search_text_width, '&'),
        msk_runtime_desc_at("B060700NNNJIAN N                    &&&&&&&&&&&&", 44 / 2 - 13),
        msk_runtime_desc_at("B062500NNNJIAN N                    &&&&&&&&&&&&", 44 / 2 + 3),
    };
    // Must stay in the order of fields: the loop pairs both by index, and i + 1 becomes the field
    // number prev_search_routine tests.
    str_obj* vars[5] = {&prev_case_var, &prev_start_var, &prev_search_var, &find_caption, &cancel_caption};
    int rc = 0;
    {
        const pool_frame frame;
        for (int i = 0; i < 5 && rc == 0; ++i)
            rc = __msk_define_field(set, ",", __str_temp(fields[i].c_str()), 3, 0, vars[i], nullptr, 0, i + 1);
    }
    if (rc == 0) {
        // The cursor starts in the search text.
        key_push_priority_code(key_down);
        // Two keys are needed because the search text is the third field, behind the two tick
        // fields.
        key_push_priority_code(key_down);
        prev_new_search = 1;
        __msk_run_fields(set, 0);
    }
    set.free_texts();
    // Runs even if a field could not be defined. The hit has to go before the page area is
    // invalidated below, or the repaint would still find it.
    if (prev_document* doc = prev_doc_table.shown()) {
        if (doc->hit_page >= 0 && doc->hit_page < static_cast<int>(doc->pages.size())) {
            prev_page& p = *doc->pages[static_cast<std::size_t>(doc->hit_page)];
            p.hit_start = p.hit_end = p.hit_record = 0;
        }
        doc->hit_page = doc->hit_record = -1;
    }
    __win_close(0);
    if (prev_display_window != plat::no_window)
        plat::invalidate_window(prev_display_window);
}

} // namespace wolm

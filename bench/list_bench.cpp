// list_bench: an array list opened and paged through on real (offscreen)
// windows, once over 100 rows and once over 50 000 rows (the size of the
// program's largest text arrays), in one run. Prints the time to open each
// list (layout measured, window opened, first page drawn) and the time per
// page turn (PgDn, and PgUp once the small list reached its end) at both
// sizes, and their ratio: a page turn draws one page, so it must cost the
// same whatever the list's length. Run by hand on a release build:
//
//   list_bench [--rows=N] [--turns=N] [--cpu-time]
//
//   --rows      rows of the large list (default 50000)
//   --turns     page turns per list (default 500)
//   --cpu-time  the process's processor time instead of wall-clock time
//
// Exit status 0, or 1 when a list did not choose the row under its bar.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_timer.h"
#include "bench/bench_windows.h"
#include "mask/lst_array_list.h"
#include "mask/lst_array_state.h"
#include "mask/lst_globals.h"
#include "runtime/key_code.h"
#include "runtime/key_wait.h"
#include "runtime/str_obj.h"
#include "runtime/val_alloc.h"
#include "win/keybar_state.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace {

using namespace wolm;

struct run_state {
    int turns = 0;       // page turns still to make
    int key = key_page_down;
    int reads = 0;
    bench::stopwatch* clock = nullptr;
    double opened_ms = 0;   // the first key read: the list is shown
    double last_ms = 0;
    int last_row = 0;
} run;

// The user: PgDn until the turns are made, then Enter on the bar's row.
int reader()
{
    const double now = run.clock->ms();
    if (run.reads++ == 0)
        run.opened_ms = now;
    run.last_ms = now;
    // PgDn to the last page, then PgUp back to the first, and so on.
    if (run.turns-- > 0) {
        const array_list_state* s = lst_array_active;
        if (s && run.key == key_page_down && s->top + s->filled >= s->count)
            run.key = key_page_up;
        else if (s && run.key == key_page_up && s->top == 0)
            run.key = key_page_down;
        return run.key;
    }
    run.last_row = lst_array_active ? lst_array_active->top + lst_array_active->bar : 0;
    return key_return;
}

struct result {
    double open_ms = 0;
    double per_turn_ms = 0;
    int turns = 0;
    int chosen = 0;
};

result measure(str_obj** rows, int count, int turns)
{
    run = run_state{};
    const int page = 18;
    run.turns = turns;
    const int made = turns;
    list_max_rows = page;
    win_pos_row = 3;
    win_pos_col = 2;
    int nav = 0;
    char* texts[fk_key_count] = {};
    str_obj title{7, 7, const_cast<char*>("Auswahl")};
    str_obj header{17, 17, const_cast<char*>("Datei;Bezeichnung")};
    str_obj markers{3, 3, const_cast<char*>(";@#")};
    bench::stopwatch clock;
    run.clock = &clock;
    const int chosen = __lst_array_list(&nav, texts, nullptr, 1, 0, -1, rows, &empty_str, count, &title, &header, 2,
                                        1, 3, &empty_str, 1, &markers, 0, &empty_str, 0, 0);
    result r;
    r.open_ms = run.opened_ms;
    r.turns = made;
    r.per_turn_ms = made > 0 ? (run.last_ms - run.opened_ms) / made : 0;
    r.chosen = chosen;
    return r;
}

std::vector<str_obj*> make_rows(int n)
{
    std::vector<str_obj*> rows(static_cast<size_t>(n) + 1, nullptr);
    char buf[96];
    for (int i = 1; i <= n; ++i) {
        const int len = std::snprintf(buf, sizeof buf, "beleg%06d.jpg;Rechnung %d vom 15.03.2024, Dr. M\x81ller", i, i);
        rows[static_cast<size_t>(i)] = __val_new_empty(len + 1);
        const pool_frame frame;
        __str_assign(rows[static_cast<size_t>(i)], str_temp_n(buf, len));
    }
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int large = 50000, turns = 500;
    for (int i = 1; i < argc; ++i) {
        large = bench::option(argv[i], "--rows=", large);
        turns = bench::option(argv[i], "--turns=", turns);
        if (std::strcmp(argv[i], "--cpu-time") == 0)
            bench::use_cpu_time(true);
    }
    str_pool_init();
    if (!bench::start_windows(reader)) {
        std::fprintf(stderr, "the window layer did not start\n");
        return 1;
    }

    std::vector<str_obj*> small_rows = make_rows(100);
    std::vector<str_obj*> large_rows = make_rows(large);
    // A first list warms the fonts and the window classes.
    measure(small_rows.data(), 100, 2);
    const result small = measure(small_rows.data(), 100, turns);
    const result big = measure(large_rows.data(), large, turns);

    std::printf("%s time\n", bench::using_cpu_time() ? "processor" : "wall-clock");
    std::printf("| list | rows | open ms | page turns | ms per page turn |\n|---|---:|---:|---:|---:|\n");
    std::printf("| small | %d | %.1f | %d | %.3f |\n", 100, small.open_ms, small.turns, small.per_turn_ms);
    std::printf("| large | %d | %.1f | %d | %.3f |\n", large, big.open_ms, big.turns, big.per_turn_ms);
    std::printf("page turn, large / small: %.2f\n", small.per_turn_ms > 0 ? big.per_turn_ms / small.per_turn_ms : 0.0);
    const bool ok = small.chosen >= 1 && big.chosen >= 1 && big.chosen == run.last_row;
    __win_close_all();
    return ok ? 0 : 1;
}

#pragma once
// The progress window of a reorganisation: 4 rows and 70 columns, titled
// "Reorganisation von <name>". The engine cannot open windows itself, so the
// window layer installs a view; until then nothing is opened and the texts
// of row 3 (the running counts) go to the message line. Row 3 is cleared
// with 70 blanks before each new text.
namespace wolm {

constexpr int reorg_view_rows = 4;
constexpr int reorg_view_columns = 70;

struct isam_reorg_view {
    // Opens the window (rows x columns, centred, with the title).
    void (*open)(const char* title, int rows, int columns) = nullptr;
    // Shows text (code page 850) at row and column (1-based) of the window.
    void (*show)(int row, int column, const char* text) = nullptr;
    void (*close)() = nullptr;
};

// Installs a view (members left null keep the default behaviour); returns
// the previous one.
isam_reorg_view isam_set_reorg_view(const isam_reorg_view& view);

void reorg_view_open(const char* title);
// Shows text at the row; row 3 is cleared first, and its texts also go to
// the message line.
void reorg_view_show(int row, int column, const char* text);
void reorg_view_close();

// Keeps progress texts to at most one per 500 ms.
class reorg_ticker {
public:
    reorg_ticker();
    // True when 500 ms have passed since the last true answer (or the start).
    bool due();

private:
    long long last_ms_;
};

// Lets the windows breathe between blocks (the engine's wait, 1 ms).
void reorg_pump();

} // namespace wolm

#pragma once
// Long actions: work that goes on for seconds without waiting for the user
// (a query over years of receipts, a backup, a restore, an import, a billing
// run). While one runs the mouse cursor shows the hourglass, and the work
// calls busy_tick often; about ten times a second that lets the windows
// repaint, so they never freeze. The window system installs what begin, end
// and tick do; without windows (and before it has) they do nothing.
//
// Keys and clicks made meanwhile wait until the action is done: a tick lets
// no input and no posted message run, so nothing of the program runs in the
// middle of the work.
namespace wolm {

struct busy_hooks_t {
    void (*begin)() = nullptr;  // the outermost long action starts
    void (*end)() = nullptr;    // it has ended
    void (*tick)() = nullptr;   // let the windows repaint now
};
extern busy_hooks_t busy_hooks;

// A long action, for as long as the object lives (an abandoned action ends
// it too); actions may nest, the outermost one counts.
class busy_work {
public:
    busy_work();
    ~busy_work();
    busy_work(const busy_work&) = delete;
    busy_work& operator=(const busy_work&) = delete;
};

// Long actions running now (0: none).
int busy_depth();

// Cheap enough to call per record: inside a long action, the windows
// repaint when the last repaint is 100 ms ago or more.
void busy_tick();

} // namespace wolm

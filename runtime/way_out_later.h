#pragma once
// A way out of the masks (a menu command, the program's end) chosen while a
// mask holding changes waits below other masks. The masks in front close
// first, as their exit key closes them, so that the lower mask is asked
// about its changes in its own state: before_leaving_masks queues the exit
// keys and says when the lower mask is in front again (way_out_later); the
// refused way out leaves how it is taken again (way_out_again). The key
// wait, about to wait for the user, takes it again once it is due, and
// otherwise lets it go (a mask in front that did not close keeps the user).
#include <functional>

namespace wolm {

// What `due` answers at the key wait: take the way out again now, let it
// wait (a message comes between), or let it go.
enum class way_out_state { due, waits, gone };

// The masks in front are closing; `due` tells when the way out is taken
// again.
void way_out_later(std::function<way_out_state()> due);
// Called by the refused way out: how it is taken again when due. Nothing
// when no way_out_later came before it.
void way_out_again(std::function<void()> again);
// The key wait with nothing queued: the pending way out is taken again when
// it is due, kept while it waits, and let go otherwise.
void way_out_resume();

} // namespace wolm

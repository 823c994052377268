// The delete of a mask's record after a question.
#include "app/common/asked_delete.h"

#include "app/common/app_toolkit.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

void asked_delete::ask_record(bool nein_first)
{
    title = "Löschen"_cp850;
    question = "Soll der Datensatz gelöscht werden ?"_cp850;
    no_first = nein_first;
}

namespace {

bool answered_yes(const asked_delete& d)
{
    // An empty title means there is nothing to ask, so the delete goes on as if confirmed.
    if (d.title.empty())
        return true;
    // A closed box makes md_ask return 0, which counts as a no just like "&Nein".
    const bool yes = d.no_first ? md_ask_no_first(d.title, d.question) : md_ask(d.title, d.question) == 1;
    if (!yes && !d.cancelled.empty())
        md_wait(d.cancelled);
    return yes;
}

} // namespace

bool md_delete_asked(const asked_delete& d)
{
    if (!answered_yes(d))
        return false;
    if (d.reread) {
        const bool stored = md_reread(d.file);
        // With not_stored empty, a failed read falls through to md_delete, and its result alone
        // decides what is shown and returned.
        if (!stored && !d.not_stored.empty()) {
            md_wait(d.not_stored);
            return false;
        }
    }
    if (!md_delete(d.file)) {
        md_wait(d.failed());
        return false;
    }
    if (!d.done.empty())
        md_wait(d.done);
    return true;
}

} // namespace qz4

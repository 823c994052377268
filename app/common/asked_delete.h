#pragma once
// The delete of a mask's record after a question: asked, the stored record
// read again, deleted, and what came of it shown. What differs between the
// masks is in the record.
#include <functional>
#include <string>
#include <utility>

namespace qz4 {

struct asked_delete {
    asked_delete(int f, std::function<std::string()> message) : file(f), failed(std::move(message)) {}

    // The masters' usual question: "Löschen", "Soll der Datensatz gelöscht
    // werden ?".
    void ask_record(bool nein_first = false);

    int file;
    std::function<std::string()> failed;  // the message of a delete that fails, made when it failed
    // The question's title and text; no question when the title is empty.
    std::string title, question;
    bool no_first = false;     // "&Nein" has the focus first
    std::string cancelled;     // shown when the answer is not "&Ja"; "": nothing
    // The stored record read by key 1 before the delete, the variables put
    // back after the read (as before a rewrite).
    bool reread = true;
    std::string not_stored;    // a read that fails: shown, nothing deleted; "": the delete goes on
    std::string done;          // shown after the delete; "": nothing
};

// The delete as d says; true when the record was deleted.
bool md_delete_asked(const asked_delete& d);

} // namespace qz4

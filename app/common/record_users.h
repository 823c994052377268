#pragma once
// The records that name another record, counted before that record is
// deleted: a code, a partner or a person still named by a receipt, a price
// or an entry below it is kept, and the user is told what uses it.
#include <string>
#include <vector>

namespace qz4 {

// One field of a naming record and the value it holds when it names the
// record: a text (compared without trailing blanks) or a number.
struct named_by_field {
    int field = 0;
    std::string text;
    double number = 0;
    bool numeric = false;
};
named_by_field named_text(int field, const std::string& text);
named_by_field named_number(int field, double number);

// The records of a file that name the record: those whose fields all hold
// the values given. `what` is how the message names them ("Belege").
struct record_user {
    int file = 0;
    std::string what;
    std::vector<named_by_field> fields;
};

// How many records of each kind name the record, for the message:
// "Belege 3, Einzelpositionen 9"; "" when none does. The record variables
// of the files walked are put back afterwards.
std::string md_users_text(const std::vector<record_user>& users);

// Refuses a delete of a record still in use: shows which records name it
// and returns true; false (and nothing shown) when none does.
bool md_delete_refused_in_use(const std::vector<record_user>& users);

} // namespace qz4

#pragma once
// The check of a mask's required fields before a step goes on: a table of
// (blank, message, field) in the order the mask asks for them.
#include <initializer_list>
#include <string>

namespace qz4 {

struct required_field {
    bool blank = false;   // the field, or what it stands for, is empty
    std::string message;  // shown waiting when it is
    int field = 0;        // where the cursor goes; 0: back to the field being left
    bool beep = false;    // a beep before the message
};

// The first blank entry of the table is refused as md_refused does (a beep
// when asked, its message shown waiting, the cursor to its field); the
// entries after it are not looked at. true when one was blank.
bool md_required(std::initializer_list<required_field> table);
// The same with the cursor going to a field of mask `mask`, as
// md_refused_at does.
bool md_required_at(int mask, std::initializer_list<required_field> table);

} // namespace qz4

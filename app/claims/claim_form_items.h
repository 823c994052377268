#pragma once
// What the items of M94 and M95 share: the state of an item after its
// yes/no answer, and the small choice lists that fill an option's letter
// and text.
#include <initializer_list>
#include <vector>

#include "runtime/str_obj.h"

namespace qz4 {

// An item: its answer, its row of the answers file, the details that "nein"
// ("A") empties or zeroes, the fields whose enabled flag follows the
// answer and the fields switched with their controls.
struct claim_form_item {
    int mask;
    wolm::str_obj* answer;
    int row;
    std::vector<wolm::str_obj*> texts;
    std::vector<double*> numbers;
    std::vector<int> flagged;
    std::vector<int> switched;
};

// "nein": the details emptied and their fields disabled; any other answer
// (a blank too): the fields enabled and the details read again from the
// answers file (the answer itself stays). The mask is shown again.
void claim_form_item_state(const claim_form_item& item);

// A choice list: its rows ("letter;text"), title, headings and place, the
// routine its pick runs, the variables the picked row's first and second
// column go to (null: not taken), the fields shown again afterwards and
// the field to go on to (0: stay).
struct claim_form_choice {
    int mask;
    std::vector<const char*> rows;
    const char* title;
    const char* headings;
    int row, column;
    int pick_routine;
    wolm::str_obj* first;
    wolm::str_obj* second;
    std::vector<int> shown;
    int next;
};

// Runs the list: the variables it fills are emptied first, so a list left
// without a pick leaves them empty.
void claim_form_choose(const claim_form_choice& list);

// The pick routine of the running list: the chosen row's columns into
// their variables, and the list closes with that choice.
void claim_form_take_pick();

} // namespace qz4

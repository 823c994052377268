// Scripted answers for the common dialogs (test seam).
#include "plat/dialog_script.h"

#include <unistd.h>

#include <deque>

#include "plat/dialog_exec.h"

namespace plat::test {

namespace {

bool scripted = false;
std::deque<dialog_answer> answers;
std::vector<dialog_record> records;

} // namespace

// Clears even when the state does not change, so answers must be queued after this call.
void script_dialogs(bool on)
{
    scripted = on;
    answers.clear();
    records.clear();
}

bool dialogs_scripted() { return scripted; }

void queue_dialog_answer(const dialog_answer& answer) { answers.push_back(answer); }

int dialog_answers_left() { return static_cast<int>(answers.size()); }

// The reference shows the live list: later dialogs append to it and script_dialogs empties it, so
// references to single records should not be kept.
const std::vector<dialog_record>& dialog_records() { return records; }

} // namespace plat::test

namespace plat::detail {

bool take_scripted_answer(test::dialog_record record, dialog_place_hook place, test::dialog_answer& answer)
{
    record.frame = centred_frame(400, 300);
    if (place)
        place(record.frame);
    // Must be decided before the pop. An answer of the wrong kind is still used up, and its
    // change_dir still applied: a queued font answer met by a colour dialog is gone afterwards.
    record.answered = !test::answers.empty() && test::answers.front().kind == record.kind;
    if (!test::answers.empty()) {
        answer = test::answers.front();
        test::answers.pop_front();
        if (!answer.change_dir.empty())
            (void)::chdir(answer.change_dir.c_str());
    }
    test::records.push_back(record);
    return record.answered;
}

} // namespace plat::detail

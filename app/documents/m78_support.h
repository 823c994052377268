#pragma once
// What the routines of M78 share.
namespace qz4 {

// What the task list left on the mask, reset when the mask opens:
// todo_task_chosen is 1 while a task chosen from the list is on the mask
// (F11 then opens the documents of that task, and is kept when fields are
// entered).
struct todo_list_choice {
    bool todo_task_chosen = false;
};
extern todo_list_choice todo_choice;

// The VOTODO key fields set to the process: the person of the current
// person record and the process key's family code, type, sub-type, year
// and number; the running number given.
void todo_set_process(double number);

// The process preset of a new task: the record cleared, the process key
// with running number 0.
void todo_preset_new();

} // namespace qz4

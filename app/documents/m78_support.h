#pragma once
// What the routines of M78 share.
namespace qz4 {

// 1 while a task chosen from the task list is on the mask: F11 then opens
// the documents of that task (and is kept when fields are entered).
extern bool todo_task_chosen;

// The VOTODO key fields set to the process: the person of the current
// person record and the process key's family code, type, sub-type, year
// and number; the running number given.
void todo_set_process(double number);

// The process preset of a new task: the record cleared, the process key
// with running number 0.
void todo_preset_new();

} // namespace qz4

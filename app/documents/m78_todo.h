#pragma once
// M78 (mask index 49), the to-do list of a business object: tasks with a
// description, a principal and a contractor from the partners, start and
// target date, priority, degree of completion and status, completion mark
// and date and a result. Each task is a VOTODO record, numbered within its
// process: the person (BEMPF.BNR) and the process key's family code, type,
// sub-type, year and number. F11 opens the document mask M77 for the
// process, or for a chosen task.
#include <string>

#include "runtime/str_obj.h"

namespace qz4 {

constexpr int m78_index = 49;

extern wolm::str_obj B_78_LFD_s, BUT_78_AUFT_GEB_s, BUT_78_AUFT_NEHM_s, BUT_78_PRIO_s, BUT_78_ERL_GRAD_s;
extern wolm::str_obj BUT_78_WRITE_s, BUT_78_DELETE_s, B_78_DOK_s;
// The partners' names ("NAME, first name"), the priority's and the
// status's text.
extern wolm::str_obj M78_AUFT_GEBER_s, M78_AUFT_NEHMER_s, M78_PRIO_s, M78_STATUS_s;

// Fields of M78.
namespace m78 {
constexpr int reference = 1, number_button = 2, number = 3, description = 4, principal_button = 5, principal = 6;
constexpr int principal_name = 7, contractor_button = 8, contractor = 9, contractor_name = 10, start_date = 11;
constexpr int target_date = 12, priority_button = 13, priority = 14, priority_text = 15, completion_button = 16;
constexpr int percent = 17, done = 18, status = 19, status_text = 20, done_date = 21, result = 22, save = 23;
constexpr int remove = 24, documents = 25;
}

// The highest running number a task can have.
constexpr int todo_last_number = 9999;

// The builder of mask index 49; returns its after-build routine (434).
int m78_build_mask();

// The reference of the process's documents: "BH-Empf-", the person's
// number in 8 digits, "-", the family code, "-", the type ("ABR" for a
// receipt's claim), "-", the year, "-", the number in 6 digits. A task's
// documents add "-" and its running number in 4 digits.
std::string todo_process_reference();
std::string todo_task_reference(double number);

// The next running number of the process of the VOTODO key fields: the
// highest number of its tasks + 1, 1 for the first; 0 when the process
// has task 9999 (no number is free above it). The record variables are
// left as the search left them.
int todo_next_number();

// Opens the to-do list for the process key (routine 601's work on M78):
// F11 and F13 unbound, the task preset from the process key, M78 nested in
// a centred window, its window closed when it returns.
void m78_open_for_process();

// The last `width` digits of a whole number, zero-padded.
std::string last_digits(double value, int width);

// Registers the builder and routines 422-434 and 785-792.
int m78_register();

// Parts of the registration, one per file.
void m78_tasks_register();
void m78_documents_register();

} // namespace qz4

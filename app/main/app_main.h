#pragma once
// The application's main routine and its companions: the runtime's entry
// calls app_main once, after the main window exists.
#include "runtime/sys_entry.h"

namespace qz4 {

// Prepares the runtime and the application's state, runs start-up
// routine 1, opens the 31 data files, runs start-up routine 2 and then
// runs one main mask dialogue after another, each followed by END
// (app_end(1)), which ends the process unless the before-end event
// refuses. Returns 1 only when routine 1 asked to end the program before
// any file was opened (nav_request 1 and current_mask 0).
int app_main(const char* module, const char* command_line);

// The hook the runtime calls at start, in its initialisation, at quit and
// after a printer was opened: nothing to do for this application. 1.
int app_runtime_hook();

// Prepares the shared record and key buffers and the field-name table of
// the database statements. They are storage of the program for the whole
// run, so there is nothing that can fail. 1.
int app_alloc_buffers();

// The steps of app_main before its first start-up routine: the runtime's
// initialisation and start values, the layers joined (app_install_services),
// the parent's environment loaded (command line "-wolmenv=..."), the
// buffers, routines, data files' tables and program variables made. 1.
int app_prepare(const char* command_line);

// Sets up the application at start-up: connects the menu accelerators to
// the key wait and the mask switch to the run-time masks, clears the
// function-key texts, registers the frame's routines and builders, and
// (once) registers the data files and creates the variables. A second call
// only repeats the connections. Precondition: the engine's file tables are
// initialised (db_init_file_tables). 1.
int app_init_variables();

// Registers every routine and builder of the program: routines 3, 4, 5 and
// 507-514 and the builder of the start screen M1, the application's own
// masks M5 (Parameters) and M100 (calendar) with their routines, and the
// registrations of every folder (master data, prices, receipts,
// administration, claims). 1.
int app_register_frame_routines();

// Makes every part below the application use its neighbours: the end
// routine, the mask engine's window hooks, editor and display, the controls
// of fields, the message dialog, the database engine's questions, PRINT's
// targets, the menu's last step after a command and the configuration
// dialog (Alt+F12). app_main calls it; tests that run masks call it too. 1.
int app_install_services();

// Connects PRINT to the file channels and the character screen (the
// LPRINT channel cannot be opened: no printer layer yet), and names the
// PDF file the default printer writes without a printer. 1.
int app_install_print_targets();

// What the runtime's entry needs to run this program: the window layer's
// start and end, the runtime hook and app_main.
wolm::sys_start_table app_start_table();

} // namespace qz4

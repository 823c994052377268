#pragma once
// The program's data work without its start screen: offscreen windows, the
// data dictionary, the application's routines and every data file opened
// in a folder of the bench's, as the benches of whole actions need them.
#include <string>

namespace bench {

// Makes folder the working folder (created when missing; the settings go
// there too), starts the windows with the scripted user and opens the
// program's data files in folder/Dateien. false when the windows did not
// start.
bool start_program_data(const std::string& folder, int (*user)());

} // namespace bench

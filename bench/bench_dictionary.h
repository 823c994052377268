#pragma once
// The benchmark's own small data dictionary for one file of the bench
// layout (bench_layout.h), installed through db/db_dictionary_hooks.h so the
// database statements can pack, unpack and build keys for it: packing and
// unpacking with the real record marshalling, keys collated as the
// application collates them.
#include <string>

namespace bench {

// Makes data file `file` the dictionary's file: creates its record
// variables (once per run) and its field selection, and installs the
// routines and the two record buffers. The runtime's string pool must be
// initialised.
void install_bench_dictionary(int file);

// Sets field i (from 1) of the record variables; the text must have the
// variable's width (numbers: width - 1 digits).
void set_bench_var(int i, const std::string& text);

// Field i's variable as text.
std::string bench_var(int i);

} // namespace bench

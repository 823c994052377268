#pragma once
// Shared inside plat/ only: what the four common dialogs have in common.
// Plain types only; the native dialog is passed as a QDialog* in void*.
#include <string>
#include <string_view>

#include "plat/dialog.h"

namespace plat::detail {

// Keeps the working directory of the program across a dialog: remembered
// on construction, set back on destruction (a desktop dialog may change it).
class working_dir_keeper {
public:
    working_dir_keeper();
    ~working_dir_keeper();
    working_dir_keeper(const working_dir_keeper&) = delete;
    working_dir_keeper& operator=(const working_dir_keeper&) = delete;

private:
    std::string saved_;  // native path; empty when it could not be read
};

// Shows the native dialog (a QDialog*) modal over owner (may be none),
// placed by the hook, and pumps the program's one pump until the user
// closes it. true when the user accepted; false when cancelled or when the
// program was asked to quit meanwhile.
bool run_native_dialog(void* dialog, Window owner, dialog_place_hook place);

// The natural frame given to place hooks: width x height centred on the
// screen.
dialog_frame centred_frame(int width, int height);

// UTF-8 text as code page 850. false when the text has a character code
// page 850 lacks (out then holds the substituted text).
bool utf8_to_cp850_exact(std::string_view utf8, std::string& out);

} // namespace plat::detail

#pragma once
// Choosing a document file and opening a linked document.
#include <string>

namespace qz4 {

// The file dialog: title, filter list ("DATEI|*.*|"), the folder it
// starts in, the name preset in its name box and the extension added to a
// name typed without one. 1 with the chosen path in `path`, 0 cancelled,
// negative on the dialog's errors.
int md_choose_file(const std::string& title, const std::string& filters, const std::string& folder,
                   std::string& path, const std::string& name = "", const std::string& extension = "");

// Opens a document with the desktop's opener, the path its one argument
// (no command interpreter sees it). The opener's result (0 started).
int md_open_document(const std::string& path);

} // namespace qz4

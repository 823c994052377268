#pragma once
// The start makes what the program keeps the user's only.

namespace qz4 {

// The data folder, every folder and file beneath it and the settings file
// of the working folder lose every right of group and others (links are
// left alone); when anything was changed, the status line says so once.
void app_restrict_private_files();

} // namespace qz4

#pragma once
// Where the receipt's scanned image lies: the name stored in the receipt
// (dd_abr), taken in the scan folder only.
#include <string>

namespace qz4 {

// The image of the receipt in dd_abr: path := the scan folder + "\" + the
// stored name (nothing after the "\" when the receipt names none), and
// true. A stored name that is no plain file name (one that reaches another
// folder, as "..\..\etc\passwd" would) is never used: the user is told
// which receipt names it, path is emptied and the result is false.
bool receipt_image_path(std::string& path);

// The receipt's image handed to the document opener; a receipt that names
// no image is told so (the scan folder itself is never opened).
void receipt_open_image();

} // namespace qz4

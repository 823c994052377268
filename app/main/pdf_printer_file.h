#pragma once
// The PDF file the printer layer prints into as the default printer while
// the print system names none (a machine without a printer queue):
// "Druck.pdf" in the user's folder, or the file that the user's setting
// "PDF-Druckdatei" names (a name without a folder lies in the user's
// folder).
#include <string>

namespace qz4 {

// The file as a program path; empty while the user's folder is not known.
std::string app_pdf_printer_file();

} // namespace qz4

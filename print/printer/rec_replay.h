#pragma once
// Printing recorded documents on a real printer: the print dialog (the
// orientation comes from the recording), the pages chosen when one document
// is printed, and the records drawn on the LPRINT job's device with real
// output forced. Documents of a file are numbered from 0.
#include <string>

#include "print/printer/prn_job.h"

namespace wolm {

constexpr int rec_file_missing = 7600;
constexpr int rec_no_document = 7601;
constexpr int rec_dialog_cancelled = 7602;
constexpr int rec_no_job = 7604;

// Prints documents first..last of the file. caption_flag shows "Dokument n
// drucken" for one document; open_flag opens the LPRINT job through the
// print dialog (else the open one is used). 0 when printed, 7600 file
// cannot be opened, 7601 no such document, 7602 dialog cancelled, 7604 no
// printer job.
int __rec_replay(const std::string& file, int first, int last, int caption_flag, int open_flag);

// The pages of one document: 0, 7600 or 7601.
int __rec_count_pages(const std::string& file, int document, int& count);

// Prints one document on the job: pages first..last (0 and 0: all).
void __rec_play_document(prn_job& job, const std::string& file, int document, int first, int last);

} // namespace wolm

#pragma once
// The remembered image of a data file's record.
//
// In optimistic shared mode a program does not keep the records it reads
// locked; instead it remembers the text of the record last read, and DELETE
// and WRITE compare it with the stored record to notice changes that other
// programs made meanwhile. The image is per file, not per record: the next
// read of the file replaces it.
namespace wolm {

// Whether the image check is active for the file: opened shared, the
// lock-on-read switch on, the update-read switch off and records not kept
// locked (lock mode 1). False for a number outside 0-250.
bool db_image_check_active(int file);

// Remembers the record text as the file's image when the status pair is 0/0
// and the image check is active. The image holds at most the file's record
// length in bytes; its buffer (record length + 1 bytes) is allocated on
// first use, and out of memory ends the program. Returns 1.
int __db_keep_image(int file, const char* text);

// Forgets the file's image (it becomes empty; the buffer stays).
void db_clear_image(int file);

} // namespace wolm

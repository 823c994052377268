#pragma once
// The program variables of the application, created at start-up by
// app_init_variables (app/main/app_main.h).
//
// Kinds: text variables (string objects that own their buffers and grow on
// assignment), constant texts bound to mask fields, zero-filled digit texts
// for numeric work fields, numbers (doubles, 0 at start), integer state of
// the mask frame (app/dispatch/app_dispatch.h, app/frame/masks_current.h), three text
// arrays and the record variables of the 31 data files (INIT RECORD,
// app/dictionary/data_dictionary.h). The folder variables of the start-up are in
// app/frame/startup_folders.h.
#include "runtime/str_obj.h"

namespace qz4 {

// Text variables of the frame's procedures.
extern wolm::str_obj work_string;       // the menu choice being handled
extern wolm::str_obj work_text;         // a text being worked on (fix-up of imports, folders)
extern wolm::str_obj year_text;         // the current year and one blank ("2024 ")
extern wolm::str_obj year_filing_dir;   // filing folder of the year, ends with the separator
extern wolm::str_obj backup_days_text;  // the backup interval as read from the settings
extern wolm::str_obj help_page;         // the online-help page chosen last
extern wolm::str_obj help_address;      // base address + page
extern wolm::str_obj mask_number_text;  // M number of the current mask as text
extern wolm::str_obj H_MASKE_s;         // "M15": the corner field of many masks
extern wolm::str_obj LEI_ART_s;         // the kind of service chosen
extern wolm::str_obj MODUS_s;           // mode of the receipt masks
extern wolm::str_obj NAME_s;            // the person chosen: "surname, first name"
extern wolm::str_obj BER_s;             // family code of the person chosen
extern wolm::str_obj LEI_TYP_s;         // the service type chosen
extern wolm::str_obj LEI_TYP_BEZ_s;     // ... and its text
extern wolm::str_obj ABR_FAEH_s;        // the text of a position's billability code
// The variable name of the field whose routine opened another mask or
// bound a key; nested masks branch on it.
extern wolm::str_obj calling_field_name;
// One record of a data file as text, kept by a routine across a READ of the
// same file (writers, deletions, lists); every writer overwrites it.
extern wolm::str_obj saved_record_text;

// Numbers.
extern double SICH_TAGE;            // backup interval in days
// The date (yyyymmdd, 0 = none) of the backup set M61 works on, which M61
// and M51 show.
extern double SICH_DAT;
extern double days_since_backup;
extern double mask_number_value;    // M number of the current mask
extern double caller_mask_number;   // the M number a called mask is told its caller has
extern double call_result;          // result of the last menu or shell call
// Valid from / valid to (yyyymmdd, 0 = none or open) that masks with
// contract or validity dates set before they open another mask.
extern double G_AB;
extern double G_BIS;
extern double QZ4_NR;               // the person number a receipt mask works on
extern double shared_list_count;    // rows of text_array_large in use; the set-up's progress count
// The calendar year the premium statement works on; the overview's
// household scans leave their reference year in it.
extern double KJ;
// The billing run worked on (ABRREC key): its year and number, 0 when none
// is chosen; set by the billing masks and read by the claims and the
// export.
extern double ABRREC_KJ;
extern double ABRREC_ID;

// The process key: the business object to which to-dos and documents
// belong. The person's number as 10 digits, zero-filled, and the family
// code (3 characters); the object's type ("ABREC" a receipt, "ALLGE"
// general) and sub-type (5 characters each, the sub-type may be empty);
// year and number (0 when none).
extern wolm::str_obj proc_person;
extern wolm::str_obj proc_family;
extern wolm::str_obj proc_type;
extern wolm::str_obj proc_subtype;
extern double proc_year;
extern double proc_id;
// The reference text under which documents of the current business object
// are archived and listed (up to 50 characters are stored), and the
// reference line the to-do list shows.
extern wolm::str_obj REF_KEY_s;
extern wolm::str_obj TODO_REF_s;

// The three text arrays (rows and columns of list windows, exports and the
// position grid): elements 0..50000, 0..7000 and 0..200.
constexpr int text_array_large_last = 50000;
constexpr int text_array_medium_last = 7000;
constexpr int text_array_small_last = 200;
extern wolm::str_obj* text_array_large[text_array_large_last + 1];
extern wolm::str_obj* text_array_medium[text_array_medium_last + 1];
extern wolm::str_obj* text_array_small[text_array_small_last + 1];

// The constant texts bound to mask fields.
extern wolm::str_obj* const_text_contract;   // "Vertrag"
extern wolm::str_obj* const_text_claim;      // "Antrag"
extern wolm::str_obj* const_text_print;      // "&Druck starten"
extern wolm::str_obj* const_text_first;      // "<<"
extern wolm::str_obj* const_text_previous;   // "<"
extern wolm::str_obj* const_text_next;       // ">"
extern wolm::str_obj* const_text_last;       // ">>"
extern wolm::str_obj* const_text_ok;         // "&OK"

// Numeric work fields held as field digits, preset to zeros: one of ten
// digits and eight of nine.
extern wolm::str_obj* zero_digits_10;
extern wolm::str_obj* zero_digits_9[8];

} // namespace qz4

// The program variables (created by app_init_variables, app/main/app_main.h).
#include "app/frame/prog_vars.h"

namespace qz4 {

// These objects exist from program start, but get their working buffers in app_init_variables,
// which has to run before they are used.
wolm::str_obj work_string;
wolm::str_obj work_text;
wolm::str_obj year_text;
wolm::str_obj year_filing_dir;
wolm::str_obj backup_days_text;
wolm::str_obj help_page;
wolm::str_obj help_address;
wolm::str_obj mask_number_text;
wolm::str_obj H_MASKE_s;
wolm::str_obj LEI_ART_s;
wolm::str_obj MODUS_s;
wolm::str_obj NAME_s;
wolm::str_obj BER_s;
wolm::str_obj LEI_TYP_s;
wolm::str_obj LEI_TYP_BEZ_s;
wolm::str_obj ABR_FAEH_s;
wolm::str_obj calling_field_name;
wolm::str_obj saved_record_text;

// Doubles hold whole numbers of this size exactly, so a date such as 20241231 can be stored and
// compared without rounding.
double SICH_TAGE = 0;
double SICH_DAT = 0;
double days_since_backup = 0;
double mask_number_value = 0;
double caller_mask_number = 0;
double call_result = 0;
double G_AB = 0;
double G_BIS = 0;
double QZ4_NR = 0;
double shared_list_count = 0;
double KJ = 0;
double ABRREC_KJ = 0;
double ABRREC_ID = 0;

wolm::str_obj proc_person;
wolm::str_obj proc_family;
wolm::str_obj proc_type;
wolm::str_obj proc_subtype;
double proc_year = 0;
double proc_id = 0;
wolm::str_obj REF_KEY_s;
wolm::str_obj TODO_REF_s;

// One element more than the last row number, so rows 1..last index directly. The pointers are null
// until start-up creates the objects.
wolm::str_obj* text_array_large[text_array_large_last + 1] = {};
wolm::str_obj* text_array_medium[text_array_medium_last + 1] = {};
wolm::str_obj* text_array_small[text_array_small_last + 1] = {};

// Pointers, unlike the text variables above: null until start-up sets them, so they cannot be
// followed earlier.
wolm::str_obj* const_text_contract = nullptr;
wolm::str_obj* const_text_claim = nullptr;
wolm::str_obj* const_text_print = nullptr;
wolm::str_obj* const_text_first = nullptr;
wolm::str_obj* const_text_previous = nullptr;
wolm::str_obj* const_text_next = nullptr;
wolm::str_obj* const_text_last = nullptr;
wolm::str_obj* const_text_ok = nullptr;

wolm::str_obj* zero_digits_10 = nullptr;
// Eight separate fields, indexed 0..7.
wolm::str_obj* zero_digits_9[8] = {};

} // namespace qz4

// Registering and opening the data files.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_compiled.h"
#include "app/dictionary/record_buffers.h"
#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "db/db_file_ops_front.h"
#include "db/db_status_pairs.h"
#include "db/isam_command.h"
#include "db/record_pack.h"
#include "runtime/record_text.h"

namespace qz4 {

namespace {

constexpr int index_page_size = 1024;  // used when a file is created

// The statements and the record-text services read the buffers through
// these pointers.
char* record_buffer_address = record_buffer;
char* reread_buffer_address = reread_buffer;

int has_deletion_byte(int32_t n)
{
    const dd_file_row* file = dd_file(n);
    return file != nullptr && file->storage == 'D' ? 1 : 0;
}

} // namespace

int dd_define_files()
{
    wolm::db_file_ops.engine = &wolm::__isam_entry;
    for (int n = 1; n <= dd_file_count; ++n) {
        wolm::db_define_file_ops(n);
        app_init_record(n);
        wolm::db_file[n].shared_request = 0;
    }
    for (int n = 1; n <= dd_file_count; ++n) {
        const dd_file_row& file = *dd_file(n);
        wolm::db_set_file_name(n, file.name);  // also the name variable
        wolm::db_file[n].type = file.storage;
        // Every file is opened for shared use: the data folder may be used
        // by several programs at once, and a file opened for single use
        // would keep its index pages in this program's cache, unseen by the
        // others.
        wolm::db_file[n].shared_request = 1;
    }
    wolm::db_set_field_table_loader(&dd_load_field_table);
    wolm::record_text_seam seam;
    seam.pack = &dd_pack_record;
    seam.unpack = &dd_unpack_record;
    seam.has_deletion_byte = &has_deletion_byte;
    seam.buffer = &record_buffer_address;
    wolm::db_set_record_text_seam(seam);
    wolm::db_dictionary_hooks hooks;
    hooks.pack_record = &dd_pack_record;
    hooks.unpack_record = &dd_unpack_record;
    hooks.build_key = &dd_build_key;
    hooks.record_vars = &dd_record_vars;
    hooks.field_count = &dd_field_count;
    hooks.field_desc = &dd_field_desc;
    hooks.record_buffer = &record_buffer_address;
    hooks.reread_buffer = &reread_buffer_address;
    wolm::db_set_dictionary_hooks(hooks);
    return 1;
}

int dd_open_file(int n)
{
    const dd_file_row* file = dd_file(n);
    if (file == nullptr) {
        wolm::db_set_status(wolm::st_undefined_file);  // no run-time layouts exist
        return -1;
    }
    const dd_compiled_file& c = dd_compiled(n);
    wolm::db_file_t& settings = wolm::db_file[n];
    settings.record_length = file->record_length;
    settings.key_kinds = file->key_kinds;
    settings.key_layout = c.key_layout;
    if (file->storage == 'D')
        dd_load_field_table(n);
    if (wolm::db_file_ops.open[n] == nullptr) {
        wolm::db_set_status(wolm::st_undefined_file);  // not registered
        return 1;
    }
    wolm::db_file_ops.open[n](1, n, file->storage == 'D' ? 1 : 0, file->key_count,
                              index_page_size, c.key_desc, file->key_flags, 1);
    return 1;
}

} // namespace qz4

// Record conversion: a data file's record text to and from its record
// variables, through the engine's record packer.
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_compiled.h"
#include "app/dictionary/record_buffers.h"
#include "db/field_table.h"
#include "db/record_pack.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"

namespace qz4 {

namespace {

// The packer takes a file's conversion list in runs of at most this many
// fields.
constexpr int piece_fields = 15;

} // namespace

int dd_conversion_pieces(int n, dd_piece* out)
{
    const dd_file_row* file = dd_file(n);
    if (file == nullptr)
        return 0;
    int pieces = 0;
    int32_t offset = 0;
    for (int first = 0; first < file->field_count; first += piece_fields) {
        const int count = file->field_count - first < piece_fields ? file->field_count - first
                                                                   : piece_fields;
        out[pieces++] = dd_piece{first, offset, count};
        for (int i = first; i < first + count; ++i)
            offset += file->fields[i].width;
    }
    return pieces;
}

int dd_convert_record(int direction, int mode, int n, char* record)
{
    const dd_file_row* file = dd_file(n);
    if (file == nullptr)
        return n == 0 ? -1 : 0;
    const dd_compiled_file& c = dd_compiled(n);
    wolm::str_obj* const* vars = dd_record_vars(n);
    // The field table tells the packer which fields are dates; only this
    // dictionary fills it, so a table of this file is its own.
    if (direction == wolm::record_dir_pack && file->storage == 'D' && wolm::db_field_table.file != n)
        dd_load_field_table(n);
    dd_piece pieces[dd_max_fields / piece_fields + 1];
    const int count = dd_conversion_pieces(n, pieces);
    for (int p = 0; p < count; ++p) {
        const dd_piece& piece = pieces[p];
        if (file->storage == 'D')
            wolm::__db_record_fields(mode, n, file->record_length, direction, piece.first_field,
                                     piece.offset, vars, record, n, piece.count,
                                     c.conversion_list + piece.first_field);
        else
            wolm::__db_record_fields_own(mode, n, file->record_length, direction,
                                         piece.first_field, piece.offset, vars, record,
                                         piece.count, c.own_widths + piece.first_field);
    }
    return 0;
}

int dd_unpack_record(int mode, int32_t n, const char* text)
{
    // A routine that read a record needs no explicit REDISPLAY: the mask
    // engine shows the whole mask again after it (unless that was switched off).
    if (wolm::mask_options.opt_redisplay_after_read) {
        wolm::redisplay_after_routine = 1;
        wolm::redisplay_after_callback = 1;
    }
    // Unpacking only reads the record text; the packer's one signature for
    // both directions takes it writable.
    return dd_convert_record(wolm::record_dir_unpack, mode, n, const_cast<char*>(text));
}

int dd_pack_record(int mode, int32_t n)
{
    return dd_convert_record(wolm::record_dir_pack, mode, n, record_buffer);
}

} // namespace qz4

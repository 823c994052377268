/*
 * Acts as the data dictionary of a single file for the database statements. Installing creates the
 * record variables and hands the engine pointers to the small routines here, which then share
 * those variables and one file number. Field texts set from outside land in the variables, are
 * packed from there into the record buffer or copied into a key, and unpacking brings a record
 * text back into them. A call for another file gets a neutral answer: 0, -1, null or an empty
 * text.
 */
#include "bench/bench_dictionary.h"

#include <cstring>

#include "bench/bench_layout.h"
#include "db/db_dictionary_hooks.h"
#include "db/isam_command.h"
#include "db/key_collation.h"
#include "db/record_pack.h"
#include "runtime/val_alloc.h"
#include "runtime/val_bitmap.h"

namespace bench {

namespace {

using namespace wolm;

int dict_file = 0;
str_obj* vars[field_count + 1];  // element i = field i
record_field_spec specs[field_count];
char record[record_length + 1];
char reread[record_length + 1];
// The hooks take the address of a pointer, not of a buffer, so both pointers are variables that
// last for the whole run.
char* record_ptr = record;
char* reread_ptr = reread;

int pack(int mode, int32_t file)
{
    if (file != dict_file)
        return 0;
    return __db_record_fields(mode, file, record_length, record_dir_pack, 0, 0, vars, record,
                              file, field_count, specs);
}

int unpack(int mode, int32_t file, const char* text)
{
    if (file != dict_file)
        return 0;
    // Unpacking only reads the text.
    return __db_record_fields(mode, file, record_length, record_dir_unpack, 0, 0, vars,
                              const_cast<char*>(text), file, field_count, specs);
}

int build_key(int file, int k, char* out)
{
    if (file != dict_file || k < 0 || k >= key_count)
        return -1;
    // key_field counts fields from 0 and vars from 1: k = 2 gives field 2, held in vars[3].
    const str_obj* v = vars[key_field[k] + 1];
    // out must have room for the variable's length plus the closing zero. The copy is collated in
    // place, so the variable keeps its own text.
    std::memcpy(out, v->data, static_cast<std::size_t>(v->len));
    out[v->len] = 0;
    key_collate_n(out, v->len, 1);
    return 0;
}

str_obj** record_vars(int file)
{
    return file == dict_file ? vars : nullptr;
}

int count(int file)
{
    return file == dict_file ? field_count : 0;
}

const char* desc(int file, int i)
{
    if (file != dict_file || i < 1 || i > field_count)
        return "";
    return fields[i - 1].desc;
}

} // namespace

void install_bench_dictionary(int file)
{
    dict_file = file;
    // Only the first call creates variables; a later call for another file uses them again.
    if (vars[1] == nullptr) {
        for (int i = 0; i < field_count; ++i) {
            const bench_field& f = fields[i];
            specs[i] = {f.width, f.decimals};
            // The variable of a number with decimals holds digits without the point, one fewer
            // than the record: B.BETRAG has 10 characters there and 9 here.
            const int32_t var_width = f.decimals > 0 ? f.width - 1 : f.width;
            vars[i + 1] = __val_new_string(var_width, f.type == 'C' ? 1 : 0);
        }
    }
    __val_alloc_bitmap(file, field_count);
    db_dictionary_hooks h;
    h.pack_record = &pack;
    h.unpack_record = &unpack;
    h.build_key = &build_key;
    h.record_vars = &record_vars;
    h.field_count = &count;
    h.field_desc = &desc;
    h.record_buffer = &record_ptr;
    h.reread_buffer = &reread_ptr;
    db_set_dictionary_hooks(h);
}

void set_bench_var(int i, const std::string& text)
{
    str_obj* v = vars[i];
    std::memcpy(v->data, text.data(), static_cast<std::size_t>(v->len));
}

std::string bench_var(int i)
{
    return std::string(vars[i]->data, static_cast<std::size_t>(vars[i]->len));
}

} // namespace bench

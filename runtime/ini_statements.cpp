/*
 * Reads and writes settings by handing trimmed paths and length-counted texts to the profile
 * functions. An empty key or value selects a different operation instead of being an error.
 */
#include "runtime/ini_statements.h"

#include <string>

#include "plat/profile.h"

namespace wolm {

namespace {

std::string text_of(const str_obj* s)
{
    return std::string(s->data, static_cast<std::size_t>(s->len));
}

// Fixed-length path variables carry trailing blanks, which file names of
// the system the files come from never keep.
std::string path_of(const str_obj* s)
{
    std::string path = text_of(s);
    while (!path.empty() && path.back() == ' ')
        path.pop_back();
    return path;
}

} // namespace

int __ini_read(const str_obj* file, const str_obj* section, const str_obj* key, str_obj* v)
{
    // The length of v serves as buffer size and is overwritten below, so a caller reusing v must
    // fill it again before the next read.
    int size = v->len;
    int n;
    if (key->len > 0) {
        n = plat::profile_get_string(path_of(file), text_of(section), text_of(key), "", v->data, size);
    } else {
        n = plat::profile_get_keys(path_of(file), text_of(section), v->data, size);
        // The key list arrives with NULs between names, which would end a C string early, so the n
        // bytes received are recoded.
        for (int i = 0; i < n; ++i)
            if (v->data[i] == 0)
                v->data[i] = 0x01;
    }
    // With size 0 there is no room even for the NUL, so v stays untouched.
    if (size > 0) {
        v->len = n;
        v->data[n] = 0;
    }
    return 1;
}

int __ini_write(const str_obj* file, const str_obj* section, const str_obj* key, const str_obj* value)
{
    int rc;
    // The key is tested first: an empty key removes the section even when a value is given.
    if (key->len == 0)
        rc = plat::profile_delete_section(path_of(file), text_of(section));
    else if (value->len == 0)
        rc = plat::profile_delete_key(path_of(file), text_of(section), text_of(key));
    else
        rc = plat::profile_write_string(path_of(file), text_of(section), text_of(key), text_of(value));
    return rc == 0 ? 1 : 0;
}

} // namespace wolm

/*
 * Tells whether a folder exists by listing it and looking for one character that is not blank, and
 * leaves the string pool as it found it.
 */
#include "app/frame/app_path_exists.h"

#include <string>

#include "runtime/file_dir_list.h"
#include "runtime/str_obj.h"

namespace qz4 {

int app_path_exists(const char* path)
{
    using namespace wolm;
    // A user function: its temporaries live above the user-function mark
    // and are given back when it returns.
    const int32_t saved_index = temp_pool.pool_index;
    const int32_t saved_user_mark = temp_pool.user_mark;
    ++temp_pool.user_depth;
    temp_pool.user_mark = temp_pool.pool_index;

    std::string folder = path != nullptr ? path : "";
    // A null path or one of blanks alone ends up as an empty folder text.
    while (!folder.empty() && folder.back() == ' ')
        folder.pop_back();
    const str_obj* folder_text = __str_temp(folder.c_str());
    const str_obj* listing = __sys_dir_list(folder_text, __str_temp("*.*"), __str_temp(";"), dir_list_all, 1, 0);
    int result = 0;
    for (int32_t i = 0; i < listing->len; ++i)
        if (listing->data[i] != ' ') {
            result = 1;
            break;
        }

    // The pool is given back after the scan, because the listing is held in it.
    --temp_pool.user_depth;
    temp_pool.user_mark = saved_user_mark;
    temp_pool.pool_index = saved_index;
    return result;
}

} // namespace qz4

// Choosing and opening documents.
#include "app/frame/md_documents.h"

#include "app/frame/prog_vars.h"
#include "runtime/str_obj.h"
#include "win/dlg_file_select.h"
#include "win/util_sys_shell.h"

namespace qz4 {

// The dialog's answer code is the return value. `path` changes only when a file was chosen, so the
// caller's old path survives a cancel or an error.
int md_choose_file(const std::string& title, const std::string& filters, const std::string& folder,
                   std::string& path, const std::string& name, const std::string& extension)
{
    char answer[256] = {};
    // The capacity given is 255, one less than the buffer, so the last byte stays zero.
    wolm::str_obj result{0, 255, answer};
    double code = 0;
    {
        // The frame covers just the temporary arguments; the answer lies in the local buffer and
        // is still there after the block.
        const wolm::pool_frame frame;
        using wolm::__str_temp;
        wolm::__win_file_select(&result, &code, __str_temp(title.c_str()), __str_temp(filters.c_str()),
                                __str_temp(folder.c_str()), __str_temp(name.c_str()), __str_temp(extension.c_str()), 1, 0,
                                __str_temp(""), 0);
    }
    if (static_cast<int>(code) == wolm::file_select_chosen)
        path.assign(result.data, static_cast<std::size_t>(result.len));
    return static_cast<int>(code);
}

int md_open_document(const std::string& path)
{
    const wolm::pool_frame frame;
    const int result = wolm::__sys_shell_execute(wolm::__str_temp("open"), wolm::__str_temp(path.c_str()), 0);
    // Kept as well for code that reads the shared result variable instead of the return value.
    call_result = result;
    return result;
}

} // namespace qz4

#include "win/util_sys_shell.h"

#include <cerrno>
#include <string>
#include <vector>

#include "plat/codepage.h"
#include "plat/fs_ops.h"
#include "plat/path.h"
#include "plat/process.h"
#include "runtime/channel_handles.h"

namespace wolm {

namespace {

// Error numbers the statements know from the system's document opening.
constexpr int file_not_found = 2;
constexpr int path_not_found = 3;
constexpr int access_denied = 5;
constexpr int no_association = 31;

// Openers started and not yet seen ending; each call releases the ended
// ones so no finished opener stays behind as a process entry.
std::vector<int> running_openers;

void release_ended_openers()
{
    std::vector<int> still_running;
    for (int pid : running_openers) {
        int exit_code = 0;
        if (plat::poll_process(pid, exit_code) == 1)
            still_running.push_back(pid);
    }
    running_openers.swap(still_running);
}

std::string text_of(const str_obj* s)
{
    if (s == nullptr || s->data == nullptr || s->len <= 0)
        return std::string();
    return std::string(s->data, static_cast<size_t>(s->len));
}

bool is_open_operation(const std::string& op)
{
    std::string lower;
    for (char c : op)
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return lower.empty() || lower == "open" || lower == "explore";
}

// "scheme://..." or "mailto:...": handed on as it is, not looked up as a file.
bool is_address(const std::string& text)
{
    if (text.rfind("mailto:", 0) == 0 || text.rfind("MAILTO:", 0) == 0)
        return true;
    size_t i = 0;
    while (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z')))
        ++i;
    return i >= 2 && text.compare(i, 3, "://") == 0;
}

// Whether the folder part of a program path (before its last "\\" or "/")
// exists; a name without a folder part lies in the current directory.
bool folder_exists(const std::string& name)
{
    const size_t cut = name.find_last_of("\\/");
    if (cut == std::string::npos || cut == 0)
        return true;
    plat::path_status status;
    return plat::stat_path(name.substr(0, cut), status) == 0 && status.is_dir;
}

} // namespace

int __sys_shell_execute(const str_obj* operation, const str_obj* file, int /*mode*/)
{
    release_ended_openers();
    if (!is_open_operation(text_of(operation)))
        return no_association;
    const std::string name = text_of(file);
    if (name.empty())
        return file_not_found;

    std::string target;
    if (is_address(name)) {
        target = plat::cp850_to_utf8(name);
    } else {
        plat::path_status status;
        int rc = plat::stat_path(name, status);
        if (rc == -ENOENT)
            return folder_exists(name) ? file_not_found : path_not_found;
        if (rc == -ENOTDIR)
            return path_not_found;
        if (rc == -EACCES)
            return access_denied;
        if (rc != 0)
            return -1;
        target = plat::native_path(name);
        // A name beginning with "-" would be read as an option of the opener.
        if (!target.empty() && target[0] == '-')
            target = "./" + target;
    }

    int pid = 0;
    ch_flush_all();
    int rc = plat::start_process({plat::document_opener(), target}, pid);
    if (rc == -ENOENT || rc == -EACCES)
        return no_association;
    if (rc != 0)
        return -1;
    running_openers.push_back(pid);
    return 0;
}

} // namespace wolm

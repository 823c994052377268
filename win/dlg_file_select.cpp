// File selection on a pseudo-level of the window stack.
#include "win/dlg_file_select.h"

#include <algorithm>
#include <string>
#include <vector>

#include "plat/window.h"
#include "win/dlg_filter.h"
#include "win/dlg_level.h"
#include "win/dlg_text.h"
#include "win/status_window.h"
#include "win/win_level.h"

namespace wolm {

namespace {

void empty_result(str_obj* result)
{
    dlg_put(result, "");
}

// The answer of a multi-select open dialog: one file as its full path;
// several as their folder followed by the names, separated.
std::string joined_answer(const std::vector<std::string>& files, char separator)
{
    // The list must not be empty, which run_file_dialog checks before it calls this.
    if (files.size() == 1)
        return files.front();
    // The folder comes from the first file alone; every file then adds only the part after its
    // last slash. With ";" the files /data/a.txt and /data/b.txt give "/data;a.txt;b.txt", and
    // /a.txt with /b.txt give "/;a.txt;b.txt".
    const std::string& first = files.front();
    const std::size_t slash = first.rfind('/');
    // The root folder keeps its "/"; any other folder loses its last one.
    std::string answer = slash == std::string::npos ? std::string() : first.substr(0, slash == 0 ? 1 : slash);
    for (const std::string& f : files) {
        const std::size_t s = f.rfind('/');
        answer += separator;
        answer += s == std::string::npos ? f : f.substr(s + 1);
    }
    return answer;
}

// Puts a chosen answer into result; the code for it.
int deliver(str_obj* result, const std::string& answer)
{
    // Checked here because dlg_put would cut a longer text silently, and a cut path could name
    // another file. A negative capacity counts as 0.
    if (answer.size() > static_cast<std::size_t>(std::max(result->capacity, 0)))
        return file_select_no_room;
    dlg_put(result, answer);
    return file_select_chosen;
}

int run_file_dialog(str_obj* result, plat::file_dialog_request request, char separator)
{
    const plat::file_dialog_result r = plat::file_dialog(request);
    if (r.status == plat::dialog_status::cancelled)
        return file_select_cancelled;
    if (r.status == plat::dialog_status::bad_name || r.files.empty())
        return file_select_bad_name;
    return deliver(result, request.multi_select ? joined_answer(r.files, separator) : r.files.front());
}

// The selected folder's path shows as the status text.
void folder_selected(const std::string& folder) { __win_status_text(folder.c_str(), static_cast<int>(folder.size())); }

int run_folder_dialog(str_obj* result, const std::string& title, const std::string& initial_dir)
{
    plat::folder_dialog_request request;
    request.title = title;
    request.initial_dir = initial_dir;
    request.place = __win_folder_callback;
    request.selected = folder_selected;
    const plat::folder_dialog_result r = plat::folder_dialog(request);
    if (r.status == plat::dialog_status::cancelled)
        return file_select_cancelled;
    if (r.status == plat::dialog_status::bad_name)
        return file_select_bad_name;
    return deliver(result, r.folder);
}

} // namespace

int __win_file_select(str_obj* result, double* code, const str_obj* title, const str_obj* filter_list,
                      const str_obj* initial_dir, const str_obj* default_name, const str_obj* default_ext,
                      double filter_index, double multi_select, const str_obj* separator, double save)
{
    int outcome = file_select_cancelled;
    empty_result(result);

    plat::file_dialog_request request;
    const bool with_filter = !dlg_text(filter_list).empty();
    // A blank list is never parsed, since __win_filter_list would answer it with -2; it selects
    // the folder browser further down instead.
    if (with_filter && __win_filter_list(dlg_text(filter_list), request.filters) != 0) {
        *code = file_select_bad_filter;
        return 1;
    }
    request.title = dlg_text(title);
    request.initial_dir = dlg_text(initial_dir);
    request.default_ext = dlg_text(default_ext);
    request.default_name = dlg_text(default_name);
    // The null test has to come first. The capacity is cast to unsigned only once it is known to
    // be at least 3, so a negative one cannot pass as a huge size.
    if (!result || result->capacity < 3 || static_cast<std::size_t>(result->capacity) < request.default_name.size()) {
        *code = file_select_no_room;
        return 1;
    }
    request.filter_index = static_cast<int>(filter_index);
    // Saving overrides multi_select, so a save dialog answers with one full path and the separator
    // is not used.
    request.multi_select = multi_select != 0 && save == 0;
    request.save = save != 0;
    request.place = __win_file_dialog_hook;
    const std::string sep = separator && separator->data && separator->len > 0 ? std::string(1, separator->data[0]) : ";";

    // Set before the push is tried, so the successful and the failed path both end with the same
    // refresh through layout 0.
    dlg_key_bar(1);
    const int level = dlg_level_open();
    if (level == 0) {
        outcome = file_select_failed;
    } else {
        // Taken from the number dlg_level_open returned, not from the current level at entry: the
        // push first goes back to the top of the stack, so the level just below the new one may be
        // another than the caller's.
        request.owner = levels[level - 1].window;
        outcome = with_filter ? run_file_dialog(result, request, sep[0]) : run_folder_dialog(result, request.title, request.initial_dir);
        dlg_level_close(false);
    }
    if (outcome != file_select_chosen)
        empty_result(result);
    dlg_key_bar(0);
    *code = outcome;
    return 1;
}

void __win_file_dialog_hook(plat::dialog_frame& frame)
{
    const plat::rect main = plat::window_rect(levels[0].window);
    // For a main window of 1000 x 600 this gives 800 x 360, placed 100 pixels from its left edge
    // and 25 + 120 = 145 below its top. In a main window 300 wide the minimum of 350 applies and
    // the x offset becomes -25, so the dialog sticks out equally on both sides.
    frame.width = std::max(350, main.width() * 80 / 100);
    frame.height = std::max(200, main.height() * 60 / 100);
    frame.x = main.left + (main.width() - frame.width) / 2;
    frame.y = main.top + main.height() / 24 + (main.height() - frame.height) / 2;
}

void __win_folder_callback(plat::dialog_frame& frame)
{
    const plat::rect main = plat::window_rect(levels[0].window);
    // Only the position is set; the width and height already in the frame are used as they are.
    frame.x = main.left + (main.width() - frame.width) / 2;
    frame.y = main.top + (main.height() - frame.height) / 2;
}

} // namespace wolm

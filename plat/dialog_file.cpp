// File open/save dialog and folder browser.
#include <QFileDialog>
#include <QString>
#include <QStringList>

#include "plat/codepage.h"
#include "plat/dialog.h"
#include "plat/dialog_exec.h"
#include "plat/dialog_file_dates.h"
#include "plat/dialog_script.h"
#include "plat/path.h"
#include "plat/window_registry.h"

namespace plat {

namespace {

QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

bool ends_with(const std::string& s, const std::string& tail)
{
    // The size test must come first: with a tail longer than s the subtraction would wrap round to
    // a huge position.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The dialog shows a filter as "Description (*.a *.b)" and matches the
// patterns it finds in the final parentheses. A description that ends with
// its own patterns ("(*.a;*.b)" or "(*.a *.b)") shows them in that form;
// any other gets them appended.
std::string filter_line(const file_filter& f)
{
    const std::string listed = cp850_to_utf8(f.patterns);
    std::string spaced = listed;
    for (char& c : spaced)
        if (c == ';')
            c = ' ';
    std::string description = cp850_to_utf8(f.description);
    const std::string listed_tail = "(" + listed + ")";
    const std::string spaced_tail = "(" + spaced + ")";
    // With the patterns "*.a;*.b", the description "Text (*.a *.b)" is returned unchanged. "Text
    // (*.a;*.b)" loses its last 9 characters and becomes "Text (*.a *.b)", and plain "Text" ends
    // up the same through the last line. A single pattern has no semicolon, so both tails are
    // equal and this first test catches it.
    if (ends_with(description, spaced_tail))
        return description;
    if (ends_with(description, listed_tail)) {
        description.resize(description.size() - listed_tail.size());
        return description + spaced_tail;
    }
    return description.empty() ? spaced_tail : description + " " + spaced_tail;
}

// Removes all leading dots, so ".txt" and "txt" both give "txt". An extension of dots alone gives
// an empty suffix, which file_dialog treats as none.
std::string suffix_of(const std::string& default_ext)
{
    std::string s = cp850_to_utf8(default_ext);
    while (!s.empty() && s.front() == '.')
        s.erase(s.begin());
    return s;
}

// Takes the filter lines and the position already worked out by file_dialog, so a test sees the
// same values the real dialog is given.
test::dialog_record file_record(const file_dialog_request& r, const QStringList& lines, int shown)
{
    test::dialog_record rec;
    rec.kind = test::dialog_kind::file;
    rec.title = cp850_to_utf8(r.title);
    for (const QString& l : lines)
        rec.filters.push_back(l.toStdString());
    // value() gives an empty string when there are no filters, where at() would be out of range.
    rec.selected_filter = lines.value(shown).toStdString();
    rec.initial_dir = r.initial_dir.empty() ? std::string() : native_path(r.initial_dir);
    rec.default_name = native_path(r.default_name);
    rec.default_suffix = suffix_of(r.default_ext);
    rec.multi_select = r.multi_select && !r.save;
    rec.save = r.save;
    rec.owner = r.owner;
    return rec;
}

// The chosen native paths as program text; bad_name when one cannot be held.
file_dialog_result file_answer(const std::vector<std::string>& paths_utf8, bool single)
{
    // An empty list returns the default result, the same one file_dialog gives for a cancelled
    // dialog. The paths stay native ones: only their character encoding is changed here, no drive
    // letters are put back.
    file_dialog_result result;
    if (paths_utf8.empty())
        return result;
    for (const std::string& p : paths_utf8) {
        std::string cp850;
        // One name that code page 850 cannot hold rejects the whole choice. Returning the
        // substituted text would name a different file, and returning the rest would hide that one
        // is absent.
        if (!detail::utf8_to_cp850_exact(p, cp850)) {
            result.files.clear();
            result.status = dialog_status::bad_name;
            return result;
        }
        result.files.push_back(cp850);
        // Later paths are neither returned nor checked, so a bad second name cannot fail a single
        // selection.
        if (single)
            break;
    }
    result.status = dialog_status::chosen;
    return result;
}

} // namespace

file_dialog_result file_dialog(const file_dialog_request& r)
{
    detail::working_dir_keeper keep_dir;
    QStringList lines;
    for (const file_filter& f : r.filters)
        lines << qs(filter_line(f));
    // filter_index counts from 1: with three lines, 2 gives position 1, while 0 or 4 falls back to
    // position 0. Without filters the position is 0 as well, so at(shown) further down must stay
    // behind its isEmpty test.
    const int shown = (r.filter_index >= 1 && r.filter_index <= lines.size()) ? r.filter_index - 1 : 0;
    // Saving names one file, so a multi-select request is ignored there.
    const bool multi = r.multi_select && !r.save;

    if (test::dialogs_scripted()) {
        test::dialog_answer a;
        // Both tests are needed: false means no answer of this kind was queued, and choose is
        // false when the scripted user cancels.
        if (!detail::take_scripted_answer(file_record(r, lines, shown), r.place, a) || !a.choose)
            return file_dialog_result{};
        return file_answer(a.paths, !multi);
    }

    detail::ensure_gui();
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The date view is a proxy model over Qt's own file list, so it depends on the native dialog
    // being switched off above.
    detail::show_german_dates(dialog);
    dialog.setSizeGripEnabled(true);
    if (!r.title.empty())
        dialog.setWindowTitle(qs(cp850_to_utf8(r.title)));
    if (r.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Callers that must not replace a file ask themselves.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(multi ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    dialog.setNameFilters(lines);
    if (!lines.isEmpty())
        dialog.selectNameFilter(lines.at(shown));
    if (!r.initial_dir.empty())
        dialog.setDirectory(qs(native_path(r.initial_dir)));
    if (!r.default_name.empty())
        dialog.selectFile(qs(native_path(r.default_name)));
    const std::string suffix = suffix_of(r.default_ext);
    if (!suffix.empty())
        dialog.setDefaultSuffix(qs(suffix));

    if (!detail::run_native_dialog(&dialog, r.owner, r.place))
        return file_dialog_result{};
    std::vector<std::string> paths;
    for (const QString& f : dialog.selectedFiles())
        paths.push_back(f.toStdString());
    return file_answer(paths, !multi);
}

// Both branches only fill in chosen; the conversion and the status are settled once at the end.
// The request's selected hook may run several times before the function returns, also for folders
// the user does not choose in the end.
folder_dialog_result folder_dialog(const folder_dialog_request& r)
{
    detail::working_dir_keeper keep_dir;
    folder_dialog_result result;
    std::string chosen;

    if (test::dialogs_scripted()) {
        test::dialog_record rec;
        rec.kind = test::dialog_kind::folder;
        rec.title = cp850_to_utf8(r.title);
        rec.initial_dir = r.initial_dir.empty() ? std::string() : native_path(r.initial_dir);
        test::dialog_answer a;
        // An answer without a path counts as a cancel, which also keeps front() below off an empty
        // list.
        if (!detail::take_scripted_answer(rec, r.place, a) || !a.choose || a.paths.empty())
            return result;
        chosen = a.paths.front();
        // The scripted user selects the folder before choosing it.
        std::string shown;
        if (r.selected && detail::utf8_to_cp850_exact(chosen, shown))
            r.selected(shown);
    } else {
        detail::ensure_gui();
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        detail::show_german_dates(dialog);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setSizeGripEnabled(true);
        if (!r.title.empty())
            dialog.setWindowTitle(qs(cp850_to_utf8(r.title)));
        if (!r.initial_dir.empty())
            dialog.setDirectory(qs(native_path(r.initial_dir)));
        // The hook is copied into the lambda and called from within the pump while the dialog is
        // open. A folder whose name code page 850 cannot hold is passed over silently here; only
        // choosing it gives bad_name.
        if (r.selected)
            QObject::connect(&dialog, &QFileDialog::currentChanged, [hook = r.selected](const QString& path) {
                std::string shown;
                if (!path.isEmpty() && detail::utf8_to_cp850_exact(path.toStdString(), shown))
                    hook(shown);
            });
        if (!detail::run_native_dialog(&dialog, no_window, r.place) || dialog.selectedFiles().isEmpty())
            return result;
        chosen = dialog.selectedFiles().front().toStdString();
    }
    // On failure the converter has already written the substituted text into result.folder, so it
    // is cleared before returning.
    if (!detail::utf8_to_cp850_exact(chosen, result.folder)) {
        result.folder.clear();
        result.status = dialog_status::bad_name;
        return result;
    }
    result.status = dialog_status::chosen;
    return result;
}

} // namespace plat

// The archive's names, the source file's facts and the archive copy.
#include "app/documents/doc_archive.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/frame/doc_copy.h"
#include "plat/dir.h"
#include "plat/file.h"
#include "plat/fs_ops.h"
#include "plat/system_info.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

void replace_all(std::string& s, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, or the loop would never end.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// Each "__" becomes "_", pairs taken from the left without overlapping.
std::string halve_underscores(const std::string& s)
{
    std::string out;
    // A pair is written once and its second character skipped, so "a___b" becomes "a__b": the
    // first two underscores make one, the third stands alone.
    for (std::size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        if (s[i] == '_' && i + 1 < s.size() && s[i + 1] == '_')
            ++i;
    }
    return out;
}

std::string digits(long long value, int width)
{
    // The width is a minimum: shorter numbers get leading zeros, longer ones keep all their
    // digits.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, value);
    return buf;
}

// The bytes of two open files compared to their ends: 1 equal, 0 not,
// -errno when one cannot be read.
int same_bytes(int a, int b)
{
    std::vector<char> x(65536), y(65536);
    for (int64_t at = 0;; at += static_cast<int64_t>(x.size())) {
        const int64_t n = plat::file_read_at(a, x.data(), x.size(), at);
        const int64_t m = plat::file_read_at(b, y.data(), y.size(), at);
        if (n < 0 || m < 0)
            return static_cast<int>(n < 0 ? n : m);
        // The counts are compared first, so that std::equal looks only at bytes both reads
        // delivered.
        if (n != m || !std::equal(x.begin(), x.begin() + n, y.begin()))
            return 0;
        // Both counts are 0 here: the two files ended together without a difference.
        if (n == 0)
            return 1;
    }
}

int same_files(const std::string& first, const std::string& second)
{
    const int a = plat::file_open(first, plat::open_read);
    if (a < 0)
        return a;
    const int b = plat::file_open(second, plat::open_read);
    if (b < 0) {
        plat::file_close(a);
        return b;
    }
    // Different sizes settle the answer without reading any contents.
    const int result = plat::file_size(a) == plat::file_size(b) ? same_bytes(a, b) : 0;
    plat::file_close(a);
    plat::file_close(b);
    return result;
}

} // namespace

// The order of the steps matters. "Müller, Re.1.PDF" first becomes "Mueller__Re.1.PDF"; the last
// dot then splits off "PDF", the remaining dot gives "Mueller__Re_1", and halving comes last,
// giving "Mueller_Re_1".
doc_title doc_title_proposal(const std::string& file_name)
{
    std::string s = file_name;
    // Trailing blanks go first, as the next loop would turn them into underscores.
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    for (char& c : s)
        if (c == ',' || c == '-' || c == ' ')
            c = '_';
    const struct {
        const char* from;
        const char* to;
    } spelt[] = {{"Ä"_cp850, "ae"}, {"ä"_cp850, "ae"}, {"Ö"_cp850, "oe"}, {"ö"_cp850, "oe"},
                 {"Ü"_cp850, "ue"}, {"ü"_cp850, "ue"}, {"ß"_cp850, "ss"}};
    for (const auto& sp : spelt)
        replace_all(s, sp.from, sp.to);
    replace_all(s, "'", "_");
    // The title goes without the suffix: the save takes none, and the
    // archive copy gets it from the suffix kept beside the title.
    const std::size_t dot = s.rfind('.');
    // The suffix is taken after the replacements above, so it carries their spelling too, but its
    // underscores are not halved.
    const std::string suffix = dot == std::string::npos ? s : s.substr(dot + 1);
    if (dot != std::string::npos)
        s.erase(dot);
    replace_all(s, ".", "_");
    return {halve_underscores(s), suffix};
}

std::string doc_archive_name(double date, const std::string& time, double size, const std::string& suffix)
{
    std::string t = time;
    // Padding to eight characters keeps the substr positions valid for a short or empty time,
    // which then leaves blanks in the name. "09:05:07" becomes "090507", and a size of 1234
    // becomes "0000001234".
    t.resize(8, ' ');
    return digits(static_cast<long long>(date), 8) + "-" + t.substr(0, 2) + t.substr(3, 2) + t.substr(6, 2) + "-" +
           digits(static_cast<long long>(size), 10) + "." + suffix;
}

std::string doc_archive_path(const std::string& folder, const std::string& name)
{
    if (!doc_is_plain_name(name))
        return "";
    return folder + "\\" + name;
}

doc_file_facts doc_file_info(const std::string& folder, const std::string& name)
{
    doc_file_facts facts;
    std::vector<plat::dir_entry> entries;
    // An empty folder means the current directory. A folder that cannot be listed gives the same
    // answer as a missing file: found stays false.
    if (name.empty() || plat::dir_read(folder.empty() ? std::string(".") : folder, entries) != 0)
        return facts;
    for (const plat::dir_entry& e : entries) {
        if (e.is_dir || e.name != name)
            continue;
        const plat::local_time t = plat::to_local_time(e.modified);
        char time[16];
        // Two digits each put hours, minutes and seconds at positions 0, 3 and 6, where
        // doc_archive_name cuts them out.
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.hour, t.minute, t.second);
        facts.found = true;
        facts.size = e.size;
        facts.date = t.year * 10000.0 + t.month * 100.0 + t.day;
        facts.time = time;
        break;
    }
    return facts;
}

doc_copy_outcome doc_archive_copy(const std::string& source, const std::string& target, int& error)
{
    error = 0;
    plat::path_status status;
    if (plat::stat_path(target, status) == 0) {
        const int same = same_files(source, target);
        if (same == 1)
            return doc_same;
        if (same == 0)
            return doc_differs;
        // same_files reports failures as negative error numbers, while the caller gets the
        // positive one.
        error = -same;
        return doc_copy_failed;
    }
    const std::string part = target + ".part";
    int rc = plat::copy_file(source, part, true);
    if (rc == 0) {
        rc = plat::rename_file(part, target);
        // The finished copy is dropped when it cannot take its final name. rc keeps the rename's
        // error, as the result of the removal is not looked at.
        if (rc != 0)
            plat::remove_file(part);
    }
    if (rc != 0) {
        error = -rc;
        return doc_copy_failed;
    }
    return doc_copied;
}

} // namespace qz4

// Routines 548, 549 and 552: the document archive copy.
#include "app/frame/doc_copy.h"

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/app_path_exists.h"
#include "app/frame/failure_texts.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "runtime/cp850_text.h"
#include "runtime/file_ops.h"

namespace qz4 {

using namespace wolm::literals;

// Archives documents under names built from record texts. doc_copy_document runs the sequence:
// doc_stored_name joins the cleaned base and the source's suffix, the copy puts its outcome into
// KOPIE_ERGEBNIS, and routine 549 turns that into a message line. It does not create the folder;
// routine 552 does that separately.
wolm::str_obj DOK_NAME_s;
int32_t KOPIE_ERGEBNIS = 0;

namespace {

void replace_all(std::string& s, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so replacements are not replaced again. An
    // empty search text would not end the loop when the replacement is empty too.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

} // namespace

std::string doc_spelt_out(const std::string& name)
{
    std::string out = name;
    const struct {
        const char* from;
        const char* to;
    } spelt[] = {{"ö"_cp850, "oe"}, {"Ö"_cp850, "Oe"}, {"ä"_cp850, "ae"}, {"Ä"_cp850, "Ae"},
                 {"ü"_cp850, "ue"}, {"Ü"_cp850, "Ue"}, {"ß"_cp850, "ss"}, {" ", ""}};
    for (const auto& s : spelt)
        replace_all(out, s.from, s.to);
    return out;
}

int doc_clean_name()
{
    set_text(DOK_NAME_s, doc_spelt_out(text_of(DOK_NAME_s)));
    return 1;
}

std::string doc_plain_name(std::string name)
{
    // The cast matters for umlauts in code page 850: as signed characters they would be negative
    // and count as control characters.
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    return name;
}

bool doc_is_plain_name(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && doc_plain_name(name) == name;
}

std::string doc_stored_name(const std::string& source, const std::string& base)
{
    // Cutting the folders off first keeps their dots out of the suffix: "a.b\brief" has none, and
    // "brief.v2.pdf" gives "pdf".
    const std::size_t slash = source.find_last_of("/\\:");
    const std::string file = slash == std::string::npos ? source : source.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    const std::string suffix = dot == std::string::npos ? std::string() : doc_plain_name(file.substr(dot + 1));
    const std::string name = doc_plain_name(doc_spelt_out(base));
    // A source name ending in "." has an empty suffix, and no "." is added.
    return suffix.empty() ? name : name + "." + suffix;
}

int doc_copy_report()
{
    static const char* const texts[] = {
        "Copy wurde erfolgreich durchgeführt"_cp850,
        "Ungültige Quelldatei"_cp850,
        "Ungültige Zieldatei"_cp850,
        "Komprimierung ist defekt",
        "Ungenügend Speicherplatz für Zieldatei"_cp850,
        "Ungenügend Hauptspeicher"_cp850,
        "Ungültiger interner Data-Handle"_cp850,
        "Ungültiger Parameter"_cp850,
        "Ungültige Komprimierung"_cp850,
    };
    // The number is the index into the texts, so the test also protects the array.
    if (KOPIE_ERGEBNIS >= 0 && KOPIE_ERGEBNIS <= 8)
        md_line(texts[KOPIE_ERGEBNIS]);
    return 1;
}

int doc_make_folder()
{
    const std::string folder = text_of(new_folder);
    // Returning early keeps an existing folder from being reported as a failed creation.
    if (app_path_exists(folder.c_str()) == 1)
        return 1;
    // Everything beneath the data folder holds personal data.
    wolm::sys_mkdir_private(folder.c_str(), wolm::temp_pool.pool_index);
    if (md_status_code() != 0)
        md_wait(folder_failure_text(folder));
    return 1;
}

std::string doc_copy_document(const std::string& source, const std::string& base, const std::string& folder)
{
    const std::string stored = doc_stored_name(source, base);
    const std::string target = folder + "\\" + stored;
    {
        // The block gives the temporary strings back before routine 549 is dispatched.
        const wolm::pool_frame frame;
        wolm::__sys_copy_file(wolm::__str_temp(source.c_str()), wolm::__str_temp(target.c_str()), &KOPIE_ERGEBNIS);
    }
    app_dispatch(549);
    return stored;
}

void doc_copy_register()
{
    app_register_routine(548, &doc_clean_name);
    app_register_routine(549, &doc_copy_report);
    app_register_routine(552, &doc_make_folder);
}

} // namespace qz4

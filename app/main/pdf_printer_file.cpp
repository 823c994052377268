/*
 * Builds the path of the printer's PDF file from the user's folder and a setting, afresh on each
 * call, because app_install_print_targets stores the function and not its result.
 */
#include "app/main/pdf_printer_file.h"

#include "app/dictionary/record_fields.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"

namespace qz4 {

namespace {

constexpr const char* default_name = "Druck.pdf";

// A drive colon is enough: "D:x.pdf" is used as it stands.
bool names_folder(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

} // namespace

std::string app_pdf_printer_file()
{
    const std::string folder = trimmed(text_of(user_dir));
    if (folder.empty())
        return {};
    std::string name = trimmed(app_read_setting(setting::pdf_printer_file));
    if (name.empty())
        name = default_name;
    return names_folder(name) ? name : folder + "\\" + name;
}

} // namespace qz4

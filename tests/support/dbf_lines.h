#pragma once
// A data file of the program read back as the user's data stands on disk,
// by dbfread (python3-dbfread), not by the program's own engine.
#include <filesystem>
#include <string>

#include "tests/support/tools.h"

namespace test_support {

// For each record r of the data file `name` ("zeit.dbf"; found under folder
// in lower or upper case) that `condition` holds for, the line the Python
// expression `line` gives (a text, e.g. "'%.2f' % r['WERT1']"). "no <name>
// file" when there is none, "dbfread failed: ..." when it could not be read.
inline std::string dbf_lines(const std::string& folder, const std::string& name, const std::string& line,
                             const std::string& condition = "True")
{
    std::string upper = name;
    for (char& c : upper)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    std::string file;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.path().filename() == name || e.path().filename() == upper)
            file = e.path().string();
    if (file.empty())
        return "no " + name + " file";
    const std::string script = "import sys, dbfread\n"
                               "for r in dbfread.DBF(sys.argv[1], encoding='cp850', load=True).records:\n"
                               "    if " + condition + ":\n"
                               "        print(" + line + ")\n";
    int code = -1;
    const std::string out = run_python(script, {file}, &code);
    return code == 0 ? out : "dbfread failed: " + out;
}

} // namespace test_support

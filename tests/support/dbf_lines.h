#pragma once
// Data files of the program read back as the user's data stands on disk,
// by dbfread (python3-dbfread), not by the program's own engine.
#include <string>

#include "tests/support/tools.h"

namespace test_support {

// What the Python `body` prints, run with the data folder as sys.argv[1]
// and two names in scope: table(name) gives the records of the data file
// `name` ("abrp.dbf", found anywhere under the folder in lower or upper
// case; none when there is no such file), day(d) a stored date as
// "YYYYMMDD" ("0" for an empty one); printed in UTF-8. "dbfread failed:
// ..." when the files could not be read.
inline std::string dbf_read(const std::string& folder, const std::string& body)
{
    const std::string script = "import sys, os, dbfread\n"
                               "sys.stdout.reconfigure(encoding='utf-8')\n"
                               "def table(name):\n"
                               "    for root, dirs, files in os.walk(sys.argv[1]):\n"
                               "        for f in sorted(files):\n"
                               "            if f.lower() == name:\n"
                               "                return dbfread.DBF(os.path.join(root, f), encoding='cp850')\n"
                               "    return []\n"
                               "def day(d):\n"
                               "    return d.strftime('%Y%m%d') if d else '0'\n" +
                               body;
    int code = -1;
    const std::string out = run_python(script, {folder}, &code);
    return code == 0 ? out : "dbfread failed: " + out;
}

// For each record r of the data file `name` that `condition` holds for, the
// line the Python expression `line` gives (a text, e.g. "'%.2f' %
// r['WERT1']"); "no <name> file" when there is none.
inline std::string dbf_lines(const std::string& folder, const std::string& name, const std::string& line,
                             const std::string& condition = "True")
{
    return dbf_read(folder, "t = table('" + name + "')\n"
                            "if t == []:\n"
                            "    print('no " + name + " file')\n"
                            "for r in t:\n"
                            "    if " + condition + ":\n"
                            "        print(" + line + ")\n");
}

} // namespace test_support

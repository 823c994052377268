/*
 * Turns field descriptions into a layout that the report generator can run, and reads the printed
 * file back as lines. A test fills the templates, adds fields with pointers to its own variables,
 * sets routine_handler and passes the result of build() to the run. During the run dispatch
 * forwards each routine number to that handler, which changes the variables and answers through
 * rep_status. The handler and the page settings are globals, so the fixture class sets them anew
 * around each test.
 */
#pragma once
// Report layouts built in tests: descriptors written field by field into
// their fixed columns, values held by the test, and field routines that
// the test scripts.
#include <functional>
#include <string>
#include <vector>

#include "print/report/rep_layout.h"
#include "print/report/rep_run.h"
#include "print/report/rep_state.h"
#include "runtime/print_settings.h"
#include "tests/print/print_fixture.h"
#include "tests/support/text_var.h"

namespace print_test {

struct field_spec {
    int line = 1;
    char section = 'D';
    int column = 1;
    int width = 1;
    int decimals = 0;
    char kind = 'H';
    char type = 'A';
    std::string picture = "&";
    int routine = 0;
    bool group = false;
    int group_lines = 0;
    const char* style = "NNN";  // bold, italic, underline
    const char* extension = ""; // after the picture, without its blank
};

inline std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
inline std::string three(int v) { return std::string(v < 10 ? "00" : v < 100 ? "0" : "") + std::to_string(v); }

inline std::string descriptor(const field_spec& f)
{
    std::string d = two(f.line) + "00" + three(f.width) + two(f.decimals) + "NN";
    d += f.kind;
    d += f.group ? 'J' : 'N';
    d += "JIAJ";
    d += f.section;
    d += three(f.column);
    d += "       N";
    d += three(f.routine);
    d += f.style;
    d += f.type;
    d += two(f.group_lines);
    d += f.picture;
    if (*f.extension)
        d += std::string(" ") + f.extension;
    return d;
}

// The routine the layout's fields call; tests set it.
inline std::function<void(int)> routine_handler;
inline int nav = 0;
inline int dispatch(int routine)
{
    // Calling an empty std::function throws, so without a handler the routine does nothing.
    if (routine_handler)
        routine_handler(routine);
    return 0;
}

class report_layout {
public:
    std::vector<std::string> templates;
    std::vector<std::string> descriptors;
    std::vector<wolm::rep_value> values;
    wolm::rep_layout layout;

    // Descriptor and value are added together because the layout matches them by index.
    void add(const field_spec& f, wolm::rep_value v)
    {
        descriptors.push_back(descriptor(f));
        values.push_back(v);
    }
    // The layout gets raw pointers into this object's vectors and strings. Call this again after
    // changing templates or fields, and keep the object alive and in place during the run.
    const wolm::rep_layout& build()
    {
        desc_ptrs.clear();
        tmpl_ptrs.clear();
        for (const std::string& d : descriptors)
            desc_ptrs.push_back(d.c_str());
        for (const std::string& t : templates)
            tmpl_ptrs.push_back(t.c_str());
        layout.descriptors = desc_ptrs.data();
        layout.values = values.data();
        layout.descriptor_count = static_cast<int>(descriptors.size());
        layout.templates = tmpl_ptrs.data();
        layout.template_count = static_cast<int>(templates.size());
        layout.dispatch = dispatch;
        layout.nav_request = &nav;
        return layout;
    }

private:
    std::vector<const char*> desc_ptrs;
    std::vector<const char*> tmpl_ptrs;
};

// The lines of a print file (CR LF ends a line).
inline std::vector<std::string> file_lines(const std::string& path)
{
    const std::string text = read_file_bytes(path);
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        // A last piece without CR LF still counts as a line, while a final CR LF adds no empty
        // one.
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

class ReportTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        routine_handler = nullptr;
        wolm::rep_page_lines = 20;
        wolm::rep_page_columns = 80;
        wolm::print_settings.print_via_windows = 0;
    }
    void TearDown() override
    {
        // Handlers refer to local variables of the test, which are gone by now.
        routine_handler = nullptr;
        PrintTest::TearDown();
    }
};

} // namespace print_test

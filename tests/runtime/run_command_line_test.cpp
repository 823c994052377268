#include "runtime/run_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using wolm::run_kind;
using words = std::vector<std::string>;

TEST(RunCommandLine, WordsSplitAtBlanksAndKeepQuotedStretches)
{
    struct row {
        std::string text;
        words expected;
    };
    const std::vector<row> rows{
        {"", {}},
        {"   ", {}},
        {"prog a  b\tc", {"prog", "a", "b", "c"}},
        {"prog \"two words\" x", {"prog", "two words", "x"}},
        {"prog ab\"c d\"e", {"prog", "abc de"}},
        {"prog \"say \"\"hi\"\"\"", {"prog", "say \"hi\""}},
        {"prog \"\" x", {"prog", "", "x"}},
        {"prog a&b;c|d>e %PATH%", {"prog", "a&b;c|d>e", "%PATH%"}},
        {"C:\\Programme\\x.exe \"C:\\a b\\c.pdf\"", {"C:\\Programme\\x.exe", "C:\\a b\\c.pdf"}},
        {"prog \"open end", {"prog", "open end"}},
    };
    for (const row& r : rows)
        EXPECT_EQ(wolm::run_split_words(r.text), r.expected) << r.text;
}

TEST(RunCommandLine, ShellReadsTheInterpreterFormsWithoutInterpretingTheRest)
{
    struct row {
        std::string text;
        run_kind kind;
        words expected;
    };
    const std::vector<row> rows{
        // Documents: everything between the first and the last quote is one name.
        {"cmd /c \"Dateien\\Dok\\Brief an Amt.pdf\"", wolm::run_document, {"Dateien\\Dok\\Brief an Amt.pdf"}},
        {"CMD.EXE /C \"a\"b & del x; c.pdf\"", wolm::run_document, {"a\"b & del x; c.pdf"}},
        {"c:\\windows\\system32\\cmd.exe /c report.csv", wolm::run_document, {"report.csv"}},
        {"cmd /c\"x y.txt\"", wolm::run_document, {"x y.txt"}},
        // More than one word after /c: a program with its arguments.
        {"command.com /c dir /w", wolm::run_program, {"dir", "/w"}},
        {"cmd /k prog \"a b\" c&d", wolm::run_program, {"prog", "a b", "c&d"}},
        // Nothing after /c.
        {"cmd /c", wolm::run_nothing, {}},
        {"cmd /c \"\"", wolm::run_nothing, {}},
        // The interpreter alone: the interactive prompt.
        {"cmd", wolm::run_prompt, {}},
        {"COMMAND.COM", wolm::run_prompt, {}},
        {"cmd /q", wolm::run_prompt, {}},
        // Anything else: a program.
        {"notepad \"a b.txt\"", wolm::run_program, {"notepad", "a b.txt"}},
        {"cmdx /c y", wolm::run_program, {"cmdx", "/c", "y"}},
    };
    for (const row& r : rows) {
        const wolm::run_plan plan = wolm::run_shell_plan(r.text);
        EXPECT_EQ(plan.kind, r.kind) << r.text;
        EXPECT_EQ(plan.words, r.expected) << r.text;
    }
}

TEST(RunCommandLine, RunStartsRuntimeProgramsUnlessCommandComIsNamed)
{
    wolm::run_plan plan = wolm::run_run_plan("prog \"a b\" c");
    EXPECT_EQ(plan.kind, wolm::run_runtime_program);
    EXPECT_EQ(plan.words, (words{"prog", "a b", "c"}));

    // Not cut: a long command line keeps every character.
    const std::string long_arg(200, 'x');
    plan = wolm::run_run_plan("prog " + long_arg);
    EXPECT_EQ(plan.words, (words{"prog", long_arg}));

    // Read as SHELL reads it; the letter case of the rest is kept.
    plan = wolm::run_run_plan("Command.Com /c Dir /W");
    EXPECT_EQ(plan.kind, wolm::run_program);
    EXPECT_EQ(plan.words, (words{"Dir", "/W"}));

    // "COMMAND.COM" beyond the first 255 characters is not looked at, and
    // "cmd" is no interpreter for RUN.
    plan = wolm::run_run_plan("prog " + std::string(260, 'y') + " command.com");
    EXPECT_EQ(plan.kind, wolm::run_runtime_program);
    plan = wolm::run_run_plan("cmd /c x");
    EXPECT_EQ(plan.kind, wolm::run_runtime_program);
}

} // namespace

/*
 * Turns a command line into a run_plan that says what to start; nothing is started here.
 * run_run_plan passes a line holding COMMAND.COM on to run_shell_plan and splits any other into
 * words. run_shell_plan reads the first word and goes on to the switch and command_plan only when
 * that word is a command interpreter. The functions work on their arguments alone and share no
 * state.
 */
#include "runtime/run_command_line.h"

#include <cstddef>

namespace wolm {

namespace {

// Only the first 255 characters of a RUN command line are looked at for
// "COMMAND.COM".
constexpr std::size_t command_com_scan = 255;

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

char upper_ascii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        c = upper_ascii(c);
    return result;
}

std::size_t skip_blanks(const std::string& text, std::size_t pos)
{
    while (pos < text.size() && is_blank(text[pos]))
        ++pos;
    return pos;
}

// Reads the word starting at pos (not a blank). Returns the position after it.
std::size_t read_word(const std::string& text, std::size_t pos, std::string& word)
{
    // Quotes toggle this flag and are dropped, so they may stand inside a word: a"b c"d gives the
    // one word ab cd. A stretch left open runs to the end of the text.
    bool quoted = false;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '"') {
            // Must be tested before the toggle, or the pair would close and reopen the stretch and
            // the quote character would be lost: "a""b" gives a"b.
            if (quoted && pos + 1 < text.size() && text[pos + 1] == '"') {
                word += '"';
                pos += 2;
                continue;
            }
            quoted = !quoted;
            ++pos;
            continue;
        }
        if (!quoted && is_blank(c))
            break;
        word += c;
        ++pos;
    }
    return pos;
}

bool is_interpreter(const std::string& word)
{
    // The folder or drive is cut off first, so C:\DOS\command.com is compared as COMMAND.COM.
    const std::size_t sep = word.find_last_of("\\/:");
    const std::string name = upper(sep == std::string::npos ? word : word.substr(sep + 1));
    return name == "CMD" || name == "CMD.EXE" || name == "COMMAND" || name == "COMMAND.COM";
}

// "/c" or "/k" as a switch of its own at pos.
bool is_run_switch(const std::string& text, std::size_t pos)
{
    if (pos + 2 > text.size() || text[pos] != '/')
        return false;
    const char letter = upper_ascii(text[pos + 1]);
    if (letter != 'C' && letter != 'K')
        return false;
    // The letter must end the switch: /copy is none, while /c"my file" is one although no blank
    // follows.
    return pos + 2 == text.size() || is_blank(text[pos + 2]) || text[pos + 2] == '"';
}

// The command after the interpreter's "/c".
run_plan command_plan(const std::string& command)
{
    run_plan plan;
    if (command.empty())
        return plan;
    // Tested before the split into words, so "a b" "c" is the single name a b" "c. A trailing
    // blank would hide the closing quote, hence the need for a trimmed line.
    if (command.size() >= 2 && command.front() == '"' && command.back() == '"') {
        const std::string name = command.substr(1, command.size() - 2);
        if (!name.empty()) {
            plan.kind = run_document;
            plan.words.push_back(name);
        }
        return plan;
    }
    plan.words = run_split_words(command);
    if (plan.words.size() == 1)
        plan.kind = run_document;
    else if (plan.words.size() > 1)
        plan.kind = run_program;
    return plan;
}

} // namespace

std::vector<std::string> run_split_words(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t pos = skip_blanks(text, 0);
    while (pos < text.size()) {
        std::string word;
        // pos is never on a blank here, so each round consumes at least one character and the loop
        // ends; "" still adds an empty word.
        pos = read_word(text, pos, word);
        words.push_back(word);
        pos = skip_blanks(text, pos);
    }
    return words;
}

run_plan run_shell_plan(const std::string& command_line)
{
    run_plan plan;
    std::size_t pos = skip_blanks(command_line, 0);
    std::string first;
    pos = read_word(command_line, pos, first);
    if (!is_interpreter(first)) {
        plan.kind = run_program;
        plan.words = run_split_words(command_line);
        return plan;
    }
    pos = skip_blanks(command_line, pos);
    if (!is_run_switch(command_line, pos)) {
        plan.kind = run_prompt;
        return plan;
    }
    pos = skip_blanks(command_line, pos + 2);
    return command_plan(command_line.substr(pos));
}

run_plan run_run_plan(const std::string& command_line)
{
    // The name counts anywhere in the line, even as an argument: prog command.com becomes
    // run_program, not run_runtime_program.
    if (upper(command_line.substr(0, command_com_scan)).find("COMMAND.COM") != std::string::npos)
        return run_shell_plan(command_line);
    run_plan plan;
    plan.kind = run_runtime_program;
    plan.words = run_split_words(command_line);
    return plan;
}

} // namespace wolm

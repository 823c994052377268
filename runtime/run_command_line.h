#pragma once
// How RUN and SHELL read a command line.
//
// A command line is program text (code page 850). It is never handed to a
// command interpreter: it is read here into what is to be started, and the
// start takes an argument vector (plat/process.h).
//
// Words: blanks and tabs separate words; a double quote starts or ends a
// quoted stretch in which blanks are part of the word; inside a quoted
// stretch two double quotes stand for one. "" alone is an empty word. No
// other character has a meaning: "&", ";", "|", "<", ">" and "%" are plain
// characters of their word.
//
// SHELL's reading, for the forms the program and its users write:
//  - the command interpreter ("cmd", "cmd.exe", "command", "command.com",
//    in any letter case, also with a folder before it) followed by "/c" (or
//    "/k") and one document name opens that document with the desktop's
//    associated program. When the text after "/c" begins and ends with a
//    double quote, everything between the first and the last quote is the
//    one name (so a name may hold blanks, "&", ";" and even double quotes);
//    otherwise the text is read as words, and one word is the document name;
//  - the command interpreter followed by "/c" and more than one word starts
//    the program named by the first word with the others as arguments;
//  - the command interpreter followed by "/c" and nothing runs nothing;
//  - the command interpreter alone (or with anything but "/c" or "/k")
//    starts the user's terminal as the interactive command prompt;
//  - anything else starts the program named by the first word with the
//    other words as arguments.
// RUN: a command line that holds "COMMAND.COM" (in any letter case, within
// its first 255 characters) is read as for SHELL; any other starts a
// program of this runtime with its words as arguments.
#include <string>
#include <vector>

namespace wolm {

enum run_kind : int {
    run_program = 0,          // words[0] with the arguments words[1..]
    run_runtime_program = 1,  // the same, handed the environment (RUN)
    run_document = 2,         // words[0] is a document to open
    run_prompt = 3,           // the interactive command prompt
    run_nothing = 4,          // nothing is to be started
};

struct run_plan {
    run_kind kind = run_nothing;
    std::vector<std::string> words;  // program text (code page 850)
};

// The words of text by the rules above.
std::vector<std::string> run_split_words(const std::string& text);

// What SHELL starts for the command line (trailing blanks already cut).
run_plan run_shell_plan(const std::string& command_line);

// What RUN starts for the command line (trailing blanks already cut).
run_plan run_run_plan(const std::string& command_line);

} // namespace wolm

#include <cstdio>
#include <cstring>
#include <string>

#include "db/db_file_ops_call.h"
#include "db/db_file_ops_front.h"
#include "db/db_file_ops_image.h"
#include "db/db_status.h"
#include "db/db_status_pairs.h"
#include "plat/path.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"

namespace wolm {

namespace {

// The framework's own program files, stored in the engine's own format.
bool is_program_file(const char* name)
{
    return std::strcmp(name, "WOLMPRGM") == 0 || std::strcmp(name, "WOLMPRG2") == 0
           || std::strcmp(name, "WOLMPRG3") == 0;
}

// "<what><directory><name> <code> <sub-code>." and the pair's text, shown as
// an error after a beep.
void show_failure(const char* what, const db_file_t& d)
{
    std::string text = what + d.directory + d.name;
    char numbers[40];
    std::snprintf(numbers, sizeof numbers, " %d %d.", static_cast<int>(status_pair.code),
                  static_cast<int>(status_pair.sub_code));
    text += numbers;
    std::string message(text.size() + 200, '\0');
    std::memcpy(message.data(), text.c_str(), text.size() + 1);
    __db_error_text(message.data(), message.size(), status_pair.code, status_pair.sub_code);
    msg_beep();
    msg_emit(msg_error, message.c_str());
}

// An OPEN that another program keeps out (it rebuilds the set in a restore
// or a reorganisation, or holds it for a repair): said in words, as the pair
// would leave the user guessing whether anything is wrong with the data.
void show_held_elsewhere(const db_file_t& d)
{
    const std::string text = "Die Datei " + plat::shown_path(d.directory + d.name) +
                             " wird gerade von einem anderen Programm allein benutzt (z. B. von einer "
                             "Rücksicherung oder einer Reorganisation an einem anderen Arbeitsplatz) und kann "
                             "jetzt nicht geöffnet werden. Bitte warten, bis das andere Programm damit fertig "
                             "ist, und es dann erneut versuchen."_cp850;
    msg_beep();
    msg_emit(msg_error, text.c_str());
}

} // namespace

int __db_op_open(int create_allowed, int file, int dbase_flag, int key_count, int page_size,
                 const char* key_description, const char* key_flags, int access)
{
    db_file_t& d = db_file[file];
    db_set_status(ok());
    if (d.open_state == 1)
        return 1;
    op_result = d.shared_request;
    const std::string full_name = d.directory + d.name;
    const int program_file = is_program_file(d.name) ? 1 : 0;
    if (d.access_mode == -1)
        d.access_mode = access;
    else
        access = d.access_mode;

    // The engine takes its texts in writable arguments; it reads them only.
    std::string description = key_description != nullptr ? key_description : "";
    std::string flags = key_flags != nullptr ? key_flags : "";
    db_engine_call('O', file, program_file, key_count, 0, full_name.c_str(), description.data(),
                   flags.data(), access, dbase_flag);
    if (db_status_is(st_nothing_there) && create_allowed == 1
        && access == 1) {
        op_result = d.shared_request;
        db_engine_call('C', file, program_file, key_count, page_size, full_name.c_str(),
                       description.data(), flags.data(), access, dbase_flag);
    }
    if (status_pair.code == 0) {
        d.open_state = 1;
        d.shared = d.shared_request;
        return 1;
    }
    if (create_allowed == 0 && status_pair.sub_code == 904) {
        // A missing file that may not be created: the system's own number
        // for a missing file, and no message.
        status_pair.sub_code = 2;
        return 1;
    }
    if (db_status_is(st_held_exclusively))
        show_held_elsewhere(d);
    else
        show_failure("Fehler bei Datei-OPEN ", d);
    return 1;
}

int __db_op_close(int file)
{
    db_clear_image(file);
    db_engine_call('K', file, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0);
    if (status_pair.code != 0)
        show_failure("Fehler bei Datei-CLOSE ", db_file[file]);
    return 1;
}

} // namespace wolm

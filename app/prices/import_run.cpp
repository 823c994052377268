// Running an import over its file: the file's lines to the import's
// check, the messages of its faults and of its progress, and the bulk
// switch (import_file.h).
#include <string>

#include "app/common/messages.h"
#include "app/common/statement_error.h"
#include "app/frame/record_load_file.h"
#include "app/prices/import_file.h"
#include "db/db_file_ops.h"
#include "plat/file.h"
#include "plat/path.h"
#include "runtime/cp850_text.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Taken with a remainder of 1 in show_import_progress, this gives messages at 1, 101, 201 and so
// on.
constexpr int progress_every = 100;

// The character set of the file read_import_file is reading.
exchange_charset reading_charset = exchange_charset::windows_1252;

} // namespace

// The value outlives the reading: it changes only when read_import_file opens the next file, so
// ask for it while that file is being handled.
exchange_charset import_charset() { return reading_charset; }

// Converts with the character set of the file opened last, so raw text of an earlier file must be
// converted before another one is read.
std::string import_text(const std::string& raw)
{
    return exchange_to_cp850(raw, reading_charset);
}

// A fault of the whole file carries its complete message; any other gets the line number, the file
// name and the note that nothing was read in.
void show_import_fault(const std::string& name, const import_fault& fault)
{
    if (fault.whole_file) {
        md_wait(fault.text);
        return;
    }
    const std::string text = "Fehler in Zeile " + std::to_string(fault.line) + " der Datei <" + name + ">: " +
                             fault.text + "\r\nEs wurde nichts eingelesen!";
    md_wait(text);
}

void show_no_data_lines(const std::string& name)
{
    md_wait("Die Datei <" + name + "> enthält keine Datenzeile!\r\nEs wurde nichts eingelesen!"_cp850);
}

// Returns true only when the end of the file is reached. On every false the message has already
// been shown, so the caller adds none. take ends the reading by returning false with its reason in
// fault.
bool read_import_file(const std::string& name,
                      const std::function<bool(int line, const std::string& text, import_fault& fault)>& take)
{
    import_file file;
    if (const int err = file.open(name)) {
        const std::string text = "Fehler beim Öffnen der Datei "_cp850 + plat::shown_path(name) + ": " + plat::error_text(err);
        md_wait(text);
        return false;
    }
    // Set before the first line goes to take, because take may call import_text.
    reading_charset = file.charset();
    std::string line;
    for (;;) {
        // The temporaries of a line end with it, however many lines come.
        const wolm::pool_frame frame;
        import_fault fault;
        switch (file.next(line)) {
        case import_file::outcome::end:
            return true;
        case import_file::outcome::line:
            // The continue goes on with the outer loop, not the switch; a refused line breaks out
            // to the fault message below.
            if (take(file.line_number(), line, fault))
                continue;
            break;
        case import_file::outcome::too_long:
            fault = {file.line_number(), "Zeile länger als 64 KiB"_cp850};
            break;
        case import_file::outcome::not_text:
            fault = {file.line_number(), "keine Textdatei (Binärzeichen)"_cp850};
            break;
        case import_file::outcome::read_error: {
            const std::string text =
                "Fehler beim Lesen der Datei " + plat::shown_path(name) + ": " + plat::error_text(file.error());
            md_wait(text);
            return false;
        }
        }
        // take may leave the line at 0 and gets the current one; a fault that names another line,
        // such as an earlier duplicate, keeps it.
        if (fault.line == 0)
            fault.line = file.line_number();
        show_import_fault(name, fault);
        return false;
    }
}

void show_import_progress(const char* prefix, int n, bool last)
{
    // The last count is shown even between the steps: with 250 records the messages come at 1,
    // 101, 201 and 250.
    if (!last && n % progress_every != 1)
        return;
    const std::string text = prefix + std::to_string(n);
    wolm::msg_emit(wolm::msg_line, text.c_str());
    wolm::__key_inkey();
}

void show_load_failure(int result, const record_load_file& records, const char* tag, bool nothing_read)
{
    std::string text;
    // -4 is reported as a file open elsewhere, -6 with the error number kept in records plus 2000,
    // and every other result with the general write error.
    if (result == -4)
        text = std::string("Die Datei <") + tag + "> ist in einem anderen Programm geöffnet!"_cp850;
    else if (result == -6)
        text = write_error_text(2000 + records.error(), 0, std::string(" bei write <") + tag + ">!");
    else
        text = write_error_text(std::string(" bei write <") + tag + ">!");
    if (nothing_read)
        text += "\r\nEs wurde nichts eingelesen!";
    md_wait(text);
}

// The end of the scope sets 1 whatever the value was before, so an inner scope would end the bulk
// mode of an outer one.
bulk_insert_scope::bulk_insert_scope() { wolm::commit_each_change = 0; }
bulk_insert_scope::~bulk_insert_scope() { wolm::commit_each_change = 1; }


} // namespace qz4

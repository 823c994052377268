/*
 * Builds one mail from the program's texts and passes it to the platform's mail service. The two
 * entry points differ only in how they read attachments: one splits a list text, the other takes
 * whole paths. Both warn about dropped entries before anything is handed over, then share the
 * composing step, which converts the texts to UTF-8, and the hand-over step, which runs the window
 * hooks around the call and returns the service's result.
 */
#include "runtime/mail_send.h"

#include <string>

#include "plat/codepage.h"
#include "plat/mail.h"
#include "plat/path.h"
#include "runtime/channel_handles.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/wait_hook.h"

namespace wolm {

mail_hooks_t mail_hooks;

const char* const mail_client_missing_text =
    "Die E-Mail kann nicht erstellt werden: kein E-Mail-Programm verfügbar (xdg-email)."_cp850;

namespace {

// Windows code page text -> program text (code page 850).
std::string program_text(const std::string& ansi)
{
    return plat::ansi_to_cp850(ansi);
}

// Converts in two steps, through code page 850. A null pointer counts as an empty text, so
// subject, note and originator may be null.
std::string utf8_text(const char* ansi)
{
    return plat::cp850_to_utf8(program_text(ansi != nullptr ? ansi : ""));
}

void pump()
{
    if (mail_hooks.pump)
        mail_hooks.pump();
}

void warn_dropped(const mail_list& list, const char* what)
{
    if (list.dropped == 0)
        return;
    // The number is written out in the text and must change together with mail_list_limit. The
    // word passed in must already be code page 850, like the literal joined after it.
    const std::string text = std::string("Mehr als 64 ") + what +
                             " angegeben. Die weiteren werden nicht übernommen."_cp850;
    msg_emit(msg_wait, text.c_str());
}

plat::mail_message compose_message(const char* subject, const char* note, const mail_list& to,
                                   const std::vector<mail_file_entry>& files)
{
    plat::mail_message mail;
    mail.subject = utf8_text(subject);
    mail.text = utf8_text(note);
    for (std::size_t i = 0; i < to.entries.size(); ++i) {
        std::string address = plat::cp850_to_utf8(program_text(to.entries[i]));
        // Empty entries were skipped when the list was split, so ";a;b" makes a the To recipient
        // and b a copy.
        if (i == 0)
            mail.to.push_back(address);
        else
            mail.cc.push_back(address);
    }
    for (const mail_file_entry& file : files) {
        // An entry such as ",list" has a name but an empty path, so there is no file to attach.
        if (file.path.empty())
            continue;
        plat::mail_attachment attachment;
        attachment.path = plat::native_path(program_text(file.path));
        attachment.name = plat::cp850_to_utf8(program_text(file.name));
        mail.attachments.push_back(attachment);
    }
    return mail;
}

// Hands the composed mail to the mail client, the function-key bar and the
// windows kept alive around it.
int hand_over(const plat::mail_message& mail)
{
    if (mail_hooks.keybar_mode)
        mail_hooks.keybar_mode(1);
    // This has to come before compose, as an attachment may be a file the program itself still
    // holds open with unwritten output.
    ch_flush_all();
    pump();
    // The wait function is installed only for the length of the compose call and taken out again
    // right after it.
    plat::set_mail_wait(sys_wait_ms);
    const int result = plat::current_mail_service().compose(mail);
    plat::set_mail_wait(nullptr);
    pump();
    // Runs whatever the result was, so the window and the key bar are back in place before a
    // possible error message.
    if (mail_hooks.activate_top)
        mail_hooks.activate_top();
    if (mail_hooks.keybar_mode)
        mail_hooks.keybar_mode(0);
    // Without a mail client nothing was sent: the user must learn it here,
    // as no caller reports this result itself.
    if (result == plat::mail_client_missing)
        msg_emit(msg_error, mail_client_missing_text);
    return result;
}

} // namespace

int __mail_send(int /*new_session*/, const char* /*profile*/, const char* subject, const char* note,
                const char* recipients, const char* attachments, int /*direct*/, const char* originator)
{
    const mail_list to = mail_split_list(recipients);
    const mail_list files = mail_split_list(attachments);
    warn_dropped(to, "Empfänger"_cp850);
    warn_dropped(files, "Anhänge"_cp850);
    std::vector<mail_file_entry> entries;
    for (const std::string& entry : files.entries)
        entries.push_back(mail_split_attachment(entry));
    plat::mail_message mail = compose_message(subject, note, to, entries);
    mail.sender = utf8_text(originator);
    return hand_over(mail);
}

int mail_send_files(int /*new_session*/, const char* /*profile*/, const char* subject, const char* note,
                    const char* recipients, const std::vector<std::string>& attachments, int /*direct*/,
                    const char* originator)
{
    const mail_list to = mail_split_list(recipients);
    warn_dropped(to, "Empfänger"_cp850);
    // Only the dropped count of this list is used, for the warning; the paths go straight into the
    // other vector, unsplit.
    mail_list files;
    std::vector<mail_file_entry> entries;
    for (const std::string& path : attachments) {
        const std::size_t end = path.find_last_not_of(' ');
        if (end == std::string::npos)
            continue;
        // Blank paths were passed over above and do not count: 66 paths with one blank among them
        // give 64 entries and a dropped count of 1.
        if (static_cast<int>(entries.size()) == mail_list_limit) {
            ++files.dropped;
            continue;
        }
        const std::string whole = path.substr(0, end + 1);
        entries.push_back({whole, whole});
    }
    warn_dropped(files, "Anhänge"_cp850);
    plat::mail_message mail = compose_message(subject, note, to, entries);
    mail.sender = utf8_text(originator);
    return hand_over(mail);
}

} // namespace wolm

#pragma once
// Sending a mail through the desktop's mail client.
//
// The program hands one mail (subject, text, recipients, attachments) to
// the user's mail client, which shows it in its compose window, where the
// user checks and sends it (plat/mail.h). The mail client sends from the
// user's own account: no logon, profile or password is involved, and none
// is kept by this program.
//
// Texts arrive in the Windows code page ("ANSI"), as the application
// converts them before the call; they reach the mail client as UTF-8.
#include <string>
#include <vector>

#include "runtime/mail_lists.h"

namespace wolm {

// Services of the window layer around the hand-over; a null member is
// skipped.
struct mail_hooks_t {
    // The function-key bar's mode: 1 while the mail client has the mail,
    // 0 afterwards.
    void (*keybar_mode)(int mode) = nullptr;
    // Delivers pending window messages (before and after the hand-over).
    void (*pump)() = nullptr;
    // Posts the activation of the current level's window (afterwards).
    void (*activate_top)() = nullptr;
};

extern mail_hooks_t mail_hooks;

// The error message shown when no mail client can be started.
extern const char* const mail_client_missing_text;

// Hands the mail to the mail client and returns when the client has taken
// it (the wait pumps messages through sys_wait_ms).
//  - recipients: ";"-list (runtime/mail_lists.h); the first is the To
//    recipient, every further one a copy (Cc);
//  - attachments: ";"-list of "path" or "path,name" entries; paths are
//    program paths ("\" allowed, drive letters as mapped);
//  - at most 64 recipients and 64 attachments are taken; when a list holds
//    more, the message "Mehr als 64 Empfänger angegeben. Die weiteren werden
//    nicht übernommen." (or "... Anhänge ...") is shown and the mail goes on
//    with the first 64;
//  - new_session, profile and direct have no counterpart with the desktop's
//    mail client: the compose window is always shown. The originator is
//    handed on as the proposed sender (plat/mail.h); the mail is sent from
//    the account the user chooses there.
// Result: 0 when the mail client has the mail; -1 when no mail client can
// be started (the desktop's xdg-email cannot be started, or the mail client
// it needs is missing), after the error message mail_client_missing_text;
// 11 when an attachment does not exist, 12 when it cannot be read, 2 when
// the mail client failed otherwise.
int __mail_send(int new_session, const char* profile, const char* subject, const char* note,
                const char* recipients, const char* attachments, int direct, const char* originator);

// The same with the attachments given one by one: each entry is one whole
// path (Windows code page, trailing blanks cut), whatever ";" or "," it
// holds, shown under its own name; empty entries are skipped. The limit of
// 64 and its message are those of __mail_send.
int mail_send_files(int new_session, const char* profile, const char* subject, const char* note,
                    const char* recipients, const std::vector<std::string>& attachments, int direct,
                    const char* originator);

} // namespace wolm

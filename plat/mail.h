#pragma once
// Handing a mail to the desktop's mail client.
//
// A mail is composed from its recipients, subject, text and attachments and
// given to the user's mail client, which opens it in its compose window for
// the user to check and send; this program never sends mail itself and
// therefore needs no account data or password.
//
// The mail client is reached through one replaceable service: by default
// the desktop's "xdg-email" (started with an argument vector), in tests a
// double that records the mail, so tests never start a real mail client.
//
// All texts here are UTF-8; attachment paths are native paths.
#include <string>
#include <vector>

namespace plat {

struct mail_attachment {
    std::string path;  // native path of the file to attach
    std::string name;  // name the file is shown under (may equal the path)
};

struct mail_message {
    std::string subject;
    std::string text;  // line breaks CR LF or LF; the mail client gets LF
    // Every recipient must be one plain address (is_mail_address); a mail
    // with any other is refused whole (mail_recipient_refused).
    std::vector<std::string> to;  // the first recipient
    std::vector<std::string> cc;  // every further recipient
    std::vector<mail_attachment> attachments;
    // The address the program proposes as the sender. The desktop's
    // xdg-email has no way to pass it on: the mail client sends from the
    // account the user chooses in its compose window.
    std::string sender;
};

// Outcome of handing a mail over; the failures carry the numbers the
// program's mail statement has always reported for them.
enum mail_result : int {
    mail_handed_over = 0,       // the mail client took the mail
    mail_client_missing = -1,   // no mail client can be started
    mail_failed = 2,            // the mail client refused or failed
    mail_attachment_missing = 11,   // an attachment does not exist
    mail_attachment_unreadable = 12, // an attachment cannot be read
    mail_recipient_refused = 14,    // a recipient is no plain address (is_mail_address)
};

// Whether text is one plain e-mail address: a local part and a domain
// joined by one "@", the local part of letters, digits, ".", "_", "+" and
// "-" (never first), the domain of labels of letters, digits and "-"
// joined by "."; bytes from 0x80 count as letters (UTF-8 names). Nothing
// that a mail client could read as more than an address passes: no
// "mailto:", "?", "&", "%", ",", ";", blank or leading "-".
bool is_mail_address(const std::string& text);

// The service that takes a composed mail. compose() returns a mail_result
// and must not keep references into the message after it returns.
class mail_service {
public:
    virtual ~mail_service() = default;
    virtual int compose(const mail_message& mail) = 0;
};

// The service in use; the xdg-email service unless one was installed.
mail_service& current_mail_service();
// Installs a service (not owned; it must outlive its use); null restores
// the xdg-email service. Returns the previous one.
mail_service* set_mail_service(mail_service* service);

// The program the xdg-email service starts ("xdg-email" by default), for
// a desktop without it in PATH and for tests.
const std::string& mail_program();
void set_mail_program(const std::string& program);

// Waits between looks at the running mail program; the runtime installs
// its wait so that windows stay alive. Null restores a plain sleep.
using mail_wait_fn = void (*)(int ms);
void set_mail_wait(mail_wait_fn wait);

} // namespace plat

#include "plat/mail.h"

#include <unistd.h>

#include "plat/clock_wait.h"
#include "plat/process.h"

namespace plat {

namespace {

// How often the running mail program is looked at while the program waits
// for it to hand the mail to the mail client.
constexpr int mail_poll_ms = 50;

std::string program = "xdg-email";

void sleep_wait(int ms)
{
    sleep_ms(ms);
}

mail_wait_fn wait_fn = sleep_wait;

std::string absolute_path(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) == nullptr)
        return path;
    std::string dir = buffer;
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir + path;
}

// The exit codes of xdg-email: 0 done, 1 wrong use, 2 a file named on the
// command line is missing, 3 a tool it needs (a mail client) is missing,
// 4 the action failed, 5 a file named on the command line is unreadable.
int result_of_exit_code(int exit_code)
{
    switch (exit_code) {
    case 0:
        return mail_handed_over;
    case 2:
        return mail_attachment_missing;
    case 3:
        return mail_client_missing;
    case 5:
        return mail_attachment_unreadable;
    default:
        return mail_failed;
    }
}

bool is_letter_or_digit(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80;
}

bool is_domain(const std::string& domain)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = domain.find('.', start);
        const std::string label = domain.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (label.empty() || label.front() == '-' || label.back() == '-')
            return false;
        for (unsigned char c : label)
            if (!is_letter_or_digit(c) && c != '-')
                return false;
        if (dot == std::string::npos)
            return true;
        start = dot + 1;
    }
}

// Texts of a Linux mail client end their lines with LF alone.
std::string lf_lines(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

// The first recipient as a mailto: URI of our own making, so that
// xdg-email never reads an address of the data as a URI or an option;
// every byte beyond letters, digits, "@" and the unreserved marks is
// percent-encoded (is_mail_address lets none through, this is the second
// guard).
std::string mailto_uri(const std::string& address)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "mailto:";
    for (unsigned char c : address) {
        if ((c < 0x80 && is_letter_or_digit(c)) || c == '@' || c == '.' || c == '_' || c == '-' || c == '+') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// xdg-email: all texts in UTF-8 (--utf8 first), the further recipients as
// copies, the attachments by absolute path, and the first recipient as a
// mailto: URI at the end, so no text of the mail can be taken for an
// option that would consume a further argument.
std::vector<std::string> xdg_email_arguments(const mail_message& mail)
{
    std::vector<std::string> argv{program, "--utf8"};
    if (!mail.subject.empty()) {
        argv.push_back("--subject");
        argv.push_back(mail.subject);
    }
    if (!mail.text.empty()) {
        argv.push_back("--body");
        argv.push_back(lf_lines(mail.text));
    }
    for (const std::string& copy : mail.cc) {
        argv.push_back("--cc");
        argv.push_back(copy);
    }
    for (const mail_attachment& file : mail.attachments) {
        argv.push_back("--attach");
        argv.push_back(absolute_path(file.path));
    }
    if (!mail.to.empty())
        argv.push_back(mailto_uri(mail.to.front()));
    for (std::size_t i = 1; i < mail.to.size(); ++i) {
        argv.push_back("--cc");
        argv.push_back(mail.to[i]);
    }
    return argv;
}

class xdg_email_service final : public mail_service {
public:
    int compose(const mail_message& mail) override
    {
        for (const std::vector<std::string>* list : {&mail.to, &mail.cc})
            for (const std::string& address : *list)
                if (!is_mail_address(address))
                    return mail_recipient_refused;
        int pid = 0;
        const int started = start_process(xdg_email_arguments(mail), pid);
        // A mail program that cannot be started cannot take the mail,
        // whatever the reason.
        if (started < 0)
            return mail_client_missing;
        int exit_code = 0;
        int state = 0;
        while ((state = poll_process(pid, exit_code)) == 1)
            wait_fn(mail_poll_ms);
        if (state < 0)
            return mail_failed;
        return result_of_exit_code(exit_code);
    }
};

xdg_email_service default_service;
mail_service* installed = nullptr;

} // namespace

bool is_mail_address(const std::string& text)
{
    const std::size_t at = text.find('@');
    if (at == 0 || at == std::string::npos || text.find('@', at + 1) != std::string::npos)
        return false;
    const std::string local = text.substr(0, at);
    if (local.front() == '-' || local.front() == '.')
        return false;
    for (unsigned char c : local)
        if (!is_letter_or_digit(c) && c != '.' && c != '_' && c != '+' && c != '-')
            return false;
    return is_domain(text.substr(at + 1));
}

mail_service& current_mail_service()
{
    return installed != nullptr ? *installed : default_service;
}

mail_service* set_mail_service(mail_service* service)
{
    mail_service* previous = installed != nullptr ? installed : &default_service;
    installed = service == &default_service ? nullptr : service;
    return previous;
}

const std::string& mail_program()
{
    return program;
}

void set_mail_program(const std::string& name)
{
    program = name;
}

void set_mail_wait(mail_wait_fn wait)
{
    wait_fn = wait != nullptr ? wait : sleep_wait;
}

} // namespace plat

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

// xdg-email: all texts in UTF-8 (--utf8 first), the further recipients as
// copies, the attachments by absolute path, and the first recipient as the
// one address at the end, so no text of the mail can be taken for an option
// that would consume a further argument.
std::vector<std::string> xdg_email_arguments(const mail_message& mail)
{
    std::vector<std::string> argv{program, "--utf8"};
    if (!mail.subject.empty()) {
        argv.push_back("--subject");
        argv.push_back(mail.subject);
    }
    if (!mail.text.empty()) {
        argv.push_back("--body");
        argv.push_back(mail.text);
    }
    for (const std::string& copy : mail.cc) {
        argv.push_back("--cc");
        argv.push_back(copy);
    }
    for (const mail_attachment& file : mail.attachments) {
        argv.push_back("--attach");
        argv.push_back(absolute_path(file.path));
    }
    for (const std::string& to : mail.to)
        argv.push_back(to);
    return argv;
}

class xdg_email_service final : public mail_service {
public:
    int compose(const mail_message& mail) override
    {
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

/*
 * Checks how recipient and attachment lists are split and how a mail travels from the runtime to a
 * mail client. The MailSend tests install a recording client as the mail service, so they see the
 * finished message, the message sink and the order of the window hooks. The XdgEmail tests build
 * on the same fixture but take that service away again, so mail goes to an external program,
 * played by shell scripts that record their arguments. Message, hook and wait logs are globals
 * shared by the tests; the fixture clears the first two before each test, and tests that make
 * several calls clear what they need in between.
 */
#include "runtime/mail_send.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "plat/clock_wait.h"
#include "plat/mail.h"
#include "runtime/cp850_text.h"
#include "runtime/mail_lists.h"
#include "runtime/msg_sink.h"
#include "runtime/wait_hook.h"
#include "tests/support/fake_xdg_email.h"
#include "tests/support/file_bytes.h"
#include "tests/support/message_log.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace wolm::literals;

namespace fs = std::filesystem;
using test_support::messages;
using test_support::record_message;
using words = std::vector<std::string>;

// One log for the hooks and the client together, so that a test can compare the order of window
// calls and the handover, not just their number.
std::vector<std::string> hook_calls;

// The fixture does not reset this, so a test that reads it sets it to zero first.
int waits = 0;

// Really sleeps besides counting, so the count follows the time the mail program takes instead of
// racing through a busy loop.
void counting_wait(int ms)
{
    ++waits;
    plat::sleep_ms(ms);
}

// The mail client of the tests: keeps the mail it is given and answers with
// a chosen result.
class recording_mail_client final : public plat::mail_service {
public:
    int compose(const plat::mail_message& mail) override
    {
        // Keeps a copy, which the tests can still inspect after the send call has returned.
        mails.push_back(mail);
        hook_calls.push_back("compose");
        return answer;
    }

    std::vector<plat::mail_message> mails;
    // The result of the next compose call. A test sets another value before sending to play a
    // failing client.
    int answer = plat::mail_handed_over;
};

class MailSend : public ::testing::Test {
protected:
    void SetUp() override
    {
        messages.clear();
        hook_calls.clear();
        // The sink and service found here are kept for TearDown. The service is a pointer to a
        // member of this fixture, so it must be taken out before the fixture is destroyed.
        previous_sink = wolm::msg_set_sink(record_message);
        previous_service = plat::set_mail_service(&client);
        // The hooks capture nothing and write to the global log; the mode goes into the entry, so
        // switching on and off can be told apart.
        wolm::mail_hooks.keybar_mode = [](int mode) { hook_calls.push_back("keybar " + std::to_string(mode)); };
        wolm::mail_hooks.pump = [] { hook_calls.push_back("pump"); };
        wolm::mail_hooks.activate_top = [] { hook_calls.push_back("activate"); };
    }

    void TearDown() override
    {
        wolm::msg_set_sink(previous_sink);
        plat::set_mail_service(previous_service);
        // No earlier program name or hook table is saved; both go back to fixed values, whatever a
        // test has set.
        plat::set_mail_program("xdg-email");
        wolm::mail_hooks = wolm::mail_hooks_t{};
    }

    // Sends with fixed subject, text and sender, so a test varies only the two lists. The C
    // strings point into the caller's strings, which outlive the call.
    int send(const std::string& recipients, const std::string& attachments)
    {
        return wolm::__mail_send(3, "", "Antrag", "Sehr geehrte Damen und Herren", recipients.c_str(),
                                 attachments.c_str(), 0, "Absender");
    }

    recording_mail_client client;
    wolm::msg_sink_fn previous_sink = nullptr;
    plat::mail_service* previous_service = nullptr;
};

TEST(MailLists, EntriesAreSplitTrimmedAndLimited)
{
    struct row {
        std::string list;
        words entries;
    };
    const std::vector<row> rows{
        {"", {}},
        {"a@x.de", {"a@x.de"}},
        {"a@x.de; b@y.de;", {"a@x.de", " b@y.de"}},
        {" ;a  ;; ;b", {"a", "b"}},
    };
    for (const row& r : rows) {
        const wolm::mail_list list = wolm::mail_split_list(r.list.c_str());
        EXPECT_EQ(list.entries, r.entries) << r.list;
        EXPECT_EQ(list.dropped, 0);
    }

    // 66 entries against a limit of 64: r1 to r64 stay in order, and the surplus r65 and r66 is
    // only counted.
    std::string many;
    for (int i = 1; i <= 66; ++i)
        many += "r" + std::to_string(i) + ";";
    const wolm::mail_list list = wolm::mail_split_list(many.c_str());
    ASSERT_EQ(list.entries.size(), 64u);
    EXPECT_EQ(list.entries.back(), "r64");
    EXPECT_EQ(list.dropped, 2);

    struct file_row {
        std::string entry, path, name;
    };
    // The first comma ends the path, so "x.pdf,a,b" has the name "a,b". Without a comma, or with
    // nothing after it, the path also serves as the name.
    const std::vector<file_row> files{
        {"C:\\a\\b.pdf", "C:\\a\\b.pdf", "C:\\a\\b.pdf"},
        {"C:\\a\\b.pdf ,Beleg 1.pdf ", "C:\\a\\b.pdf", "Beleg 1.pdf"},
        {"x.pdf,", "x.pdf", "x.pdf"},
        {"x.pdf,a,b", "x.pdf", "a,b"},
    };
    for (const file_row& f : files) {
        const wolm::mail_file_entry entry = wolm::mail_split_attachment(f.entry);
        EXPECT_EQ(entry.path, f.path) << f.entry;
        EXPECT_EQ(entry.name, f.name) << f.entry;
    }
}

TEST_F(MailSend, RecipientsAndAttachmentsReachTheMailClientAsGiven)
{
    EXPECT_EQ(send("Beihilfestelle <bh@amt.de>; kopie@x.de;", "Dateien\\Scan\\b1.jpg,Beleg 1.jpg;Dateien\\a.pdf"),
              0);
    ASSERT_EQ(client.mails.size(), 1u);
    const plat::mail_message& mail = client.mails[0];
    EXPECT_EQ(mail.subject, "Antrag");
    EXPECT_EQ(mail.text, "Sehr geehrte Damen und Herren");
    // The first entry of the list is the main recipient and the rest become copies. The blank
    // before the second address arrives unchanged.
    EXPECT_EQ(mail.to, words{"Beihilfestelle <bh@amt.de>"});
    EXPECT_EQ(mail.cc, words{" kopie@x.de"});
    ASSERT_EQ(mail.attachments.size(), 2u);
    EXPECT_EQ(mail.attachments[0].path, "Dateien/Scan/b1.jpg");
    EXPECT_EQ(mail.attachments[0].name, "Beleg 1.jpg");
    EXPECT_EQ(mail.attachments[1].path, "Dateien/a.pdf");
    // Only the path gets forward slashes. A name taken over from the path keeps the backslashes it
    // was given with.
    EXPECT_EQ(mail.attachments[1].name, "Dateien\\a.pdf");
    EXPECT_TRUE(messages.empty());
    // The key bar switches before the handover and back after it, and pending window work is
    // pumped on both sides. The top window is activated before the key bar returns.
    EXPECT_EQ(hook_calls, (words{"keybar 1", "pump", "compose", "pump", "activate", "keybar 0"}));
}

TEST_F(MailSend, TextsInTheWindowsCodePageReachTheClientAsUtf8)
{
    // "Ärztin Müller" and "Grüße" in the Windows code page.
    EXPECT_EQ(wolm::__mail_send(0, "", "\xC4rztin M\xFCller", "Gr\xFC\xDF" "e", "a@x.de", "", 1, ""), 0);
    ASSERT_EQ(client.mails.size(), 1u);
    // Each umlaut grows from one byte to two: C4 becomes C3 84 and FC becomes C3 BC.
    EXPECT_EQ(client.mails[0].subject, "\xC3\x84rztin M\xC3\xBCller");
    // The literal is broken before the e because a hex escape would otherwise take that letter as
    // a further digit.
    EXPECT_EQ(client.mails[0].text, "Gr\xC3\xBC\xC3\x9F" "e");
}

TEST_F(MailSend, MoreThan64RecipientsAreCutToTheLimitWithAMessage)
{
    std::string recipients;
    for (int i = 1; i <= 65; ++i)
        recipients += "r" + std::to_string(i) + "@x.de;";
    EXPECT_EQ(send(recipients, ""), 0);
    ASSERT_EQ(client.mails.size(), 1u);
    EXPECT_EQ(client.mails[0].to, words{"r1@x.de"});
    // The limit counts main recipient and copies together: 1 + 63 = 64, so r65 is the one cut off.
    // The mail still goes out with result 0.
    ASSERT_EQ(client.mails[0].cc.size(), 63u);
    EXPECT_EQ(client.mails[0].cc.back(), "r64@x.de");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, wolm::msg_wait);
    EXPECT_EQ(messages[0].second, "Mehr als 64 Empf\x84nger angegeben. Die weiteren werden nicht \x81"
                                  "bernommen.");
}

// Attachments given one by one stay whole, whatever separators their
// paths hold; the originator is the proposed sender.
TEST_F(MailSend, AttachmentsGivenOneByOneStayWhole)
{
    // In a list, the semicolon and the comma of the first path would split it. Here only trailing
    // blanks are cut, and the entry made of blanks is skipped, which leaves two attachments.
    const std::vector<std::string> files{"Dateien\\SCAN\\Beleg;1,a.jpg  ", "   ", "b.pdf"};
    EXPECT_EQ(wolm::mail_send_files(3, "", "Antrag", "Text", "a@x.de", files, 0, "j@x.de"), 0);
    ASSERT_EQ(client.mails.size(), 1u);
    const plat::mail_message& mail = client.mails[0];
    ASSERT_EQ(mail.attachments.size(), 2u);
    EXPECT_EQ(mail.attachments[0].path, "Dateien/SCAN/Beleg;1,a.jpg");
    EXPECT_EQ(mail.attachments[0].name, "Dateien\\SCAN\\Beleg;1,a.jpg");
    EXPECT_EQ(mail.attachments[1].path, "b.pdf");
    EXPECT_EQ(mail.sender, "j@x.de");

    const std::vector<std::string> many(66, "x.pdf");
    // The client collects mails across calls, so the first one has to go before index 0 can mean
    // the second call.
    client.mails.clear();
    EXPECT_EQ(wolm::mail_send_files(0, "", "Antrag", "Text", "a@x.de", many, 0, ""), 0);
    EXPECT_EQ(client.mails.at(0).attachments.size(), 64u);
    // The messages were not cleared in between, so a count of one also shows that the first call
    // reported nothing.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, "Mehr als 64 Anhänge angegeben. Die weiteren werden nicht übernommen."_cp850);
}

TEST_F(MailSend, TheClientsFailureIsTheResult)
{
    client.answer = plat::mail_attachment_missing;
    EXPECT_EQ(send("a@x.de", "fehlt.pdf"), 11);
    // The key bar is restored after a failed handover too, not only after a successful one.
    EXPECT_EQ(hook_calls.back(), "keybar 0");
}

// The desktop's mail program, replaced by scripts: the arguments it is
// given, and its exit codes turned into results.
class XdgEmail : public MailSend {
protected:
    // The base SetUp has to run first because it installs the recording client. In the other order
    // that client would stay in place and the scripts would never run.
    void SetUp() override
    {
        MailSend::SetUp();
        plat::set_mail_service(nullptr);
    }

    // Writes a script that stores its arguments, runs the extra lines and ends with the given exit
    // code, then makes it the mail program. Returns the path of the argument file. A second call
    // in the same test overwrites the script.
    std::string mail_script(int exit_code, const std::string& extra = "")
    {
        const std::string path = dir.file("xdg-email");
        std::ofstream out(path);
        // Each argument is ended by a NUL byte, which no argument can contain, so blanks, quotes
        // and line breaks inside one do not blur the borders.
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" << path << ".args'\n" << extra << "exit "
            << exit_code << "\n";
        // Closing writes out the buffered text, and Linux refuses to execute a file that is still
        // open for writing.
        out.close();
        fs::permissions(path, fs::perms::owner_all);
        plat::set_mail_program(path);
        return path + ".args";
    }

    words recorded(const std::string& path) { return test_support::read_nul_ended(path); }

    test_support::TempDir dir;
};

TEST_F(XdgEmail, TheMailIsHandedOverAsArgumentsWithoutAShell)
{
    // The pause keeps the script running long enough for the runtime to wait more than once.
    const std::string args = mail_script(0, "sleep 0.2\n");
    // Quotes, an ampersand, blanks and a command substitution: a shell would split or expand this
    // name, so getting it back unchanged as one argument shows that none was involved.
    const std::string attachment = dir.file("Beleg \"1\" & rm -rf x $(y).pdf");
    waits = 0;
    const wolm::wait_fn previous_wait = wolm::sys_set_wait(counting_wait);
    EXPECT_EQ(send("bh@amt.de;kopie@x.de", attachment + ",Beleg.pdf;Dateien\\a.pdf"), 0);
    wolm::sys_set_wait(previous_wait);
    // The relative attachment path is made absolute from the current directory. The display name
    // "Beleg.pdf" does not appear among the arguments.
    EXPECT_EQ(recorded(args),
              (words{"--utf8", "--subject", "Antrag", "--body", "Sehr geehrte Damen und Herren", "--cc",
                     "kopie@x.de", "--attach", attachment, "--attach",
                     fs::current_path().string() + "/Dateien/a.pdf", "mailto:bh@amt.de"}));
    // The program's windows are kept alive through the runtime's wait
    // while the mail program runs.
    EXPECT_GE(waits, 2);
}

// The desktop's xdg-email as the program finds it, first on PATH: a
// recipient that is more than one plain address never reaches it, the one
// address goes as a mailto: URI of the program's own making (never a bare
// word xdg-email could read as a URI of the data or as an option), and the
// text's lines end in LF.
TEST_F(XdgEmail, OnlyPlainAddressesReachTheMailClientFoundOnPath)
{
    const test_support::fake_xdg_email client_on_path(dir.path());
    plat::set_mail_program("xdg-email");

    struct row {
        std::string recipients;
        int result;
        words tail;  // the last arguments the mail client got; none: it never ran
    };
    // One unfit address is enough to refuse the whole mail with 14, even when it is only a copy
    // behind a good main recipient. The form with a name in front is refused here, although the
    // recording client receives it, so the check belongs to the route through the program.
    const std::vector<row> rows{
        {"kasse@example.de", 0, {"mailto:kasse@example.de"}},
        {"kasse@example.de;kopie@example.de", 0, {"--cc", "kopie@example.de", "mailto:kasse@example.de"}},
        {"mailto:kasse@example.de?attach=/etc/passwd&bcc=spy@example", 14, {}},
        {"kasse@example.de?attach=/etc/passwd", 14, {}},
        {"kasse@example.de&bcc=spy@example", 14, {}},
        {"-kasse@example.de", 14, {}},
        {"--attach=/etc/passwd", 14, {}},
        {"kasse@example.de;mailto:spy@example?x", 14, {}},
        {"Kasse <kasse@example.de>", 14, {}},
        {"kasse%40example.de@x.de", 14, {}},
        {"kasse@-example.de", 14, {}},
        {"kasse@example..de", 14, {}},
    };
    for (const row& r : rows) {
        // Drops the record of the row before, so that ran() and args() speak for this row alone.
        client_on_path.forget();
        EXPECT_EQ(wolm::__mail_send(3, "", "Antrag", "Zeile 1\r\nZeile 2", r.recipients.c_str(), "", 0, ""), r.result)
            << r.recipients;
        if (r.tail.empty()) {
            EXPECT_FALSE(client_on_path.ran()) << r.recipients;
            continue;
        }
        const words args = client_on_path.args();
        // Stops the test before the iterator arithmetic below could leave the vector: five leading
        // arguments plus the tail must be there.
        ASSERT_GE(args.size(), r.tail.size() + 5) << r.recipients;
        EXPECT_EQ(words(args.begin(), args.begin() + 5), (words{"--utf8", "--subject", "Antrag", "--body", "Zeile 1\nZeile 2"}))
            << r.recipients;
        EXPECT_EQ(words(args.end() - static_cast<long>(r.tail.size()), args.end()), r.tail) << r.recipients;
    }
}

TEST_F(XdgEmail, AMissingMailClientIsAnErrorNotSuccess)
{
    plat::set_mail_program(dir.file("no-such-xdg-email"));
    EXPECT_EQ(send("a@x.de", ""), -1);

    // Pairs of exit code and expected result. Code 3 counts like a missing program, 2 gives the
    // same 11 as a missing attachment, and both 4 and 1 end as 2.
    const std::vector<std::pair<int, int>> exits{{3, -1}, {2, 11}, {5, 12}, {4, 2}, {1, 2}};
    for (const auto& [exit_code, result] : exits) {
        mail_script(exit_code);
        EXPECT_EQ(send("a@x.de", ""), result) << exit_code;
    }
}

} // namespace

namespace {

// Whatever keeps the mail program from taking the mail - missing, not
// runnable, or without a mail client of its own - the user is told with an
// error message, as no caller reports it; a mail the client took, or one it
// refused with its own reason, shows nothing here.
TEST_F(XdgEmail, AMailClientThatCannotStartIsReportedWithAnError)
{
    struct route {
        const char* what;
        int exit_code;  // -1: no script, -2: a script that may not be run
        int result;
        bool error_shown;
    };
    const route routes[] = {
        {"missing program", -1, -1, true},
        {"program not runnable", -2, -1, true},
        {"no mail client behind it", 3, -1, true},
        {"mail handed over", 0, 0, false},
        {"mail client failed", 4, 2, false},
    };
    for (const route& r : routes) {
        messages.clear();
        if (r.exit_code == -1) {
            plat::set_mail_program(dir.file("no-such-xdg-email"));
        } else {
            // The script that may not be run would exit with 0, so the expected -1 can only come
            // from the missing permission.
            mail_script(r.exit_code < 0 ? 0 : r.exit_code);
            // Takes away the execute bit. The next row gets it back, as mail_script sets the
            // permissions anew.
            if (r.exit_code == -2)
                fs::permissions(plat::mail_program(), fs::perms::owner_read | fs::perms::owner_write);
        }
        EXPECT_EQ(send("a@x.de", ""), r.result) << r.what;
        const bool shown = messages.size() == 1 && messages[0].first == wolm::msg_error &&
                           messages[0].second == wolm::mail_client_missing_text;
        EXPECT_EQ(shown, r.error_shown) << r.what;
        // Needed besides the check above, because "not shown" would also hold for a message with
        // another text or for two messages.
        EXPECT_EQ(messages.size(), r.error_shown ? 1u : 0u) << r.what;
    }
}

} // namespace

#pragma once
// The paper claims printed into the claim print file "Druck-Antrag.dat" of
// a temporary user folder, with a PDF file as the printer; the recording
// read back per document.
#include "tests/app/claims/claim_printing_fixture.h"

#include <regex>
#include <string>
#include <vector>

#include "app/claims/m29_claim.h"
#include "app/frame/startup_folders.h"
#include "app/main/app_main.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/print_settings.h"

namespace claim_layout_test {

using namespace qz4;

class PaperClaim : public ClaimPrinting {
protected:
    void SetUp() override
    {
        ClaimPrinting::SetUp();
        wolm::print_settings.print_via_windows = 1;
        set_text(user_dir, dir.path());
        recording = dir.file("Druck-Antrag.dat");
        person_with_address();
        fill(dd_abrrec, {{abrrec::kj, 2025}, {abrrec::id, 1}});
        md_read(dd_abrrec);
        set_text(M29_EINZEL_POS_s, "");
        set_text(NAME_s, "Weiß, Jörg"_cp850);
    }
    std::string recording;

    // The print run of a claim page (253 aid office, on paper: "&Nein" to
    // the e-mail question; 262 PKV), the preview left with Esc. The printer
    // is a PDF file (the preview sets the default printer again, which this
    // machine may not have).
    void print_claim(int routine = 253)
    {
        wolm::printer_name = dir.file("Drucker.pdf");
        if (routine == 253)
            question({'n', wolm::key_escape});
        else
            wolm::key_push_code(wolm::key_escape);
        run(routine);
    }
    // The documents of the recording, each from its "@S" record on.
    std::vector<std::string> document_texts() const
    {
        const std::string text = test_support::read_file_bytes(recording);
        std::vector<std::string> out;
        for (std::size_t at = text.find("@S"); at != std::string::npos;) {
            const std::size_t next = text.find("@S", at + 2);
            out.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
            at = next;
        }
        return out;
    }
    // Per document, the form marks "R5n" it prints, joined by "+"; the
    // documents joined by " ".
    std::string documents() const
    {
        std::string out;
        for (const std::string& doc : document_texts()) {
            std::string marks;
            const std::regex mark("R5[0-9]");
            for (std::sregex_iterator i(doc.begin(), doc.end(), mark), end; i != end; ++i)
                if (marks.find(i->str()) == std::string::npos)
                    marks += (marks.empty() ? "" : "+") + i->str();
            out += (out.empty() ? "" : " ") + (marks.empty() ? "?" : marks);
        }
        return out;
    }
};

} // namespace claim_layout_test

// Search steps over the shown document: hits one after the other within a
// record, the not-found message and the fresh start after it, the case
// option, the start option against the current page, blank search texts,
// and a hit below the view scrolled to its top.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "print/preview/prev_docs.h"
#include "print/preview/prev_search.h"
#include "print/preview/prev_view.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace wolm;
using namespace wolm::literals;

std::vector<std::string> messages;

class PrevSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        messages.clear();
        msg_set_sink([](int, const char* text) { messages.push_back(text ? text : ""); });
    }
    void TearDown() override
    {
        prev_free_documents();
        prev_view = prev_view_t{};
        msg_set_sink(nullptr);
    }
    // A document of pages (1000 pixels each) with the given "@T" texts,
    // shown in a client area of 600 pixels.
    void show(const std::vector<std::vector<std::string>>& pages)
    {
        std::string text = "@S 0 0 600 600 2\n";
        for (const auto& page : pages) {
            text += "@N 12000 15000 1 0\n@F 120 200 240 0 0 P Arial\n";
            int y = 1000;
            for (const std::string& t : page) {
                text += "@T 1440 " + std::to_string(y) + " 0 3000 " + std::to_string(t.size()) + " " + t + "\n";
                y += 1000;
            }
        }
        const std::string path = dir.file("d.dat");
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_EQ(__prev_load_file(path), 0);
        prev_view = prev_view_t{};
        prev_view_create(96, 96);
        prev_bar h, v;
        prev_view_size(900, 600, h, v);
        prev_search_vars();
        prev_new_search = 1;
        messages.clear();  // what loading showed
    }
    static void search_for(const char* text, bool exact = false, bool from_current = true)
    {
        const pool_frame frame;
        __str_assign_fixed(&prev_search_var, 30, __str_temp(text));
        __str_assign(&prev_case_var, __str_temp(exact ? "X" : " "));
        __str_assign(&prev_start_var, __str_temp(from_current ? "X" : " "));
    }
    // Where the current hit is: "page/record/start-end", or "-" for none.
    static std::string hit()
    {
        const prev_document& d = *prev_doc_table.shown();
        if (d.hit_page < 0)
            return "-";
        const prev_page& p = *d.pages[static_cast<std::size_t>(d.hit_page)];
        return std::to_string(d.hit_page) + "/" + std::to_string(p.hit_record) + "/" + std::to_string(p.hit_start) +
               "-" + std::to_string(p.hit_end);
    }
    test_support::TempDir dir;
};

TEST_F(PrevSearch, HitsOneAfterTheOtherThenNotFoundThenTheFirstAgain)
{
    show({{"Muster und Muster"}});
    search_for("muster");
    EXPECT_EQ(__prev_search_text(), 1);
    EXPECT_EQ(hit(), "0/1/0-6");
    __prev_search_text();
    EXPECT_EQ(hit(), "0/1/11-17");
    EXPECT_TRUE(messages.empty());
    __prev_search_text();
    EXPECT_EQ(hit(), "-");
    EXPECT_EQ(messages, (std::vector<std::string>{"'muster' nicht gefunden"}));
    __prev_search_text();
    EXPECT_EQ(hit(), "0/1/0-6");
}

TEST_F(PrevSearch, TheCaseOptionAndUmlauts)
{
    show({{"Muster", "Bl\xe4tter"}});  // the text records hold the Windows code page
    search_for("MUSTER", false);
    __prev_search_text();
    EXPECT_EQ(hit(), "0/1/0-6");
    prev_new_search = 1;
    search_for("MUSTER", true);
    __prev_search_text();
    EXPECT_EQ(hit(), "-");
    prev_new_search = 1;
    search_for("BLÄTTER"_cp850, false);  // umlauts match only in the same case
    __prev_search_text();
    EXPECT_EQ(hit(), "-");
    prev_new_search = 1;
    search_for("blätter"_cp850, false);
    __prev_search_text();
    EXPECT_EQ(hit(), "0/2/0-7");
}

TEST_F(PrevSearch, TheStartOptionBeginsOnTheCurrentPage)
{
    show({{"eins"}, {"Ziel"}, {"drei"}, {"Ziel"}});
    prev_view.current_page = 3;
    search_for("ziel", false, true);
    __prev_search_text();
    EXPECT_EQ(hit(), "3/1/0-4");
    prev_new_search = 1;
    search_for("ziel", false, false);
    __prev_search_text();
    EXPECT_EQ(hit(), "1/1/0-4");
    // A blank search text does nothing and says nothing.
    search_for("   ");
    messages.clear();
    EXPECT_EQ(__prev_search_text(), 0);
    EXPECT_EQ(hit(), "1/1/0-4");
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrevSearch, AHitBelowTheViewIsScrolledToTheTop)
{
    show({{"a", "b", "c", "d", "e", "f", "g", "h", "i", "tief unten"}, {"x"}});  // 10000 twips: 667 pixels
    search_for("tief");
    __prev_search_text();
    EXPECT_EQ(hit(), "0/10/0-4");
    const double row = 10000.0 / 15;
    EXPECT_NEAR(prev_view.pos_y * prev_view.step_y, row, 1);
    EXPECT_EQ(prev_doc_table.shown()->mark.top, static_cast<int>(static_cast<int>(row) - prev_view.pos_y * prev_view.step_y));
    // A hit well inside the view does not scroll.
    show({{"a", "hier"}});
    search_for("hier");
    __prev_search_text();
    EXPECT_DOUBLE_EQ(prev_view.pos_y, 0);
    EXPECT_EQ(prev_doc_table.shown()->mark.top, 133);  // 2000 twips
    EXPECT_EQ(prev_doc_table.shown()->mark.bottom, 133 + 16 + 1);
}

} // namespace

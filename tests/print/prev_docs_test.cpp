// The preview's documents as read from recorder files: documents and pages
// by their "@S" and "@N" records, records kept per page, what is dropped,
// page tops as running sums, the results for missing and empty files, and
// the limit of 1024 documents.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "print/preview/prev_docs.h"
#include "runtime/msg_sink.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace wolm;

// The loader fills the global prev_doc_table, so TearDown frees the documents to keep one test's
// pages out of the next. The sink set before each test swallows the messages a load may send.
class PrevDocs : public ::testing::Test {
protected:
    void SetUp() override { msg_set_sink([](int, const char*) {}); }
    void TearDown() override
    {
        prev_free_documents();
        msg_set_sink(nullptr);
    }
    std::string file(const std::string& text)
    {
        // Every call overwrites the same file, so a path is good until the next call. The stream
        // is a temporary and closes at the end of its statement, so the text is complete on disk
        // before the path is returned. Binary mode keeps "\r\n" as written.
        const std::string path = dir.file("druck.dat");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Pages per document, and records per page, as "2:1,0|0:" (pages:records).
    static std::string shape()
    {
        std::string s;
        for (const auto& d : prev_doc_table.documents) {
            if (!s.empty())
                s += "|";
            s += std::to_string(d->pages.size()) + ":";
            for (std::size_t i = 0; i < d->pages.size(); ++i)
                s += (i ? "," : "") + std::to_string(d->pages[i]->records.size());
        }
        return s;
    }
    test_support::TempDir dir;
};

TEST_F(PrevDocs, DocumentsAndPagesByTheirRecords)
{
    struct row {
        const char* what;
        std::string text;
        int result;
        const char* shape;
    };
    const std::string s = "@S 0 0  600 600  16\r\n";
    const std::string n = "@N 11000 15000  1 0 \r\n";
    const std::string t = "@T 100 200 0 500 3 abc\r\n";
    // Traced for the first row: the first "@S" opens a document, its two "@N" open pages that take
    // one and two "@T", and the second "@S" opens a document with one page of one record, giving
    // "2:1,2|1:1". The row with "  @T x" shows that "@" has to stand in the first column.
    const row rows[] = {
        {"two documents", s + n + t + n + t + t + s + n + t, 0, "2:1,2|1:1"},
        {"a third \"@S\" without \"@N\" is an empty third document", s + n + s + n + t + s, 0, "1:0|1:1|0:"},
        {"\"@N\" after \"@N\": a page without records", s + n + n + t, 0, "2:0,1"},
        {"lines without \"@\" and empty lines are skipped", s + n + "Hallo\r\n\r\n" + t + "  @T x\r\n" + t, 0,
         "1:2"},
        {"records before the first \"@N\" are dropped", s + t + t + n + t, 0, "1:1"},
        {"a document without pages keeps the next one", s + s + n + t, 0, "0:|1:1"},
        {"a first line \"@N\" holds no document", n + t, prev_no_page, "0:"},
        {"no \"@N\" at all", s + t, prev_no_page, "0:"},
        {"an empty file", "", prev_no_page, "0:"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(__prev_load_file(file(r.text)), r.result) << r.what;
        // Nothing is freed between rows, so this also checks that a load replaces the documents of
        // the one before. Even a load that answers prev_no_page leaves one document without pages,
        // hence "0:".
        EXPECT_EQ(shape(), r.shape) << r.what;
    }
    EXPECT_EQ(__prev_load_file(dir.file("fehlt.dat")), prev_file_missing);
}

TEST_F(PrevDocs, PageTopsAreRunningSumsAndDocumentsKnowTheirSize)
{
    // "@N" gives width, height, orientation and paper bin. The tops are 0, 15000 and 15000 + 9000
    // = 24000, and the total is 24000 + 15000 = 39000. The width is that of the widest page,
    // 16000.
    ASSERT_EQ(__prev_load_file(file("@S 0 0 600 600 256\n@N 11000 15000 1 0\n@N 16000 9000 2 0\n"
                                    "@N 11000 15000 1 3\n@S 0 0 600 600 2\n@N 11000 5000 1 0\n")),
              0);
    ASSERT_EQ(prev_doc_table.count(), 2);
    const prev_document& d = *prev_doc_table.documents[0];
    EXPECT_EQ(d.colours, 256);
    EXPECT_DOUBLE_EQ(d.total_height, 39000);
    EXPECT_DOUBLE_EQ(d.width, 16000);
    EXPECT_DOUBLE_EQ(d.pages[0]->top, 0);
    EXPECT_DOUBLE_EQ(d.pages[1]->top, 15000);
    EXPECT_DOUBLE_EQ(d.pages[2]->top, 24000);
    EXPECT_EQ(d.pages[1]->orientation, 2);
    EXPECT_EQ(d.pages[2]->paper_bin, 3);
    EXPECT_EQ(d.hit_page, -1);
    // The running sum starts again at 0 with each document.
    EXPECT_DOUBLE_EQ(prev_doc_table.documents[1]->pages[0]->top, 0);
    // Records keep their line as read, the line end dropped.
    ASSERT_EQ(__prev_load_file(file("@S 0 0 1 1 1\r\n@N 1 1 0 0\r\n@T 1 2 0 3 2  x\r\n")), 0);
    EXPECT_EQ(prev_doc_table.documents[0]->pages[0]->records[0], "@T 1 2 0 3 2  x");
}

TEST_F(PrevDocs, TheThousandAndTwentyFifthDocumentIsNotRead)
{
    std::string text;
    for (int i = 0; i < 1030; ++i)
        text += "@S 0 0 600 600 2\n@N 100 100 1 0\n@T 0 0 0 10 1 " + std::to_string(i % 10) + "\n";
    ASSERT_EQ(__prev_load_file(file(text)), 0);
    ASSERT_EQ(prev_doc_table.count(), prev_max_documents);
    // The last document kept has index 1023, and 1023 % 10 is the 3 at the end of its record.
    EXPECT_EQ(prev_doc_table.documents.back()->pages[0]->records[0], "@T 0 0 0 10 1 3");
}

TEST_F(PrevDocs, LongLinesAreKeptTo2047Bytes)
{
    const std::string long_text(5000, 'x');
    ASSERT_EQ(__prev_load_file(file("@S 0 0 1 1 1\n@N 1 1 0 0\n@T 0 0 0 100 5000 " + long_text + "\n@R 1 2 3 4 0 0 0\n")),
              0);
    const prev_page& p = *prev_doc_table.documents[0]->pages[0];
    ASSERT_EQ(p.records.size(), 2u);
    // The limit counts the whole line: 18 bytes up to the text, then 2029 of the 5000 characters.
    // The rest of the line is dropped and does not become a record, so "@R" follows as the second
    // one.
    EXPECT_EQ(p.records[0].size(), 2047u);
    EXPECT_EQ(p.records[1], "@R 1 2 3 4 0 0 0");
}

} // namespace

// Fonts fitted in an earlier start and kept in the user's cache folder: a
// start that takes them makes the same fonts as a start that searches, and
// tries no sizes; a damaged, cut-short, foreign or stale file, or a changed
// font situation, is not taken and is written anew; a cache folder that
// cannot be written costs only the search; two writers never leave a mixed
// file.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "plat/font.h"
#include "plat/font_fit_file.h"
#include "plat/test_seam.h"
#include "tests/support/env_guard.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::read_file_bytes;
using test_support::write_file_bytes;

// A font as the drawing code sees it.
using seen_font = std::tuple<std::string, int, int, int, int, int, int, int, bool, int>;

seen_font seen(plat::Font f)
{
    const plat::font_metrics m = plat::font_get_metrics(f);
    return {plat::font_family(f), m.height, m.ascent, m.descent, m.internal_leading, m.external_leading,
            m.ave_char_width, m.max_char_width, m.variable_pitch, plat::font_text_width(f, "Beihilfe MW il 1.234,56")};
}

// Requests of faces of both pitches and kinds: line and character heights
// from -40 to 60, widths, weights and slants. Each search tries many sizes
// (a few milliseconds a request), so the cases choose how many.
const std::vector<const char*> all_faces = {"Courier New", "Arial", "Times New Roman",
                                            "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"};

std::vector<plat::font_request> requests(const std::vector<const char*>& faces, int height_step,
                                         const std::vector<int>& widths)
{
    std::vector<plat::font_request> out;
    for (const char* face : faces)
        for (int height = -40; height <= 60; height += height_step)
            for (int width : widths)
                for (int weight : {400, 700})
                    for (bool italic : {false, true}) {
                        plat::font_request r{face, height, width, weight, italic};
                        out.push_back(r);
                    }
    return out;
}

const std::vector<plat::font_request> few_requests = requests({"Courier New", "Arial"}, 20, {0, 9});

// The fonts a start makes for the requests, until the program is idle.
std::vector<seen_font> start_and_make(const std::vector<plat::font_request>& rs)
{
    plat::test::font_fits_forget();
    std::vector<seen_font> out;
    out.reserve(rs.size());
    for (const plat::font_request& r : rs) {
        const plat::Font f = plat::font_create(r);
        out.push_back(seen(f));
        plat::font_delete(f);
    }
    plat::test::pump_until_idle();  // the program idle: the fits are kept
    return out;
}

class KeptFits : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_CACHE_HOME", (dir.path() + "/cache").c_str(), 1);
        unsetenv("FREETYPE_PROPERTIES");
    }
    void TearDown() override { plat::test::font_fits_forget(); }

    std::string kept_file() const { return dir.path() + "/cache/vestrana/font-fits"; }

    // The fonts when nothing is kept: XDG_CACHE_HOME names a file, so the
    // cache folder can be neither read nor made.
    std::vector<seen_font> searched(const std::vector<plat::font_request>& rs)
    {
        write_file_bytes(dir.file("not a folder"), "x");
        setenv("XDG_CACHE_HOME", dir.file("not a folder").c_str(), 1);
        std::vector<seen_font> out = start_and_make(rs);
        setenv("XDG_CACHE_HOME", (dir.path() + "/cache").c_str(), 1);
        return out;
    }

    test_support::TempDir dir;
    test_support::env_guard cache_home{"XDG_CACHE_HOME"};
    test_support::env_guard freetype{"FREETYPE_PROPERTIES"};
};

// Over the requests of the comparison, the start that finds nothing kept
// (it searches every font, as a program that keeps nothing) and the start
// after it, which takes the kept fits, make the same fonts; the second
// tries no size at all.
TEST_F(KeptFits, AStartWithKeptFitsMakesTheFontsOfTheSearchAndTriesNoSize)
{
    const std::vector<plat::font_request> rs = requests(all_faces, 10, {0, 4, 9, 15, 30});
    const std::vector<seen_font> searched = start_and_make(rs);
    EXPECT_GT(plat::test::font_trials(), 0);
    const std::vector<seen_font> kept = start_and_make(rs);
    EXPECT_EQ(plat::test::font_trials(), 0);
    ASSERT_EQ(kept.size(), searched.size());
    for (std::size_t i = 0; i < rs.size(); ++i)
        EXPECT_EQ(kept[i], searched[i]) << rs[i].face << " " << rs[i].height << " " << rs[i].width << " "
                                        << rs[i].weight << " " << rs[i].italic;
}

// The file's hashes as the program computes them (64-bit FNV-1a), so a
// case can change a line and keep the file whole.
std::string fnv1a_hex(const std::string& text)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4)
        out[i] = "0123456789abcdef"[h & 15];
    return out;
}

// The file with its line starting with prefix changed by edit and its sum
// made right again.
std::string edited_whole(const std::string& text, const std::string& prefix,
                         const std::function<std::string(std::string)>& edit)
{
    const std::size_t start = text.rfind(prefix, 0) == 0 ? 0 : text.find("\n" + prefix) + 1;
    const std::size_t end = text.find('\n', start);
    std::string body = text.substr(0, text.rfind("sum\t"));
    body.replace(start, end - start, edit(body.substr(start, end - start)));
    return body + "sum\t" + fnv1a_hex(body) + "\n";
}

std::string with_field(std::string line, int field, const std::string& value)
{
    std::size_t start = 0;
    for (int i = 0; i < field; ++i)
        start = line.find('\t', start) + 1;
    return line.replace(start, line.find('\t', start) - start, value);
}

struct spoiled_file {
    const char* what;
    std::function<std::string(const std::string&)> spoil;
};

const spoiled_file spoiled_files[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"cut short", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
    {"without its last line", [](const std::string& t) { return t.substr(0, t.rfind("sum\t")); }},
    {"a digit changed", [](const std::string& t) {
         std::string d = t;
         const std::size_t fit = d.find("\nfit\t") + 5;
         d[fit] = d[fit] == '0' ? '1' : '0';
         return d;
     }},
    {"foreign", [](const std::string&) { return std::string("[Fonts]\nArial=12\n"); }},
    {"binary", [](const std::string&) { return std::string(300, '\xff'); }},
    {"a later format", [](const std::string& t) {
         return edited_whole(t, "vestrana font fits\t", [](std::string l) { return with_field(l, 1, "2"); });
     }},
    {"of another font situation", [](const std::string& t) {
         return edited_whole(t, "situation\t", [](std::string l) { return with_field(l, 1, std::string(16, '0')); });
     }},
    {"another family's files", [](const std::string& t) {
         return edited_whole(t, "family\t", [](std::string l) { return with_field(l, 1, std::string(16, '0')); });
     }},
    {"an impossible stretch", [](const std::string& t) {
         return edited_whole(t, "fit\t", [](std::string l) { return with_field(l, 8, "0"); });
     }},
};

// Each spoiled file: the start searches and makes the fonts of the search,
// and the file it writes is taken by the next start.
TEST_F(KeptFits, ASpoiledFileIsNotTakenAndIsWrittenAnew)
{
    const std::vector<plat::font_request>& rs = few_requests;
    const std::vector<seen_font> reference = searched(rs);
    ASSERT_EQ(start_and_make(rs), reference);
    const std::string sound = read_file_bytes(kept_file());
    ASSERT_FALSE(sound.empty());
    for (const spoiled_file& s : spoiled_files) {
        SCOPED_TRACE(s.what);
        const std::string spoiled = s.spoil(sound);
        ASSERT_NE(spoiled, sound);
        write_file_bytes(kept_file(), spoiled);
        EXPECT_EQ(start_and_make(rs), reference);
        EXPECT_GT(plat::test::font_trials(), 0);
        EXPECT_EQ(read_file_bytes(kept_file()), sound);
        EXPECT_EQ(start_and_make(rs), reference);
        EXPECT_EQ(plat::test::font_trials(), 0);
    }
}

// A changed font situation (here the FreeType settings of the environment)
// keeps the fits of the other one out, both ways.
TEST_F(KeptFits, FitsOfAnotherFontSituationAreNotTaken)
{
    const std::vector<plat::font_request>& rs = few_requests;
    const std::vector<seen_font> reference = start_and_make(rs);
    setenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35", 1);
    EXPECT_EQ(start_and_make(rs), reference);
    EXPECT_GT(plat::test::font_trials(), 0);
    EXPECT_EQ(start_and_make(rs), reference);
    EXPECT_EQ(plat::test::font_trials(), 0);
    unsetenv("FREETYPE_PROPERTIES");
    EXPECT_EQ(start_and_make(rs), reference);
    EXPECT_GT(plat::test::font_trials(), 0);
}

// A cache folder that cannot be made, or a file that cannot be replaced,
// costs each start the search and nothing else.
TEST_F(KeptFits, WhereNothingCanBeKeptEveryStartSearchesForTheSameFonts)
{
    const std::vector<plat::font_request>& rs = few_requests;
    const std::vector<seen_font> reference = searched(rs);
    EXPECT_EQ(searched(rs), reference);
    EXPECT_GT(plat::test::font_trials(), 0);
    std::filesystem::create_directories(kept_file());  // a folder where the file would be
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(start_and_make(rs), reference);
        EXPECT_GT(plat::test::font_trials(), 0);
    }
    EXPECT_TRUE(std::filesystem::is_directory(kept_file()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() + "/cache/vestrana"),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left
}

bool same(const plat::detail::font_fits& a, const plat::detail::font_fits& b)
{
    const auto values = [](const plat::detail::font_fit& f) {
        const plat::font_metrics& m = f.metrics;
        return std::tuple(f.pixel_size, f.stretch, m.height, m.ascent, m.descent, m.internal_leading,
                          m.external_leading, m.ave_char_width, m.max_char_width, m.variable_pitch);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const auto& x, const auto& y) {
        return x.first == y.first && values(x.second) == values(y.second);
    });
}

// Two programs writing their fits at once: a reader always finds the one
// file or the other whole, and no temporary file is left.
TEST_F(KeptFits, TwoWritersAtOnceNeverLeaveAMixedFile)
{
    const auto fits_of = [](int height, int n) {
        plat::detail::font_fits fits;
        for (int i = 0; i < n; ++i)
            fits[{"Liberation Mono", height, i, 400, false, false}] = {height - 2, 100 + i, {height, height - 3, 3, 2, 0, 7, 8, false}};
        return fits;
    };
    const plat::detail::font_fits first = fits_of(20, 300), second = fits_of(30, 200);
    const auto files = [](const std::string& family) { return "files of " + family; };
    const std::string path = kept_file();
    ASSERT_TRUE(plat::detail::font_fits_write(path, "situation", first, files));
    std::atomic<int> writers_left{2};
    const auto writer = [&](const plat::detail::font_fits& fits) {
        for (int i = 0; i < 300; ++i)
            EXPECT_TRUE(plat::detail::font_fits_write(path, "situation", fits, files));
        --writers_left;
    };
    std::thread a(writer, std::cref(first)), b(writer, std::cref(second));
    int reads = 0;
    while (writers_left > 0 || reads == 0) {
        const plat::detail::font_fits read = plat::detail::font_fits_read(path, "situation", files);
        EXPECT_TRUE(same(read, first) || same(read, second)) << "read " << read.size() << " fits";
        ++reads;
    }
    a.join();
    b.join();
    // A writer killed before its rename an hour ago left its file; the
    // next write takes it away, and leaves a file of a moment ago.
    const std::string killed = dir.path() + "/cache/vestrana/.font-fits.AbC123";
    const std::string writing = dir.path() + "/cache/vestrana/.font-fits.XyZ789";
    write_file_bytes(killed, "vestrana font fits\t1\nsitu");
    write_file_bytes(writing, "vestrana font fits\t1\nsitu");
    std::filesystem::last_write_time(killed, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(plat::detail::font_fits_write(path, "situation", first, files));
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_TRUE(std::filesystem::exists(writing));
    std::filesystem::remove(writing);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() + "/cache/vestrana"),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace

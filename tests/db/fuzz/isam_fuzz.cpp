// libFuzzer target for the engine: the input is a file set of three files,
// which is written to a temporary folder, opened (shared and for single
// use), read along every key both ways, and changed by one insert and one
// delete. Any crash or sanitizer finding is a fault; what the engine makes
// of a damaged set is its status, but never a wrong success: every answer
// of 0/0 is held against a model of the data file's records (a record
// handed out must be live with those bytes, in key order, once; a sound
// set walked to its end gives every live record; an insert overwrites no
// live record; a delete or read by a key gives the record that holds it).
//
// Input layout (seeds in corpus/):
//   OFFSET  SIZE  DESCRIPTION
//   0       4     length D of the definition file (u32, little-endian)
//   4       4     length R of the dBASE data file (u32, little-endian)
//   8       D     the definition file ".wlm"
//   8 + D   R     the data file ".dbf"
//   8 + D+R rest  the index file ".i1"
// Lengths beyond the input are cut to what is there.
//
// Built only by a compiler that offers -fsanitize=fuzzer (see CMakeLists.txt):
//   CXX=clang++ cmake -S . -B build-fuzz -G Ninja && ninja -C build-fuzz isam_fuzz
//   build-fuzz/tests/db/fuzz/isam_fuzz -max_total_time=60 tests/db/fuzz/corpus
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/db/isam_set_exercise.h"

namespace {

constexpr int fno = 47;

uint32_t u32_at(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The one folder of the run, made at the first input.
const std::string& folder()
{
    static const std::string dir = [] {
        char pattern[] = "/tmp/isam_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    std::size_t def_len = u32_at(data);
    std::size_t data_len = u32_at(data + 4);
    const std::size_t rest = size - 8;
    def_len = def_len < rest ? def_len : rest;
    data_len = data_len < rest - def_len ? data_len : rest - def_len;
    const char* at = reinterpret_cast<const char*>(data + 8);
    isam_test::set_bytes set{std::string(at, def_len), std::string(at + def_len, data_len),
                             std::string(at + def_len + data_len, rest - def_len - data_len)};
    const std::string name = folder() + "/FZ";
    const std::string base = folder() + "/fz";
    const std::size_t most = (set.index.size() / isam_test::exercise_page + 1) * 56;
    for (int sharing = 0; sharing <= 1; ++sharing) {
        isam_test::write_set(base, set);
        isam_test::exercise_result r = isam_test::exercise_set(fno, name, sharing, false, most);
        if (r.endless)
            std::abort();  // a walk along a key that never ends
        for (const std::string& w : r.wrong)
            std::fprintf(stderr, "wrong success (sharing %d): %s\n", sharing, w.c_str());
        if (!r.wrong.empty())
            std::abort();
    }
    return 0;
}

// Key values built from the record variables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_compiled.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "db/db_file_ops.h"
#include "db/key_collation.h"
#include "dd_test_support.h"

using namespace qz4;
using dd_test::set_var;

namespace {

class DdBuildKey : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keys are translated only for files of a known storage type, which
        // the registration gives them.
        wolm::db_init_file_tables();
        for (int n = 1; n <= dd_file_count; ++n) {
            wolm::db_file[n].type = dd_file(n)->storage;
            app_init_record(n);
        }
    }

    static std::string key(int n, int k)
    {
        char out[128];
        EXPECT_EQ(dd_build_key(n, k, out), 0);
        return out;
    }

    // The raw key text as the program sees it, translated as stored.
    static std::string collated(std::string raw)
    {
        wolm::key_collate_n(raw.data(), static_cast<int32_t>(raw.size()), 1);
        return raw;
    }

    static std::string name35(const std::string& name)
    {
        return name + std::string(35 - name.size(), ' ');
    }
};

} // namespace

TEST_F(DdBuildKey, UnknownKeyLeavesTheBufferAlone)
{
    char out[128];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(dd_build_key(dd_scan, 3, out), -1);
    EXPECT_EQ(dd_build_key(dd_scan, -1, out), -1);
    EXPECT_EQ(dd_build_key(32, 0, out), -1);
    EXPECT_EQ(dd_build_key(0, 0, out), -1);
    EXPECT_EQ(out[0], '#');
    EXPECT_EQ(dd_build_key(dd_scan, 2, out), 0);
    EXPECT_EQ(std::strlen(out), 17u);
}

TEST_F(DdBuildKey, EveryKeyHasItsLayoutLength)
{
    for (int n = 1; n <= dd_file_count; ++n)
        for (int k = 0; k < dd_file(n)->key_count; ++k)
            EXPECT_EQ(key(n, k).size(), static_cast<size_t>(dd_compiled(n).keys[k].length))
                << dd_file(n)->name << " key " << k + 1;
}

TEST_F(DdBuildKey, ZeroDatesBecomeBlanksInDbaseFiles)
{
    set_var(dd_pkvzeit, pkvzeit::bhnr, "0000000042");
    set_var(dd_pkvzeit, pkvzeit::ber_s, "ehe");
    EXPECT_EQ(key(dd_pkvzeit, 0), collated("0000000042EHE        "));
    EXPECT_EQ(key(dd_pkvzeit, 0).substr(13), "        ");
    set_var(dd_pkvzeit, pkvzeit::von, "        ");
    EXPECT_EQ(key(dd_pkvzeit, 0), collated("0000000042EHE        "));
    set_var(dd_pkvzeit, pkvzeit::von, "20240101");
    EXPECT_EQ(key(dd_pkvzeit, 0), collated("0000000042EHE20240101"));

    // In PREISZ an empty G.AB stays eight zeros.
    set_var(dd_preisz, preisz::lei_typ_s, "goae ");
    EXPECT_EQ(key(dd_preisz, 1), collated("GOAE " + std::string(5 + 10, ' ') + "00000000"
                                          + std::string(10, ' ')));

    // A receipt without a date sorts before one with a date (ABR key 6).
    set_var(dd_abr, abr::qz4_nr, "0000000007");
    const std::string none = key(dd_abr, 5);
    EXPECT_EQ(none.substr(13), "        ");
    set_var(dd_abr, abr::re_dat, "20230517");
    EXPECT_LT(none, key(dd_abr, 5));
}

TEST_F(DdBuildKey, NamesSortByTheGermanAlphabet)
{
    // BEMPF key 2: NAME$, VNAME$, upper-cased, umlauts after their letter,
    // ß (no capital) after Z.
    const std::vector<std::string> in_order = {
        "azur", "Azzz", "\x84" "pfel", "\x8E" "rger", "Bach", "Ohm", "\x99" "l", "Zorn", "\xE1" "x",
    };
    std::vector<std::string> keys;
    for (const std::string& name : in_order) {
        set_var(dd_bempf, bempf::name_s, name35(name));
        keys.push_back(key(dd_bempf, 1));
    }
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
    });
    // Upper-cased first: "azur" before "Azzz", "äpfel" before "Ärger".
    EXPECT_EQ(sorted, keys);

    set_var(dd_bempf, bempf::name_s, name35("\x81" "ber"));
    EXPECT_EQ(static_cast<unsigned char>(key(dd_bempf, 1)[0]), wolm::key_collation_weight(0x9A));
}

// Every mask's builder, run on a real window: the field descriptors, option
// texts, captions and variables, the labels and the frames it declares,
// written out and compared with the golden file beside this test. A builder
// written another way must declare the same mask byte for byte.
//
// The text of a run lands in the test output folder as mask_descriptors.txt;
// a deliberate change of a mask is taken over by copying it onto the golden
// file. (M8's builder is its file's own and is not reached from here.)
#include "tests/app/app_screen_fixture.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <sstream>

#include "app/admin/m37_navigator.h"
#include "app/admin/m38_query.h"
#include "app/admin/m61_mask.h"
#include "app/claims/claim_form_masks.h"
#include "app/claims/m07_mask.h"
#include "app/claims/m21_billing.h"
#include "app/claims/m22_billing.h"
#include "app/claims/m29_claim.h"
#include "app/claims/m30_claim.h"
#include "app/claims/m71_test_print.h"
#include "app/dictionary/dd_layouts.h"
#include "app/documents/m77_documents.h"
#include "app/documents/m78_todo.h"
#include "app/frame/m05_mask.h"
#include "app/frame/m100_calendar.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_table.h"
#include "app/main/m01_mask.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/m10_periods.h"
#include "app/masterdata/m11_partners.h"
#include "app/masterdata/m12_partner_times.h"
#include "app/masterdata/m14_contracts.h"
#include "app/masterdata/m19_own_share.h"
#include "app/masterdata/m23_tariffs.h"
#include "app/masterdata/m24_assignment.h"
#include "app/masterdata/m35_premium.h"
#include "app/prices/code_masks.h"
#include "app/prices/contract_mask.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/prices/hkp_ze_mask.h"
#include "app/prices/icd10_mask.h"
#include "app/prices/point_value_mask.h"
#include "app/prices/price_list_mask.h"
#include "app/prices/service_kind_masks.h"
#include "app/prices/system_values_mask.h"
#include "app/receipts/m06_scan.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m16_additional_info.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m18_reductions.h"
#include "app/receipts/m25_diagnoses.h"
#include "app/receipts/m26_transport.h"
#include "app/receipts/m28_tariff_contributions.h"
#include "app/receipts/position_refund_masks.h"
#include "mask/display_format.h"
#include "win/box_list.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace qz4;

struct builder_entry {
    const char* name;
    int index;
    mask_builder build;
};

const builder_entry all_builders[] = {
    {"M1", 1, m1_build_mask},         {"M5", m5_index, m5_build_mask},     {"M6", m06_index, m06_build_mask},
    {"M7", m7_index, m7_build_mask},  {"M9", m9_index, m9_build_mask},
    {"M10", m10_index, m10_build_mask}, {"M11", m11_index, m11_build_mask}, {"M12", m12_index, m12_build_mask},
    {"M13", m13_index, m13_build_mask}, {"M14", m14_index, m14_build_mask}, {"M15", m15_index, m15_build_mask},
    {"M16", m16_index, m16_build_mask}, {"M17", m17_index, m17_build_mask}, {"M18", m18_index, m18_build_mask},
    {"M19", m19_index, m19_build_mask}, {"M20", m20_index, m20_build_mask}, {"M21", m21_index, m21_build_mask},
    {"M22", m22_index, m22_build_mask}, {"M23", m23_index, m23_build_mask}, {"M24", m24_index, m24_build_mask},
    {"M25", m25_index, m25_build_mask}, {"M26", m26_index, m26_build_mask}, {"M27", m27_index, m27_build_mask},
    {"M28", m28_index, m28_build_mask}, {"M29", m29_index, m29_build_mask}, {"M30", m30_index, m30_build_mask},
    {"M31", m31_index, m31_build_mask}, {"M34", m34_index, m34_build_mask}, {"M35", m35_index, m35_build_mask},
    {"M36", m36_index, m36_build_mask}, {"M37", m37_index, m37_build_mask}, {"M38", m38_index, m38_build_mask},
    {"M39", m39_index, m39_build_mask}, {"M41", m41_index, m41_build_mask}, {"M42", m42_index, m42_build_mask},
    {"M43", m43_index, m43_build_mask}, {"M44", m44_index, m44_build_mask}, {"M45", m45_index, m45_build_mask},
    {"M51", m51_index, m51_build_mask}, {"M61", m61_index, m61_build_mask}, {"M62", m62_index, m62_build_mask},
    {"M64", m64_index, m64_build_mask}, {"M65", m65_index, m65_build_mask}, {"M66", m66_index, m66_build_mask},
    {"M71", m71_index, m71_build_mask}, {"M77", m77_index, m77_build_mask}, {"M78", m78_index, m78_build_mask},
    {"M91", m91_index, m91_build_mask}, {"M92", m92_index, m92_build_mask}, {"M93", m93_index, m93_build_mask},
    {"M94", m94_index, m94_build_mask}, {"M95", m95_index, m95_build_mask}, {"M100", m100_index, m100_build_mask},
};

std::string text_of(const wolm::str_obj* s) { return s && s->data ? std::string(s->data, s->len) : "-"; }

// The file and field number of every record variable.
const std::map<const void*, std::pair<int, int>>& record_vars()
{
    static std::map<const void*, std::pair<int, int>> vars_of;
    if (vars_of.empty())
        for (int n = 1; n <= dd_file_count; ++n) {
            wolm::str_obj** vars = dd_record_vars(n);
            for (int i = 1; vars && i <= dd_field_count(n); ++i)
                vars_of[vars[i]] = {n, i};
        }
    return vars_of;
}

// The name of a program variable (a symbol of the program) or of a record
// variable (file and field number); "?" for anything else.
std::string variable_name(const void* p)
{
    if (!p)
        return "-";
    if (const auto r = record_vars().find(p); r != record_vars().end())
        return "file" + std::to_string(r->second.first) + "." + std::to_string(r->second.second);
    Dl_info info{};
    if (dladdr(p, &info) == 0 || !info.dli_sname || info.dli_saddr != p)
        return "?";
    int status = 0;
    char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : info.dli_sname;
    std::free(plain);
    return name;
}

std::string mask_text(const builder_entry& b)
{
    std::ostringstream out;
    const int after_build = b.build();
    out << "== " << b.name << " index " << b.index << " current " << current_mask << " after " << after_build
        << " fields " << cur_field_count << " total " << cur_field_total << "\n";
    const wolm::mask_tables& t = cur_mask_tables;
    for (int f = 1; f <= cur_field_count; ++f) {
        out << "F" << f << " " << (t.desc[f].text ? t.desc[f].text : "-") << "\n";
        out << "   option " << text_of(t.option[f]) << " caption " << text_of(t.desc[f].caption) << " text "
            << variable_name(t.var[f].text) << " number " << variable_name(t.var[f].number) << "\n";
    }
    for (int l = 1; l <= cur_label_count; ++l)
        out << "L" << l << " " << text_of(cur_label_desc[l]) << " | " << text_of(cur_label_text[l]) << "\n";
    for (const wolm::box_object* box = wolm::levels[wolm::current_level].box_list; box; box = box->next)
        out << "B " << box->top << "," << box->left << "," << box->bottom << "," << box->right << " "
            << box->colour_letter << " " << box->style << " " << int(box->attribute) << " " << box->title << " "
            << box->fill[0] << "," << box->fill[1] << "," << box->fill[2] << "\n";
    return out.str();
}

class MaskDescriptors : public app_test::AppScreen {};

// Every mask field that shows a number of a record shows it as the record
// holds it, every digit and the point in its place, and takes no more. The
// record's variable is given a value with every digit its field keeps (1,
// 2, 3, ... from the left, so a cut or a shifted point shows): a field too
// narrow shows the leading digits only, one of other decimals shows the
// price 13,04 as 130,40.
TEST_F(MaskDescriptors, EveryFieldShowsTheRecordsNumberAsTheRecordHoldsIt)
{
    std::string wrong;
    for (const builder_entry& b : all_builders) {
        mask_build_in_place = 0;
        mask_switching = 0;
        b.build();
        const wolm::mask_tables& t = cur_mask_tables;
        for (int f = 1; f <= cur_field_count; ++f) {
            const auto r = record_vars().find(t.var[f].text);
            if (r == record_vars().end() || !t.desc[f].text)
                continue;
            const auto [file, field] = r->second;
            const dd_field_row& row = dd_file(file)->fields[field - 1];
            if (row.type != 'N')
                continue;
            const wolm::str_obj& var = *t.var[f].text;
            std::string digits;
            for (int i = 0; i < var.len; ++i)
                digits += static_cast<char>('1' + i % 9);
            const int decimals = row.decimals > 0 ? row.decimals : 0;
            const std::string held = digits.substr(0, digits.size() - decimals) +
                                     (decimals > 0 ? "," + digits.substr(digits.size() - decimals) : "");
            // The mask shows the variable's text cut to the field's width
            // (three digits from the fifth place of the descriptor).
            const std::string desc = t.desc[f].text;
            const std::string value = digits.substr(0, std::stoi(desc.substr(4, 3)));
            wolm::format_inputs in;
            in.value = value.c_str();
            wolm::display_text out;
            wolm::__msk_format_value(t.desc[f], in, out);
            std::string shown;
            for (int i = 0; i < out.length; ++i)
                if (out.text[i] != ' ' && out.text[i] != '.')
                    shown += out.text[i];
            if (shown != held)
                wrong += std::string(b.name) + " F" + std::to_string(f) + " " + row.var + " holds " + held +
                         " shows " + shown + "\n";
            // Nor does the field take more digits before the point than
            // the record (decimals: two digits after the width): what it
            // gives back would land with its point shifted.
            const int before = std::stoi(desc.substr(4, 3)) - std::stoi(desc.substr(7, 2));
            if (before > var.len - decimals)
                wrong += std::string(b.name) + " F" + std::to_string(f) + " " + row.var + " takes " +
                         std::to_string(before) + " digits before the point, the record " +
                         std::to_string(var.len - decimals) + "\n";
        }
        wolm::__win_close_all();
    }
    EXPECT_EQ(wrong, "");
}

TEST_F(MaskDescriptors, EveryBuilderDeclaresItsMaskAsTheGoldenFileHasIt)
{
    std::string all;
    for (const builder_entry& b : all_builders) {
        mask_build_in_place = 0;
        mask_switching = 0;
        all += mask_text(b);
        wolm::__win_close_all();
    }
    const std::string written = test_support::output_dir() + "/mask_descriptors.txt";
    std::ofstream(written, std::ios::binary) << all;
    const std::string golden = test_support::read_file_bytes(test_support::tests_dir() + "/app/frame/mask_descriptors.golden");
    ASSERT_FALSE(golden.empty());
    // Compared mask by mask, so a difference names its mask.
    std::istringstream want(golden), got(all);
    std::string want_line, got_line;
    int line = 0;
    while (std::getline(want, want_line)) {
        ++line;
        ASSERT_TRUE(std::getline(got, got_line)) << "the masks end before line " << line << " of the golden file";
        ASSERT_EQ(got_line, want_line) << "line " << line << " (" << written << ")";
    }
    EXPECT_FALSE(std::getline(got, got_line)) << "more than the golden file has: " << got_line;
}

} // namespace

// The message of a failed statement: "Fehler", the status pair in the form
// the message asks for, and the tail, to the byte; a negative code keeps
// its sign in every form, and STR$'s form has no blank before it.
#include "app/common/statement_error.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/status_pair.h"

namespace {

using qz4::pair_form;

struct pair_case {
    int code;
    int sub_code;
    pair_form form;
    std::string shown;
};

const pair_case cases[] = {
    {1065, 926, pair_form::comma, "Fehler 1065, 926 bei write <abr>!"},
    {1065, 926, pair_form::blanks, "Fehler 1065 926 bei write <abr>!"},
    {1065, 926, pair_form::basic, "Fehler 1065 926 bei write <abr>!"},
    {-2, 0, pair_form::comma, "Fehler -2, 0 bei write <abr>!"},
    {-2, 0, pair_form::blanks, "Fehler -2 0 bei write <abr>!"},
    {-2, 0, pair_form::basic, "Fehler-2 0 bei write <abr>!"},
    {2028, 28, pair_form::comma, "Fehler 2028, 28 bei write <abr>!"},
};

TEST(StatementError, TheStatusPairInEachForm)
{
    for (const pair_case& c : cases) {
        wolm::status_set(c.code, c.sub_code);
        EXPECT_EQ(qz4::statement_error_text(" bei write <abr>!", c.form), c.shown) << c.shown;
        EXPECT_EQ(qz4::statement_error_text(c.code, c.sub_code, " bei write <abr>!", c.form), c.shown) << c.shown;
    }
    wolm::status_set(0, 0);
}

TEST(StatementError, APairOfItsOwnLeavesTheStatusPairAlone)
{
    wolm::status_set(1071, 901);
    EXPECT_EQ(qz4::statement_error_text(2028, 0, " bei copy <x.pdf>!"), "Fehler 2028, 0 bei copy <x.pdf>!");
    EXPECT_EQ(qz4::md_status_text(), "1071, 901");
    EXPECT_EQ(qz4::md_status_text(pair_form::blanks), " 1071 901");
    wolm::status_set(0, 0);
}

} // namespace

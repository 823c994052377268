// The records that name another record, counted before a delete.
#include "app/common/record_users.h"

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/record_fields.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

named_by_field named_text(int field, const std::string& text) { return {field, trimmed(text), 0, false}; }

named_by_field named_number(int field, double number) { return {field, {}, number, true}; }

namespace {

bool names_it(int file, const std::vector<named_by_field>& fields)
{
    for (const named_by_field& f : fields) {
        const bool same = f.numeric ? field_number(file, f.field) == f.number : field_trimmed(file, f.field) == f.text;
        if (!same)
            return false;
    }
    return true;
}

// Every record of the file is looked at: the naming fields are seldom the
// leading fields of a key, and these files are a household's.
int naming_records(const record_user& user)
{
    const kept_record kept(user.file);
    app_init_record(user.file);
    int count = 0;
    for (bool more = md_start(user.file); more; more = md_next(user.file))
        count += names_it(user.file, user.fields) ? 1 : 0;
    return count;
}

} // namespace

std::string md_users_text(const std::vector<record_user>& users)
{
    std::string text;
    for (const record_user& user : users) {
        const int count = naming_records(user);
        if (count == 0)
            continue;
        text += (text.empty() ? "" : ", ") + user.what + " " + std::to_string(count);
    }
    return text;
}

bool md_delete_refused_in_use(const std::vector<record_user>& users)
{
    const std::string text = md_users_text(users);
    if (text.empty())
        return false;
    md_wait("Der Datensatz wird noch verwendet und kann nicht gelöscht werden: "_cp850 + text);
    return true;
}

} // namespace qz4

/*
 * Converts between program string variables and std::string, and wraps the INI read and write
 * statements on top of that.
 */
#include "app/frame/startup_text.h"

#include <cstdlib>

#include "runtime/ini_statements.h"
#include "runtime/kept_values.h"

namespace qz4 {

std::string text_of(const wolm::str_obj& v)
{
    return v.data != nullptr ? std::string(v.data, static_cast<std::size_t>(v.len)) : std::string();
}

void set_text(wolm::str_obj& v, const std::string& text)
{
    wolm::__str_assign(&v, wolm::str_temp_n(text.data(), static_cast<int32_t>(text.size())));
}

std::string read_setting(const char* file, const char* section, const char* key, int n)
{
    wolm::str_obj value;
    // The variable's length is the read buffer, so it must be filled with n blanks before the
    // statement runs.
    set_text(value, std::string(static_cast<std::size_t>(n), ' '));
    wolm::__ini_read(wolm::__str_temp(file), wolm::__str_temp(section), wolm::__str_temp(key), &value);
    std::string result = text_of(value);
    // The local variable's buffer is released by hand, after its text has been copied into result.
    std::free(value.data);
    while (!result.empty() && result.back() == ' ')
        result.pop_back();
    return result;
}

int write_setting(const char* file, const char* section, const char* key, const std::string& value)
{
    const wolm::kept_values kept(wolm::temp_pool.pool_index);
    const int result = wolm::__ini_write(wolm::__str_temp(file), wolm::__str_temp(section), wolm::__str_temp(key),
                                         wolm::str_temp_n(value.data(), static_cast<int32_t>(value.size())));
    return result;
}

} // namespace qz4

// The emblem of a federal state.
#include "app/frame/state_picture.h"

#include "app/dictionary/record_fields.h"
#include "runtime/str_obj.h"
#include "win/picture_items.h"

namespace qz4 {

// A code "BY " asks for "BY-ICO"; an empty code still asks, for "-ICO", and the layer's answer is
// returned unchanged.
int app_show_state_picture(const std::string& code, double row, double column, double height, double width)
{
    const wolm::pool_frame frame;
    const std::string name = trimmed(code) + "-ICO";
    return wolm::__win_show_picture(row, column, height, width, 1, 0, wolm::__str_temp(name.c_str()));
}

} // namespace qz4

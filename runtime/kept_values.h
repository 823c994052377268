#pragma once
// A scoped save and restore of a few variables: kept_values keeps their
// values when it is made and puts them back when its scope ends, also when
// the scope is left by an early return or an exception (a page switch, a
// menu command). For the settings records (print_settings, mask_options,
// text_paint) where code changes some members for one step:
//
//     const kept_values kept(print_settings.print_orientation, print_settings.print_paper_bin);
//     print_settings.print_orientation = 2;
//     ...   // both are put back at the end of the scope
#include <tuple>

namespace wolm {

template <class... T>
class kept_values {
public:
    explicit kept_values(T&... where) : where_(where...), was_(where...) {}
    ~kept_values() { where_ = was_; }
    kept_values(const kept_values&) = delete;
    kept_values& operator=(const kept_values&) = delete;

private:
    std::tuple<T&...> where_;
    std::tuple<T...> was_;
};

} // namespace wolm

// Building the master-data masks.
#include "app/frame/mask_layout.h"

#include <map>

#include "runtime/val_alloc.h"
#include "win/field_kind.h"

namespace qz4 {

void md_layout::add(const md_field_spec& f, wolm::str_obj* var, const char* option, const wolm::str_obj* caption)
{
    desc_.push_back(md_field_desc(f));
    fields_.push_back({nullptr, option, {var, nullptr}, caption});
}

void md_layout::add(const md_field_spec& f, double* number)
{
    // A number variable is edited and shown through the field's digits.
    md_field_spec h = f;
    h.kind = wolm::field_kind_variable;
    desc_.push_back(md_field_desc(h));
    fields_.push_back({nullptr, nullptr, {nullptr, number}, nullptr});
}

void md_layout::button(int row, int column, int width, int entry, int exit, wolm::str_obj* var)
{
    add({row, column, width, 'B', 'A', entry, exit}, var, md_button_style);
}

void md_layout::shown(int row, int column, int width, char type, wolm::str_obj* var)
{
    // An entry field that takes no input: it shows the variable as it is
    // (a field of kind H would hold the variable at the field's width).
    md_field_spec f{row, column, width, 'D', type};
    f.enabled = false;
    add(f, var);
}

void md_layout::shown(int row, int column, int width, double* number)
{
    // Shown through the field's digits, as an entry of a number variable.
    md_field_spec f{row, column, width, 'D', 'N'};
    f.enabled = false;
    add(f, number);
}

void md_layout::value(int row, int column, int width, wolm::str_obj* var, const char* option)
{
    md_field_spec f{row, column, width, wolm::field_kind_variable, 'A'};
    f.enabled = false;
    f.style = "11";
    add(f, var, option);
}

void md_layout::plain(int row, int column, int width, wolm::str_obj* var, const char* option)
{
    md_field_spec f{row, column, width, wolm::field_kind_variable, 'A'};
    f.enabled = false;
    f.style = "0 ";
    add(f, var, option);
}

void md_layout::number(int row, int column, int width, double* number, const char* picture, int decimals, int entry,
                       int exit)
{
    md_field_spec f{row, column, width, 'D', 'N', entry, exit};
    f.leave_when_full = true;
    f.text_case = ' ';
    f.char_class = ' ';
    f.picture = picture;
    f.decimals = decimals;
    add(f, number);
}

void md_layout::value(int row, int column, int width, double* number, const char* picture, int decimals)
{
    md_field_spec f{row, column, width, 'D', 'N'};
    f.enabled = false;
    f.text_case = ' ';
    f.char_class = ' ';
    f.style = "11";
    f.picture = picture;
    f.decimals = decimals;
    add(f, number);
}

int md_layout::build(int index, std::span<const mask_label_decl> labels, std::span<const mask_frame_decl> frames,
                     bool title_date)
{
    // The protocol copies the tables into the mask's own store.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i].descriptor = desc_[i].c_str();
    return app_build_declared(index, fields_, labels, frames, title_date);
}

const wolm::str_obj* md_caption(const std::string& text)
{
    static std::map<std::string, wolm::str_obj*> captions;
    wolm::str_obj*& caption = captions[text];
    if (!caption) {
        caption = wolm::__val_new_string(static_cast<int32_t>(text.size()), 1);
        text.copy(caption->data, text.size());
    }
    return caption;
}

} // namespace qz4

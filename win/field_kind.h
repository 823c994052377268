#pragma once
// The kind letters of a field (column 11 of its descriptor). The mask engine
// reads them from the descriptors; the window layer keeps the field
// controls of the levels by them.
namespace wolm {

constexpr char field_kind_entry = 'D', field_kind_amount = 'M', field_kind_variable = 'H';
constexpr char field_kind_button = 'B', field_kind_default_button = 'P', field_kind_check = 'C';
constexpr char field_kind_radio = 'R', field_kind_styled_text = 'T', field_kind_scroll = 'O';
constexpr char field_kind_combo = 'L', field_kind_list = 'I', field_kind_edit = 'E', field_kind_today = 'S';

// A push button, plain or default.
constexpr bool is_push_button(char kind)
{
    return kind == field_kind_button || kind == field_kind_default_button;
}

// A control of the button class: push button, check box or radio button.
constexpr bool is_button_class(char kind)
{
    return is_push_button(kind) || kind == field_kind_check || kind == field_kind_radio;
}

// A control whose value the user edits: combo box, list box or edit field.
constexpr bool is_input_control(char kind)
{
    return kind == field_kind_combo || kind == field_kind_list || kind == field_kind_edit;
}

// A control that shows the field's value itself (combo box, list box, edit
// field, scroll bar, styled text); the character grid shows nothing of it.
constexpr bool shows_own_value(char kind)
{
    return is_input_control(kind) || kind == field_kind_scroll || kind == field_kind_styled_text;
}

// The kind of the control node that holds the caption shown beside a combo
// or list box; it follows the box's own node in a level's control list.
constexpr char control_kind_caption = 'S';

} // namespace wolm

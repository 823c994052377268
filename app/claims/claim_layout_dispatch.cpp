/*
 * Prints a claim layout by turning its static table into one run of the report generator.
 * app_layout_dispatch checks the number, keeps the caller's navigation request, mask and field in
 * layout_state and hands the table to print_layout. There each binding is resolved to a pointer,
 * and the generator gets run_field_routine as its way to call field routines, which change the
 * values behind those pointers while the report runs. Record fields of the page header point to
 * copies in header_values instead, taken before the run.
 */
#include "app/claims/claim_layout_dispatch.h"

#include <cstring>
#include <vector>

#include "app/claims/claim_layout_tables.h"
#include "app/claims/claim_layout_vars.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/report_layout_state.h"
#include "app/frame/startup_text.h"
#include "print/report/rep_run.h"
#include "print/report/rep_state.h"
#include "runtime/date_text.h"

namespace qz4 {

std::string layout_print_file;

namespace {

// Today as DD.MM.YY, set when a layout starts.
wolm::str_obj layout_today;

// The page header's record fields as they stood when the layout started,
// one per descriptor. A page header shows the claim's addressee, person and
// billing on every page alike, while the field routines read other records
// of the same files for the lines below it (the provider of each receipt
// into the partner file).
std::vector<wolm::str_obj> header_values;

int run_field_routine(int routine) { return app_dispatch(routine); }

// A descriptor shorter than 18 characters counts as no header field, so index 17 is not read past
// its end.
bool in_page_header(const char* descriptor) { return std::strlen(descriptor) > 17 && descriptor[17] == 'K'; }

wolm::rep_value value_of(const claim_binding& b, const char* descriptor, int k)
{
    switch (b.kind) {
    case binding_kind::record:
        if (in_page_header(descriptor)) {
            set_text(header_values[static_cast<std::size_t>(k)], text_of(*dd_record_vars(b.file)[b.field]));
            return {&header_values[static_cast<std::size_t>(k)], nullptr};
        }
        return {dd_record_vars(b.file)[b.field], nullptr};
    case binding_kind::text: return {b.text, nullptr};
    case binding_kind::number: return {nullptr, b.number};
    case binding_kind::today: return {&layout_today, nullptr};
    case binding_kind::time: return {wolm::__dat_time_text(), nullptr};
    case binding_kind::page: return {nullptr, &wolm::rep_page};
    }
    return {};
}

void print_layout(const claim_layout_table& t, int backwards)
{
    char today[11] = {};
    wolm::__dat_today_text(today, 1);
    set_text(layout_today, today);
    std::vector<wolm::rep_value> values;
    // Sized before the loop because value_of hands out addresses of elements, which a later resize
    // could move. The vector only grows, so a layout with 22 descriptors after one with 34 reuses
    // the first 22 slots.
    if (header_values.size() < static_cast<std::size_t>(t.descriptor_count))
        header_values.resize(static_cast<std::size_t>(t.descriptor_count));
    for (int k = 0; k < t.descriptor_count; ++k)
        values.push_back(value_of(t.bindings[k], t.descriptors[k], k));
    wolm::rep_layout layout;
    layout.descriptors = t.descriptors;
    layout.values = values.data();
    layout.descriptor_count = t.descriptor_count;
    layout.templates = t.templates;
    layout.template_count = t.template_count;
    layout.dispatch = &run_field_routine;
    layout.nav_request = &nav_request;
    layout.detail_lines = t.detail_lines;
    layout.group_lines = t.group_lines;
    layout.end_lines = t.end_lines;
    layout.footer_lines = t.footer_lines;
    layout.print_file = layout_print_file;
    layout.data_file = t.data_file;
    layout.key = t.key;
    layout.backwards = backwards;
    wolm::rep_page_lines = t.page_lines;
    wolm::rep_page_columns = t.columns;
    wolm::__rep_run(layout);
}

} // namespace

int app_layout_dispatch(int layout, int backwards)
{
    if (layout < 1 || layout > claim_layout_count)
        return 1;
    // Field routines set nav_request to 1 to skip a record or end the run, so the caller's value
    // has to be kept. There is one slot for it: a layout started from within a field routine would
    // overwrite it.
    layout_state.kept_nav = nav_request;
    layout_state.kept_mask = current_mask;
    layout_state.kept_field = current_field;
    layout_state.layout = layout;
    // Routine 486 ends the report at a page footer once this mark is "X". An "X" left from the
    // last list would end the new one at its first footer.
    if (layout == 1)
        set_text(receipt_list_end_mark, "");
    print_layout(claim_layout_tables[layout - 1], backwards);
    layout_state.layout = 0;
    nav_request = layout_state.kept_nav;
    current_mask = layout_state.kept_mask;
    current_field = layout_state.kept_field;
    return 1;
}

} // namespace qz4

#include "app/claims/m71_test_print.h"

#include <string>

#include "app/claims/claim_layout_dispatch.h"
#include "app/claims/claim_layout_vars.h"
#include "app/claims/claim_print_steps.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/fee_schedule_mask.h"
#include "print/printer/prn_dialog.h"
#include "print/printer/prn_lprint.h"
#include "print/printer/prn_state.h"
#include "runtime/cp850_text.h"
#include "runtime/print_settings.h"
#include "runtime/print_stmt.h"

namespace qz4 {

using namespace wolm::literals;

double REP_BIS_1 = 0, REP_BIS_2 = 0, REP_BIS_3 = 0, REP_BIS_4 = 0, REP_BIS_5 = 0, REP_BIS_6 = 0;
wolm::str_obj REP_DATEI_s, REP_DRUCK_VORSCHAU_s;

namespace {

wolm::str_obj* abrp_var(int field) { return dd_record_vars(dd_abrp)[field]; }

// ABRP: ABR.KJ, ABR.NR, BH.STEL, BEL.KJ, BEL.NR, POS (the list's order).
constexpr int position_list_key = 3;

const mask_label_decl labels[] = {
    {"03001", "Von Abr-Kj"}, {"04005", "Abr-Nr"}, {"05005", "Bh-Stel"}, {"06005", "Bel-Kj"},
    {"07005", "Bel-Nr"},     {"08005", "Pos"},    {"10001", "Bis Abr-Kj"}, {"11005", "Abr-Nr"},
    {"12005", "Bh-Stel"},    {"13005", "Bel-Kj"}, {"14005", "Bel-Nr"},   {"15005", "Pos"},
    {"20001", "Ausgabe in Datei"},
    // What the named file receives: the list as text, or a PDF.
    {"21019", "Textdatei (Codepage 850); Name auf .pdf: PDF"},
};

} // namespace

int m71_build_mask()
{
    // From and to: the list's key fields, each pair of one width.
    const int from[] = {abrp::abr_kj, abrp::abr_nr, abrp::bh_stel, abrp::bel_kj, abrp::bel_nr, abrp::pos};
    double* to[] = {&REP_BIS_1, &REP_BIS_2, &REP_BIS_3, &REP_BIS_4, &REP_BIS_5, &REP_BIS_6};
    const int widths[] = {4, 7, 10, 4, 10, 4};
    md_layout l;
    for (int k = 0; k < 6; ++k) {
        md_field_spec f{3 + k, 14, widths[k], 'D', 'N'};
        f.colour = 'D';
        f.text_case = ' ';
        f.char_class = ' ';
        f.key = k < 3 ? '2' : '0';
        f.file = dd_abrp;
        l.add(f, abrp_var(from[k]));
    }
    for (int k = 0; k < 6; ++k) {
        md_field_spec f{10 + k, 14, widths[k], 'D', 'N'};
        f.text_case = ' ';
        f.char_class = ' ';
        l.add(f, to[k]);
    }
    l.add({20, 19, 40, 'H', 'A'}, &REP_DATEI_s, "040");
    md_field_spec preview{22, 2, 1, 'C', 'A'};
    preview.colour = 'S';
    l.add(preview, &REP_DRUCK_VORSCHAU_s, nullptr, md_caption("Druck-Vorschau"));
    l.add({22, 29, 20, 'B', 'A', 0, 412}, const_text_print);
    return l.build(m71_index, labels);
}

int m71_init()
{
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::abr_kj, 2019);
    REP_BIS_1 = 2020;
    set_text(REP_DRUCK_VORSCHAU_s, "X");
    return 1;
}

namespace {

// A name ending in ".pdf" (any letter case) names a PDF file.
bool names_pdf(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".pdf";
}

// The billing, claim type and person the claims leave behind for the
// next claim (and the billing chosen in M22), given back after the list.
struct kept_claim_context {
    double year = ABRREC_KJ, billing = ABRREC_ID;
    std::string type = text_of(TYP_s), name = text_of(NAME_s);
    ~kept_claim_context()
    {
        ABRREC_KJ = year;
        ABRREC_ID = billing;
        set_text(TYP_s, type);
        set_text(NAME_s, name);
    }
};

// The first position the list prints from the range's start (a balancing
// position prints no line) in the ABRP variables; false when there is none.
bool first_listed_position()
{
    for (bool ok = md_start(dd_abrp, position_list_key); ok; ok = md_next(dd_abrp, position_list_key))
        if (field_trimmed(dd_abrp, abrp::lei_uart_s) != "Diff-Ausgl")
            return true;
    return false;
}

// The list is the aid office's position list of the billing of its first
// position: that billing, office, person and title head it, whatever a
// claim printed before or which billing is chosen. The range's start is
// back in the ABRP variables afterwards.
void list_context(const std::string& range)
{
    md_put_record_text(dd_abrp, range);
    const bool found = first_listed_position();
    ABRREC_KJ = found ? field_number(dd_abrp, abrp::abr_kj) : 0;
    ABRREC_ID = found ? field_number(dd_abrp, abrp::abr_nr) : 0;
    set_text(TYP_s, "BH");
    app_init_record(dd_abr);
    if (found) {
        set_field_number(dd_abr, abr::bel_kj, field_number(dd_abrp, abrp::bel_kj));
        set_field_number(dd_abr, abr::bel_nr, field_number(dd_abrp, abrp::bel_nr));
        if (!md_read(dd_abr))
            app_init_record(dd_abr);
    }
    claim_read_person(field_number(dd_abr, abr::qz4_nr));
    const char* title = claim_title_of(field_trimmed(dd_abr, abr::abr_typ_s));
    set_text(claim_title, title ? title : "");
    claim_read_office(found ? field_number(dd_abrp, abrp::bh_stel) : 0);
    claim_office_name_line();
    md_put_record_text(dd_abrp, range);
}

} // namespace

int m71_print()
{
    const std::string kept = md_record_text(dd_abrp);
    const std::string name = trimmed(text_of(REP_DATEI_s));
    const bool preview = name.empty() && text_of(REP_DRUCK_VORSCHAU_s) == "X";
    if (name.empty() || names_pdf(name)) {
        wolm::print_settings.print_via_windows = 1;
        wolm::print_settings.print_preview = preview ? 1 : 0;
        if (!name.empty()) {
            // The pages drawn into the PDF file, as the printer would print them.
            wolm::__prn_set_printer(name);
        } else if (!preview) {
            int request = 0;
            wolm::__prn_dialog_open(request, "");
            if (request != 1)
                return 1;
        }
    } else {
        wolm::print_settings.print_via_windows = 0;
        wolm::__prn_set_printer(name);
    }
    md_line("Druck läuft"_cp850);
    {
        const kept_claim_context claim_kept;
        list_context(kept);
        app_layout_dispatch(6, 0);
    }
    {
        const wolm::pool_frame frame;
        wolm::__ch_print_item(-2, "", 1, wolm::str_temp_n("\f", 1), ";");
    }
    wolm::__prn_set_printer("");
    if (preview)
        wolm::print_settings.print_preview = 0;
    // Printing goes through the printer again, as every other print of the
    // program expects (a claim would write its pages into a file "prn").
    wolm::print_settings.print_via_windows = 1;
    md_line("");
    md_put_record_text(dd_abrp, kept);
    nav_request = 1;
    current_field = 1;
    return 1;
}

int m71_register()
{
    app_register_builder(m71_index, &m71_build_mask);
    app_register_routine(411, &m71_init);
    app_register_routine(412, &m71_print);
    return 1;
}

} // namespace qz4

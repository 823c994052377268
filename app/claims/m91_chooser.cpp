// M91, the chooser of the claim-form questionnaire (routines 435-439), and
// its opening from the aid-office claim (routine 958).
#include <string>

#include "app/claims/claim_form_masks.h"
#include "app/claims/claim_form_vars.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/frame/mask_layout.h"
#include "runtime/cp850_text.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

const char* const chooser_style = "WOLM_TYPE_03;1;100,0;;J;J;L;A;;;N";

// Runs mask `index` nested under `title` and closes its window when it
// ends (a mask that did not open left none). key_lists: the bindings the
// mask starts without.
void run_nested(int index, const std::string& title, int key_lists = 0)
{
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    if (wolm::str_obj* t = app_mask_title_var(index))
        set_text(*t, title);
    const int level = wolm::current_level;
    app_call_mask(index, wolm::temp_pool.routine_mark, nullptr, 1, 0, key_lists);
    if (wolm::current_level > level)
        wolm::__win_close(1);
}

// 435
int m91_init()
{
    set_text(B_91_NR_1_s, "1. Angabe zur Beschäftigung + Kinder"_cp850);
    set_text(B_91_NR_3_s, "3. KV-Schutz für Sie und berücks.-fähige Angehörige + Beitragszuschuss"_cp850);
    set_text(B_91_NR_4_s, "4. Beihilfeberechtigung für Sie und berücks.-fähige Angehörige.6. nicht beih.-berecht. "
                          "Ehegatten, 7. Unfallaufwendunen"_cp850);
    set_text(B_91_NR_7_s, "7. Aufwendungen für persönliche Tätigkeit eines Angehörigen"_cp850);
    set_text(B_91_NR_8_s, "8. Pauschalbeihilfe für häusliche Pflege"_cp850);
    set_text(B_91_NR_9_s, "9. Aufwendungen für Krankheiten mit ausgeschlossenen Leistungen"_cp850);
    set_text(B_91_NR_10_s, "10. Auslandsabordnung oder dienstl. Wohnsitz im Ausland");
    set_text(B_91_NR_11_s, "11. Auszahlung der Beihilfe");
    return 1;
}

// 436-439
int m91_open_employment()
{
    run_nested(m92_index, "Bearbeiten Antragsformular Ziffer 1");
    return 1;
}

int m91_open_cover()
{
    run_nested(m93_index, "Bearbeiten Antragsformular Krankenversicherungsschutz");
    return 1;
}

int m91_open_entitlement()
{
    run_nested(m94_index, "Bearbeiten Antragsformular - Zuschuss zur KV-Beiträgen"_cp850);
    return 1;
}

int m91_open_care()
{
    run_nested(m95_index, "Antragsformular - Pauschalbeihilfe für häusliche Pflege"_cp850);
    return 1;
}

} // namespace

int m91_build_mask()
{
    struct button {
        int row;
        wolm::str_obj* caption;
        int routine;
    };
    const button buttons[] = {{2, &B_91_NR_1_s, 436}, {4, &B_91_NR_3_s, 437}, {6, &B_91_NR_4_s, 438},
                              {8, &B_91_NR_7_s, 439}, {10, &B_91_NR_8_s, 0},  {11, &B_91_NR_9_s, 0},
                              {12, &B_91_NR_10_s, 0}, {13, &B_91_NR_11_s, 0}};
    md_layout l;
    for (const button& b : buttons)
        l.add({b.row, 3, 48, 'B', 'A', 0, b.routine}, b.caption, chooser_style);
    return l.build(m91_index);
}

// 958: the answers belong to the entitled person of the current billing;
// without a billing there is no person to ask for.
int claim_form_open()
{
    if (ABRREC_ID == 0) {
        md_beep();
        md_wait("Bitte zunächst eine Abrechnungsnummer auswählen!"_cp850);
        return 1;
    }
    // The claim's function keys rest while the questionnaire runs.
    run_nested(m91_index, "Antragsformular - Angaben für "_cp850 + trimmed(text_of(NAME_s)), sub_mask_keep_keys);
    return 1;
}

void claim_form_register()
{
    app_register_builder(m91_index, &m91_build_mask);
    app_register_routine(435, &m91_init);
    app_register_routine(436, &m91_open_employment);
    app_register_routine(437, &m91_open_cover);
    app_register_routine(438, &m91_open_entitlement);
    app_register_routine(439, &m91_open_care);
    app_register_routine(958, &claim_form_open);
    m92_register();
    m93_register();
    m94_register();
    m95_register();
}

} // namespace qz4

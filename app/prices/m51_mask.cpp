// M51: the builder, the init and the file choice.
#include "app/frame/help_key.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/icd10_mask.h"
#include "app/prices/import_pick.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Builds the mask for the ICD-10 import and lets the user choose the source file. The chosen path
// is kept in M51_PFAD_s, which m51_import_icd10 reads when routine 375 starts, so the file choice
// has to come first.
wolm::str_obj BUT_M51_PFAD_s, M51_PFAD_s, BUT_M51_START_SICH_s, BUT_M51_START_s;

namespace {

const mask_label_decl labels[] = {
    {"05002", "Letztes Sicherungsdatum"},
};

// The path is the third layout call in m51_build_mask, after the mask name and the button.
constexpr int path_field = 3;

} // namespace

int m51_build_mask()
{
    md_layout l;
    l.plain(1, 1, 9, &H_MASKE_s, "009");
    l.button(3, 2, 12, 0, 373, &BUT_M51_PFAD_s);
    l.value(3, 15, 64, &M51_PFAD_s, "078");
    l.add(md_date_var_spec(5, 25, false), &SICH_DAT);
    l.add({7, 36, 18, 'B', 'A', 0, 374}, &BUT_M51_START_SICH_s, md_save_style);
    l.add({9, 36, 18, 'B', 'A', 0, 375}, &BUT_M51_START_s, md_save_style);
    return l.build(m51_index, labels, {}, true);
}

int m51_init()
{
    // If this call fails, the routine ends before the captions are set.
    if (!app_call(513))
        return 1;
    bind_help_key();
    set_text(BUT_M51_PFAD_s, "Quellpfad");
    set_text(BUT_M51_START_SICH_s, "Start Sicherung");
    set_text(BUT_M51_START_s, "Start");
    return 1;
}

int m51_pick_source()
{
    // The path field's number goes along with its variable, so both must keep naming the same
    // field.
    pick_import_file("Bitte Datei auswählen"_cp850, "CSV-Dateien|*.csv|Datendateien|*.txt", "*.txt", "txt", M51_PFAD_s,
                     path_field);
    return 1;
}

} // namespace qz4

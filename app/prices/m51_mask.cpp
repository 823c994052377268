// M51: the builder, the init and the file choice.
#include <iterator>

#include "app/frame/help_key.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/icd10_mask.h"
#include "app/prices/import_pick.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

wolm::str_obj BUT_M51_PFAD_s, M51_PFAD_s, BUT_M51_START_SICH_s, BUT_M51_START_s;

namespace {

const char* const start_look = "WOLM_TYPE_01;;;;J;J;L;A;;;N";

const mask_label_decl labels[] = {
    {"05002", "Letztes Sicherungsdatum"},
};

constexpr int path_field = 3;

} // namespace

int m51_build_mask()
{
    const mask_field_decl fields[] = {
        {"010100900 NHDNIAJ           N000000A000             001&&&&&&&&&", "009", {&H_MASKE_s, nullptr}},
        {"030201200 NBDJIAJ           N000373A00              002&&&&&&&&&&&&", "WOLM_TYPE_04;1;;;J;J;L;A;;;N",
         {&BUT_M51_PFAD_s, nullptr}},
        {"031506400 NHDNIAJ           N000000A0011            015&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
         "078", {&M51_PFAD_s, nullptr}},
        {"052500800NNHDNI             N000000D0011            025^^.^^.^^^^", nullptr, {nullptr, &SICH_DAT}},
        {"073601800 NBDJIAJ           N000374A00              036&&&&&&&&&&&&&&&&&&", start_look,
         {&BUT_M51_START_SICH_s, nullptr}},
        {"093601800 NBDJIAJ           N000375A00              036&&&&&&&&&&&&&&&&&&", start_look,
         {&BUT_M51_START_s, nullptr}},
    };
    mask_layout m;
    m.index = m51_index;
    m.labels = labels;
    m.label_count = static_cast<int>(std::size(labels));
    m.fields = fields;
    m.field_count = static_cast<int>(std::size(fields));
    m.title_date = true;
    return app_build_protocol(m);
}

int m51_init()
{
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
    pick_import_file("Bitte Datei auswählen"_cp850, "CSV-Dateien|*.csv|Datendateien|*.txt", "*.txt", "txt", M51_PFAD_s,
                     path_field);
    return 1;
}

} // namespace qz4

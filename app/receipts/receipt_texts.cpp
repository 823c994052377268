// The receipt mask's shown texts.
#include "app/receipts/receipt_texts.h"

#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"

namespace qz4 {

wolm::str_obj LAR_s, PKV_NAME_s, PKV_TARIF_s, VERORDNER_s, M15_BEIZ_PRUEF_OK_s, M15_PKVZ_PRUEF_OK_s;
// ABR_FAEH$ is the price masks' too (app/frame/prog_vars), cleared here with the rest.
wolm::str_obj pkv_period_switch;

void receipt_texts_clear()
{
    for (wolm::str_obj* v : {&LAR_s, &PKV_NAME_s, &PKV_TARIF_s, &VERORDNER_s, &M15_BEIZ_PRUEF_OK_s,
                             &M15_PKVZ_PRUEF_OK_s, &ABR_FAEH_s})
        set_text(*v, "");
}

} // namespace qz4

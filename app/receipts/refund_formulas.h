#pragma once
// The refund mask's arithmetic over the receipt's record variables (ABR),
// in whole cents (money_share.h). Each function reads the fields it needs
// when it runs and stores its results into the fields; nothing is written
// to the file here.
#include <string>

namespace qz4 {

// The side a refund belongs to. "PV" is the PKV; "BH" and "KO" (the aid
// office's side with the refund entered directly) are the aid side.
enum class refund_side { aid, pkv };
refund_side refund_side_of(const std::string& side_code);

// 148, the aid refund from the eligible amount: refund := ROUND(rate x
// eligible / 100) when eligible > 0 and rate <> 0, else 0; own share :=
// rate x (invoice - eligible) / 100, cut to the cent; difference := own
// share; ABR.SU.DIFF := invoice - both refunds.
void m17_aid_refund_from_eligible();

// 151, the PKV-eligible amount from the PKV refund: eligible := ROUND(refund
// / rate x 100) (0 for rate 0); own share := rate x (invoice - eligible) /
// 100, cut; difference := own share; ABR.SU.DIFF := invoice - both refunds.
void m17_pkv_eligible_from_refund();

// 603, one side recomputed from its own share: eligible := invoice - own
// share x 100 / rate, rounded half away from zero (rate 0 keeps the
// eligible amount); difference := own share; ABR.SU.DIFF := invoice - both
// refunds. When the own share is the one the
// side's eligible amount on the receipt leaves (rate x (invoice -
// eligible) / 100, cut to the cent), that eligible amount stays as typed.
void m17_recompute_side(refund_side side);

// The fields the save (155) sets before it writes the receipt: each side's
// difference := its own share, ABR.SU.DIFF := invoice - both refunds, the
// receipt's tariff := the chosen one (PVTARIF.TARIF$).
void m17_prepare_save();

} // namespace qz4

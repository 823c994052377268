#pragma once
// The two claim tiles of a billing, "Vestrana" (mask index 26, the
// aid-office claim) and "PKV-Abrechnung" (27, the PKV claim).
namespace qz4 {

constexpr int aid_claim_tile = 26, pkv_claim_tile = 27;

// Both tiles enabled or disabled on the tile control of this or a lower
// window level; nothing happens when there is none.
void claim_tiles_enable(bool on);

} // namespace qz4

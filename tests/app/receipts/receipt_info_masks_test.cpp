// M28 and M16 on real windows, opened as sub-masks with a receipt
// current: M28's tariff chosen from its button's list (then the amount is
// left and with it the mask), M16's type marked from its
// list; pictures of both masks and lists are saved for a look.
#include "tests/app/masterdata/md_fixture.h"

#include <string>

#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/nested_mask.h"
#include "app/prices/code_masks.h"
#include "app/receipts/m16_additional_info.h"
#include "app/receipts/m28_tariff_contributions.h"
#include "app/receipts/receipt_texts.h"
#include "runtime/key_code.h"

namespace {

using namespace qz4;
using namespace md_test;
using namespace wolm::literals;

class ReceiptInfoMasks : public MasterData {
protected:
    std::string seen;
    void SetUp() override
    {
        MasterData::SetUp();
        store(dd_pvtarif, {{pvtarif::pv_untern_s, "SUED1"}, {pvtarif::tarif_s, "T120"}, {pvtarif::bez_s, "Ambulant"}});
        store(dd_pvkvped, {{pvkvped::pv_untern_s, "SUED1"}, {pvkvped::tarif_s, "T120"}, {pvkvped::kv_pd_s, "AR"}});
        store(dd_pvtarber, {{pvtarber::pkv_nr_s, "SUED1"}, {pvtarber::tarif_s, "T120"}, {pvtarber::bhnr, 1},
                            {pvtarber::ber_s, "000"}, {pvtarber::von, 20240101}, {pvtarber::mo_beit, 120.5}});
        store(dd_abr, {{abr::bel_kj, 2024}, {abr::bel_nr, 1}, {abr::qz4_nr, 1}, {abr::bhe_ber_s, "000"},
                       {abr::re_dat, 20240305}, {abr::lei_art_s, "AR"}, {abr::abr_typ_s, "BEIHI"},
                       {abr::re_netto, 100}, {abr::pv_satz, 30}, {abr::pkv_unr_s, "SUED1"}});
        fill(dd_pkvzeit, {{pkvzeit::bhnr, 1}, {pkvzeit::ber_s, "000"}, {pkvzeit::von, 20240101},
                          {pkvzeit::pkv_nr_s, "SUED1"}});
        set_text(PKV_NAME_s, "Süd Kranken"_cp850);
        set_text(NAME_s, "Weiß, Jörg"_cp850);
        store(dd_typ2, {{typ2::typ1_s, "BHZUB"}, {typ2::typ2_s, "A"}, {typ2::bez_s, "Typ A"}});
    }
};

TEST_F(ReceiptInfoMasks, TariffChosenFromM28sListAndATypeMarkedInM16)
{
    // The cursor is on the amount; the button's list chooses the tariff,
    // and leaving the amount leaves the mask.
    then({}, [this] {
        picture("m28_mask.png", wolm::current_level);
        own_mask_test::click_field(m28::contributions);
    });
    then({wolm::key_return}, [this] { picture("m28_list.png", 0); });
    // Back on the button; the amount is left with its value.
    then({wolm::key_tab, wolm::key_return});
    md_open_nested(m28_index);
    EXPECT_EQ(field_trimmed(dd_abr, abr::pv_tarif_s) + "|" + trimmed(text_of(PKV_TARIF_s)), "T120|Ambulant");
    EXPECT_EQ(steps_left(), 0);

    set_text(*app_mask_title_var(m16_index), m16_receipt_mode);
    set_text(M16_BELEG_s, "0000000001");
    then({}, [] { own_mask_test::click_field(m16::types); });
    then({wolm::key_return});
    then({wolm::key_escape}, [this] { picture("m16_types.png", 0); });
    then({wolm::key_escape}, [this] {
        seen = trimmed(text_of(UTYP_s)) + "|" + trimmed(text_of(UTYP_BEZ_s));
        picture("m16_mask.png", wolm::current_level);
    });
    md_open_nested(m16_index);
    EXPECT_EQ(seen, "A|Typ A");
    EXPECT_EQ(records(dd_info, {info::typ_s, info::utyp_s, info::key_s}), std::vector<std::string>{"BHZUB|A|0000000001"});
    EXPECT_EQ(steps_left(), 0);
}

} // namespace

/*
 * Defines the variables shared by the price masks; the numbers start at 0. The four window titles
 * are references bound at start-up to the strings app_mask_title_var supplies, so assigning to one
 * changes that string itself.
 */
#include "app/prices/price_vars.h"

#include "app/frame/masks_table.h"

namespace qz4 {

wolm::str_obj LEI_ART_BEZ_s;

wolm::str_obj LISTEN_ART_s;
wolm::str_obj PREIS_LISTE_s;
wolm::str_obj PREIS_LISTE_BEZ_s;
wolm::str_obj BEZ_s;
wolm::str_obj current_price_kind;
wolm::str_obj PREIS_POS_s;
wolm::str_obj F7_TEXT_s;

double G_AB2 = 0;
double G_BIS2 = 0;
double taken_over_factor = 0;

double M39_PUW = 0;
wolm::str_obj LEI_A_GRUPP_s;
wolm::str_obj LEI_A_GRUPP_BEZ_s;

wolm::str_obj Z_WERT1_s;
double WERT1 = 0;

wolm::str_obj& M20_TITEL_s = *app_mask_title_var(17);
wolm::str_obj& contract_mask_title = *app_mask_title_var(28);
wolm::str_obj& position_prices_mask_title = *app_mask_title_var(35);
wolm::str_obj& M44_TITEL_s = *app_mask_title_var(39);

} // namespace qz4

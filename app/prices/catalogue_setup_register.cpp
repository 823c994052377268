/*
 * Gives the dispatcher one table that ties routine numbers to the functions of the set-up, the
 * price-data import and the two catalogues kept in other headers. The functions then reach each
 * other by number, so this has to run before the first of them is dispatched.
 */
#include "app/dispatch/app_dispatch.h"
#include "app/prices/catalogue_setup.h"
#include "app/prices/hkp_catalogue.h"
#include "app/prices/setup_price_import.h"
#include "app/prices/system_values_catalogue.h"

namespace qz4 {

int catalogue_setup_register()
{
    struct numbered {
        int n;
        routine_fn fn;
    };
    // No number occurs twice, so the order of the entries does not matter; a new one needs an
    // unused number.
    const numbered routines[] = {
        {812, &app_setup_nationalities},       {813, &app_setup_federal_states},
        {814, &app_setup_general},             {891, &app_setup_write_country},
        {892, &app_setup_write_laekz_entry},   {893, &app_setup_write_state},
        {894, &app_import_price_data},         {895, &app_setup_partner_types},
        {896, &app_setup_service_catalogues},  {897, &app_setup_pkv_contract_types},
        {899, &app_setup_reimbursement_types}, {900, &app_setup_aid_reduction_reasons},
        {901, &app_setup_pkv_reduction_reasons}, {924, &app_import_after_copy},
        {926, &app_setup_service_types},       {927, &app_setup_nursing_service_type},
        {928, &app_setup_contracts},           {727, &m44_ensure_catalogue},
        {777, &app_setup_hkp_catalogue},
    };
    for (const numbered& r : routines)
        app_register_routine(r.n, r.fn);
    return 1;
}

} // namespace qz4

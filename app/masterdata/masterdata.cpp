// Registering the master data.
#include "app/masterdata/masterdata.h"

#include "app/frame/doc_copy.h"
#include "app/masterdata/m08_insurer_pick.h"
#include "app/masterdata/m09_persons.h"
#include "app/masterdata/m10_periods.h"
#include "app/masterdata/m11_partners.h"
#include "app/masterdata/m12_partner_times.h"
#include "app/masterdata/m14_contracts.h"
#include "app/masterdata/m19_own_share.h"
#include "app/masterdata/m23_tariffs.h"
#include "app/masterdata/m24_assignment.h"
#include "app/masterdata/m35_premium.h"

namespace qz4 {

// A mask added to the master data needs its register call in this list, or its builders and
// routines stay unknown to the frame. The fixed result 1 says nothing about the outcome of the
// single calls.
int masterdata_register()
{
    m9_register();
    m10_register();
    m11_register();
    m12_register();
    m8_register();
    m14_register();
    m19_register();
    m23_register();
    m24_register();
    m35_register();
    doc_copy_register();
    return 1;
}

} // namespace qz4

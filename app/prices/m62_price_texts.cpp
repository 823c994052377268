// M62: the list of all position texts (routine 392) and paging through the
// price periods with the text of their position (393 next, 394 previous).
// The text of a period is found under its own type, kind and list
// (PREIST.UTYP$ holds the list) and position.
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/messages.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/prices/price_mask_support.h"

namespace qz4 {

namespace {

constexpr int text_key = 2;  // key 2: LEI.TYP$ + TYP$ + UTYP$ + POS$ + ID + LFD

// The period in the record variables of PREISZ, as the key fields of its
// texts.
struct text_owner {
    std::string type, kind, list, number;
};

text_owner owner_of_period()
{
    app_init_record(dd_preist);
    set_field(dd_preist, preist::lei_typ_s, field_text(dd_preisz, preisz::lei_typ_s));
    set_field(dd_preist, preist::typ_s, field_text(dd_preisz, preisz::typ_s));
    set_field(dd_preist, preist::utyp_s, field_trimmed(dd_preisz, preisz::vertrag_s));
    set_field(dd_preist, preist::pos_s, field_text(dd_preisz, preisz::pos_s));
    return {field_text(dd_preist, preist::lei_typ_s), field_text(dd_preist, preist::typ_s),
            field_text(dd_preist, preist::utyp_s), field_text(dd_preist, preist::pos_s)};
}

bool text_of_owner(const text_owner& o)
{
    return md_ok() && field_text(dd_preist, preist::lei_typ_s) == o.type &&
           field_text(dd_preist, preist::typ_s) == o.kind && field_text(dd_preist, preist::utyp_s) == o.list &&
           field_text(dd_preist, preist::pos_s) == o.number;
}

void page(bool forward)
{
    set_text(H_TEXT_s, "");
    if (!(forward ? md_next(dd_preisz) : md_previous(dd_preisz))) {
        md_wait("Dateiende erreicht!");
        md_redisplay(m62::text);
        return;
    }
    const text_owner owner = owner_of_period();
    md_start(dd_preist, text_key);
    const bool found = text_of_owner(owner);
    std::string text = "Abschnitt: " + (found ? field_trimmed(dd_preist, preist::absch_s) : std::string()) +
                       ", Ziffer: " + (found ? field_text(dd_preist, preist::zif_s) : std::string()) +
                       "\r\n\r\nPOS: " + trimmed(owner.number) + " => ";
    while (text_of_owner(owner)) {
        text += field_trimmed(dd_preist, preist::text_s);
        md_next(dd_preist, text_key);
    }
    set_text(H_TEXT_s, text);
    md_redisplay(m62::text);
}

} // namespace

int m62_list_price_texts()
{
    app_init_record(dd_preist);
    const int result = price_list(dd_preist, 0, 0, 0, 0, "Preis-T", ";Typ;Ttyp;ID;Pos;Lfd;Abschl;Zif;Text",
                                  {{preist::typ_s, -1, 0},
                                   {preist::utyp_s, -1, 0},
                                   {preist::id, 0, 0},
                                   {preist::pos_s, -1, 0},
                                   {preist::lfd, 0, 0},
                                   {preist::absch_s, -1, 0},
                                   {preist::zif_s, -1, 0},
                                   {preist::text_s, -1, 30}});
    if (result == -1)
        md_wait("Kein Satz gespeichert!");
    app_refuse_input();
    return 1;
}

int m62_next_price_text()
{
    page(true);
    app_refuse_input();
    return 1;
}

int m62_show_price_text()
{
    page(false);
    app_refuse_input();
    return 1;
}

} // namespace qz4

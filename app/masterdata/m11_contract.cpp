// Routines 85, 556, 559 and 560: linking a partner to a contract (a
// level-4 code-table entry under "VERTR") for one service type and kind.
// The link is the entry "VERTV" / type / kind / the partner number as ten
// digits, whose designation is the contract's id.
#include <cstdio>
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m11_contract.h"
#include "app/masterdata/m11_partners.h"
#include "app/frame/nested_mask.h"
#include "app/prices/code_masks.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The texts of the two ways in (85: the button, 556: F7).
struct choice_texts {
    // The type texts belong to the first list and the kind texts to the second. There is no text
    // for an empty type list, because that case runs routine 559 instead of showing a message.
    const char* type_title;
    const char* type_cancelled;
    const char* kind_title;
    const char* kind_empty;
    const char* kind_cancelled;
};
const choice_texts by_button = {"Auswahl Vertrags-Typ", "<Leistungs-Typ> nicht ausgewählt!"_cp850,
                                "Auswahl Leistungsart", "Keine Leistungsarten-Datensätze gefunden!"_cp850,
                                "Keine Leistungsart ausgewählt!"_cp850};
const choice_texts by_f7 = {"Auswahl Leistungs-Typ", "Keinen Leistungs-Typ ausgewählt!"_cp850,
                            "Auswahl Leistungs-Typ", "Typ2 - Leistungs-Art fehlt!",
                            "Typ2 - Leistungs-Art nicht ausgewählt!"_cp850};

// Service type and kind into LEI_TYP$ and LEI_ART$; false when the user
// did not choose both (the message shown).
bool choose_type_and_kind(const choice_texts& t)
{
    // Cleared before the list opens, so a cancelled choice cannot leave the type of an earlier run
    // behind. LEI_ART$ is cleared in the same way once a type is chosen.
    set_text(LEI_TYP_s, "");
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, "SYLEA");
    // The browse gives -1 when there are no entries, 0 when the user leaves without choosing and 1
    // for a choice, which then stands in the record variables.
    const int type = md_browse(dd_typ2, 1, 5, t.type_title, "Typ;Typ-Bezeichnung",
                               {{typ2::typ2_s, -1, nullptr, 0}, {typ2::bez_s, -1, nullptr, 40}});
    if (type == -1) {
        app_call(559);
        return false;
    }
    if (type == 0) {
        md_wait(t.type_cancelled);
        return false;
    }
    set_text(LEI_TYP_s, field_text(dd_typ2, typ2::typ2_s));
    set_text(LEI_ART_s, "");
    app_init_record(dd_typ3);
    set_field(dd_typ3, typ3::typ1_s, "SYLEA");
    // The chosen type is part of the key, so the second list offers the kinds of this type.
    set_field(dd_typ3, typ3::typ2_s, text_of(LEI_TYP_s));
    const int kind = md_browse(dd_typ3, 1, 10, t.kind_title, "Typ;Typ-Bezeichnung",
                               {{typ3::typ3_s, -1, nullptr, 0}, {typ3::bez_s, -1, nullptr, 40}});
    if (kind != 1) {
        md_wait(kind == -1 ? t.kind_empty : t.kind_cancelled);
        return false;
    }
    set_text(LEI_ART_s, field_text(dd_typ3, typ3::typ3_s));
    return true;
}

int link_by_button()
{
    // Routine 560 takes type and kind from LEI_TYP$ and LEI_ART$, so it may run only after both
    // have been chosen.
    if (choose_type_and_kind(by_button))
        app_call(560);
    return 1;
}

int contract_f7()
{
    // The name was put there by routine 80 when the button was entered. At another button nothing
    // is opened and F7 is only bound again.
    if (text_of(calling_field_name) == "BUTTON_11_VERTRAG$") {
        if (!choose_type_and_kind(by_f7))
            return 1;
        // The first three key levels are filled before the mask opens, so it starts with the
        // contracts of the chosen type and kind. The fourth level, the contract's id, stays empty.
        app_init_record(dd_typ4);
        set_field(dd_typ4, typ4::typ1_s, "VERTR");
        set_field(dd_typ4, typ4::typ2_s, text_of(LEI_TYP_s));
        set_field(dd_typ4, typ4::typ3_s, text_of(LEI_ART_s));
        md_open_nested(m64_index);
    }
    // Not reached after a cancelled choice, so F7 then keeps the caption it had.
    app_bind_key(fkey_slot::f7, 556, "@lupe.ico,F7-Partner bearbeiten");
    return 1;
}

// 559: the contract entries of the code tables, when they are missing.
int create_contract_tables()
{
    // Works from the top level down: the level-1 entry goes to routine 823 first, then each
    // level-2 entry below it to 558. The first failure ends the run, so no lower entry is tried
    // without its parent. The result is 1 in either case.
    app_init_record(dd_typ1);
    set_field(dd_typ1, typ1::typ1_s, "VERTR");
    set_field(dd_typ1, typ1::bez_s, "System-Vertrag");
    if (!app_call(823))
        return 1;
    const struct {
        const char* code;
        const char* text;
    } types[] = {{"LEAKV", "Krankenversicherung"}, {"LEAPV", "Pflegeversicherung"}};
    for (const auto& t : types) {
        app_init_record(dd_typ2);
        set_field(dd_typ2, typ2::typ1_s, "VERTR");
        set_field(dd_typ2, typ2::typ2_s, t.code);
        set_field(dd_typ2, typ2::bez_s, t.text);
        if (!app_call(558))
            return 1;
    }
    return 1;
}

// Linking and unlinking build the same key here from LEI_TYP$, LEI_ART$ and the partner in the
// PART record. The contract's id is not part of the key but goes into the designation, so a
// partner has at most one link for each type and kind.
void set_link_key()
{
    app_init_record(dd_typ4);
    set_field(dd_typ4, typ4::typ1_s, "VERTV");
    set_field(dd_typ4, typ4::typ2_s, text_of(LEI_TYP_s));
    set_field(dd_typ4, typ4::typ3_s, text_of(LEI_ART_s));
    set_field(dd_typ4, typ4::typ4_s, m11_partner_key(field_number(dd_part, part::id)));
}

int link_partner()
{
    app_init_record(dd_typ4);
    set_field(dd_typ4, typ4::typ1_s, "VERTR");
    set_field(dd_typ4, typ4::typ2_s, text_of(LEI_TYP_s));
    set_field(dd_typ4, typ4::typ3_s, text_of(LEI_ART_s));
    const int r = md_browse(dd_typ4, 1, 15, "Auswahl Vertrag-ID", "ID;Bezeichnung",
                            {{typ4::typ4_s, -1, nullptr, 0}, {typ4::bez_s, -1, nullptr, 40}});
    if (r == -1) {
        md_wait("Kein Vertrag hinterlegt!");
        return 1;
    }
    if (r != 1)
        return 1;
    // Both values are copied out now because set_link_key resets the TYP4 record in which the
    // chosen contract stands.
    const std::string contract = field_text(dd_typ4, typ4::typ4_s);
    const std::string designation = field_trimmed(dd_typ4, typ4::bez_s);
    // The three captions and the three answers are matched by position: 1 creates the link, 2
    // deletes it, 3 cancels with a message. Any other answer ends without one.
    const int answer = md_ask("Partner: " + field_trimmed(dd_part, part::name_s) + " mit Vertrag verknüpfen"_cp850,
                              "Verknüpfung Partner mit Vertrag: "_cp850 + designation,
                              "&herstellen;&löschen;&abbrechen"_cp850, "1;2;3");
    if (answer == 1) {
        set_link_key();
        // set_link_key has emptied the record, so the designation must be filled after it and
        // before routine 776 is called.
        set_field(dd_typ4, typ4::bez_s, contract);
        app_call(776);
    } else if (answer == 2) {
        set_link_key();
        // Without a link for this key there is nothing to delete; the record is cleared and no
        // message is shown.
        if (!md_read(dd_typ4)) {
            app_init_record(dd_typ4);
            return 1;
        }
        if (md_delete(dd_typ4)) {
            md_wait("Vertragsverknüpfung gelöscht!"_cp850);
        } else {
            md_statement_error(" bei delete typ4!");
            app_init_record(dd_typ4);
        }
    } else if (answer == 3) {
        md_wait("Prozess abgebrochen!");
    }
    return 1;
}

} // namespace

std::string m11_partner_key(double partner)
{
    char digits[16];
    // The zeros give each number of up to ten digits the same length, so the keys sort as text in
    // number order. The buffer has room for fifteen characters and the closing null; snprintf
    // never writes past it.
    std::snprintf(digits, sizeof digits, "%010lld", static_cast<long long>(partner));
    return digits;
}

void m11_contract_register()
{
    app_register_routine(85, &link_by_button);
    app_register_routine(556, &contract_f7);
    app_register_routine(559, &create_contract_tables);
    app_register_routine(560, &link_partner);
}

} // namespace qz4

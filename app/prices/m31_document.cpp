// M31: the contract document of a term (routines 276, 277, 693). The
// chosen file is copied into the document archive folder under a name made
// from the term's codes and linked to the term by a TYP5 "VERTR" record;
// "Vertragsdokument anzeigen" hands the archived copy to the desktop's
// document opener.
//
// The codes of a list may hold any characters, "/" and ".." among them:
// the archive name is made a plain file name inside the archive folder, its
// suffix comes from the chosen file's name (not from its folders), the
// link is written only after the copy succeeded, and the document opens
// through the opener with its path as the one argument, never through a
// command line. A link whose name is no plain file name is not opened.
#include "app/app_dispatch.h"
#include "app/app_dispatch_rules.h"
#include "app/data_dictionary.h"
#include "app/dd_field_numbers.h"
#include "app/prices/ask_question.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/contract_mask.h"
#include "app/prices/contract_records.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "app/prog_vars.h"
#include "app/record_fields.h"
#include "app/startup_folders.h"
#include "app/startup_text.h"
#include "db/db_statement.h"
#include "runtime/cp850_text.h"
#include "runtime/str_build.h"
#include "runtime/file_ops.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"
#include "win/dlg_file_select.h"
#include "win/util_sys_shell.h"
#include "win/win_activate.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The path the file dialog gives (a buffer of 255 places).
wolm::str_obj chosen_document;

void goto_field(int field) { app_goto_field(m31_index, field); }

// Umlauts and "ß" spelt out, blanks removed (as document names are made).
std::string spelt_out(const std::string& text)
{
    const struct {
        const char* from;
        const char* to;
    } spelling[] = {{"ö"_cp850, "oe"}, {"Ö"_cp850, "Oe"}, {"ä"_cp850, "ae"}, {"Ä"_cp850, "Ae"},
                    {"ü"_cp850, "ue"}, {"Ü"_cp850, "Ue"}, {"ß"_cp850, "ss"}, {" ", ""}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& s : spelling) {
            const std::string from = s.from;
            if (text.compare(i, from.size(), from) == 0) {
                out += s.to;
                i += from.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

// Characters that would name another folder or are no part of a file
// name become "_".
std::string plain(std::string name)
{
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    return name;
}

bool is_plain_file_name(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && plain(name) == name;
}

std::string archive_path(const std::string& name) { return text_of(doc_archive_dir) + "\\" + name; }

} // namespace

std::string contract_archive_name(const std::string& type, const std::string& kind, const std::string& list,
                                  int32_t from_date, const std::string& chosen_path)
{
    const std::string base = plain(spelt_out("VERTRAG-" + trimmed(type) + "-" + trimmed(kind) + "-" + trimmed(list) +
                                             "-" + std::to_string(from_date)));
    const std::size_t slash = chosen_path.find_last_of("/\\:");
    const std::string file = slash == std::string::npos ? chosen_path : chosen_path.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    const std::string suffix = dot == std::string::npos ? std::string() : plain(file.substr(dot + 1));
    return suffix.empty() ? base : base + "." + suffix;
}

int m31_link_contract_doc()
{
    if (G_AB == 0) {
        code_message("<Gültig ab> fehlt!"_cp850);
        goto_field(m31::term_button);
        return 1;
    }
    const int32_t from = static_cast<int32_t>(G_AB);
    wolm::str_obj& chosen = chosen_document;
    double answer = 0;
    {
        const wolm::pool_frame frame;
        wolm::__str_assign(&chosen, wolm::__str_string(255, wolm::__str_temp(" ")));
        wolm::__win_file_select(&chosen, &answer, wolm::__str_temp("Auswahl SCAN-Beleg (Quelldatei+Pfad)"),
                                wolm::__str_temp("DATEI|*.*|"), wolm::__str_temp(""), wolm::__str_temp(""),
                                wolm::__str_temp(""), 1, 0, wolm::__str_temp(""), 0);
    }
    const std::string path = text_of(chosen);
    if (static_cast<int>(answer) == wolm::file_select_chosen) {
        wolm::__win_activate_level(-1);
        const std::string name = contract_archive_name(text_of(LEI_TYP_s), text_of(current_price_kind),
                                                       text_of(PREIS_LISTE_s), from, path);
        int32_t result = 0;
        {
            const wolm::pool_frame frame;
            wolm::__sys_copy_file(wolm::__str_temp(path.c_str()), wolm::__str_temp(archive_path(name).c_str()),
                                  &result);
        }
        if (result != 0) {
            code_message("Fehler " + std::to_string(result) + ", 0 bei copy <" + name + ">!");
            return 1;
        }
        wolm::__msg_emit(wolm::msg_line, "Copy wurde erfolgreich durchgeführt"_cp850);
        set_contract_record_key(document_record, from);
        set_field(dd_typ5, typ5::bez_s, name);
        app_call(692);
        enable_fields(m31_index, {m31::doc_show}, true);
        app_refuse_input();
        return 1;
    }
    if (static_cast<int>(answer) != wolm::file_select_cancelled)
        return 1;
    if (!read_contract_record(document_record, from) || blank(field_text(dd_typ5, typ5::bez_s))) {
        goto_field(m31::positions);
        return 1;
    }
    if (ask_yes_no("Vertragsdokumenten-Verknüpfung"_cp850, "Soll die Verknüpfung aufgelöst werden?"_cp850, 2) == 2)
        return 1;
    set_contract_record_key(document_record, from);
    app_call(693);
    enable_fields(m31_index, {m31::doc_show}, false);
    goto_field(m31::positions);
    return 1;
}

int m31_delete_doc_link()
{
    const std::string link = record_text(dd_typ5);
    wolm::__db_read(1, dd_typ5, 0);
    set_record_text(dd_typ5, link);
    wolm::__db_delete(1, dd_typ5);
    if (wolm::status_pair.code != 0)
        code_message("Fehler " + status_comma() + " bei write <typ5>!");
    else
        code_message("Verknüpfung gelöscht!"_cp850);
    return 1;
}

int m31_show_contract_doc()
{
    if (G_AB == 0) {
        code_message("<Gültig ab> fehlt!"_cp850);
        return 1;
    }
    const bool linked = read_contract_record(document_record, static_cast<int32_t>(G_AB));
    const std::string name = field_trimmed(dd_typ5, typ5::bez_s);
    if (!linked || !is_plain_file_name(name)) {
        code_message("Kein Dokument gespeichert!");
        return 1;
    }
    const wolm::pool_frame frame;
    wolm::__sys_shell_execute(wolm::__str_temp("open"), wolm::__str_temp(archive_path(name).c_str()), 1);
    return 1;
}

} // namespace qz4

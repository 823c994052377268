// The table of the settings keys and their reading and writing.
#include "app/frame/settings_keys.h"

#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr settings_place global = settings_place::global;
constexpr settings_place user = settings_place::user;
constexpr settings_place data = settings_place::data;
constexpr switch_rule none = switch_rule::none;
constexpr switch_rule x_or_j = switch_rule::x_or_j;
constexpr switch_rule non_blank = switch_rule::non_blank;
constexpr const char* other = "Sonstige Parameter";
constexpr const char* email = "Beihilfe-Email";

// Indexed by the setting's integer value, so the rows must stand in exactly the order of the
// enumerators; a row added or moved on one side only gives the later settings a wrong key, length
// and rule. The read length also shapes a switch: a stored "JA" arrives as "J" with length 1 and
// is on, but as "JA" with length 2 and is off under x_or_j.
const setting_row rows[static_cast<int>(setting::count)] = {
    {"Beleg-Rechnungsnummer-sperren", global, other, 2, non_blank},
    {"Beleg-Rechnungszahldatum-sperren", global, other, 2, x_or_j},
    {"Beleg-Leistungserbringer-sperren", global, other, 2, x_or_j},
    {"Verordnererfassung aktiviert", global, other, 2, x_or_j},
    {"Leistungsabrechner aktiviert", global, other, 2, x_or_j},
    {"Beitragsrückerstattung aktiviert"_cp850, global, other, 2, non_blank},
    {"Beihilfeantrag_per_Email", global, other, 2, x_or_j},
    {"Vertrag-Dokumentenpfad", global, other, 254, none},
    {"Antrags-Dokumentenpfad", global, other, 254, none},
    {"SCAN-Quell-Pfad", global, other, 254, none},
    {"SCAN-Quell-Pfad-Suffix", global, other, 5, none},
    {"Sicherung nach Tagen", global, other, 4, none},
    {"Version_1_03", global, other, 2, none},
    {"PKV-Tarifzuordnung aktiviert", global, other, 0, x_or_j},
    {"Online-Hilfe-Adresse", global, other, 254, none},
    {"Abrechnungs-Exportpfad", global, other, 254, none},
    {"Antragsvordruck-Pfad", global, other, 254, none},

    {"PKV-Tarifspezifikation", user, other, 1, x_or_j},
    {"Anspruchszeit pruefen ein", user, other, 1, x_or_j},
    {"Einzelpositionen erfassen", user, other, 1, x_or_j},
    {"Schriftart", user, other, 49, none},
    {"PKV-Zeitsatz eingeschaltet", user, other, 1, x_or_j},
    {"Aktuelles KJ", user, other, 7, none},
    {"Maske-25 Einzelposition in Ausdruck", user, other, 1, x_or_j},
    {"Beih-Antrag externes Formular", user, other, 1, x_or_j},
    {"PKV-Beitrag-KJ", user, other, 5, none},
    {"PKV-Beitrag-nach-Monaten", user, other, 1, x_or_j},
    {"PKV-Beitrag-nach-Tarifzeit", user, other, 1, x_or_j},
    {"PKV-Beitrag-nur-Rueckerst-Tarife", user, other, 1, x_or_j},
    {"M37_Stammberechtigter", user, other, 10, none},
    {"M37_Berechtigter", user, other, 3, none},
    {"M37_Leistungs_Typ", user, other, 5, none},
    {"M38_Wert_Bed_0", user, other, 10, none},
    {"M38_Wert_Bed_1", user, other, 4, none},
    {"M38_Wert_Bed_2", user, other, 10, none},
    {"M38_Wert_Bed_3", user, other, 15, none},
    {"M38_Wert_Bed_4", user, other, 5, none},
    {"M38_Wert_Bed_5", user, other, 10, none},
    {"M38_Wert_Bed_6", user, other, 10, none},
    {"M38_Wert_Bed_7", user, other, 6, none},
    {"M38_Operand_Bed_1", user, other, 1, none},
    {"M38_Operand_Bed_2", user, other, 10, none},
    {"M38_Operand_Bed_3", user, other, 1, none},
    {"M38_Operand_Bed_4", user, other, 5, none},
    {"M38_Operand_Bed_5", user, other, 10, none},
    {"M38_Operand_Bed_6", user, other, 1, none},
    {"M38_Operand_Bed_7", user, other, 1, none},
    {"Default-Dok-Quellpfad", user, other, 499, none},
    {"REC-Dokumentenpfad", user, other, 254, none},
    {"PDF-Druckdatei", user, other, 254, none},

    {"Unterzeichner", user, email, 49, none},
    {"Bankkonto-Anspruchstraeger", user, email, 2, x_or_j},
    {"Email-Text", user, email, 4999, none},

    {"Einzelpositionserfassung", data, other, 2, non_blank},
};

// Works on its own copy and cuts blanks only, so a tab at the end stays; a text of blanks alone
// becomes empty.
std::string without_trailing_blanks(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The folder variable's text without trailing blanks; "" when unset.
std::string folder_of(const wolm::str_obj& v) { return without_trailing_blanks(text_of(v)); }

// Part of the stored form: with another character here, texts already saved would show their "^"
// instead of line breaks.
constexpr char line_break_mark = '^';

} // namespace

// There is no range check, so setting::count must not be passed.
const setting_row& app_setting_row(setting s) { return rows[static_cast<int>(s)]; }

// The path is built anew from the folder variables on each call, so a user or data key has no file
// until app_set_data_folders has filled its variable. The global file is relative and follows the
// current directory.
std::string app_setting_file(setting s)
{
    switch (app_setting_row(s).place) {
    case settings_place::global:
        return ".\\qz4.ini";
    case settings_place::user: {
        const std::string folder = folder_of(user_dir);
        return folder.empty() ? std::string() : folder + "\\qz4.ini";
    }
    case settings_place::data: {
        const std::string folder = folder_of(data_dir);
        // data_dir already ends with a separator, so the path has two of them before ".ini".
        return folder.empty() ? std::string() : folder + "\\.ini";
    }
    }
    return std::string();
}

// Nothing is cached: each call reads the file again and sees what was written last.
std::string app_read_setting(setting s)
{
    const std::string file = app_setting_file(s);
    const setting_row& row = app_setting_row(s);
    // A read length of 0 ends here, so such a key reads as empty and app_setting_on gives false
    // for it, whatever the file holds.
    if (file.empty() || row.read_length <= 0)
        return std::string();
    // One more than the read length, because read_setting takes the buffer size: length 2 asks for
    // 3 and lets 2 characters arrive.
    return read_setting(file.c_str(), row.section, row.key, row.read_length + 1);
}

bool app_switch_on(setting s, const std::string& value)
{
    // Leading blanks still count: " X" is off under x_or_j but on under non_blank.
    const std::string v = without_trailing_blanks(value);
    switch (app_setting_row(s).rule) {
    case switch_rule::x_or_j:
        return v == "X" || v == "J";
    case switch_rule::non_blank:
        return !v.empty();
    case switch_rule::none:
        break;
    }
    // Reached for keys that are no switch, so they are off with any value.
    return false;
}

bool app_setting_on(setting s) { return app_switch_on(s, app_read_setting(s)); }

// The length is not checked against the row: a value longer than read_length comes back cut on the
// next read.
int app_write_setting(setting s, const std::string& value)
{
    const std::string file = app_setting_file(s);
    if (file.empty())
        return 0;
    const setting_row& row = app_setting_row(s);
    // An empty value would remove the key, so the scan suffix gets "*" in its place and later
    // reads return "*", not an empty text. A value of blanks is not empty and is passed on as it
    // is.
    const std::string stored = s == setting::scan_suffix && value.empty() ? std::string("*") : value;
    return write_setting(file.c_str(), row.section, row.key, stored);
}

// The read length limits the stored form; each "^" then grows into two characters, so the result
// may be longer than 4999.
std::string app_read_email_text()
{
    const std::string stored = app_read_setting(setting::email_text);
    std::string text;
    for (char c : stored) {
        if (c == line_break_mark)
            text += "\r\n";
        else
            text += c;
    }
    return text;
}

bool app_email_text_storable(const std::string& text) { return text.find(line_break_mark) == std::string::npos; }

// An empty text is storable and reaches app_write_setting as an empty value, which removes the
// key.
int app_write_email_text(const std::string& text)
{
    if (!app_email_text_storable(text))
        return 0;
    std::string stored;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // Skipping the LF of a CR LF pair keeps it one break: "a", CR LF, "b", CR, "c" is
            // stored as "a^b^c". LF followed by CR counts as two breaks.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            stored += line_break_mark;
        } else {
            stored += text[i];
        }
    }
    return app_write_setting(setting::email_text, stored);
}

} // namespace qz4

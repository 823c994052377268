// The answers file of the claim-form questionnaire.
#include "app/claims/claim_form_answers.h"

#include <map>
#include <vector>

#include "app/common/typed_changes.h"

#include "app/claims/claim_form_vars.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "runtime/num_convert.h"
#include "runtime/num_format.h"

namespace qz4 {

// Keeps the questionnaire's answers in step with a settings file. A table built once ties each key
// to the program variables its value is made of, and saving, loading and change checks go through
// that table, so the order of positions in a row is also the order in the stored value. Rows are
// numbered from 1, and a number outside the table is skipped. Beside the variables stands
// `loaded`, the comparison value of each row, which loading sets for its rows and saving renews
// for each row written. The question before leaving a mask compares the variables with it.
const char* const claim_form_file = ".\\Antrag.ini";

namespace {

// The three text kinds differ only in writing: take stores them alike. A date is read as plain
// digits, while amount and hours have separators to strip first.
enum class kind { letter, held, trimmed_text, date, amount, hours };

// Exactly one pointer is set, text for the first three kinds and number for the others. written
// and take follow it by kind without a null check, so build positions with the helpers below.
struct position {
    kind k;
    wolm::str_obj* text = nullptr;
    double* number = nullptr;
};

struct row {
    const char* key;
    int limit;
    std::vector<position> positions;
};

position letter(wolm::str_obj& v) { return {kind::letter, &v, nullptr}; }
position held(wolm::str_obj& v) { return {kind::held, &v, nullptr}; }
position cut(wolm::str_obj& v) { return {kind::trimmed_text, &v, nullptr}; }
position date(double& v) { return {kind::date, nullptr, &v}; }
position amount(double& v) { return {kind::amount, nullptr, &v}; }
position hours(double& v) { return {kind::hours, nullptr, &v}; }

// The order of the entries gives the row numbers, and their count must equal claim_form_rows: 7
// fixed rows, 4 children, 6 persons and 7 more make 24. row_of checks only against that constant,
// so a missing entry would let it index past the end.
std::vector<row> make_rows()
{
    std::vector<row> r = {
        {"Ziffer 1, Zeile 1, Typ:", 2, {letter(C_92_TYP_s)}},
        {"Ziffer 1, Zeile 2, Typ:", 2, {letter(C_92_TYP2_s)}},
        {"Ziffer 1, Zeile 2, Woch_std:", 7, {hours(M92_WOCH_STD)}},
        {"Ziffer 1, Zeile 3, vom-bis:", 19, {date(M92_VON_1), date(M92_BIS_1)}},
        {"Ziffer 1, Zeile 4, Typ:", 2, {letter(C_92_TYP3_s)}},
        {"Ziffer 1, Zeile 4, vom-bis:", 19, {date(M92_VON_2), date(M92_BIS_2)}},
        {"Ziffer 1, Zeile 4, Rechtsgrundlage:", 29, {held(M92_RECHTSGRUNDL_s)}},
    };
    const char* const children[] = {"Ziffer 2, Kind 1:", "Ziffer 2, Kind 2:", "Ziffer 2, Kind 3:", "Ziffer 2, Kind 4:"};
    for (int i = 0; i < 4; ++i) {
        const claim_form_child& c = claim_form_children[i];
        r.push_back({children[i], 99,
                     {held(*c.name), date(*c.born), date(*c.considered_from), date(*c.allowance_dropped),
                      date(*c.allowance_resumed)}});
    }
    const char* const persons[] = {"Ziffer 3, Beih-Berechtigter:", "Ziffer 3, Ehegatte:", "Ziffer 3, Kind 1:",
                                   "Ziffer 3, Kind 2:",            "Ziffer 3, Kind 3:",   "Ziffer 3, Kind 4:"};
    // The captions must stand in the order of claim_form_covers (entitled person, spouse, four
    // children), because both are taken by the same index; i = 0 becomes row 12.
    for (int i = 0; i < 6; ++i) {
        const claim_form_cover& c = claim_form_covers[i];
        r.push_back({persons[i], 99,
                     {date(*c.private_from), letter(*c.basis_tariff), date(*c.statutory_from), letter(*c.kind),
                      letter(*c.supplementary), date(*c.none_from)}});
    }
    r.push_back({"Ziffer 4, Beitragszuschuss:", 99, {letter(M93_R_ZUSCH_s)}});
    r.push_back({"Ziffer 4, Beitragszuschuss-Name:", 99,
                 {held(M93_ZUSCH_NAME_s), date(M93_ZUSCH_AB), amount(M93_ZUSCH_MONATLICH)}});
    r.push_back({"Ziffer 4, anderweitige Beihilfeberechtigung:", 149,
                 {letter(M94_R_ANDERE_BEIH_s), cut(M94_ANDER_BEIH_NAME_s), letter(M94_ANDW_BEIH_s),
                  cut(M94_ANDW_BEIH_ART_s), cut(M94_ANDW_GEGENUEB_s), date(M94_ANDW_BEIH_AB)}});
    r.push_back({"Ziffer 5, Aufwendungen fuer Ehegatten:", 149,
                 {letter(M94_R_NICHT_B_EHEG_s), cut(M94_NICHT_BE_NAME_s), date(M94_NICHT_BE_GEB),
                  letter(M94_5_NV_TYP_s), cut(M94_NV_TYP_BEZ_s), letter(M94_R_EINKUENFTE_s),
                  letter(M94_R_EINK_LFD_KJ_s)}});
    r.push_back({"Ziffer 6, Aufwendungen fuer Unfall:", 499,
                 {letter(M94_R_UNFALL_s), letter(M94_UNF_TYP_s), cut(M94_UNF_TYP_BEZ_s), letter(M94_R_SCHADEN_ERS_s),
                  cut(M94_SCHAED_NAME_s), cut(M94_UNF_AZ_s), cut(M94_SCHAED_ANSCHR_s), cut(M94_UNF_VSNR_s)}});
    r.push_back({"Ziffer 7, Aufwendungen fuer Pflege:", 999,
                 {letter(M95_R_HAEUSL_PFL_s), cut(M95_PFL_GRAD_AUSP_s), letter(M95_RV_ALV_AUSP_s),
                  cut(M95_RV_ALV_TEXT_s), cut(M95_PFL_BED_PERSON_s), cut(M95_PFL_PERSON_s), date(M95_PFL_VON),
                  date(M95_PFL_BIS), date(M95_PFL_UNT_VON), date(M95_PFL_UNT_BIS), cut(M95_UNT_GRUND_s)}});
    r.push_back({"Ziffer 8, Aufwendungen fuer ausgeschlossene Leistungen:", 34,
                 {letter(M95_R_AUSSCHL_LEI_s), date(M95_AUSSCHL_RE_DAT), amount(M95_AUSSCHL_RE_BETR)}});
    return r;
}

const std::vector<row>& rows()
{
    // Built at the first call and not at program start, because make_rows copies pointers out of
    // claim_form_children and claim_form_covers, which must be initialised by then.
    static const std::vector<row> r = make_rows();
    return r;
}

const row* row_of(int n) { return n >= 1 && n <= claim_form_rows ? &rows()[static_cast<std::size_t>(n - 1)] : nullptr; }

std::string formatted(double x, int width)
{
    const wolm::pool_frame frame;
    return text_of(*wolm::__num_format(x, width, 2, wolm::__str_temp(","), wolm::__str_temp("."), 0, 1));
}

double number_of(const std::string& text, bool with_separators)
{
    // Dates are stored as bare digits and can be converted directly. An amount such as "1.234,50"
    // carries a thousands point and a decimal comma, which have to be normalised before the
    // conversion.
    if (!with_separators)
        return wolm::__num_val(text.c_str());
    const wolm::pool_frame frame;
    const wolm::str_obj* plain =
        wolm::__num_strip_separators(1, wolm::str_temp_n(text.data(), static_cast<int32_t>(text.size())));
    return wolm::__num_val(text_of(*plain).c_str());
}

std::string written(const position& p)
{
    switch (p.k) {
    case kind::letter: {
        // A letter or mark nothing has been chosen for is a blank.
        const std::string t = text_of(*p.text);
        return t.empty() ? " " : t;
    }
    case kind::held:
        // Both text kinds pass through claim_form_text, since a ";" left in a text would shift
        // every later position of the row on reading.
        return claim_form_text(text_of(*p.text));
    case kind::trimmed_text:
        return claim_form_text(trimmed(text_of(*p.text)));
    case kind::date:
        return md_number_text(*p.number);
    case kind::amount:
        return formatted(*p.number, 10);
    case kind::hours:
        return formatted(*p.number, 6);
    }
    return std::string();
}

// Counterpart of written: the two must agree for each kind. The replacement of ";" and line breaks
// is not undone, so a text typed as "a;b" comes back as "a,b".
void take(const position& p, const std::string& t)
{
    switch (p.k) {
    case kind::letter:
    case kind::held:
    case kind::trimmed_text:
        set_text(*p.text, t);
        break;
    case kind::date:
        *p.number = number_of(t, false);
        break;
    case kind::amount:
    case kind::hours:
        *p.number = number_of(t, true);
        break;
    }
}

// A row's value as it is written; with `as_compared` a text held with the
// blanks its field pads it with is taken without them.
std::string composed(const row& r, bool as_compared = false)
{
    std::string value;
    for (std::size_t i = 0; i < r.positions.size(); ++i) {
        const position& p = r.positions[i];
        // Only held texts need this: trimmed_text is already written without trailing blanks.
        // Otherwise padding alone could make an unchanged answer look changed.
        const bool padded = as_compared && p.k == kind::held;
        // The separator goes before each position but the first, so empty positions keep their
        // place. Row 4 with 20240101 and no end date gives "20240101;0".
        value += (i ? ";" : "") + (padded ? claim_form_text(trimmed(text_of(*p.text))) : written(p));
    }
    return value;
}

// Each row's value as it was loaded or last written, by row, compared.
std::map<int, std::string> loaded;

// A row with no entry in `loaded` was neither loaded nor written and counts as unchanged, so it
// raises no question.
bool unsaved(int first, int last)
{
    for (int n = first; n <= last; ++n) {
        const row* r = row_of(n);
        const auto was = loaded.find(n);
        if (r && was != loaded.end() && was->second != composed(*r, true))
            return true;
    }
    return false;
}

// Composes the comparison value from the variables, not from the file's raw text. A stored value
// that was cut or lacks positions therefore does not count as a change right after loading.
void take_as_loaded(int first, int last)
{
    for (int n = first; n <= last; ++n)
        if (const row* r = row_of(n))
            loaded[n] = composed(*r, true);
}

void load_row(const row& r, std::size_t from)
{
    const std::string value = read_setting(claim_form_file, claim_form_section().c_str(), r.key, r.limit + 1);
    // Positions count from 1 here, as the cells do, hence the i - 1 into the vector. Starting at 2
    // leaves the first variable untouched, and for a row of one position the loop then does
    // nothing.
    for (std::size_t i = from; i <= r.positions.size(); ++i)
        take(r.positions[i - 1], md_cell(value, static_cast<int>(i)));
}

} // namespace

std::string claim_form_section()
{
    return "Anspruchsberechtigter: " + md_number_text(field_number(dd_abrrec, abrrec::bhnr)) + "-" +
           trimmed(text_of(NAME_s));
}

const char* claim_form_key(int n)
{
    const row* r = row_of(n);
    return r ? r->key : "";
}

std::string claim_form_text(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ';')
            out += ',';
        else if (c == '\r' || c == '\n') {
            out += ' ';
            // A CR LF pair counts as one break and gives one blank: "a;b", CR LF, "c" becomes "a,b
            // c". A lone CR or LF gives one blank too.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else
            out += c;
    }
    return out;
}

void claim_form_save(int first, int last)
{
    // Taken once before the loop, so that all rows of this save go to the same person's section.
    const std::string section = claim_form_section();
    for (int n = first; n <= last; ++n) {
        const row* r = row_of(n);
        if (!r)
            continue;
        const std::string value = composed(*r);
        // The comparison value moves on only after a successful write, so a changed row that
        // failed still counts as unsaved. The rows after it are written all the same.
        if (write_setting(claim_form_file, section.c_str(), r->key, value))
            loaded[n] = composed(*r, true);
    }
}

void claim_form_load(int first, int last)
{
    for (int n = first; n <= last; ++n)
        if (const row* r = row_of(n))
            load_row(*r, 1);
    // Must follow the reading, since it composes from the variables just filled; run earlier, it
    // would record the previous contents.
    take_as_loaded(first, last);
}

void claim_form_ask_before_leaving(int mask_index, int first, int last, int save_routine)
{
    md_ask_before_leaving(mask_index, save_routine);
    // The lambdas hold only the row numbers, so the comparison sees the variables as they are when
    // the question comes up, not as they were at registration.
    md_ask_when_unsaved(
        mask_index, [first, last] { return unsaved(first, last); }, [first, last] { take_as_loaded(first, last); });
}

// Leaves `loaded` alone, so the newly chosen answer still counts as unsaved. When "nein" has
// emptied the details and the user goes back to the former answer, the stored details return and
// the row again matches what was loaded, if nothing was saved in between.
void claim_form_reload_details(int n)
{
    if (const row* r = row_of(n))
        load_row(*r, 2);
}

} // namespace qz4

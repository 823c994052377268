/*
 * Keeps an ini text as a vector of lines and answers each query by parsing those lines afresh, so
 * no index can go stale after a change. parse() sorts a line into header, key or other;
 * find_section() and section_end() bound a section, find_key() searches inside it, and reads and
 * edits build on these. Edits work on lines_ directly, and content() joins the lines again. A line
 * index holds only until the next insert or erase.
 */
#include "plat/profile_text.h"

#include <cerrno>

namespace plat {

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

std::string trim(const std::string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && is_blank(s[b]))
        ++b;
    while (e > b && is_blank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Folds a byte to upper case: A-Z and the umlaut pairs of code page 850.
unsigned char fold(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 'a' + 'A');
    switch (c) {
    case 0x84: return 0x8E;  // ä -> Ä
    case 0x94: return 0x99;  // ö -> Ö
    case 0x81: return 0x9A;  // ü -> Ü
    default: return c;
    }
}

enum class kind { other, header, key };

// A line of kind other leaves name and value empty, and a header leaves value empty, so callers
// test k before using either.
struct parsed {
    kind k = kind::other;
    std::string name;   // section or key name, trimmed
    std::string value;  // key lines only
};

// The order of the tests matters: a comment such as ";a=b" must be ruled out before the search for
// "=", and so must a header such as "[a=b]".
parsed parse(const std::string& text)
{
    parsed p;
    std::string t = trim(text);
    if (t.empty() || t[0] == ';')
        return p;
    if (t[0] == '[') {
        // The last "]" closes the name, so "[a]b]" names the section "a]b". Without any "]" the
        // line falls through to the key test, where "[a=b" is a key named "[a".
        std::size_t close = t.rfind(']');
        if (close != std::string::npos) {
            p.k = kind::header;
            p.name = trim(t.substr(1, close - 1));
            return p;
        }
    }
    std::size_t eq = t.find('=');
    if (eq == std::string::npos)
        return p;
    p.name = trim(t.substr(0, eq));
    if (p.name.empty())
        return p;
    p.k = kind::key;
    p.value = trim(t.substr(eq + 1));
    // The size test keeps a value that is one lone quote as it is. Only the outer pair goes, so
    // blanks inside the quotes survive the trimming done before.
    if (p.value.size() >= 2 && (p.value[0] == '"' || p.value[0] == '\'') &&
        p.value.back() == p.value[0])
        p.value = p.value.substr(1, p.value.size() - 2);
    return p;
}

bool has_line_break(const std::string& s)
{
    return s.find_first_of("\r\n") != std::string::npos;
}

} // namespace

bool profile_same_name(const std::string& a, const std::string& b)
{
    std::string x = trim(a);
    std::string y = trim(b);
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (fold(static_cast<unsigned char>(x[i])) != fold(static_cast<unsigned char>(y[i])))
            return false;
    return true;
}

namespace {

// Adds name to names unless a name the same as it (profile_same_name) is
// there already; the first spelling met is the one kept.
void add_once(std::vector<std::string>& names, const std::string& name)
{
    for (const std::string& n : names)
        if (profile_same_name(n, name))
            return;
    names.push_back(name);
}

} // namespace

// Splits so that content() gives back the same bytes: "a\r\nb" becomes "a" with end "\r\n" and "b"
// with an empty end. Content that ends in a line break gets no extra empty line.
profile_text::profile_text(const std::string& content)
{
    std::size_t at = 0;
    while (at < content.size()) {
        std::size_t nl = content.find('\n', at);
        line l;
        if (nl == std::string::npos) {
            l.text = content.substr(at);
            at = content.size();
        } else {
            l.text = content.substr(at, nl - at);
            l.end = "\n";
            if (!l.text.empty() && l.text.back() == '\r') {
                l.text.pop_back();
                l.end = "\r\n";
            }
            at = nl + 1;
        }
        lines_.push_back(std::move(l));
    }
}

std::string profile_text::content() const
{
    std::string out;
    for (const line& l : lines_) {
        out += l.text;
        out += l.end;
    }
    return out;
}

long profile_text::find_section(const std::string& section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        parsed p = parse(lines_[i].text);
        if (p.k == kind::header && profile_same_name(p.name, section))
            return static_cast<long>(i);
    }
    return -1;
}

// Scans to the next header of any name or to the end of the text. For a header on the last line
// the result equals the number of lines, so loops up to it are still in range.
std::size_t profile_text::section_end(std::size_t h) const
{
    std::size_t i = h + 1;
    while (i < lines_.size() && parse(lines_[i].text).k != kind::header)
        ++i;
    return i;
}

long profile_text::find_key(std::size_t h, const std::string& key) const
{
    std::size_t end = section_end(h);
    for (std::size_t i = h + 1; i < end; ++i) {
        parsed p = parse(lines_[i].text);
        if (p.k == kind::key && profile_same_name(p.name, key))
            return static_cast<long>(i);
    }
    return -1;
}

// Lines without an end are passed over; "\n" is the answer when no line has one.
std::string profile_text::new_line_end() const
{
    for (const line& l : lines_)
        if (!l.end.empty())
            return l.end;
    return "\n";
}

std::optional<std::string> profile_text::value(const std::string& section, const std::string& key) const
{
    long h = find_section(section);
    if (h < 0)
        return std::nullopt;
    long k = find_key(static_cast<std::size_t>(h), key);
    if (k < 0)
        return std::nullopt;
    return parse(lines_[static_cast<std::size_t>(k)].text).value;
}

std::vector<std::string> profile_text::keys(const std::string& section) const
{
    std::vector<std::string> names;
    long h = find_section(section);
    if (h < 0)
        return names;
    std::size_t end = section_end(static_cast<std::size_t>(h));
    for (std::size_t i = static_cast<std::size_t>(h) + 1; i < end; ++i) {
        parsed p = parse(lines_[i].text);
        if (p.k != kind::key)
            continue;
        add_once(names, p.name);
    }
    return names;
}

std::vector<std::string> profile_text::sections() const
{
    std::vector<std::string> names;
    for (const line& l : lines_) {
        parsed p = parse(l.text);
        if (p.k != kind::header)
            continue;
        add_once(names, p.name);
    }
    return names;
}

int profile_text::set(const std::string& section, const std::string& key, const std::string& value)
{
    std::string s = trim(section);
    std::string k = trim(key);
    // Line breaks are looked for in the untrimmed arguments, since trim() takes off only blanks
    // and tabs. The tests on k run after the empty check, which makes k[0] valid.
    if (s.empty() || k.empty() || has_line_break(section) || has_line_break(key) ||
        has_line_break(value) || k.find('=') != std::string::npos || k[0] == '[' || k[0] == ';')
        return -EINVAL;

    std::string eol = new_line_end();
    long h = find_section(s);
    if (h < 0) {
        // A last line without an end would run into the new header: "a=1" and "[S]" would become
        // "a=1[S]".
        if (!lines_.empty() && lines_.back().end.empty())
            lines_.back().end = eol;
        lines_.push_back({"[" + s + "]", eol});
        lines_.push_back({k + "=" + value, eol});
        return 0;
    }
    long at = find_key(static_cast<std::size_t>(h), k);
    if (at >= 0) {
        line& l = lines_[static_cast<std::size_t>(at)];
        // The name keeps the file's spelling, whatever case the caller used, while blanks around
        // "=" and quotes around the old value go. The line's own end is left alone.
        l.text = parse(l.text).name + "=" + value;
        return 0;
    }
    // After the section's last non-blank line, so the blank lines that
    // separate it from the next section stay where they are.
    std::size_t end = section_end(static_cast<std::size_t>(h));
    // Starts at the header, so a section without content gets the key directly below it. With the
    // header at 0, a key at 1, a blank line at 2 and the next header at 3, after becomes 1 and the
    // new line goes in at 2.
    std::size_t after = static_cast<std::size_t>(h);
    for (std::size_t i = after + 1; i < end; ++i)
        if (!trim(lines_[i].text).empty())
            after = i;
    if (lines_[after].end.empty())
        lines_[after].end = eol;
    lines_.insert(lines_.begin() + static_cast<long>(after) + 1, line{k + "=" + value, eol});
    return 0;
}

bool profile_text::remove_key(const std::string& section, const std::string& key)
{
    // Every line of the key goes, so that a second spelling further down
    // cannot come to light as the key's value after it was deleted.
    long h = find_section(section);
    if (h < 0)
        return false;
    bool removed = false;
    // Each erase shifts the later lines, so the key is looked up again every time; the loop ends
    // because each turn takes out one line. The header stands before the erased lines, so h stays
    // valid.
    for (long at; (at = find_key(static_cast<std::size_t>(h), key)) >= 0; removed = true)
        lines_.erase(lines_.begin() + at);
    return removed;
}

bool profile_text::remove_section(const std::string& section)
{
    // Likewise every section of that name.
    bool removed = false;
    for (long h; (h = find_section(section)) >= 0; removed = true) {
        // The end must be found before the erase, while h still points at the header. The next
        // turn searches from the top again.
        std::size_t end = section_end(static_cast<std::size_t>(h));
        lines_.erase(lines_.begin() + h, lines_.begin() + static_cast<long>(end));
    }
    return removed;
}

} // namespace plat

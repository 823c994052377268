// Fonts on Qt: a requested line or character height and average character
// width are met by choosing the pixel size and the horizontal stretch of the
// mapped family and reading the resulting integer metrics back.
#include "plat/font.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "plat/codepage.h"
#include "plat/font_fit_file.h"
#include "plat/font_native.h"
#include "plat/font_situation.h"
#include "plat/glyph.h"
#include "plat/test_seam.h"
#include "plat/window_registry.h"

namespace plat {
namespace {

struct font_rec {
    QFont qfont;
    font_request request;
    font_metrics metrics;
};

std::map<Font, font_rec>& fonts()
{
    static std::map<Font, font_rec> table;
    return table;
}

Font next_font = 1;

// Faces of the other desktop and the installed faces that stand in for
// them, best first.
struct face_mapping {
    const char* face;  // lower case
    const char* stand_ins[2];
};
constexpr face_mapping face_map[] = {
    {"arial", {"Liberation Sans", "DejaVu Sans"}},
    {"courier new", {"Liberation Mono", "DejaVu Sans Mono"}},
    {"times new roman", {"Liberation Serif", "DejaVu Serif"}},
    {"symbol", {"DejaVu Sans", "Liberation Sans"}},
};
constexpr const char* default_fixed[2] = {"Liberation Mono", "DejaVu Sans Mono"};
constexpr const char* default_variable[2] = {"Liberation Sans", "DejaVu Sans"};

// The installed family of that name (any letter case), or an empty string.
QString installed(const QString& name)
{
    static const QStringList families = [] {
        detail::ensure_gui();
        return QFontDatabase::families();
    }();
    for (const QString& f : families)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return QString();
}

QString first_installed(const char* const (&names)[2])
{
    for (const char* n : names) {
        const QString f = installed(QString::fromLatin1(n));
        if (!f.isEmpty())
            return f;
    }
    return QString();
}

QFont make_qfont(const QString& family, int pixel_size, const font_request& r, int stretch)
{
    QFont f(family);
    f.setPixelSize(std::max(1, pixel_size));
    f.setWeight(static_cast<QFont::Weight>(std::clamp(r.weight == 0 ? 400 : r.weight, 100, 900)));
    f.setItalic(r.italic);
    f.setUnderline(r.underline);
    f.setKerning(false);
    f.setStretch(std::clamp(stretch, 1, 4000));
    // Without antialiasing, as on the classic desktop: glyph pixels are exact,
    // and a text drawn twice at one place looks the same as drawn once.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

font_metrics measure(const QFont& f)
{
    const QFontMetrics fm(f);
    font_metrics m;
    m.ascent = fm.ascent();
    m.descent = fm.descent();
    m.height = m.ascent + m.descent;
    m.internal_leading = std::max(0, m.height - f.pixelSize());
    m.external_leading = std::max(0, fm.leading());
    // The average width is that of the letter x, as the grid code expects.
    m.ave_char_width = fm.horizontalAdvance(QChar(u'x'));
    m.max_char_width = fm.maxWidth();
    m.variable_pitch = fm.horizontalAdvance(QChar(u'i')) != fm.horizontalAdvance(QChar(u'M'));
    return m;
}

// What fitting fonts has learnt in this start: the metrics of the probes
// the searches below make, by family and what shapes the glyphs (each probe
// is a font engine of its own that fontconfig and FreeType load, and the
// classes of the character grid ask for the same sizes again and again),
// each family's last line search, and the fits found or kept from earlier
// starts (font_fit_file.h).
using probe_key = std::tuple<QString, int, int, bool, bool, int>;  // family, pixel size, weight, italic, underline, stretch

struct fitting {
    std::map<probe_key, font_metrics> probes;
    std::map<QString, std::pair<int, int>> last;  // family: pixel size, its line height
    bool kept_read = false;
    std::string kept_path;  // "" when fits are not kept
    std::string situation;
    std::map<std::string, std::string> family_files;
    detail::font_fits kept;  // read at the start, not yet asked for
    detail::font_fits fits;  // asked for in this start
    bool write_due = false;
    int trials = 0;
};

fitting& learnt()
{
    static fitting f;
    return f;
}

font_metrics probe(const QString& family, int px, const font_request& r, int stretch)
{
    fitting& f = learnt();
    const probe_key key{family, px, r.weight, r.italic, r.underline, stretch};
    auto it = f.probes.find(key);
    if (it == f.probes.end()) {
        ++f.trials;
        it = f.probes.emplace(key, measure(make_qfont(family, px, r, stretch))).first;
    }
    return it->second;
}

std::string family_files(const std::string& family)
{
    auto& known = learnt().family_files;
    auto it = known.find(family);
    if (it == known.end())
        it = known.emplace(family, detail::font_family_files(family)).first;
    return it->second;
}

// The fits of earlier starts, once per start.
void read_kept(fitting& f)
{
    f.kept_read = true;
    f.kept_path = detail::font_fit_file_path();
    if (f.kept_path.empty())
        return;
    f.situation = detail::font_situation();
    f.kept = detail::font_fits_read(f.kept_path, f.situation, family_files);
}

// The largest n in lo..hi for which fits holds, walking from the estimate
// start, each step one n; lo when none fits. fits must hold up to some n
// and never after it, so the estimate decides only the number of steps,
// never the answer.
template <typename Fits>
int largest_fitting(int start, int lo, int hi, Fits fits)
{
    int n = std::clamp(start, lo, hi);
    while (n > lo && !fits(n))
        --n;
    while (n < hi && fits(n + 1))
        ++n;
    return n;
}

// The largest pixel size whose line height does not exceed h (at least 1).
// The estimate scales the line of the family's last search in this
// process (the first one measures the family at h pixels).
int pixel_size_for_line(const QString& family, const font_request& r, int h)
{
    auto& last = learnt().last;
    auto line = [&](int px) { return probe(family, px, r, 100).height; };
    auto it = last.find(family);
    const auto [px0, line0] = it != last.end() ? it->second : std::pair<int, int>{std::max(1, h), line(std::max(1, h))};
    const int start = line0 > 0 ? h * px0 / line0 : h;
    const int px = largest_fitting(start, 1, std::max(1, h) * 4 + 64, [&](int p) { return line(p) <= h; });
    last[family] = {px, line(px)};
    return px;
}

// The stretch whose average width comes nearest to w from below, walking
// from the natural width's proportion. A proportional face's hinted width
// does not always grow with the stretch, so where the walk starts decides
// which stretch it finds: the start and the steps stay as they are.
int stretch_for_width(const QString& family, const font_request& r, int px, int w)
{
    auto avg = [&](int s) { return probe(family, px, r, s).ave_char_width; };
    const int natural = avg(100);
    if (natural <= 0)
        return 100;
    int s = std::clamp(100 * w / natural, 1, 4000);
    for (int i = 0; i < 200 && s > 1 && avg(s) > w; ++i)
        --s;
    for (int i = 0; i < 200 && s < 4000 && avg(s + 1) <= w; ++i)
        ++s;
    return s;
}

// The fits asked for in this start replace the file once the program is
// idle (a burst of new fonts, as at the start or a resize, writes it once).
// The file holds what the last start asked for, so it never grows beyond
// what one start needs.
void keep_when_idle(fitting& f)
{
    if (f.kept_path.empty() || f.write_due)
        return;
    f.write_due = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        fitting& now = learnt();
        if (!now.write_due)
            return;  // forgotten meanwhile
        now.write_due = false;
        // Not kept (no cache folder, no room) costs the next start time only.
        detail::font_fits_write(now.kept_path, now.situation, now.fits, family_files);
    });
}

// The fit of a request: this start's, the kept one, or a new one found by
// the searches above.
const detail::font_fit& fit_for(const QString& family, const font_request& request, const detail::font_fit_key& key)
{
    fitting& f = learnt();
    if (!f.kept_read)
        read_kept(f);
    if (auto it = f.fits.find(key); it != f.fits.end())
        return it->second;
    if (auto node = f.kept.extract(key))
        return f.fits.insert(std::move(node)).position->second;
    int px = 16;
    if (request.height > 0)
        px = pixel_size_for_line(family, request, request.height);
    else if (request.height < 0)
        px = -request.height;
    const int stretch = request.width > 0 ? stretch_for_width(family, request, px, request.width) : 100;
    keep_when_idle(f);
    return f.fits.emplace(key, detail::font_fit{px, stretch, probe(family, px, request, stretch)}).first->second;
}

} // namespace

std::string font_map_face(std::string_view face, bool fixed_pitch)
{
    std::string_view trimmed = face;
    while (!trimmed.empty() && trimmed.back() == ' ')
        trimmed.remove_suffix(1);
    while (!trimmed.empty() && trimmed.front() == ' ')
        trimmed.remove_prefix(1);
    QString family;
    if (trimmed.empty()) {
        family = first_installed(fixed_pitch ? default_fixed : default_variable);
    } else {
        const QString name = QString::fromUtf8(cp850_to_utf8(trimmed));
        family = installed(name);
        if (family.isEmpty()) {
            const QString lower = name.toLower();
            for (const face_mapping& m : face_map)
                if (lower == QLatin1String(m.face)) {
                    family = first_installed(m.stand_ins);
                    break;
                }
            // Layouts name faces cut short ("times New Roma"): the start of a
            // known face, five letters at least, stands for that face.
            for (const face_mapping& m : face_map)
                if (family.isEmpty() && lower.size() >= 5 && QLatin1String(m.face).startsWith(lower)) {
                    family = first_installed(m.stand_ins);
                    break;
                }
        }
    }
    return family.toStdString();
}

Font font_create(const font_request& request)
{
    const bool fixed = request.fixed_pitch || request.charset == font_charset::oem;
    const std::string mapped = font_map_face(request.charset == font_charset::symbol && request.face.empty()
                                                 ? std::string("Symbol") : request.face,
                                             fixed);
    if (mapped.empty())
        return no_font;
    const QString family = QString::fromStdString(mapped);
    // The pixel size and stretch found for a request, as the grid's classes
    // are made again for every cell size the window takes, and in every
    // start.
    const detail::font_fit& fit = fit_for(family, request, {mapped, request.height, request.width, request.weight,
                                                            request.italic, request.underline});
    font_rec rec{make_qfont(family, fit.pixel_size, request, fit.stretch), request, fit.metrics};
    const Font id = next_font++;
    fonts().emplace(id, std::move(rec));
    return id;
}

bool font_delete(Font f) { return fonts().erase(f) == 1; }

bool font_exists(Font f) { return fonts().count(f) == 1; }

int font_live_count() { return static_cast<int>(fonts().size()); }

font_metrics font_get_metrics(Font f)
{
    auto it = fonts().find(f);
    return it == fonts().end() ? font_metrics{} : it->second.metrics;
}

int font_text_width(Font f, std::string_view bytes)
{
    auto it = fonts().find(f);
    if (it == fonts().end())
        return 0;
    const std::u16string text = detail::font_text_unicode(it->second.request.charset, bytes);
    return QFontMetrics(it->second.qfont)
        .horizontalAdvance(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

font_request font_request_of(Font f)
{
    auto it = fonts().find(f);
    return it == fonts().end() ? font_request{} : it->second.request;
}

std::string font_family(Font f)
{
    auto it = fonts().find(f);
    return it == fonts().end() ? std::string() : it->second.qfont.family().toStdString();
}

const void* detail::font_native(Font f)
{
    auto it = fonts().find(f);
    return it == fonts().end() ? nullptr : &it->second.qfont;
}

std::u16string detail::font_text_unicode(font_charset charset, std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        char32_t u = 0;
        switch (charset) {
        case font_charset::ansi: u = cp850_to_unicode(c); break;
        case font_charset::oem: u = oem_glyph(c); break;
        case font_charset::symbol: u = symbol_to_unicode(c); break;
        }
        if (u == 0)
            u = U' ';
        if (u > 0xFFFF) {
            out.push_back(static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(u));
        }
    }
    return out;
}

void test::font_fits_forget() { learnt() = fitting{}; }

int test::font_trials() { return learnt().trials; }

} // namespace plat

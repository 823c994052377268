// Font dialog.
#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QString>

#include <cmath>

#include "plat/codepage.h"
#include "plat/dialog.h"
#include "plat/dialog_exec.h"
#include "plat/dialog_script.h"
#include "plat/font.h"
#include "plat/window_registry.h"

namespace plat {

namespace {

// The installed family the dialog starts on: a Windows face is mapped as
// for drawing; an unknown face is shown as it is.
std::string initial_family(const std::string& face_cp850)
{
    // An empty face skips the mapping and yields an empty family. An empty mapping result means
    // the face is unknown, and its own name is used.
    const std::string mapped = face_cp850.empty() ? std::string() : font_map_face(face_cp850, false);
    return mapped.empty() ? cp850_to_utf8(face_cp850) : mapped;
}

} // namespace

font_dialog_result font_dialog(const font_dialog_request& r)
{
    detail::working_dir_keeper keep_dir;
    font_dialog_result result;
    // Worked out before the branch so that the scripted record holds the same family the real
    // dialog would start on.
    const std::string family = initial_family(r.face);
    std::string face, style;
    int tenths = 0;

    if (test::dialogs_scripted()) {
        test::dialog_record rec;
        rec.kind = test::dialog_kind::font;
        rec.owner = r.owner;
        rec.face = family;
        rec.style = cp850_to_utf8(r.style);
        rec.point_size = r.point_size;
        test::dialog_answer a;
        if (!detail::take_scripted_answer(rec, r.place, a) || !a.choose)
            return result;
        face = a.face;
        style = a.style;
        tenths = a.point_size_tenths;
    } else {
        detail::ensure_gui();
        QFont initial(QString::fromStdString(family));
        // Style and size are set only when the request has them. setPointSize needs a value above
        // 0, so 0 or less leaves Qt's default size.
        if (!r.style.empty())
            initial.setStyleName(QString::fromStdString(cp850_to_utf8(r.style)));
        if (r.point_size > 0)
            initial.setPointSize(r.point_size);
        QFontDialog dialog(initial);
        dialog.setOption(QFontDialog::DontUseNativeDialog, true);
        if (!detail::run_native_dialog(&dialog, r.owner, r.place))
            return result;
        const QFont chosen = dialog.selectedFont();
        face = chosen.family().toStdString();
        // A font can carry no style name; Qt's font database then derives one from its weight and
        // slant.
        style = chosen.styleName().isEmpty() ? QFontDatabase::styleString(chosen).toStdString()
                                             : chosen.styleName().toStdString();
        // Sizes are returned in tenths of a point to keep fractions: 10.5 points become 105.
        // Rounding avoids losing a tenth when the floating-point product falls just below the
        // whole number.
        tenths = static_cast<int>(std::lround(chosen.pointSizeF() * 10));
    }
    // Face and style must both convert exactly. On failure the whole result is reset, since it may
    // already hold a converted face or substituted text.
    if (!detail::utf8_to_cp850_exact(face, result.face) || !detail::utf8_to_cp850_exact(style, result.style)) {
        result = font_dialog_result{};
        result.status = dialog_status::bad_name;
        return result;
    }
    result.point_size_tenths = tenths;
    result.status = dialog_status::chosen;
    return result;
}

} // namespace plat

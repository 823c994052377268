// Colour dialog.
#include <QColor>
#include <QColorDialog>
#include <QString>

#include <algorithm>

#include "plat/codepage.h"
#include "plat/dialog.h"
#include "plat/dialog_exec.h"
#include "plat/dialog_script.h"
#include "plat/window_registry.h"

namespace plat {

// Scripted and real runs end alike: result keeps its default status unless a colour was chosen, so
// callers must check status before using red, green and blue.
colour_dialog_result colour_dialog(const colour_dialog_request& r)
{
    // Declared first so that it is destroyed last: the folder is set back after the dialog object
    // is gone, whichever return is taken.
    detail::working_dir_keeper keep_dir;
    // Stands before the scripted branch because the custom colours are set and read through
    // QColorDialog in both modes.
    detail::ensure_gui();
    // The custom colours start white on every call: none is carried over
    // from an earlier choice.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(255, 255, 255));
    colour_dialog_result result;

    if (test::dialogs_scripted()) {
        test::dialog_record rec;
        rec.kind = test::dialog_kind::colour;
        rec.owner = r.owner;
        rec.title = cp850_to_utf8(r.title);
        rec.red = r.red;
        rec.green = r.green;
        rec.blue = r.blue;
        // The mask drops the alpha byte, so opaque white, 0xFFFFFFFF, is recorded as 0xFFFFFF.
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            rec.custom_colours.push_back(static_cast<int>(QColorDialog::customColor(i).rgb() & 0xFFFFFFu));
        test::dialog_answer a;
        if (!detail::take_scripted_answer(rec, r.place, a) || !a.choose)
            return result;
        result.red = a.red;
        result.green = a.green;
        result.blue = a.blue;
        result.status = dialog_status::chosen;
        return result;
    }

    // QColor accepts 0 to 255 only, so 300 becomes 255 and -5 becomes 0. The scripted record keeps
    // the caller's unclamped values.
    QColorDialog dialog(QColor(std::clamp(r.red, 0, 255), std::clamp(r.green, 0, 255), std::clamp(r.blue, 0, 255)));
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (!r.title.empty())
        dialog.setWindowTitle(QString::fromStdString(cp850_to_utf8(r.title)));
    if (!detail::run_native_dialog(&dialog, r.owner, r.place))
        return result;
    const QColor c = dialog.selectedColor();
    result.red = c.red();
    result.green = c.green();
    result.blue = c.blue();
    result.status = dialog_status::chosen;
    return result;
}

} // namespace plat

// Running a native dialog modally through the program's one pump.
#include "plat/dialog_exec.h"

#include <unistd.h>

#include <QDialog>
#include <QWindow>
#include <QWidget>

#include <vector>

#include "plat/codepage.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/window_registry.h"

namespace plat::detail {

working_dir_keeper::working_dir_keeper()
{
    std::vector<char> buffer(4096);
    if (::getcwd(buffer.data(), buffer.size()) != nullptr)
        saved_ = buffer.data();
}

working_dir_keeper::~working_dir_keeper()
{
    if (!saved_.empty())
        (void)::chdir(saved_.c_str());
}

dialog_frame centred_frame(int width, int height)
{
    const screen_metrics s = screen();
    dialog_frame f;
    f.width = width;
    f.height = height;
    f.x = (s.width - width) / 2;
    f.y = (s.height - height) / 2;
    return f;
}

bool utf8_to_cp850_exact(std::string_view utf8, std::string& out)
{
    out = utf8_to_cp850(utf8);
    return cp850_to_utf8(out) == utf8;
}

bool run_native_dialog(void* native, Window owner, dialog_place_hook place)
{
    auto* dialog = static_cast<QDialog*>(native);
    // The owner is made the dialog's transient parent only (kept above it),
    // never its parent widget: a window destroyed while the dialog runs
    // must not take the dialog with it.
    (void)dialog->winId();  // makes the native window, so it can be given a transient parent
    auto* parent = static_cast<QWidget*>(native_widget(owner));
    if (parent && parent->window()->windowHandle() && dialog->windowHandle())
        dialog->windowHandle()->setTransientParent(parent->window()->windowHandle());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->adjustSize();
    if (place) {
        const QSize natural = dialog->size();
        dialog_frame frame = centred_frame(natural.width(), natural.height());
        place(frame);
        if (frame.width > 0 && frame.height > 0)
            dialog->resize(frame.width, frame.height);
        dialog->move(frame.x, frame.y);
    }
    bool done = false;
    QObject::connect(dialog, &QDialog::finished, dialog, [&done](int) { done = true; });
    dialog->show();
    // Every wait of the program goes through the one pump, so posted
    // messages and timers keep running while the dialog is open.
    while (!done) {
        if (!pump(true)) {
            dialog->reject();
            break;
        }
    }
    return dialog->result() == QDialog::Accepted;
}

} // namespace plat::detail

// The desktop clipboard through Qt's application clipboard.
#include "plat/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include "plat/codepage.h"
#include "plat/image_native.h"
#include "plat/window_registry.h"

namespace plat {

namespace {

QClipboard* board()
{
    // The GUI application has to exist before its clipboard is asked for; callers still check for
    // null.
    detail::ensure_gui();
    return QGuiApplication::clipboard();
}

} // namespace

bool clipboard_put_text(std::string_view cp850)
{
    QClipboard* c = board();
    if (!c)
        return false;
    // UTF-8 is only the step between code page 850 and Qt's UTF-16 string.
    c->setText(QString::fromStdString(cp850_to_utf8(cp850)));
    return true;
}

bool clipboard_clear()
{
    QClipboard* c = board();
    if (!c)
        return false;
    c->clear();
    return true;
}

bool clipboard_get_text(std::string& out)
{
    // Cleared first, so that each early return leaves out empty; an empty text counts as no text.
    out.clear();
    QClipboard* c = board();
    if (!c)
        return false;
    const QString text = c->text();
    if (text.isEmpty())
        return false;
    out = utf8_to_cp850(text.toStdString());
    return true;
}

bool clipboard_get_image(pixel_image& out)
{
    QClipboard* c = board();
    if (!c)
        return false;
    // out is first touched after both checks, so a failure leaves it unchanged.
    const QImage image = c->image();
    if (image.isNull())
        return false;
    detail::image_from_native(image, out, false);
    return true;
}

bool clipboard_put_image(const pixel_image& image)
{
    QClipboard* c = board();
    // An empty picture is refused here, before the old content is replaced.
    if (!c || image.width <= 0 || image.height <= 0)
        return false;
    c->setImage(detail::image_to_native(image));
    return true;
}

} // namespace plat

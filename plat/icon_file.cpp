#include "plat/icon_file.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include "plat/path.h"

namespace plat {

bool load_picture_file(const std::string& path, pixel_image& image, colour background)
{
    QImage source;
    if (!source.load(QString::fromStdString(native_path(path))))
        return false;
    QImage flat(source.size(), QImage::Format_RGB32);
    flat.fill(QColor(red_of(background), green_of(background), blue_of(background)));
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, source);
    }
    image.width = flat.width();
    image.height = flat.height();
    image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0);
    for (int y = 0; y < image.height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        for (int x = 0; x < image.width; ++x)
            image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] =
                0xFF000000u | (row[x] & 0x00FFFFFFu);
    }
    return true;
}

} // namespace plat

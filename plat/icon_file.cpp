/*
 * Loads a picture file through QImage and hands it to image_from_native, either flattened over a
 * background colour or with its alpha kept. The caller's image is touched only after a successful
 * load.
 */
#include "plat/icon_file.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include "plat/image_native.h"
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
        // The painter must end before flat is read, hence its own block.
        QPainter painter(&flat);
        painter.drawImage(0, 0, source);
    }
    detail::image_from_native(flat, image, false);
    return true;
}

bool load_picture_file_alpha(const std::string& path, pixel_image& image)
{
    QImage source;
    if (!source.load(QString::fromStdString(native_path(path))))
        return false;
    detail::image_from_native(source, image, true);
    return true;
}

} // namespace plat

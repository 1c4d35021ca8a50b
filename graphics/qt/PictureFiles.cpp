/*
 * Writes a finished QImage to disk as JPEG or PNG. The JPEG path repacks pixels into packed RGB
 * rows for writeJpegFile; the PNG path encodes into memory, then hands the bytes to
 * replaceFileContents.
 */
#include "PictureFiles.h"

#include "JpegFile.h"
#include "ReplaceFile.h"

#include <QBuffer>

namespace ferun {

std::optional<std::string> writeJpegPicture(const QImage& image, const std::string& path)
{
    // Converting first gives three bytes per pixel whatever format the caller's image has.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    RgbImage pixels;
    pixels.width = rgb.width();
    pixels.height = rgb.height();
    const std::size_t row = static_cast<std::size_t>(rgb.width()) * 3;
    pixels.pixels.resize(row * static_cast<std::size_t>(rgb.height()));
    // QImage pads its rows to 32 bits; the encoder takes them packed.
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), row, pixels.pixels.begin() + static_cast<std::ptrdiff_t>(row * y));
    return writeJpegFile(path, pixels);
}

std::optional<std::string> writePngPicture(const QImage& image, const std::string& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An encoding failure returns here, before the file on disk is touched.
    if (!image.save(&buffer, "PNG"))
        return "не удалось закодировать рисунок PNG";
    return replaceFileContents(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace ferun

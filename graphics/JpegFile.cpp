/*
 * Checks an RgbImage before libjpeg sees it, then writes the encoded bytes through
 * replaceFileContents. An encoding failure is reported in the same "не удалось сохранить файл"
 * form as a write failure, so writeJpegFile's caller gets one kind of reason either way.
 */
#include "JpegFile.h"

#include "JpegCompression.h"
#include "ReplaceFile.h"

#include <cstddef>
#include <string_view>

namespace ferun {
namespace {

std::string sizeText(const RgbImage& image)
{
    return std::to_string(image.width) + " × " + std::to_string(image.height);
}

} // namespace

std::vector<std::uint8_t> encodeJpeg(const RgbImage& image)
{
    // The sides are checked as positive before the byte count is multiplied out. The largest case,
    // 65500 × 65500 × 3 = 12870750000, fits in a 64-bit size_t.
    if (image.width <= 0 || image.height <= 0)
        throw JpegEncodeError("неверный размер картинки: " + sizeText(image) + " точек");
    if (image.width > JpegMaxSide || image.height > JpegMaxSide)
        throw JpegEncodeError("картинка размером " + sizeText(image) +
                              " точек слишком велика для JPEG: ширина и высота не больше " +
                              std::to_string(JpegMaxSide) + " точек");
    // For example, a 2 × 3 picture needs 18 bytes.
    const std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3;
    if (image.pixels.size() != expected)
        throw JpegEncodeError("для картинки " + sizeText(image) + " точек нужно " + std::to_string(expected) +
                              " байт цвета, а передано " + std::to_string(image.pixels.size()));
    return compressRgbJpeg(image.width, image.height, image.pixels.data());
}

std::optional<std::string> writeJpegFile(const std::string& path, const RgbImage& image)
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = encodeJpeg(image);
    } catch (const JpegEncodeError& error) {
        return "не удалось сохранить файл " + path + ": " + error.what();
    }
    // The byte vector is viewed as chars without copying. The reason from replaceFileContents is
    // passed on unchanged.
    return replaceFileContents(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace ferun

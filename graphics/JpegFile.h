#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ferun {

// A picture in memory: rows top-down, three bytes (R, G, B) per pixel, no padding between rows.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The widest and tallest picture a JPEG file can hold.
inline constexpr int JpegMaxSide = 65500;

// Why a picture was not encoded; Russian, for the user.
struct JpegEncodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The JPEG file bytes: baseline, 24-bit colour, quality 100 and no chroma subsampling, so that thin
// coloured lines stay crisp. Throws JpegEncodeError for a picture without pixels, one wider or taller
// than JpegMaxSide, a pixel buffer that is not width * height * 3 bytes, or a failure inside libjpeg.
std::vector<std::uint8_t> encodeJpeg(const RgbImage& image);

// Encodes the picture and puts it in place of the file at `path` (see replaceFileContents). Nothing on
// success; otherwise the reason, in Russian, and nothing written.
std::optional<std::string> writeJpegFile(const std::string& path, const RgbImage& image);

} // namespace ferun

/*
 * Tests the JPEG writer by reading its output back with libjpeg's decompressor. A written picture
 * must be a baseline frame with three YCbCr components, no subsampling and every quantizer step 1.
 * Thin coloured lines must come back within a few levels, and the largest allowed sides must
 * encode. An existing file must be replaced with nothing left beside it. Each refused picture must
 * name its path and reason while the folder's existing picture stays as it was. decode gathers
 * header facts and RGB pixels, and frameMarker walks the marker segments to find the frame type.
 * The compression layer must turn libjpeg's refusals into JpegEncodeError and still encode
 * afterwards.
 */
#include "JpegFile.h"
#include "JpegCompression.h"

#include "../TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace ferun {
namespace {

// The two flags start true and are cleared by any component or table that breaks them.
struct DecodedJpeg {
    int width = 0;
    int height = 0;
    int components = 0;
    J_COLOR_SPACE colorSpace = JCS_UNKNOWN;
    bool progressive = false;
    bool everyComponentFullSize = true; // no chroma subsampling
    bool everyQuantizerOne = true;      // quality 100
    std::vector<std::uint8_t> pixels;   // RGB, rows top-down
};

// Read back with libjpeg's decompressor. Its default error handler ends the test binary on a broken
// file, which the test run reports as a failure.
DecodedJpeg decode(const std::string& bytes)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // TRUE makes libjpeg require an image rather than accept a tables-only stream.
    jpeg_read_header(&info, TRUE);

    DecodedJpeg decoded;
    decoded.width = static_cast<int>(info.image_width);
    decoded.height = static_cast<int>(info.image_height);
    decoded.components = info.num_components;
    decoded.colorSpace = info.jpeg_color_space;
    decoded.progressive = info.progressive_mode;
    // Any component whose horizontal or vertical sampling factor is not 1 is stored at reduced
    // size.
    for (int i = 0; i < info.num_components; ++i)
        if (info.comp_info[i].h_samp_factor != 1 || info.comp_info[i].v_samp_factor != 1)
            decoded.everyComponentFullSize = false;
    // Unused table slots are null and skipped. Every step of each present table must be 1 for the
    // flag to stay true.
    for (const JQUANT_TBL* table : info.quant_tbl_ptrs)
        if (table != nullptr)
            for (const UINT16 step : table->quantval)
                if (step != 1)
                    decoded.everyQuantizerOne = false;

    // The output colour space is set after the header and before decompression starts, so libjpeg
    // converts YCbCr to RGB.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = static_cast<std::size_t>(info.output_width) * 3;
    decoded.pixels.resize(rowBytes * info.output_height);
    // Reads one scanline at a time straight into its row of the buffer. output_scanline advances
    // with each call, which ends the loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = decoded.pixels.data() + info.output_scanline * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return decoded;
}

// The frame header's marker: 0xC0 is baseline; extended, progressive and lossless frames have others.
int frameMarker(const std::string& bytes)
{
    const auto at = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(bytes[i])); };
    std::size_t position = 2; // past the start-of-image marker
    // Each segment is 0xFF, the marker, then a big-endian two-byte length that counts itself, so
    // the next segment starts at position + 2 + length. For example, FF E0 00 10 at 2 moves on to
    // 20. The walk stops with -1 at a non-0xFF byte or when fewer than 4 bytes remain.
    while (position + 4 <= bytes.size() && at(position) == 0xFF) {
        const int marker = at(position + 1);
        // Of the markers C0 to CF, C4, C8 and CC are not frame headers and are skipped.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return marker;
        position += 2 + static_cast<std::size_t>(at(position + 2) << 8 | at(position + 3));
    }
    return -1;
}

RgbImage plainImage(int width, int height)
{
    // Every byte is 200, a flat grey picture of the given sides.
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, 200)};
}

void paint(RgbImage& image, int x, int y, std::array<std::uint8_t, 3> colour)
{
    // Pixels are row-major with 3 bytes each: (x 2, y 1) in a width of 37 starts at (37 + 2) × 3 =
    // 117.
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    for (int i = 0; i < 3; ++i)
        image.pixels[at + i] = colour[i];
}

// One-pixel red, green and purple lines on the view's light background, sides not a multiple of 8.
RgbImage thinLines()
{
    RgbImage image{37, 29, {}};
    image.pixels.resize(37 * 29 * 3);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            paint(image, x, y, {255, 255, 225});
    for (int x = 0; x < image.width; ++x)
        paint(image, x, 6, {255, 0, 0});
    for (int y = 0; y < image.height; ++y)
        paint(image, 20, y, {0, 128, 0});
    // The diagonal runs from (3, 0) to (31, 28), within the 37-pixel width.
    for (int i = 0; i < image.height; ++i)
        paint(image, i + 3, i, {128, 0, 128});
    return image;
}

TEST(JpegFile, WritesABaselineColourPictureAtFullQualityWithoutSubsampling)
{
    TempFolder folder;
    const std::string path = folder.file("picture.jpg");
    ASSERT_EQ(writeJpegFile(path, thinLines()), std::nullopt);
    const std::string bytes = readBytes(path);
    const DecodedJpeg decoded = decode(bytes);
    EXPECT_EQ(decoded.width, 37);
    EXPECT_EQ(decoded.height, 29);
    EXPECT_EQ(decoded.components, 3);
    EXPECT_EQ(decoded.colorSpace, JCS_YCbCr);
    EXPECT_TRUE(decoded.everyComponentFullSize);
    EXPECT_TRUE(decoded.everyQuantizerOne);
    EXPECT_FALSE(decoded.progressive);
    // The marker is checked apart from the progressive flag, because extended sequential frames
    // are not progressive either, but only 0xC0 is baseline.
    EXPECT_EQ(frameMarker(bytes), 0xC0);
}

TEST(JpegFile, KeepsThinColouredLines)
{
    TempFolder folder;
    const std::string path = folder.file("picture.jpg");
    const RgbImage source = thinLines();
    ASSERT_EQ(writeJpegFile(path, source), std::nullopt);
    const DecodedJpeg decoded = decode(readBytes(path));
    ASSERT_EQ(decoded.pixels.size(), source.pixels.size());
    int worst = 0;
    for (std::size_t i = 0; i < source.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int{decoded.pixels[i]} - int{source.pixels[i]}));
    // At most 4 levels off on any channel of any pixel, including the pixels beside each line.
    EXPECT_LE(worst, 4);
}

TEST(JpegFile, TakesTheLargestSidesAJpegCanHold)
{
    // Both orientations of the largest side are encoded in memory through encodeJpeg, without a
    // file.
    for (const auto& [width, height] : {std::pair{JpegMaxSide, 1}, std::pair{1, JpegMaxSide}}) {
        const std::vector<std::uint8_t> bytes = encodeJpeg(plainImage(width, height));
        const DecodedJpeg decoded = decode(std::string(bytes.begin(), bytes.end()));
        EXPECT_EQ(decoded.width, width);
        EXPECT_EQ(decoded.height, height);
    }
}

TEST(JpegFile, ReplacesAnExistingFile)
{
    TempFolder folder;
    const std::string path = folder.file("picture.jpg");
    // The existing bytes are not a JPEG, so the decoded width of 8 proves they were replaced.
    writeBytes(path, "old picture");
    ASSERT_EQ(writeJpegFile(path, plainImage(8, 3)), std::nullopt);
    EXPECT_EQ(decode(readBytes(path)).width, 8);
    // Only the picture remains: no temporary file is left in the folder.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"picture.jpg"});
}

// One refused case: sides, a pixel buffer length given apart from the sides, a target file name
// and a part the message must contain.
struct JpegFailure {
    const char* name;
    int width;
    int height;
    std::size_t pixelBytes;
    const char* file; // inside the test folder, which holds picture.jpg
    std::string reason;
};

// GoogleTest calls this to print a case, so a failure shows the case's name.
void PrintTo(const JpegFailure& c, std::ostream* os) { *os << c.name; }

constexpr std::size_t bytesFor(int width, int height) { return static_cast<std::size_t>(width) * height * 3; }

class JpegFileFailures : public testing::TestWithParam<JpegFailure> {};

TEST_P(JpegFileFailures, ExplainAndWriteNothing)
{
    const JpegFailure& c = GetParam();
    TempFolder folder;
    const std::string existing = folder.file("picture.jpg");
    writeBytes(existing, "old picture");
    const std::string path = folder.file(c.file);

    // The buffer holds pixelBytes bytes of 200, whatever the sides are.
    const auto failure = writeJpegFile(path, {c.width, c.height, std::vector<std::uint8_t>(c.pixelBytes, 200)});

    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find(path), std::string::npos) << *failure;
    EXPECT_NE(failure->find(c.reason), std::string::npos) << *failure;
    // The folder still holds only the old picture with its old bytes, so a failed write leaves no
    // new or temporary file.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"picture.jpg"});
    EXPECT_EQ(readBytes(existing), "old picture");
}

// One past the largest side accepted.
constexpr int TooLarge = JpegMaxSide + 1;

INSTANTIATE_TEST_SUITE_P(
    Cases, JpegFileFailures,
    testing::Values(
        JpegFailure{"no width", 0, 10, 0, "picture.jpg", "неверный размер картинки: 0 × 10"},
        JpegFailure{"no height", 10, 0, 0, "picture.jpg", "неверный размер картинки: 10 × 0"},
        // The two signs cancel out in the buffer length, so only the check of each side refuses it.
        JpegFailure{"negative sides", -4, -3, 36, "picture.jpg", "неверный размер картинки: -4 × -3"},
        JpegFailure{"too wide", TooLarge, 1, bytesFor(TooLarge, 1), "picture.jpg", "слишком велика для JPEG"},
        JpegFailure{"too tall", 1, TooLarge, bytesFor(1, TooLarge), "picture.jpg", "слишком велика для JPEG"},
        JpegFailure{"a byte short", 4, 3, 35, "picture.jpg", "нужно 36 байт цвета, а передано 35"},
        JpegFailure{"a byte over", 4, 3, 37, "picture.jpg", "нужно 36 байт цвета, а передано 37"},
        JpegFailure{"folder does not exist", 4, 3, 36, "missing/picture.jpg", std::strerror(ENOENT)}));

TEST(JpegCompression, LibjpegRefusalsComeBackAsErrors)
{
    // The buffer holds 70000 pixels, enough for the widest case. 70000 is above the 65535 a JPEG
    // side can hold, and a height of 0 is refused too. Both must throw JpegEncodeError with the
    // libjpeg prefix.
    const std::vector<std::uint8_t> row(3 * 70000, 0);
    for (const auto& [width, height] : {std::pair{70000, 1}, std::pair{1, 0}}) {
        try {
            compressRgbJpeg(width, height, row.data());
            ADD_FAILURE() << width << " × " << height << " was encoded";
        } catch (const JpegEncodeError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("libjpeg не смог закодировать картинку: ", 0), 0u)
                << error.what();
        }
    }
    // Nothing of the failed runs is left behind to spoil the next one.
    const std::vector<std::uint8_t> bytes = compressRgbJpeg(2, 1, row.data());
    // A 2 × 1 picture encoded after the two refusals must decode with its width.
    EXPECT_EQ(decode(std::string(bytes.begin(), bytes.end())).width, 2);
}

} // namespace
} // namespace ferun

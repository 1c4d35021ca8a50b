#include "JpegCompression.h"

#include "JpegFile.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

namespace ferun {
namespace {

constexpr std::size_t FirstOutputSize = 64 * 1024;

// Everything one encoding needs, kept outside the function that calls setjmp so that nothing libjpeg
// changes is a local of that function (those are indeterminate after a longjmp).
struct Encoding {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    jpeg_destination_mgr destination;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
    std::vector<std::uint8_t> bytes;
};

Encoding& encodingOf(j_common_ptr info) { return *static_cast<Encoding*>(info->client_data); }
Encoding& encodingOf(j_compress_ptr info) { return *static_cast<Encoding*>(info->client_data); }

[[noreturn]] void escapeToCaller(j_common_ptr info)
{
    Encoding& encoding = encodingOf(info);
    (*info->err->format_message)(info, encoding.message);
    std::longjmp(encoding.escape, 1);
}

// libjpeg is C: running out of memory has to go back through its error path, not as an exception.
void resizeOutput(j_compress_ptr info, std::size_t size)
{
    bool resized = true;
    try {
        encodingOf(info).bytes.resize(size);
    } catch (const std::exception&) {
        resized = false;
    }
    if (!resized)
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 10);
}

// The output grows in a vector the caller owns, rather than through jpeg_mem_dest: that one keeps its
// latest buffer to itself until the end, so a failure half-way through would leak it.
void startOutput(j_compress_ptr info)
{
    Encoding& encoding = encodingOf(info);
    resizeOutput(info, FirstOutputSize);
    encoding.destination.next_output_byte = encoding.bytes.data();
    encoding.destination.free_in_buffer = encoding.bytes.size();
}

boolean takeFullOutput(j_compress_ptr info)
{
    Encoding& encoding = encodingOf(info);
    const std::size_t used = encoding.bytes.size();
    resizeOutput(info, used * 2);
    encoding.destination.next_output_byte = encoding.bytes.data() + used;
    encoding.destination.free_in_buffer = encoding.bytes.size() - used;
    return TRUE;
}

void finishOutput(j_compress_ptr info)
{
    Encoding& encoding = encodingOf(info);
    encoding.bytes.resize(encoding.bytes.size() - encoding.destination.free_in_buffer);
}

// Holds no object with a destructor: libjpeg's errors come back to the setjmp here by longjmp, which
// runs none.
bool encode(Encoding& encoding, int width, int height, const std::uint8_t* pixels)
{
    jpeg_compress_struct* info = &encoding.info;
    if (setjmp(encoding.escape) != 0) {
        jpeg_destroy_compress(info);
        return false;
    }
    jpeg_create_compress(info);
    info->dest = &encoding.destination;
    info->image_width = static_cast<JDIMENSION>(width);
    info->image_height = static_cast<JDIMENSION>(height);
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, 100, TRUE);
    for (int i = 0; i < info->num_components; ++i) {
        info->comp_info[i].h_samp_factor = 1;
        info->comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(info, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + info->next_scanline * rowBytes);
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    jpeg_destroy_compress(info);
    return true;
}

} // namespace

std::vector<std::uint8_t> compressRgbJpeg(int width, int height, const std::uint8_t* pixels)
{
    Encoding encoding{};
    // jpeg_create_compress clears the whole structure but these two.
    encoding.info.err = jpeg_std_error(&encoding.errors);
    encoding.errors.error_exit = escapeToCaller;
    encoding.info.client_data = &encoding;
    encoding.destination.init_destination = startOutput;
    encoding.destination.empty_output_buffer = takeFullOutput;
    encoding.destination.term_destination = finishOutput;
    if (!encode(encoding, width, height, pixels))
        throw JpegEncodeError(std::string("libjpeg не смог закодировать картинку: ") + encoding.message);
    return std::move(encoding.bytes);
}

} // namespace ferun

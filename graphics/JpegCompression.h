#pragma once

#include <cstdint>
#include <vector>

namespace ferun {

// libjpeg itself, run so that its refusals come back as JpegEncodeError: its own error handler would end
// the process. No checks of its own: `pixels` must hold width * height RGB triples, rows top-down;
// encodeJpeg is the way in that checks them.
std::vector<std::uint8_t> compressRgbJpeg(int width, int height, const std::uint8_t* pixels);

} // namespace ferun

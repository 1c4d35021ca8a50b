#pragma once

#include <QImage>

#include <optional>
#include <string>

namespace ferun {

// The picture written to disk, through a temporary file renamed over the target, so a failed save
// leaves the old file whole. Each returns the reason when the picture was not written.
std::optional<std::string> writeJpegPicture(const QImage& image, const std::string& path);
std::optional<std::string> writePngPicture(const QImage& image, const std::string& path);

} // namespace ferun

// A steel catalogue file's raw bytes.
#include "Assortment.h"
#include "FuzzCheck.h"

#include <cmath>

using ferun::fuzz::require;

namespace {

// Checks only the structure of the bytes. The lead byte's high bits give the length: for example
// 0xD0 >> 5 is 6, so two bytes, as in a Cyrillic letter. Every following byte must have the
// pattern 10xxxxxx.
bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // A zero length means a byte that cannot start a sequence. A sequence cut off by the end
        // of the text fails as well.
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bool logged = false;
    // Every console line the loading writes must be UTF-8; logged records that at least one was
    // written.
    const auto log = [&](const std::string& line) {
        require(isUtf8(line), "console lines are UTF-8");
        logged = true;
    };
    const ferun::AssortmentReading reading = ferun::readAssortment(bytes, "fuzz.srt", log);
    require(logged, "the loading tells the console what it did");
    // A file that is not accepted only has to log; the checks below apply to accepted catalogues.
    if (!reading.sort)
        return 0;
    const ferun::TAllSort& sort = *reading.sort;
    require(!sort.Items.empty(), "position 0 is kept");
    require(isUtf8(sort.Name), "the catalogue name is UTF-8");
    // Profiles start at index 1; index 0 is kept, but its name and numbers are not checked.
    for (std::size_t i = 1; i < sort.Items.size(); ++i) {
        const ferun::TS& profile = sort.Items[i];
        require(isUtf8(profile.Name), "profile names are UTF-8");
        // Only checkable profiles must have positive divisors and finite numbers; the others may
        // hold anything.
        if (!profile.Checkable)
            continue;
        // The checks divide by these.
        require(profile.Jx > 0 && profile.Wx > 0 && profile.Sx > 0 && profile.h > 0 && profile.t > 0,
                "a checkable profile has positive Jx, Wx, Sx, h and t");
        for (float property : {profile.A, profile.q, profile.Jx, profile.Wx, profile.ix, profile.Sx, profile.Jy,
                               profile.Wy, profile.iy, profile.h, profile.t})
            require(std::isfinite(property), "a checkable profile's numbers are finite");
    }
    return 0;
}

/*
 * Recognises beam files saved in another encoding than CP1251. foreignEncoding looks only at a
 * byte-order mark or at the NUL pattern of the first two bytes. savedAsUtf8 also scans the whole
 * text with scanUtf8.
 */
#include "ForeignEncoding.h"

namespace ferun {
namespace {

bool isContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// Whether `bytes` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF),
// and whether it holds a Cyrillic letter (U+0400..U+04FF).
struct Utf8Scan {
    bool wellFormed = true;
    bool cyrillic = false;
};

Utf8Scan scanUtf8(std::string_view bytes)
{
    Utf8Scan scan;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // The second-byte limits reject overlong forms (E0 below A0, F0 below 90), surrogates (ED
        // above 9F) and code points past U+10FFFF (F4 above 8F).
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        if (length == 0 || i + length > bytes.size()) {
            scan.wellFormed = false;
            return scan;
        }
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        bool ok = second >= low && second <= high;
        for (std::size_t k = 2; k < length; ++k)
            ok = ok && isContinuation(static_cast<unsigned char>(bytes[i + k]));
        if (!ok) {
            scan.wellFormed = false;
            return scan;
        }
        // Lead bytes D0..D3 begin exactly the code points U+0400..U+04FF.
        scan.cyrillic = scan.cyrillic || (lead >= 0xD0 && lead <= 0xD3);
        i += length;
    }
    return scan;
}

} // namespace

std::optional<std::string> foreignEncoding(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return "UTF-8";
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return "UTF-16";
    // Exactly one NUL among the first two bytes is taken as ASCII text in UTF-16: '5' then NUL as
    // little-endian, NUL then '5' as big-endian. Two NULs, or none, are not taken as UTF-16.
    if (bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0'))
        return "UTF-16";
    return std::nullopt;
}

bool savedAsUtf8(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return true;
    const Utf8Scan scan = scanUtf8(bytes);
    // Pure ASCII reads the same in both encodings, so without a Cyrillic letter the text is not
    // taken as UTF-8.
    return scan.wellFormed && scan.cyrillic;
}

} // namespace ferun

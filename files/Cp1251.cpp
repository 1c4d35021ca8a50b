#include "Cp1251.h"

#include <iconv.h>

namespace ferun {
namespace {

// Byte 0x98 has no character in CP1251; it stands for the control character U+0098, as on the
// system that writes these files, so that every byte reads and writes back unchanged.
constexpr char UndefinedByte = '\x98';
constexpr std::string_view UndefinedCharacter = "\xC2\x98";

std::optional<std::string> convert(std::string_view input, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out(input.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// Converts the pieces between the occurrences of `gap`, putting `replacement` in its place.
std::optional<std::string> convertAround(std::string_view input, std::string_view gap, std::string_view replacement,
                                         const char* to, const char* from)
{
    std::string out;
    for (;;) {
        const std::size_t at = input.find(gap);
        auto piece = convert(input.substr(0, at), to, from);
        if (!piece)
            return std::nullopt;
        out += *piece;
        if (at == std::string_view::npos)
            return out;
        out += replacement;
        input.remove_prefix(at + gap.size());
    }
}

} // namespace

std::optional<std::string> cp1251ToUtf8(std::string_view bytes)
{
    return convertAround(bytes, std::string_view(&UndefinedByte, 1), UndefinedCharacter, "UTF-8", "CP1251");
}

std::optional<std::string> utf8ToCp1251(std::string_view text)
{
    return convertAround(text, UndefinedCharacter, std::string_view(&UndefinedByte, 1), "CP1251", "UTF-8");
}

} // namespace ferun

#include "Cp1251.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace ferun {
namespace {

constexpr char UndefinedByte = '\x98';
constexpr std::string_view UndefinedCharacter = "\xC2\x98";

const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

iconv_t handleOf(void* handle) { return static_cast<iconv_t>(handle); }

// Room for the usual output: a CP1251 byte is one or two UTF-8 bytes, but for a few signs (the euro,
// the numero) three; a UTF-8 character is never more than one CP1251 byte. The buffer grows when needed.
std::size_t expectedSize(std::string_view input, Cp1251Converter::Direction direction)
{
    return (direction == Cp1251Converter::Direction::ToUtf8 ? input.size() * 2 : input.size()) + 16;
}

} // namespace

Cp1251Converter::Cp1251Converter(Direction direction)
    : m_direction(direction),
      m_handle(direction == Direction::ToUtf8 ? iconv_open("UTF-8", "CP1251") : iconv_open("CP1251", "UTF-8"))
{
}

Cp1251Converter::~Cp1251Converter()
{
    if (handleOf(m_handle) != NoConverter)
        iconv_close(handleOf(m_handle));
}

std::optional<std::string> Cp1251Converter::convert(std::string_view input)
{
    const iconv_t cd = handleOf(m_handle);
    if (cd == NoConverter)
        return std::nullopt;
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // a fresh start, whatever the last text left behind

    const bool toUtf8 = m_direction == Direction::ToUtf8;
    const std::string_view special = toUtf8 ? std::string_view(&UndefinedByte, 1) : UndefinedCharacter;
    const std::string_view replacement = toUtf8 ? UndefinedCharacter : std::string_view(&UndefinedByte, 1);

    std::string out(expectedSize(input, m_direction), '\0');
    std::size_t used = 0;
    // The pieces between the undefined characters go through iconv, which knows nothing of them. They
    // are cut out beforehand rather than met as iconv errors: glibc recovers from an error in a
    // two-step conversion by converting the rest of the text again, which makes a text full of them
    // take time growing with the square of its length.
    for (;;) {
        const std::size_t at = input.find(special);
        const std::string_view piece = input.substr(0, at);
        char* in = const_cast<char*>(piece.data());
        std::size_t inLeft = piece.size();
        while (inLeft > 0) {
            char* outPtr = out.data() + used;
            std::size_t outLeft = out.size() - used;
            const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
            used = out.size() - outLeft;
            if (rc != static_cast<std::size_t>(-1))
                break;
            if (errno != E2BIG)
                return std::nullopt;
            out.resize(out.size() + out.size() / 2 + 16);
        }
        if (at == std::string_view::npos)
            break;
        if (out.size() - used < replacement.size())
            out.resize(used + replacement.size() + out.size() / 2);
        std::copy(replacement.begin(), replacement.end(), out.begin() + static_cast<std::ptrdiff_t>(used));
        used += replacement.size();
        input.remove_prefix(at + special.size());
    }
    out.resize(used);
    return out;
}

std::optional<std::string> cp1251ToUtf8(std::string_view bytes)
{
    return Cp1251Converter(Cp1251Converter::Direction::ToUtf8).convert(bytes);
}

std::optional<std::string> utf8ToCp1251(std::string_view text)
{
    return Cp1251Converter(Cp1251Converter::Direction::FromUtf8).convert(text);
}

} // namespace ferun

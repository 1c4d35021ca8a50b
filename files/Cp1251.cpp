/*
 * Converts between CP1251 bytes and UTF-8 text with a fixed table, without any system locale.
 * Bytes below 0x80 map to themselves, 0x80..0xBF go through HighBytes, and 0xC0..0xFF form one run
 * from U+0410. The way back uses the same three cases, with a sorted copy of HighBytes searched by
 * binary search. Cp1251Converter only picks the direction, and the two free functions build a
 * converter for each call.
 */
#include "Cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ferun {
namespace {

// The characters of bytes 0x80..0xBF (Unicode's table of code page 1251). 0xC0..0xFF are А..я, one
// run from U+0410. Byte 0x98 has no character; it stands for U+0098.
constexpr std::array<char16_t, 64> HighBytes{
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021', // 80
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F', // 88
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014', // 90
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F', // 98
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7', // A0
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407', // A8
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7', // B0
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457', // B8
};
constexpr char32_t CyrillicA = 0x0410;

char32_t characterOf(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return HighBytes[byte - 0x80];
    return CyrillicA + (byte - 0xC0);
}

// Every character the table yields lies below U+10000, so three UTF-8 bytes are the most one
// CP1251 byte can need.
std::size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : 3; }

// The bytes 0x80..0xBF ordered by their characters, for the way back.
struct Reverse {
    char16_t character;
    unsigned char byte;
};

// Sorted at compile time so that lower_bound in byteOf can search it; each entry keeps the byte it
// came from.
constexpr std::array<Reverse, 64> sortedHighBytes()
{
    std::array<Reverse, 64> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {HighBytes[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(table.begin(), table.end(), [](Reverse a, Reverse b) { return a.character < b.character; });
    return table;
}
constexpr std::array<Reverse, 64> ReverseHighBytes = sortedHighBytes();

std::optional<unsigned char> byteOf(char32_t c)
{
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    // The 64 letters U+0410..U+044F map back by arithmetic alone, U+0410 to 0xC0.
    if (c >= CyrillicA && c < CyrillicA + 64)
        return static_cast<unsigned char>(0xC0 + (c - CyrillicA));
    const auto at = std::lower_bound(ReverseHighBytes.begin(), ReverseHighBytes.end(), c,
                                     [](Reverse r, char32_t wanted) { return r.character < wanted; });
    // A character that is not ASCII, not in that run and not in the table has no CP1251 byte.
    if (at == ReverseHighBytes.end() || at->character != c)
        return std::nullopt;
    return at->byte;
}

std::string toUtf8(std::string_view bytes)
{
    // A first pass counts the output bytes, so the string is allocated once.
    std::size_t size = 0;
    for (const char b : bytes)
        size += utf8Length(characterOf(static_cast<unsigned char>(b)));
    std::string out;
    out.reserve(size);
    for (const char b : bytes) {
        const char32_t c = characterOf(static_cast<unsigned char>(b));
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two-byte form, as for U+0410: 0xC0 | 0x10 = 0xD0, then 0x80 | 0x10 = 0x90.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The next character of well-formed UTF-8 at `i`, which moves past it; nothing for a malformed or
// cut-short sequence (an overlong form, a surrogate, past U+10FFFF).
std::optional<char32_t> nextCharacter(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = 0;
    char32_t c = 0, least = 0;
    // Each lead-byte range fixes the sequence length, the payload bits of the lead and the
    // smallest code point that length may carry; 0xC0, 0xC1 and 0xF5 and above are never accepted
    // as leads.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (i + length > text.size())
        return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    // Example: D0 90 decodes to (0x10 << 6) | 0x10 = U+0410; E0 80 80 decodes to 0, below least,
    // and is refused as overlong.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    i += length;
    return c;
}

std::optional<std::string> fromUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size()); // a character is never more CP1251 bytes than UTF-8 bytes
    for (std::size_t i = 0; i < text.size();) {
        // One character with no CP1251 byte, or one malformed sequence, fails the whole text; no
        // partial output is returned.
        const auto c = nextCharacter(text, i);
        const auto byte = c ? byteOf(*c) : std::nullopt;
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

} // namespace

Cp1251Converter::Cp1251Converter(Direction direction) : m_direction(direction) {}

std::optional<std::string> Cp1251Converter::convert(std::string_view input)
{
    // ToUtf8 always yields a value, since every byte has a character; only FromUtf8 can give
    // nothing.
    if (m_direction == Direction::ToUtf8)
        return toUtf8(input);
    return fromUtf8(input);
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

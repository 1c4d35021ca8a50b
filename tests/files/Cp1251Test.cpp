#include "Cp1251.h"
#include "ForeignEncoding.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <iconv.h>
#endif

namespace ferun {
namespace {

// "Сила №1 — 5 €", the undefined byte between, in CP1251.
const std::string Cp1251Text = "\xD1\xE8\xEB\xE0 \xB9\x31 \x97 5 \x88\x98\x98";
const std::string Utf8Text = "Сила №1 — 5 €\xC2\x98\xC2\x98";

TEST(Cp1251Converter, OneConverterServesManyTextsAfterAFailure)
{
    Cp1251Converter decoder(Cp1251Converter::Direction::ToUtf8);
    Cp1251Converter encoder(Cp1251Converter::Direction::FromUtf8);
    EXPECT_EQ(decoder.convert(Cp1251Text), Utf8Text);
    EXPECT_EQ(encoder.convert(Utf8Text), Cp1251Text);
    // Characters with no CP1251 byte, and a UTF-8 sequence cut short: nothing, and the next text is whole.
    for (const std::string bad : {"кран 日", "\xD0", "\xC2"}) {
        EXPECT_EQ(encoder.convert(bad), std::nullopt) << bad;
        EXPECT_EQ(encoder.convert(Utf8Text), Cp1251Text) << bad;
    }
    EXPECT_EQ(decoder.convert(""), "");
    EXPECT_EQ(encoder.convert(""), "");
}

// The euro and numero signs take three UTF-8 bytes for one CP1251 byte: more than the room first given.
TEST(Cp1251Converter, TextsOfThreeByteSignsConvertWhole)
{
    std::string cp1251, utf8;
    for (int i = 0; i < 1000; ++i) {
        cp1251 += i % 2 ? "\x88" : "\xB9";
        utf8 += i % 2 ? "€" : "№";
    }
    EXPECT_EQ(cp1251ToUtf8(cp1251), utf8);
    EXPECT_EQ(utf8ToCp1251(utf8), cp1251);
}

#if !defined(_WIN32)
// One text through the C library's converter; nothing where it refuses.
std::optional<std::string> throughIconv(const char* to, const char* from, std::string_view input)
{
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out(input.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size(), outLeft = out.size();
    char* outPtr = out.data();
    const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1))
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

std::string utf8Of(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The program's own table of the code page agrees with the C library's converter on every byte and on
// every character of the Basic Multilingual Plane and beyond, but for the undefined byte 0x98 that
// the program keeps as U+0098 both ways.
TEST(Cp1251Converter, AgreesWithTheCLibraryOnEveryByteAndCharacter)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        if (b == 0x98) {
            EXPECT_EQ(cp1251ToUtf8(byte), "\xC2\x98");
            continue;
        }
        EXPECT_EQ(cp1251ToUtf8(byte), throughIconv("UTF-8", "CP1251", byte)) << b;
    }
    for (char32_t c = 0; c < 0x110000; c += c < 0x10000 ? 1 : 0x3FF) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string text = utf8Of(c);
        if (c == 0x98) {
            EXPECT_EQ(utf8ToCp1251(text), "\x98");
            continue;
        }
        ASSERT_EQ(utf8ToCp1251(text), throughIconv("CP1251", "UTF-8", text)) << static_cast<unsigned>(c);
    }
    // Malformed UTF-8 is refused as the C library refuses it.
    for (const std::string bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "\x80"}) {
        EXPECT_EQ(utf8ToCp1251(bad), std::nullopt);
        EXPECT_EQ(throughIconv("CP1251", "UTF-8", bad), std::nullopt);
    }
}
#endif

// Telling a catalogue saved in UTF-8 from CP1251 text, which is what it should be.
TEST(SavedAsUtf8, TellsUtf8CyrillicFromCp1251)
{
    const std::string cp1251Names = utf8ToCp1251("Двутавры нормальные ГОСТ 8239-89\r\n10\r\nЁлка №1 «С»").value();
    const struct {
        const char* name;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"UTF-8 Cyrillic", "Двутавры ГОСТ 8239-89\r\n1\r\nI10\r\n", true},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" "Cat\r\n", true},
        {"CP1251 Cyrillic", cp1251Names, false},
        {"CP1251 capitals before a CP1251 sign pair", utf8ToCp1251("Р»").value() + " " + cp1251Names, false},
        {"plain ASCII", "Cat\r\n1\r\nI10\r\n", false},
        {"UTF-8 without Cyrillic", "Träger", false},
        {"Cyrillic cut short at the end", "Двутавр\xD0", false},
        {"overlong form", "Двутавр \xC0\xAF", false},
        {"surrogate", "Двутавр \xED\xA0\x80", false},
        {"beyond U+10FFFF", "Двутавр \xF4\x90\x80\x80", false},
        {"four-byte sign", "Двутавр \xF0\x9F\x94\xA9", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(savedAsUtf8(c.bytes), c.utf8) << c.name;
}

} // namespace
} // namespace ferun

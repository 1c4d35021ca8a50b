#include "Cp1251.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace ferun

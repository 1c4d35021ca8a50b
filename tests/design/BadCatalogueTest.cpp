// Malformed catalogue files among good ones: each fault gets a console line naming the file, and
// the good catalogues of the folder load as they would alone.

#include "Assortment.h"

#include "../TempFolder.h"
#include "../Utf16Text.h"
#include "CatalogueRecords.h"
#include "Cp1251.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ferun {
namespace {

// Converts UTF-8 test text to the CP1251 bytes catalogues use; value() is unchecked, so text with
// no CP1251 form fails at setup.
std::string cp1251(const std::string& text) { return utf8ToCp1251(text).value(); }

const std::string Numbers = "1 2 3 4 5 6 7 8 9 10 11";

// One malformed b.srt, loaded between the good a.srt and c.srt, together with what it must cause.
struct BadCatalogue {
    const char* name;
    std::string bytes;                // of the file "b.srt", between two good catalogues
    std::vector<std::string> console; // what loading it writes, between the good files' lines
    std::vector<bool> checkable;      // its profiles, when it is kept
    // Whether b.srt still becomes a catalogue. This decides the expected count, 3 or 2, and
    // whether checkable is compared.
    bool kept;
};

void PrintTo(const BadCatalogue& c, std::ostream* os) { *os << c.name; }

// The bad file is always b.srt, so the file name is fixed in these helpers.
std::string skipped(const std::string& reason) { return "Файл сортамента b.srt пропущен: " + reason; }
std::string allocated(int count, const std::string& name)
{
    return "Выделил память на " + std::to_string(count) + " элементов для сортамента " + name;
}
std::string unreadable(const std::string& profile, const std::string& token)
{
    return "Ошибка чтения элемента сортамента - " + profile + " (файл b.srt: «" + token + "» не число)";
}
// With unusable false the line ends after "не больше нуля", for fields no check uses; such a
// profile stays checkable.
std::string notPositive(const std::string& profile, const std::string& names, bool unusable = true)
{
    return "Элемент сортамента " + profile + " (файл b.srt): " + names + " не больше нуля" +
           (unusable ? ", профиль не будет подбираться и проверяться" : "");
}
// read counts the profiles fully read before the end. A file cut inside its only profile gives 0
// of 1.
std::string endsEarly(int read, int count)
{
    return "Файл сортамента b.srt кончается раньше времени: описано профилей " + std::to_string(read) + " из " +
           std::to_string(count) + ", остальные не будут подбираться и проверяться";
}

// One profile whose data line is `numbers`.
std::string oneProfile(const std::string& numbers) { return cp1251("Плохой\r\n1\r\nI1\r\n" + numbers + "\r\n"); }

// Printed ahead of the allocation line when b.srt is UTF-8 that can be used as it is, with or
// without a byte order mark.
const std::string ReadAsUtf8 =
    "Файл сортамента b.srt: файл в кодировке UTF-8, а файлы сортаментов пишутся в Windows-1251; прочитан как UTF-8";
// UTF-16 files, marked or not, are skipped with this reason.
const std::string InUtf16 = "файл в кодировке UTF-16, а файлы сортаментов пишутся в Windows-1251";

// In "huge count", byte 8 of oneProfile's output is the count digit: "Плохой" is six one-byte
// CP1251 letters plus CR LF, so replacing it swaps the count for 2147483647. A count beyond 32
// bits is reported as not an integer rather than as too large. For the sign CP1251 lacks, the
// expected name is the raw bytes reread as CP1251, mark included. Where ten numbers leave "I2" as
// the eleventh token, I1 fails, and only one of two profiles is counted as described.
const std::vector<BadCatalogue> BadCatalogues{
    // Not catalogue text at all.
    {"empty file", "", {skipped("нет числа профилей")}, {}, false},
    {"name line only", cp1251("Плохой"), {skipped("нет числа профилей")}, {}, false},
    {"binary with NUL bytes",
     std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
     {skipped("файл содержит нулевой байт: это не текстовый файл сортамента")},
     {},
     false},
    {"binary without NUL bytes",
     "\xD0\xCF\x11\xE0\r\n\xA1\x0B\x1A\xE1\r\n",
     {skipped("число профилей должно быть целым, а не «Ў??б»")},
     {},
     false},
    {"UTF-16 with a mark", utf16("Cat\r\n1\r\nI1\r\n" + Numbers + "\r\n", true, true), {skipped(InUtf16)}, {}, false},
    {"UTF-16 without a mark",
     utf16("Cat\r\n1\r\nI1\r\n" + Numbers + "\r\n", false, false),
     {skipped(InUtf16)},
     {},
     false},
    {"UTF-8 with a mark",
     "\xEF\xBB\xBF"
     "Cat\r\n1\r\nI1\r\n" +
         Numbers + "\r\n",
     {ReadAsUtf8, allocated(1, "Cat")},
     {true},
     true},
    {"UTF-8 Cyrillic without a mark",
     "Двутавры ГОСТ 8239-89\r\n2\r\n10\r\n" + Numbers + "\r\nБалка №2\r\n1 2 3 0 5 6 7 8 9 10 11\r\n",
     {ReadAsUtf8, allocated(2, "Двутавры ГОСТ 8239-89"), notPositive("Балка №2", "Wx")},
     {true, false},
     true},
    {"UTF-8 with a sign CP1251 lacks, read as CP1251",
     "\xEF\xBB\xBF"
     "Трубы \xE2\x8C\x80\r\n1\r\nI1\r\n" +
         Numbers + "\r\n",
     {"Файл сортамента b.srt: файл в кодировке UTF-8, а файлы сортаментов пишутся в Windows-1251, русские буквы в "
      "названиях будут искажены",
      allocated(1, cp1251ToUtf8("\xEF\xBB\xBF"
                                "Трубы \xE2\x8C\x80")
                       .value())},
     {true},
     true},

    // The profile count.
    {"count in words",
     cp1251("Плохой\r\nдва\r\n"),
     {skipped("число профилей должно быть целым, а не «два»")},
     {},
     false},
    {"count with a fraction",
     cp1251("Плохой\r\n1.0\r\n"),
     {skipped("число профилей должно быть целым, а не «1.0»")},
     {},
     false},
    {"count in exponent form",
     cp1251("Плохой\r\n1e3\r\n"),
     {skipped("число профилей должно быть целым, а не «1e3»")},
     {},
     false},
    {"count with a stray CR",
     cp1251("Плохой\r\n2\r3\r\n"),
     {skipped("число профилей должно быть целым, а не «2?3»")},
     {},
     false},
    {"negative count",
     cp1251("Плохой\r\n-7\r\n"),
     {skipped("число профилей не может быть отрицательным: -7")},
     {},
     false},
    {"huge count",
     oneProfile(Numbers).replace(8, 1, "2147483647"),
     {skipped("число профилей 2147483647 нереально велико (не более 100000)")},
     {},
     false},
    {"count beyond 32 bits",
     cp1251("Плохой\r\n99999999999\r\n"),
     {skipped("число профилей должно быть целым, а не «99999999999»")},
     {},
     false},

    // Truncated records.
    {"cut inside the numbers",
     cp1251("Плохой\r\n1\r\nI1\r\n1 2 3 4 5 6 7 8 9 10"),
     {allocated(1, "Плохой"), endsEarly(0, 1)},
     {false},
     true},
    {"cut after the first of two profiles",
     cp1251("Плохой\r\n2\r\nI1\r\n" + Numbers + "\r\nI2\r\n1 2 3 4 5 6 7 8 9 1"),
     {allocated(2, "Плохой"), endsEarly(1, 2)},
     {true, false},
     true},

    // Wrong field counts.
    {"ten numbers, the next name read as the eleventh",
     cp1251("Плохой\r\n2\r\nI1\r\n1 2 3 4 5 6 7 8 9 10\r\nI2\r\n" + Numbers + "\r\n"),
     {allocated(2, "Плохой"), unreadable("I1", "I2"), endsEarly(1, 2)},
     {false, false},
     true},

    // Fields that are not numbers.
    {"letters",
     oneProfile("1 2 abc 4 5 6 7 8 9 10 11"),
     {allocated(1, "Плохой"), unreadable("I1", "abc")},
     {false},
     true},
    {"decimal comma",
     oneProfile("1 2,5 3 4 5 6 7 8 9 10 11"),
     {allocated(1, "Плохой"), unreadable("I1", "2,5")},
     {false},
     true},
    {"nan", oneProfile("1 2 3 nan 5 6 7 8 9 10 11"), {allocated(1, "Плохой"), unreadable("I1", "nan")}, {false}, true},
    {"inf", oneProfile("1 2 3 4 5 6 7 8 9 10 -inf"), {allocated(1, "Плохой"), unreadable("I1", "-inf")}, {false}, true},
    {"beyond the float range",
     oneProfile("1 2 3e39 4 5 6 7 8 9 10 11"),
     {allocated(1, "Плохой"), unreadable("I1", "3e39")},
     {false},
     true},
    {"below the float range",
     oneProfile("1 2 3 4 5 1e-50 7 8 9 10 11"),
     {allocated(1, "Плохой"), unreadable("I1", "1e-50")},
     {false},
     true},
    {"hexadecimal float",
     oneProfile("0x1p3 2 3 4 5 6 7 8 9 10 11"),
     {allocated(1, "Плохой"), unreadable("I1", "0x1p3")},
     {false},
     true},
    {"Cyrillic О for a zero",
     oneProfile("1 2 3 4 5 6 7 8 9 1О 11"),
     {allocated(1, "Плохой"), unreadable("I1", "1О")},
     {false},
     true},
    {"control character in a number",
     oneProfile("1 2 3 4\x01"
                "5 6 7 8 9 10 11 12"),
     {allocated(1, "Плохой"), unreadable("I1", "4?5")},
     {false},
     true},

    // Section values the checks cannot divide by.
    {"zero section modulus",
     oneProfile("1 2 3 0 5 6 7 8 9 10 11"),
     {allocated(1, "Плохой"), notPositive("I1", "Wx")},
     {false},
     true},
    {"negative height and thickness",
     oneProfile("1 2 3 4 5 6 7 8 9 -10 -0.5"),
     {allocated(1, "Плохой"), notPositive("I1", "h, t")},
     {false},
     true},
    {"zero area, which every selection would take",
     oneProfile("0 2 3 4 5 6 7 8 9 10 11"),
     {allocated(1, "Плохой"), notPositive("I1", "A")},
     {false},
     true},
    {"negative mass and radii, which no check uses",
     oneProfile("1 -2 3 4 -5 6 7 8 0 10 11"),
     {allocated(1, "Плохой"), notPositive("I1", "q, ix, iy", false)},
     {true},
     true},
    {"negative zero inertia",
     oneProfile("1 2 -0 4 5 6 7 8 9 10 11"),
     {allocated(1, "Плохой"), notPositive("I1", "Jx")},
     {false},
     true},
};

class BadCatalogueFile : public testing::TestWithParam<BadCatalogue> {};

TEST_P(BadCatalogueFile, IsNamedOnTheConsoleAndTheOthersLoad)
{
    const BadCatalogue& c = GetParam();
    TempFolder folder;
    // The good neighbours cover a reduced profile and a data line of real length.
    const std::string first = cp1251("Первый\r\n2\r\nI1\r\n" + Numbers + "\r\nI2\r\n" + Numbers + " *\r\n");
    const std::string last =
        cp1251("Последний\r\n1\r\nK1\r\n35.62 27.9 4024 314.5 10.63 177.6 330.6 47.1 3.05 258 5.8\r\n");
    // The names a, b and c put the bad file between the two good ones in load order.
    writeBytes(folder.file("a.srt"), first);
    writeBytes(folder.file("b.srt"), c.bytes);
    writeBytes(folder.file("c.srt"), last);

    std::vector<TAllSort> sortList;
    std::vector<std::string> console;
    const auto log = [&](const std::string& line) { console.push_back(line); };
    const int loaded = LoadAssortments(folder.file(""), sortList, log);

    // The bad file's console lines must fall between those of a.srt and c.srt, with no extra line
    // elsewhere.
    std::vector<std::string> expectedConsole{"Выделил память для 3 сортамента(ов)...", allocated(2, "Первый")};
    expectedConsole.insert(expectedConsole.end(), c.console.begin(), c.console.end());
    expectedConsole.push_back(allocated(1, "Последний"));
    EXPECT_EQ(console, expectedConsole);

    ASSERT_EQ(loaded, c.kept ? 3 : 2);
    // One more than loaded because slot 0 is reserved.
    ASSERT_EQ(sortList.size(), static_cast<std::size_t>(loaded) + 1);
    // Reads one file's bytes directly with a silent log, giving the catalogue it makes on its own.
    // The result's sort is dereferenced, so only files that produce a catalogue may be passed.
    const auto alone = [](const std::string& bytes) {
        return recordOf(*readAssortment(bytes, "alone.srt", [](const std::string&) {}).sort);
    };
    // The neighbours must equal their lone loads, so nothing in b.srt leaks into a.srt's or
    // c.srt's catalogue.
    EXPECT_EQ(recordOf(sortList[1]), alone(first));
    EXPECT_EQ(recordOf(sortList.back()), alone(last));
    // When kept, b.srt sits at position 2, after a.srt.
    if (c.kept) {
        std::vector<bool> checkable;
        // From 1, because Items[0] is the reserved empty profile.
        for (std::size_t i = 1; i < sortList[2].Items.size(); ++i)
            checkable.push_back(sortList[2].Items[i].Checkable);
        EXPECT_EQ(checkable, c.checkable);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCatalogueFile, testing::ValuesIn(BadCatalogues));

} // namespace
} // namespace ferun

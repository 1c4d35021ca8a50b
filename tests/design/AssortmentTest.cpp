/*
 * Runs LoadAssortments over temporary folders of .srt catalogue files and checks three things: the
 * console lines it sends through the callback, the count it returns, and the catalogues it leaves
 * in the list. The parameterised suite builds each folder from a FolderCase, writing file bytes
 * (mostly UTF-8 text converted to CP1251) and creating subfolders. It then compares every
 * catalogue after the reserved position 0 with CatalogueRecord values built by plain, reduced and
 * unchecked. Two more tests cover a folder that yields no catalogue, and a shipped folder loaded
 * ahead of the user's own.
 */
#include "Assortment.h"

#include "../TempFolder.h"
#include "CatalogueRecords.h"
#include "Cp1251.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ferun {
namespace {

// Catalogue files are CP1251 while this source is UTF-8, so test text is converted before it is
// written. value() is taken without a check, so text that cannot be converted fails the test
// before any file exists.
std::string cp1251(const std::string& text) { return utf8ToCp1251(text).value(); }

// The eleven tokens of Numbers parse to the eleven floats of Values, so a profile read from this
// line compares equal to plain or reduced.
const std::string Numbers = "1 2 3 4 5 6 7 8 9 10 11";
constexpr std::array<float, 11> Values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// A data line as long as a real catalogue's, for files whose count is checked against their size.
const std::string RealNumbers = "35.62 27.9 4024 314.5 10.63 177.6 330.6 47.1 3.05 258 5.8";
// RealValues matches RealNumbers token for token, written as float literals so the comparison is
// exact.
constexpr std::array<float, 11> RealValues{35.62f, 27.9f, 4024,  314.5f, 10.63f, 177.6f,
                                           330.6f, 47.1f, 3.05f, 258,    5.8f};

// The flags after the values are the reduced-assortment mark and whether the profile can be
// checked; plain and reduced are both checkable.
ProfileRecord plain(const std::string& name) { return {name, Values, false, true}; }
ProfileRecord reduced(const std::string& name) { return {name, Values, true, true}; }
// The values are given explicitly because a failed read keeps the numbers read so far. The array
// initialiser fills the rest with zero, so {1, 2} stands for a line that broke at its third token.
ProfileRecord unchecked(const std::string& name, std::array<float, 11> values, bool isReduced = false)
{
    return {name, values, isReduced, false};
}

// One such line is expected per catalogue kept. It carries the count written in the file even when
// fewer profiles follow, as over.srt shows with 60.
std::string allocated(int count, const std::string& name)
{
    return "Выделил память на " + std::to_string(count) + " элементов для сортамента " + name;
}

// The first console line. Its count is taken from every entry whose name ends in .srt, so the
// "skipped" case expects 7: six files plus the folder a_folder.srt.
std::string filesFound(int count) { return "Выделил память для " + std::to_string(count) + " сортамента(ов)..."; }

// The offending token is quoted; an over-long token shows only its start and an ellipsis.
std::string unreadable(const std::string& profile, const std::string& file, const std::string& token)
{
    return "Ошибка чтения элемента сортамента - " + profile + " (файл " + file + ": «" + token + "» не число)";
}

std::string skipped(const std::string& file, const std::string& reason)
{
    return "Файл сортамента " + file + " пропущен: " + reason;
}

// One folder layout together with everything loading it must produce.
struct FolderCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files; // file name, bytes
    // Subfolders are created before the files; an .srt-named folder checks that such an entry is
    // counted and then skipped.
    std::vector<std::string> folders;
    // Expected catalogues in load order, which is the order of list positions 1 onward.
    std::vector<CatalogueRecord> catalogues;
    // Every console line in order, compared as a whole, so an extra or missing message fails the
    // case.
    std::vector<std::string> console;
};

// Lets gtest name a failing case by its description instead of dumping the raw file bytes.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class CatalogueFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(CatalogueFolder, LoadsTheCataloguesAndSaysWhatWentWrong)
{
    const FolderCase& c = GetParam();
    // A fresh folder per case keeps files from one case out of the next.
    TempFolder folder;
    for (const std::string& name : c.folders)
        std::filesystem::create_directory(folder.file(name));
    for (const auto& [name, bytes] : c.files)
        writeBytes(folder.file(name), bytes);

    // The list starts with three stale entries. Since its size must afterwards be catalogues + 1,
    // this shows that LoadAssortments replaces the list rather than appending to it.
    std::vector<TAllSort> sortList(3, TAllSort{"left from before", {}});
    std::vector<std::string> console;
    // folder.file("") yields the folder's own path, which is what LoadAssortments scans.
    const int loaded =
        LoadAssortments(folder.file(""), sortList, [&](const std::string& line) { console.push_back(line); });

    EXPECT_EQ(console, c.console);
    EXPECT_EQ(loaded, static_cast<int>(c.catalogues.size()));
    // An ASSERT here because the loop below indexes up to that size.
    ASSERT_EQ(sortList.size(), c.catalogues.size() + 1);
    // The list is used from index 1, so slot 0 must come back empty and not as "left from before".
    EXPECT_EQ(recordOf(sortList[0]), CatalogueRecord{}) << "position 0 holds no catalogue";
    std::vector<CatalogueRecord> catalogues;
    for (std::size_t i = 1; i < sortList.size(); ++i) {
        // Each catalogue's Items also reserves slot 0. It must be present even for a count of 0
        // ("Пустой"), so real profiles start at Items[1].
        ASSERT_FALSE(sortList[i].Items.empty());
        EXPECT_EQ(recordOf(sortList[i].Items[0]), ProfileRecord{}) << "position 0 holds no profile";
        catalogues.push_back(recordOf(sortList[i]));
    }
    EXPECT_EQ(catalogues, c.catalogues);
}

// "1." plus 62 zeros is exactly 64 characters and still reads. Zeros65 is 65 characters, so I2
// fails at its second number and keeps only {1}. Its message shows "2." plus 30 zeros and an
// ellipsis.
const std::string Zeros64 = "1." + std::string(62, '0');
const std::string Zeros65 = "2." + std::string(63, '0');

// File order is byte order of names, so "C.SRT" comes before "a.srt" and the extension matches in
// any case, while readme.txt is ignored. A count larger than the profiles present keeps the ones
// read. The message for over.srt also says they will not be shown, because a count that the
// remaining bytes cannot hold is not padded with empty rows. short.srt, whose count is plausible
// for its size, gets a padded unchecked row instead. A zero or negative A, Jx, Wx, Sx, h or t
// makes a profile unchecked, and every non-positive field is named.
INSTANTIATE_TEST_SUITE_P(
    Files, CatalogueFolder,
    testing::Values(
        FolderCase{"catalogues in the byte order of the file names, any case of .srt",
                   {{"b.srt", cp1251("Второй\r\n1\r\nI2\r\n" + Numbers + "\r\n")},
                    {"a.srt", cp1251("Первый\r\n2\r\nI1a\r\n" + Numbers + "\r\nI1b\r\n" + Numbers + "\r\n")},
                    {"C.SRT", cp1251("Заглавный\r\n1\r\nK\r\n" + Numbers + "\r\n")},
                    {"readme.txt", cp1251("Не сортамент\r\n1\r\nI\r\n" + Numbers + "\r\n")}},
                   {},
                   {{"Заглавный", {plain("K")}}, {"Первый", {plain("I1a"), plain("I1b")}}, {"Второй", {plain("I2")}}},
                   {filesFound(3), allocated(1, "Заглавный"), allocated(2, "Первый"), allocated(1, "Второй")}},
        FolderCase{"a star anywhere after the eleventh number marks the reduced assortment",
                   {{"m.srt", cp1251("Маркеры\r\n4\r\nбез маркера\r\n" + Numbers + "\r\nзвезда\r\n" + Numbers +
                                     " *\r\nв комментарии\r\n" + Numbers + "\t{ сокращенный * }\r\nпробелы\r\n" +
                                     Numbers + "   \r\n")}},
                   {},
                   {{"Маркеры", {plain("без маркера"), reduced("звезда"), reduced("в комментарии"), plain("пробелы")}}},
                   {filesFound(1), allocated(4, "Маркеры")}},
        FolderCase{"a star glued to the last number makes it unreadable",
                   {{"g.srt", cp1251("Склейка\r\n2\r\n20Б1\r\n" + Numbers + "*\r\n20Б2\r\n" + Numbers + " *\r\n")}},
                   {},
                   {{"Склейка", {unchecked("20Б1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}), reduced("20Б2")}}},
                   {filesFound(1), allocated(2, "Склейка"), unreadable("20Б1", "g.srt", "11*")}},
        FolderCase{"after an unreadable number the rest of its line is passed over",
                   {{"u.srt", cp1251("Ошибки\r\n2\r\nI1\r\n1 2 3x 4 5 6 7 8 9 10 11 *\r\nI2\r\n" + Numbers + "\r\n")}},
                   {},
                   {{"Ошибки", {unchecked("I1", {1, 2}), plain("I2")}}},
                   {filesFound(1), allocated(2, "Ошибки"), unreadable("I1", "u.srt", "3x")}},
        FolderCase{"decimal commas are unreadable",
                   {{"c.srt", cp1251("Запятые\r\n2\r\nI1\r\n1 2,5 3 4 5 6 7 8 9 10 11\r\nI2\r\n" + Numbers + "\r\n")}},
                   {},
                   {{"Запятые", {unchecked("I1", {1}), plain("I2")}}},
                   {filesFound(1), allocated(2, "Запятые"), unreadable("I1", "c.srt", "2,5")}},
        FolderCase{
            "a number token holds at most 64 characters",
            {{"l.srt", cp1251("Длинные\r\n2\r\nI1\r\n" + Zeros64 + " 2 3 4 5 6 7 8 9 10 11\r\nI2\r\n1 " + Zeros65 +
                              " 3 4 5 6 7 8 9 10 11\r\n")}},
            {},
            {{"Длинные", {plain("I1"), unchecked("I2", {1})}}},
            {filesFound(1), allocated(2, "Длинные"), unreadable("I2", "l.srt", "2." + std::string(30, '0') + "…")}},
        FolderCase{"numbers over several lines",
                   {{"n.srt", cp1251("Переносы\r\n2\r\nI1\r\n1 2 3\r\n4\t5  6 7\r\n\r\n   8 9 10 11 *\r\nI2\r\n" +
                                     Numbers + "\r\n")}},
                   {},
                   {{"Переносы", {reduced("I1"), plain("I2")}}},
                   {filesFound(1), allocated(2, "Переносы")}},
        FolderCase{"a catalogue without profiles",
                   {{"e.srt", cp1251("Пустой\r\n0\r\n")}},
                   {},
                   {{"Пустой", {}}},
                   {filesFound(1), allocated(0, "Пустой")}},
        FolderCase{"names are whole lines, blanks and stars kept",
                   {{"w.srt", cp1251("   Двутавры  с пробелами \r\n1\r\n  20Б1 * \r\n" + Numbers + "\r\n")}},
                   {},
                   {{"   Двутавры  с пробелами ", {plain("  20Б1 * ")}}},
                   {filesFound(1), allocated(1, "   Двутавры  с пробелами ")}},
        FolderCase{"bare line feeds and no line end at the end",
                   {{"lf.srt", cp1251("Переводы\n2\nI1\n" + Numbers + " *\nI2\n" + Numbers)}},
                   {},
                   {{"Переводы", {reduced("I1"), plain("I2")}}},
                   {filesFound(1), allocated(2, "Переводы")}},
        FolderCase{"CP1251 text is decoded",
                   {{"cp.srt", "\xC4\xE2\xF3\xF2\xE0\xE2\xF0\xFB \xA8\r\n1\r\n20\xC1\x31\r\n" + Numbers + "\r\n"}},
                   {},
                   {{"Двутавры Ё", {plain("20Б1")}}},
                   {filesFound(1), allocated(1, "Двутавры Ё")}},
        FolderCase{"the count is the first token after the name line",
                   {{"k.srt", cp1251("Счет\r\n\r\n \t\r\n\t 2 профиля\r\nI1\r\n" + Numbers + "\r\nI2\r\n" + Numbers +
                                     "\r\nI3\r\n" + Numbers + "\r\n")}},
                   {},
                   {{"Счет", {plain("I1"), plain("I2")}}},
                   {filesFound(1), allocated(2, "Счет")}},
        FolderCase{
            "files that cannot be catalogues are skipped and the others load",
            {{"b_letters.srt", cp1251("Буквы\r\nдва\r\n")},
             {"c_negative.srt", cp1251("Минус\r\n-3\r\n")},
             {"d_huge.srt", cp1251("Огромный\r\n999999999\r\nI1\r\n" + Numbers + "\r\n")},
             {"e_name_only.srt", cp1251("Только имя\r\n")},
             {"f_long_count.srt", cp1251("Длинный\r\n" + std::string(33, '0') + "1\r\n")},
             {"g_good.srt", cp1251("Хороший\r\n1\r\nI1\r\n" + Numbers + "\r\n")}},
            {"a_folder.srt"},
            {{"Хороший", {plain("I1")}}},
            {filesFound(7), skipped("a_folder.srt", "не удалось открыть файл"),
             skipped("b_letters.srt", "число профилей должно быть целым, а не «два»"),
             skipped("c_negative.srt", "число профилей не может быть отрицательным: -3"),
             skipped("d_huge.srt", "число профилей 999999999 нереально велико (не более 100000)"),
             skipped("e_name_only.srt", "нет числа профилей"),
             skipped("f_long_count.srt", "число профилей должно быть целым, а не «" + std::string(32, '0') + "…»"),
             allocated(1, "Хороший")}},
        FolderCase{"a count of 32 characters is still read",
                   {{"k32.srt", cp1251("Нули впереди\r\n" + std::string(31, '0') + "1\r\nI1\r\n" + Numbers + "\r\n")}},
                   {},
                   {{"Нули впереди", {plain("I1")}}},
                   {filesFound(1), allocated(1, "Нули впереди")}},
        // The shortest profile is an empty name line and eleven one-digit numbers.
        // A count beyond what the bytes after it can hold keeps the profiles there are, and lists no
        // empty rows for the rest.
        FolderCase{"a count the file cannot hold loads the profiles it has",
                   {{"fits.srt", "Fits\n2\n\n1 1 1 1 1 1 1 1 1 1 1\n\n1 1 1 1 1 1 1 1 1 1 1"},
                    {"over.srt", "Over\n60\n\n1 1 1 1 1 1 1 1 1 1 1\n\n1 1 1 1 1 1 1 1 1 1 1"}},
                   {},
                   {{"Fits", {{"", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {"", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}}},
                    {"Over", {{"", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {"", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}}}},
                   {filesFound(2), allocated(2, "Fits"), allocated(60, "Over"),
                    "Файл сортамента over.srt кончается раньше времени: описано профилей 2 из 60, остальные не будут "
                    "показываться, подбираться и проверяться"}},
        FolderCase{"a short file keeps its profiles and leaves the missing ones unchecked",
                   {{"short.srt", cp1251("Короткий\r\n3\r\n26Б1\r\n" + RealNumbers + " *\r\n26Б2\r\n35.62 27.9 4024")}},
                   {},
                   {{"Короткий",
                     {{"26Б1", RealValues, true, true}, unchecked("26Б2", {35.62f, 27.9f, 4024}), unchecked("", {})}}},
                   {filesFound(1), allocated(3, "Короткий"),
                    "Файл сортамента short.srt кончается раньше времени: описано профилей 1 из 3, остальные не будут "
                    "подбираться и проверяться"}},
        FolderCase{
            "A, Jx, Wx, Sx, h and t must be positive",
            {{"z.srt", cp1251("Нули\r\n4\r\nI1\r\n1 2 3 0 5 6 7 8 9 10 11\r\nI2\r\n1 2 -3 4 5 0 7 8 9 10 -11 *\r\n"
                              "I3\r\n1 2 3 4 5 6 7 8 9 0 11\r\nI4\r\n0 0 3 4 0 6 0 0 0 10 11\r\n")}},
            {},
            {{"Нули",
              {unchecked("I1", {1, 2, 3, 0, 5, 6, 7, 8, 9, 10, 11}),
               unchecked("I2", {1, 2, -3, 4, 5, 0, 7, 8, 9, 10, -11}, true),
               unchecked("I3", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 11}),
               unchecked("I4", {0, 0, 3, 4, 0, 6, 0, 0, 0, 10, 11})}}},
            {filesFound(1), allocated(4, "Нули"),
             "Элемент сортамента I1 (файл z.srt): Wx не больше нуля, профиль не будет подбираться и проверяться",
             "Элемент сортамента I2 (файл z.srt): Jx, Sx, t не больше нуля, профиль не будет подбираться и проверяться",
             "Элемент сортамента I3 (файл z.srt): h не больше нуля, профиль не будет подбираться и проверяться",
             "Элемент сортамента I4 (файл z.srt): A, q, ix, Jy, Wy, iy не больше нуля, профиль не будет подбираться и "
             "проверяться"}}));

// Neither a .txt file nor a file named just "srt" counts as a catalogue. A path that does not
// exist behaves the same way: one message, zero returned.
TEST(LoadAssortments, SaysSoWhenThereIsNoCatalogue)
{
    TempFolder folder;
    writeBytes(folder.file("notes.txt"), "Двутавры\r\n0\r\n");
    writeBytes(folder.file("srt"), "Двутавры\r\n0\r\n");
    for (const std::string& path : {folder.file(""), folder.file("missing")}) {
        // Two entries to start, so a final size of 1 shows the list cut down to its reserved slot.
        std::vector<TAllSort> sortList(2);
        std::vector<std::string> console;
        EXPECT_EQ(LoadAssortments(path, sortList, [&](const std::string& line) { console.push_back(line); }), 0);
        EXPECT_EQ(console, std::vector<std::string>{"Не найдены файлы сортаментов!"}) << path;
        EXPECT_EQ(sortList.size(), 1u);
    }
}

// The shipped catalogues, then the user's own: one list, one count, each folder in name order; a
// user's folder that does not exist adds nothing and no message.
TEST(LoadAssortments, ReadsTheShippedFolderThenTheUsersOwn)
{
    TempFolder root;
    const std::string shipped = root.file("shipped"), own = root.file("own");
    std::filesystem::create_directory(shipped);
    std::filesystem::create_directory(own);
    // b.srt is written before a.srt, so the expected order comes from the names and not from the
    // order of creation.
    writeBytes(shipped + "/b.srt", cp1251("Второй\r\n1\r\nI2\r\n" + Numbers + "\r\n"));
    writeBytes(shipped + "/a.srt", cp1251("Первый\r\n1\r\nI1\r\n" + Numbers + "\r\n"));
    writeBytes(own + "/0.srt", cp1251("Свой\r\n1\r\nK\r\n" + Numbers + "\r\n"));

    // Each case lists the folders in load order and the catalogue names expected at positions 1
    // onward.
    struct Case {
        const char* name;
        std::vector<std::string> folders;
        std::vector<std::string> catalogues;
        std::vector<std::string> console;
    };
    // A missing folder in either position adds nothing and prints nothing, and the "found" count
    // covers both folders together.
    const Case cases[] = {
        {"both",
         {shipped, own},
         {"Первый", "Второй", "Свой"},
         {filesFound(3), allocated(1, "Первый"), allocated(1, "Второй"), allocated(1, "Свой")}},
        {"no folder of the user's",
         {shipped, root.file("absent")},
         {"Первый", "Второй"},
         {filesFound(2), allocated(1, "Первый"), allocated(1, "Второй")}},
        {"the user's alone", {root.file("absent"), own}, {"Свой"}, {filesFound(1), allocated(1, "Свой")}},
    };
    for (const Case& c : cases) {
        // Labels any failure below with the case name, since the cases share one test body.
        SCOPED_TRACE(c.name);
        std::vector<TAllSort> sortList;
        std::vector<std::string> console;
        // The overload taking several folders fills one list and returns one total across them.
        const int loaded =
            LoadAssortments(c.folders, sortList, [&](const std::string& line) { console.push_back(line); });
        EXPECT_EQ(console, c.console);
        ASSERT_EQ(loaded, static_cast<int>(c.catalogues.size()));
        // i + 1 skips the reserved slot 0.
        for (std::size_t i = 0; i < c.catalogues.size(); ++i)
            EXPECT_EQ(sortList[i + 1].Name, c.catalogues[i]);
    }
}

} // namespace
} // namespace ferun

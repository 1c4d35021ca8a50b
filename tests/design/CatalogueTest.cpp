/*
 * Checks the catalogue files in resources/Sortament against the CSV source tables in
 * tests/data/steel. Shipped names each file, its table and the catalogue title it must carry. One
 * test matches the folder's contents to that list. A parameterised test reads each file with
 * readAssortment and compares it profile by profile with readTable's rows. A last test loads the
 * whole folder through LoadAssortments and checks the console lines it writes.
 */
#include "Assortment.h"

#include "../TempFolder.h"
#include "CatalogueRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ferun {
namespace {

const std::string CatalogueFolder = FERUN_SOURCE_DIR "/resources/Sortament";
const std::string TableFolder = FERUN_SOURCE_DIR "/tests/data/steel";

struct ShippedCatalogue {
    const char* file;
    const char* table;
    const char* name;
};

void PrintTo(const ShippedCatalogue& c, std::ostream* os) { *os << c.file; }

// In file-name order: the program offers the first one by default.
constexpr std::array<ShippedCatalogue, 5> Shipped{{
    {"01_dvutavr_gost_8239_89.srt", "gost_8239_89.csv", "Двутавры ГОСТ 8239-89"},
    {"02_dvutavr_gost_26020_83.srt", "gost_26020_83.csv", "Двутавры ГОСТ 26020-83 (Б, Ш, К)"},
    {"03_dvutavr_gost_26020_83_d.srt", "gost_26020_83_D.csv",
     "Двутавры дополнительной серии (ДБ, ДШ), по ГОСТ 26020-83"},
    {"04_dvutavr_gost_r_57837_2017.srt", "gost_r_57837_2017.csv", "Двутавры ГОСТ Р 57837-2017"},
    {"05_shveller_gost_8240_97.srt", "gost_8240_97.csv", "Швеллеры ГОСТ 8240-97 (У, П)"},
}};

// Splits at every separator and keeps empty pieces, so "a,,b" gives a, an empty piece and b, and a
// trailing separator gives a final empty piece; text without a separator gives one piece. The
// pieces view into text, so text must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// The profiles of one source table: name, the eleven properties and, where the table has the
// column, the reduced flag.
std::vector<ProfileRecord> readTable(const std::string& path)
{
    const std::string text = readBytes(path);
    std::vector<std::string_view> lines = split(text, '\n');
    // A final newline leaves one empty last piece; only that piece is dropped, so a blank line
    // inside the table still throws as a bad row.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    if (lines.empty())
        throw std::runtime_error(path + " is empty");
    // The header sets the row width: 13 fields with the reduced column and 12 without. Any other
    // header throws.
    const bool flagged = lines[0] == "name,A,q,Jx,Wx,ix,Sx,Jy,Wy,iy,h,t,reduced";
    if (!flagged && lines[0] != "name,A,q,Jx,Wx,ix,Sx,Jy,Wy,iy,h,t")
        throw std::runtime_error(path + ": unexpected header");
    std::vector<ProfileRecord> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = split(lines[i], ',');
        if (fields.size() != (flagged ? 13u : 12u))
            throw std::runtime_error(path + ": bad row " + std::string(lines[i]));
        // Only a reduced field of exactly "1" sets the flag, and every table row is marked
        // checkable.
        ProfileRecord row{std::string(fields[0]), {}, flagged && fields[12] == "1", true};
        for (std::size_t k = 0; k < row.values.size(); ++k) {
            const std::string_view field = fields[k + 1];
            const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), row.values[k]);
            // from_chars must consume the whole field, so "1.5x" or an empty field throws instead
            // of yielding a prefix or zero.
            if (ec != std::errc{} || end != field.data() + field.size())
                throw std::runtime_error(path + ": bad number " + std::string(field));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string allocated(std::size_t count, const std::string& name)
{
    return "Выделил память на " + std::to_string(count) + " элементов для сортамента " + name;
}

TEST(ShippedCatalogues, TheFolderHoldsTheListedFilesWithTheCommonestFirst)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(CatalogueFolder))
        found.push_back(entry.path().filename().string());
    // directory_iterator gives no set order, so the names are sorted before being compared with
    // the list, which is in file-name order.
    std::sort(found.begin(), found.end());
    std::vector<std::string> listed;
    for (const ShippedCatalogue& c : Shipped)
        listed.push_back(c.file);
    EXPECT_EQ(found, listed);
    EXPECT_STREQ(Shipped[0].table, "gost_8239_89.csv");
}

class ShippedCatalogueFile : public testing::TestWithParam<ShippedCatalogue> {};

TEST_P(ShippedCatalogueFile, HoldsItsSourceTableRowForRow)
{
    const ShippedCatalogue& c = GetParam();
    const std::string bytes = readBytes(CatalogueFolder + "/" + c.file);
    // Every LF must follow a CR; a LF at byte 0 also fails, because at > 0 is tested before the
    // byte is read.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "lines end with CR LF, byte " << at;

    std::vector<std::string> console;
    const AssortmentReading reading =
        readAssortment(bytes, c.file, [&](const std::string& line) { console.push_back(line); });
    ASSERT_TRUE(reading.sort.has_value());
    const CatalogueRecord catalogue = recordOf(*reading.sort);
    const std::vector<ProfileRecord> table = readTable(TableFolder + "/" + c.table);

    EXPECT_EQ(catalogue.name, c.name);
    // A single console line, the allocation notice with the table's row count, shows that the
    // reader printed no error lines.
    EXPECT_EQ(console, std::vector<std::string>{allocated(table.size(), c.name)}) << "no error lines";
    ASSERT_EQ(catalogue.profiles.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(catalogue.profiles[i], table[i]) << "row " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedCatalogueFile, testing::ValuesIn(Shipped));

TEST(ShippedCatalogues, AllLoadFromTheFolderWithoutErrors)
{
    std::vector<TAllSort> sortList;
    std::vector<std::string> console;
    const int loaded =
        LoadAssortments(CatalogueFolder, sortList, [&](const std::string& line) { console.push_back(line); });
    // LoadAssortments prints the count line first and then one allocation line per file, in the
    // same order as Shipped.
    std::vector<std::string> expected{"Выделил память для 5 сортамента(ов)..."};
    for (const ShippedCatalogue& c : Shipped)
        expected.push_back(allocated(readTable(TableFolder + "/" + c.table).size(), c.name));
    EXPECT_EQ(console, expected);
    EXPECT_EQ(loaded, static_cast<int>(Shipped.size()));
}

} // namespace
} // namespace ferun

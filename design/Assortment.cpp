#include "Assortment.h"

#include "CatalogueNumber.h"
#include "CellText.h"
#include "Cp1251.h"
#include "ForeignEncoding.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace ferun {
namespace {

constexpr std::size_t CountTokenLimit = 32;
// No steel catalogue comes near this; a larger count is a broken file, not one to allocate for.
constexpr int MaxProfileCount = 100000;
constexpr std::size_t NumberTokenLimit = 64;

// The shortest text a profile can take: an empty name line, eleven one-digit numbers with single
// blanks between them, and the line end before the next profile's name.
constexpr std::size_t ShortestProfileBytes = 1 + 21 + 1;

// The eleven numbers of a profile, in file order.
constexpr std::array<float TS::*, 11> Properties{&TS::A,  &TS::q,  &TS::Jx, &TS::Wx, &TS::ix, &TS::Sx,
                                                 &TS::Jy, &TS::Wy, &TS::iy, &TS::h,  &TS::t};

struct NamedProperty {
    float TS::*member;
    const char* name;
    bool needed; // by the checks, which divide by Jx, Wx, Sx, h and t, or by the selection, which
                 // takes the smallest A: a profile of zero or negative area would win every time
};

// Every section property should be positive. A profile lacking a needed one cannot be used; the
// others are only shown and reported, so one of them that is not positive is just mentioned.
constexpr std::array<NamedProperty, 11> PositiveProperties{{{&TS::A, "A", true},
                                                            {&TS::q, "q", false},
                                                            {&TS::Jx, "Jx", true},
                                                            {&TS::Wx, "Wx", true},
                                                            {&TS::ix, "ix", false},
                                                            {&TS::Sx, "Sx", true},
                                                            {&TS::Jy, "Jy", false},
                                                            {&TS::Wy, "Wy", false},
                                                            {&TS::iy, "iy", false},
                                                            {&TS::h, "h", true},
                                                            {&TS::t, "t", true}}};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The skip reason of a file that cannot be read into a catalogue at all.
struct SkippedFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string utf8(std::string_view cp1251)
{
    auto text = cp1251ToUtf8(cp1251);
    // Every CP1251 byte has a character, so only a fault of the converter itself ends up here.
    if (!text)
        throw SkippedFile("текст не удалось перекодировать из Windows-1251");
    return std::move(*text);
}

// A token as the console shows it: cut to the count's length, control characters (a stray CR,
// bytes of a binary file) as "?".
std::string quoted(std::string_view token)
{
    const bool cut = token.size() > CountTokenLimit;
    std::string shown(token.substr(0, CountTokenLimit));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7F')
            c = '?';
    return "«" + utf8(shown) + (cut ? "…»" : "»");
}

// Walks the bytes of one file by whole lines and by tokens; lines end with CR LF or a bare LF.
class ByteCursor {
public:
    explicit ByteCursor(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t remaining() const { return m_bytes.size() - m_at; }

    // The rest of the current line without its line end; the cursor moves to the next line.
    // Nothing at the end of the bytes.
    std::optional<std::string_view> line()
    {
        if (m_at >= m_bytes.size())
            return std::nullopt;
        const std::size_t end = std::min(m_bytes.find('\n', m_at), m_bytes.size());
        std::string_view text = m_bytes.substr(m_at, end - m_at);
        m_at = std::min(end + 1, m_bytes.size());
        if (!text.empty() && text.back() == '\r' && end < m_bytes.size())
            text.remove_suffix(1);
        return text;
    }

    // The next token: blanks, tabs and line ends before it are passed over, and it ends before a blank,
    // a tab or a line end. Nothing at the end of the bytes.
    std::optional<std::string_view> token()
    {
        while (m_at < m_bytes.size() && (isBlank(m_bytes[m_at]) || isLineEnd(m_at)))
            ++m_at;
        if (m_at >= m_bytes.size())
            return std::nullopt;
        const std::size_t start = m_at;
        while (m_at < m_bytes.size() && !isBlank(m_bytes[m_at]) && !isLineEnd(m_at))
            ++m_at;
        return m_bytes.substr(start, m_at - start);
    }

private:
    bool isLineEnd(std::size_t i) const
    {
        return m_bytes[i] == '\n' || (m_bytes[i] == '\r' && i + 1 < m_bytes.size() && m_bytes[i + 1] == '\n');
    }

    std::string_view m_bytes;
    std::size_t m_at = 0;
};

struct ProfileCount {
    int count = 0;
    bool beyondFile = false; // more than the bytes after the count can hold
};

ProfileCount profileCount(ByteCursor& cursor)
{
    const auto token = cursor.token();
    if (!token)
        throw SkippedFile("нет числа профилей");
    const auto count = token->size() <= CountTokenLimit ? parseIntegerText(*token) : std::nullopt;
    if (!count)
        throw SkippedFile("число профилей должно быть целым, а не " + quoted(*token));
    if (*count < 0)
        throw SkippedFile("число профилей не может быть отрицательным: " + std::to_string(*count));
    if (*count > MaxProfileCount)
        throw SkippedFile("число профилей " + std::to_string(*count) + " нереально велико (не более " +
                          std::to_string(MaxProfileCount) + ")");
    cursor.line(); // the rest of the count's line is not read
    // The last profile needs no line end after its numbers.
    const std::size_t room = (cursor.remaining() + 1) / ShortestProfileBytes;
    return {*count, static_cast<std::size_t>(*count) > room};
}

enum class ProfileEnd { Read, Unreadable, FileEnded };

// Reads the eleven numbers and the marker text of `profile`, whose name line has been read.
// An unreadable number is left in `badToken`.
ProfileEnd readProfileData(ByteCursor& cursor, TS& profile, std::string_view& badToken)
{
    for (float TS::*property : Properties) {
        const auto token = cursor.token();
        if (!token)
            return ProfileEnd::FileEnded;
        const auto value = token->size() <= NumberTokenLimit ? parseCatalogueNumber(*token) : std::nullopt;
        if (!value) {
            badToken = *token;
            cursor.line(); // the next profile starts on the line after the faulty number
            return ProfileEnd::Unreadable;
        }
        profile.*property = *value;
    }
    const auto marker = cursor.line();
    profile.Reduced = marker && marker->find('*') != std::string_view::npos;
    return ProfileEnd::Read;
}

struct NonPositive {
    std::string names;
    bool unusable = false; // a property the checks or the selection need is among them
};

NonPositive nonPositiveProperties(const TS& profile)
{
    NonPositive found;
    for (const NamedProperty& property : PositiveProperties) {
        if (profile.*property.member > 0)
            continue;
        if (!found.names.empty())
            found.names += ", ";
        found.names += property.name;
        found.unusable = found.unusable || property.needed;
    }
    return found;
}

TAllSort readCatalogue(std::string_view bytes, const std::string& fileName, const AssortmentLog& log)
{
    // A UTF-16 file has no readable count at all. A UTF-8 one, as an editor saves it, is read as
    // UTF-8 with a warning; should it hold a character CP1251 lacks, it is read as CP1251 (its numbers
    // whole, its Cyrillic names garbled), so it is loaded rather than lost.
    if (const auto encoding = foreignEncoding(bytes); encoding && *encoding != "UTF-8")
        throw SkippedFile("файл в кодировке " + *encoding + ", а файлы сортаментов пишутся в Windows-1251");
    std::string fromUtf8;
    if (savedAsUtf8(bytes)) {
        const std::string fault = "файл в кодировке UTF-8, а файлы сортаментов пишутся в Windows-1251";
        const std::string_view text = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
        if (auto cp1251 = utf8ToCp1251(text)) {
            fromUtf8 = std::move(*cp1251);
            bytes = fromUtf8;
            log("Файл сортамента " + fileName + ": " + fault + "; прочитан как UTF-8");
        } else {
            log("Файл сортамента " + fileName + ": " + fault + ", русские буквы в названиях будут искажены");
        }
    }
    // A NUL never occurs in text; names holding one would reach the lists and the console.
    if (bytes.find('\0') != std::string_view::npos)
        throw SkippedFile("файл содержит нулевой байт: это не текстовый файл сортамента");
    ByteCursor cursor(bytes);
    TAllSort sort;
    sort.Name = utf8(cursor.line().value_or(std::string_view{}));
    const auto [count, beyondFile] = profileCount(cursor);
    sort.Items.resize(static_cast<std::size_t>(count) + 1);
    log("Выделил память на " + std::to_string(count) + " элементов для сортамента " + sort.Name);

    for (int i = 1; i <= count; ++i) {
        TS& profile = sort.Items[static_cast<std::size_t>(i)];
        const auto name = cursor.line();
        std::string_view badToken;
        const ProfileEnd end = name ? readProfileData(cursor, profile, badToken) : ProfileEnd::FileEnded;
        if (name)
            profile.Name = utf8(*name);
        if (end == ProfileEnd::FileEnded) {
            for (std::size_t missing = static_cast<std::size_t>(i); missing < sort.Items.size(); ++missing)
                sort.Items[missing].Checkable = false;
            // A count the file could never hold is a wrong count, not profiles to show as empty rows.
            if (beyondFile)
                sort.Items.resize(static_cast<std::size_t>(i) + (name ? 1 : 0));
            log("Файл сортамента " + fileName + " кончается раньше времени: описано профилей " + std::to_string(i - 1) +
                " из " + std::to_string(count) + ", остальные не будут " +
                (beyondFile ? "показываться, подбираться и проверяться" : "подбираться и проверяться"));
            break;
        }
        if (end == ProfileEnd::Unreadable) {
            profile.Checkable = false;
            log("Ошибка чтения элемента сортамента - " + profile.Name + " (файл " + fileName + ": " + quoted(badToken) +
                " не число)");
            continue;
        }
        const NonPositive faulty = nonPositiveProperties(profile);
        if (faulty.unusable)
            profile.Checkable = false;
        if (!faulty.names.empty())
            log("Элемент сортамента " + profile.Name + " (файл " + fileName + "): " + faulty.names + " не больше нуля" +
                (faulty.unusable ? ", профиль не будет подбираться и проверяться" : ""));
    }
    return sort;
}

} // namespace

AssortmentReading readAssortment(std::string_view bytes, const std::string& fileName, const AssortmentLog& log)
{
    try {
        return {readCatalogue(bytes, fileName, log)};
    } catch (const SkippedFile& fault) {
        log("Файл сортамента " + fileName + " пропущен: " + fault.what());
        return {};
    }
}

} // namespace ferun

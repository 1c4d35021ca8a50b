#include "BeamDataFile.h"

#include "CellText.h"
#include "Cp1251.h"
#include "ForeignEncoding.h"

#include <algorithm>
#include <array>

namespace ferun {
namespace {

constexpr std::string_view LineEnd = "\r\n";

bool isBlank(char c) { return c >= 1 && c <= ' '; }

bool needsQuotes(std::string_view cell)
{
    for (const char c : cell)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',')
            return true;
    return false;
}

struct TableFormat {
    std::size_t columns;
    const char* name; // genitive, for the messages
};

constexpr std::array<TableFormat, 3> Tables{{
    {3, "сосредоточенных сил"},
    {3, "моментов"},
    {4, "распределенных нагрузок"},
}};

void writeTable(std::string& out, const TableRows& rows)
{
    out += std::to_string(rows.size());
    out += LineEnd;
    for (const TableRow& row : rows) {
        for (const std::string& cell : row)
            if (cell.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
                throw BeamFileWriteError("Текст ячейки таблицы содержит перевод строки или нулевой символ: "
                                         "такую таблицу нельзя сохранить в файл данных");
        out += encodeRowText(row);
        out += LineEnd;
    }
}

// A line the converter failed on; every CP1251 byte has a character, so only a fault of the converter
// itself ends up here.
struct UndecodableLine {};

// Walks the lines of a file already checked for NUL bytes and length, converting only what it hands
// out, through one converter: the lines are never all held at once, so a file of nothing but line
// breaks costs no more memory than its own bytes.
class LineCursor {
public:
    explicit LineCursor(std::string_view bytes) : m_bytes(bytes) {}

    // Next number word: blanks and empty lines before it are passed over; the rest of its line is
    // skipped. Nothing at the end of the file.
    std::optional<std::string> numberWord()
    {
        while (const auto line = nextRawLine()) {
            // The blanks are ASCII, the same bytes in CP1251 as in UTF-8.
            std::size_t i = 0;
            while (i < line->size() && isBlank((*line)[i]))
                ++i;
            if (i == line->size())
                continue;
            std::size_t end = i;
            while (end < line->size() && !isBlank((*line)[end]))
                ++end;
            return decoded(line->substr(i, end - i));
        }
        return std::nullopt;
    }

    std::optional<std::string> rowLine()
    {
        const auto line = nextRawLine();
        if (!line)
            return std::nullopt;
        return decoded(*line);
    }

    int lastLine() const { return m_linesRead; }
    int nextLine() const { return m_linesRead + 1; }

private:
    std::optional<std::string_view> nextRawLine()
    {
        if (m_start >= m_bytes.size())
            return std::nullopt;
        std::size_t end = m_bytes.find('\n', m_start);
        const bool terminated = end != std::string_view::npos;
        if (!terminated)
            end = m_bytes.size();
        std::string_view raw = m_bytes.substr(m_start, end - m_start);
        if (terminated && !raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        m_start = end + 1;
        ++m_linesRead;
        return raw;
    }

    std::string decoded(std::string_view raw)
    {
        auto text = m_decoder.convert(raw);
        if (!text)
            throw UndecodableLine{};
        return std::move(*text);
    }

    std::string_view m_bytes;
    std::size_t m_start = 0;
    int m_linesRead = 0;
    Cp1251Converter m_decoder{Cp1251Converter::Direction::ToUtf8};
};

BeamFileReading rejected(int line, std::string reason) { return {std::nullopt, {line, std::move(reason)}}; }

// Checks every line of the file before any is read, so that a damaged file is refused whole.
std::optional<BeamFileError> checkLines(std::string_view bytes)
{
    std::size_t start = 0;
    int number = 1;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool terminated = end != std::string_view::npos;
        if (!terminated)
            end = bytes.size();
        std::string_view raw = bytes.substr(start, end - start);
        if (terminated && !raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        if (raw.find('\0') != std::string_view::npos)
            return BeamFileError{number, "файл содержит нулевой байт: это не текстовый файл данных"};
        if (raw.size() > BeamFileMaxLineBytes)
            return BeamFileError{number, "строка длиннее 64 КиБ"};
        start = end + 1;
        ++number;
    }
    return std::nullopt;
}

// A number word runs up to 32 characters; a longer one (a line of garbage) is cut in the message,
// which would otherwise hold the whole line. Control characters a word can hold (DEL, and U+0098,
// which byte 0x98 stands for) are shown as "?".
constexpr std::size_t ShownWordCharacters = 32;

std::string shown(const std::string& word)
{
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto byte = static_cast<unsigned char>(word[i]);
        if ((byte & 0xC0) != 0x80 && ++characters > ShownWordCharacters)
            return out + "…";
        const bool c1Control = byte == 0xC2 && i + 1 < word.size() && static_cast<unsigned char>(word[i + 1]) < 0xA0;
        if (byte == 0x7F || c1Control) {
            out += '?';
            i += c1Control ? 1 : 0;
            continue;
        }
        out += word[i];
    }
    return out;
}

std::string quoted(const std::string& word) { return "«" + shown(word) + "»"; }

// A count written as a whole number too large for any integer is out of range, not "not a number".
bool isDigitsOnly(std::string_view word)
{
    if (!word.empty() && (word.front() == '-' || word.front() == '+'))
        word.remove_prefix(1);
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

std::string encodeRowText(const TableRow& cells)
{
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ',';
        const std::string& cell = cells[i];
        if (!needsQuotes(cell)) {
            out += cell;
            continue;
        }
        out += '"';
        for (const char c : cell) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

std::optional<TableRow> decodeRowText(std::string_view text, std::size_t columns)
{
    std::vector<std::string> fields;
    std::size_t p = 0;
    auto skipBlanks = [&] {
        while (p < text.size() && isBlank(text[p]))
            ++p;
    };
    skipBlanks();
    while (p < text.size()) {
        std::string field;
        if (text[p] == '"') {
            ++p;
            for (;;) {
                if (p >= text.size())
                    return std::nullopt;
                if (text[p] == '"') {
                    if (p + 1 < text.size() && text[p + 1] == '"') {
                        field += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += text[p++];
            }
        } else {
            const std::size_t start = p;
            while (p < text.size() && !isBlank(text[p]) && text[p] != ',')
                ++p;
            field.assign(text.substr(start, p - start));
        }
        fields.push_back(std::move(field));
        skipBlanks();
        if (p < text.size() && text[p] == ',') {
            if (p + 1 == text.size())
                fields.emplace_back(); // a comma at the very end adds one empty field
            ++p;
            skipBlanks();
        }
    }

    TableRow row(columns);
    for (std::size_t i = 0; i < columns && i < fields.size(); ++i)
        row[i] = fields[i].empty() ? std::string(" ") : std::move(fields[i]);
    return row;
}

std::string WriteBeamData(std::int32_t span, const TableRows& forces, const TableRows& moments, const TableRows& loads)
{
    std::string text = std::to_string(span);
    text += LineEnd;
    writeTable(text, forces);
    writeTable(text, moments);
    writeTable(text, loads);
    auto bytes = utf8ToCp1251(text);
    if (!bytes)
        throw BeamFileWriteError("В таблицах есть символы, которых нет в кодировке Windows-1251: "
                                 "такие данные нельзя сохранить в файл");
    // A line the reader would refuse must not be written: the file could never be opened again.
    for (std::size_t start = 0; start < bytes->size();) {
        const std::size_t end = std::min(bytes->find(LineEnd, start), bytes->size());
        if (end - start > BeamFileMaxLineBytes)
            throw BeamFileWriteError("Строка таблицы длиннее 64 КиБ: такие данные нельзя сохранить в файл");
        start = end + std::string_view(LineEnd).size();
    }
    return *bytes;
}

namespace {

BeamFileReading readTables(LineCursor& cursor)
{
    BeamData data;
    const auto spanWord = cursor.numberWord();
    if (!spanWord)
        return rejected(cursor.nextLine(), "нет строки с пролетом балки");
    const auto span = parseIntegerText(*spanWord);
    if (!span)
        return rejected(cursor.lastLine(), "пролет балки должен быть целым числом, а не " + quoted(*spanWord));
    if (*span <= 0)
        return rejected(cursor.lastLine(), "пролет балки должен быть больше нуля, а не " + std::to_string(*span));
    data.Span = *span;

    std::array<TableRows*, 3> targets{&data.Forces, &data.Moments, &data.Loads};
    for (std::size_t t = 0; t < Tables.size(); ++t) {
        const std::string table = Tables[t].name;
        const auto countWord = cursor.numberWord();
        if (!countWord)
            return rejected(cursor.nextLine(), "нет строки с числом строк таблицы " + table);
        const auto count = parseIntegerText(*countWord);
        if (!count && !isDigitsOnly(*countWord))
            return rejected(cursor.lastLine(),
                            "число строк таблицы " + table + " должно быть целым числом, а не " + quoted(*countWord));
        if (!count || *count < 0 || *count > LoadCapacity)
            return rejected(cursor.lastLine(), "число строк таблицы " + table + " должно быть от 0 до " +
                                                   std::to_string(LoadCapacity) + ", а не " + shown(*countWord));
        for (int i = 1; i <= *count; ++i) {
            const auto line = cursor.rowLine();
            if (!line)
                return rejected(cursor.nextLine(), "в таблице " + table +
                                                       " должно быть строк: " + std::to_string(*count) +
                                                       ", а в файле их " + std::to_string(i - 1));
            auto row = decodeRowText(*line, Tables[t].columns);
            if (!row)
                return rejected(cursor.lastLine(), "кавычка не закрыта");
            targets[t]->push_back(std::move(*row));
        }
    }
    return {std::move(data), {}};
}

} // namespace

BeamFileReading ReadBeamData(std::string_view bytes)
{
    if (const auto encoding = foreignEncoding(bytes))
        return rejected(1, "файл в кодировке " + *encoding + ", а файлы данных пишутся в Windows-1251");
    if (auto fault = checkLines(bytes))
        return rejected(fault->line, fault->reason);
    LineCursor cursor(bytes);
    try {
        return readTables(cursor);
    } catch (const UndecodableLine&) {
        return rejected(cursor.lastLine(), "строку не удалось перекодировать из Windows-1251");
    }
}

} // namespace ferun

/*
 * Builds the shared list of beam files the reader must reject, each with the line it must report
 * and the reason it must give. crlf joins lines with CR LF endings, and WellFormed is a seven-line
 * valid file that several cases extend, re-encode or cut. malformedBeamFiles returns a new vector
 * on each call, so every caller gets its own copies of the case bytes. The cases are grouped by
 * section: input that is not a beam file, the span, truncation, counts, quotes and over-long
 * lines.
 */
#pragma once

// Beam files that must be rejected whole, with the line and the reason the reader gives. Shared by
// the reader's test and the window's Open command test.

#include "../Utf16Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace ferun::malformed {

struct MalformedBeamFile {
    const char* name;
    std::string bytes;
    int line;
    std::string reason;
};

// Every line, the last included, is followed by CR LF, so crlf({"a"}) gives "a\r\n"; cases that
// need a file ending without a line break are written as plain strings instead.
inline std::string crlf(std::initializer_list<std::string_view> lines)
{
    std::string out;
    for (const std::string_view line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

inline const std::string WellFormed = crlf({"6000", "1", "1,10,2000", "1", "1,5,3000", "1", "1,2,0,6000"});

inline std::vector<MalformedBeamFile> malformedBeamFiles()
{
    // A mebibyte of digits is far beyond the 64 KiB line limit in the expected reason, so those
    // cases fail on length, not on content.
    const std::string megabyte(1 << 20, '7');
    // The messages quote only the first 32 characters and add an ellipsis, so the thousand nines
    // show as 32 nines and "…".
    const std::string digits1000(1000, '9');
    std::string letters; // "пролет" six times, in CP1251
    // Thirty-six letters against a limit of 32 characters: the quoted span holds five whole words
    // and the first two letters of the sixth.
    for (int i = 0; i < 6; ++i)
        letters += "\xEF\xF0\xEE\xEB\xE5\xF2";
    // Prefix of the force-table row-count mismatch reason; each truncation case appends the stated
    // count and the count actually found.
    const std::string forces = "в таблице сосредоточенных сил должно быть строк: ";
    // The expected reasons trace the reader's checks: "-0" parses as the integer 0 and then fails
    // the greater-than-zero test; counts such as 4294967296 or 2147483647 are quoted whole in the
    // 0 to 5000 range message rather than rejected as non-integers; and a count line with no line
    // break, as in "6000\r\n1", still counts, so the file is rejected for having 0 rows against 1.
    return {
        // Not a beam file at all.
        {"only blank lines", "\r\n  \r\n\t\r\n", 4, "нет строки с пролетом балки"},
        {"binary with NUL bytes", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), 3,
         "файл содержит нулевой байт: это не текстовый файл данных"},
        {"binary without NUL bytes", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 1,
         "пролет балки должен быть целым числом, а не «РП»"},
        {"UTF-16 little-endian with a mark", utf16(WellFormed, true, true), 1,
         "файл в кодировке UTF-16, а файлы данных пишутся в Windows-1251"},
        {"UTF-16 big-endian with a mark", utf16(WellFormed, false, true), 1,
         "файл в кодировке UTF-16, а файлы данных пишутся в Windows-1251"},
        {"UTF-16 little-endian without a mark", utf16(WellFormed, true, false), 1,
         "файл в кодировке UTF-16, а файлы данных пишутся в Windows-1251"},
        {"UTF-16 big-endian without a mark", utf16(WellFormed, false, false), 1,
         "файл в кодировке UTF-16, а файлы данных пишутся в Windows-1251"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + WellFormed, 1,
         "файл в кодировке UTF-8, а файлы данных пишутся в Windows-1251"},
        {"NUL inside the span", std::string("60") + '\0' + crlf({"00", "0", "0", "0"}), 1,
         "файл содержит нулевой байт: это не текстовый файл данных"},
        {"NUL after the last row", WellFormed + std::string("\0", 1), 8,
         "файл содержит нулевой байт: это не текстовый файл данных"},

        // The span.
        {"span with a fraction", crlf({"6000,5", "0", "0", "0"}), 1,
         "пролет балки должен быть целым числом, а не «6000,5»"},
        {"span in exponent form", crlf({"6e3", "0", "0", "0"}), 1, "пролет балки должен быть целым числом, а не «6e3»"},
        {"span of a thousand digits, cut in the message", crlf({digits1000, "0", "0", "0"}), 1,
         "пролет балки должен быть целым числом, а не «" + std::string(32, '9') + "…»"},
        {"span of Cyrillic letters, cut in the message", crlf({letters, "0"}), 1,
         "пролет балки должен быть целым числом, а не «пролетпролетпролетпролетпролетпр…»"},
        {"span with control characters",
         crlf({"60\x7F\x98"
               "00",
               "0", "0", "0"}),
         1, "пролет балки должен быть целым числом, а не «60??00»"},
        {"span of minus zero", crlf({"-0", "0", "0", "0"}), 1, "пролет балки должен быть больше нуля, а не 0"},
        {"span of the smallest integer", crlf({"-2147483648", "0", "0", "0"}), 1,
         "пролет балки должен быть больше нуля, а не -2147483648"},
        {"span a megabyte long", crlf({megabyte, "0", "0", "0"}), 1, "строка длиннее 64 КиБ"},

        // Truncated files, in every section.
        {"cut inside the span", "60", 2, "нет строки с числом строк таблицы сосредоточенных сил"},
        {"cut in the force count", "6000\r\n1", 3, forces + "1, а в файле их 0"},
        {"cut after the force count's CR", "6000\r\n1\r", 3, forces + "1, а в файле их 0"},
        {"cut in the force rows", crlf({"6000", "3", "1,10,2000"}), 4, forces + "3, а в файле их 1"},
        {"cut after the forces", crlf({"6000", "1", "1,10,2000"}), 4, "нет строки с числом строк таблицы моментов"},
        {"cut in the moment rows", crlf({"6000", "0", "3", "1,5,0"}), 5,
         "в таблице моментов должно быть строк: 3, а в файле их 1"},
        {"cut after the moments", "6000\r\n0\r\n1\r\n1,5,0", 5,
         "нет строки с числом строк таблицы распределенных нагрузок"},
        {"cut in the load count", crlf({"6000", "0", "0", "-"}), 4,
         "число строк таблицы распределенных нагрузок должно быть целым числом, а не «-»"},
        {"cut in the load rows", crlf({"6000", "0", "0", "2", "1,5,0,6000"}), 6,
         "в таблице распределенных нагрузок должно быть строк: 2, а в файле их 1"},
        {"cut inside a quoted cell", "6000\r\n0\r\n0\r\n1\r\n1,\"5", 5, "кавычка не закрыта"},
        {"old Mac line ends", "6000\r1\r1,10,2000\r0\r0\r", 2, "нет строки с числом строк таблицы сосредоточенных сил"},

        // Counts.
        {"count beyond 32 bits", crlf({"6000", "4294967296"}), 2,
         "число строк таблицы сосредоточенных сил должно быть от 0 до 5000, а не 4294967296"},
        {"negative count beyond 32 bits", crlf({"6000", "0", "-99999999999"}), 3,
         "число строк таблицы моментов должно быть от 0 до 5000, а не -99999999999"},
        {"count of a thousand digits", crlf({"6000", digits1000}), 2,
         "число строк таблицы сосредоточенных сил должно быть от 0 до 5000, а не " + std::string(32, '9') + "…"},
        {"largest integer count", crlf({"6000", "0", "0", "2147483647"}), 4,
         "число строк таблицы распределенных нагрузок должно быть от 0 до 5000, а не 2147483647"},
        {"hexadecimal count", crlf({"6000", "0x10"}), 2,
         "число строк таблицы сосредоточенных сил должно быть целым числом, а не «0x10»"},
        {"count with a fraction", crlf({"6000", "0", "1.0"}), 3,
         "число строк таблицы моментов должно быть целым числом, а не «1.0»"},

        // Quotes.
        {"lone quote", crlf({"6000", "1", "\"", "0", "0"}), 3, "кавычка не закрыта"},
        {"doubled quote at the line end", crlf({"6000", "0", "1", "1,\"2\"\"", "0"}), 4, "кавычка не закрыта"},
        {"quote closed on the next line", crlf({"6000", "0", "0", "1", "1,\"5", "\",0,6000"}), 5, "кавычка не закрыта"},

        // Over-long lines.
        {"row a megabyte long", crlf({"6000", "1", "1," + megabyte + ",0", "0", "0"}), 3, "строка длиннее 64 КиБ"},
        {"megabyte after the last row", WellFormed + megabyte, 8, "строка длиннее 64 КиБ"},
    };
}

} // namespace ferun::malformed

#pragma once

#include "LoadTableReading.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ferun {

// A beam as its file keeps it: the span and the data rows of the three tables exactly as typed
// (column 0, the row number, included).
struct BeamData {
    std::int32_t Span = 0;
    TableRows Forces;
    TableRows Moments;
    TableRows Loads;
};

struct BeamFileError {
    int line = 0;       // 1-based line of the file the fault was found on
    std::string reason; // Russian, for the user
};

// Either the beam to apply, or why the file was rejected: nothing is read from a rejected file.
struct BeamFileReading {
    std::optional<BeamData> data;
    BeamFileError error;
};

// A cell that a beam file cannot carry (a character outside CP1251, a line break, a NUL).
struct BeamFileWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t BeamFileMaxLineBytes = 64 * 1024;
// Far beyond any real beam file (a full file of three tables is a few megabytes), and small enough that
// reading and decoding one stays a small multiple of it in memory.
inline constexpr std::size_t BeamFileMaxBytes = 64 * 1024 * 1024;

// The file bytes: CP1251, CR LF line ends, span, then each table's row count and its row texts.
std::string WriteBeamData(std::int32_t span, const TableRows& forces, const TableRows& moments, const TableRows& loads);

// Reads file bytes (CP1251; CR LF or a bare LF). Rejects a file saved in UTF-8 or UTF-16, a missing
// or non-integer span or count, a span <= 0, a count outside 0..5000, too few row lines, an
// unclosed quote, an over-long line, or a NUL byte.
BeamFileReading ReadBeamData(std::string_view bytes);

// One row text: cells joined by commas, quoted where they hold blanks, control characters,
// commas or quotes.
std::string encodeRowText(const TableRow& cells);

// Splits a row text into `columns` cells; nothing when a quote is never closed.
std::optional<TableRow> decodeRowText(std::string_view text, std::size_t columns);

} // namespace ferun

// A beam file's raw bytes: read, and when accepted, written and read again to the same beam.
#include "BeamDataFile.h"
#include "FuzzCheck.h"

using ferun::fuzz::require;
using ferun::fuzz::shownCells;

namespace {

// Forces and moments rows must have 3 cells and distributed-load rows 4. No table may exceed
// LoadCapacity rows.
void checkTables(const ferun::BeamData& beam)
{
    const ferun::TableRows* tables[] = {&beam.Forces, &beam.Moments, &beam.Loads};
    const std::size_t columns[] = {3, 3, 4};
    for (int t = 0; t < 3; ++t) {
        require(tables[t]->size() <= static_cast<std::size_t>(ferun::LoadCapacity), "a table holds at most 5000 rows");
        for (const ferun::TableRow& row : *tables[t])
            require(row.size() == columns[t], "every row has its table's columns");
    }
}

// True when any cell of the three tables holds a carriage return. This is the one case in which a
// write that throws is accepted.
bool holdsCarriageReturn(const ferun::BeamData& beam)
{
    for (const ferun::TableRows* table : {&beam.Forces, &beam.Moments, &beam.Loads})
        for (const ferun::TableRow& row : *table)
            for (const std::string& cell : row)
                if (cell.find('\r') != std::string::npos)
                    return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ferun::BeamFileReading reading = ferun::ReadBeamData(bytes);
    if (!reading.data) {
        // A rejected file must give a line of 1 or more and a non-empty reason, so the user can be
        // told where the fault is and why.
        require(reading.error.line >= 1, "a rejected file names a line");
        require(!reading.error.reason.empty(), "a rejected file says why");
        return 0;
    }
    const ferun::BeamData& beam = *reading.data;
    require(beam.Span > 0, "an accepted span is positive");
    checkTables(beam);

    // Round trip: an accepted beam is written and read again, and must come back with the same
    // span and cells.
    std::string written;
    try {
        written = ferun::WriteBeamData(beam.Span, beam.Forces, beam.Moments, beam.Loads);
    } catch (const ferun::BeamFileWriteError&) {
        // A carriage return inside a quoted cell reads, but the writer keeps line breaks out of cells.
        require(holdsCarriageReturn(beam), "a beam read from a file can be saved again");
        return 0;
    }
    const ferun::BeamFileReading again = ferun::ReadBeamData(written);
    require(again.data.has_value(), "a saved beam reads back");
    // Cells are compared through shownCells, because the writer may keep an empty cell as a blank
    // one. Both read as no number, so they count as equal.
    require(again.data->Span == beam.Span && shownCells(again.data->Forces) == shownCells(beam.Forces) &&
                shownCells(again.data->Moments) == shownCells(beam.Moments) &&
                shownCells(again.data->Loads) == shownCells(beam.Loads),
            "a saved beam reads back unchanged");
    return 0;
}

// One row of a beam file: the first byte chooses the column count, the rest is the row text.
#include "BeamDataFile.h"
#include "FuzzCheck.h"

using ferun::fuzz::require;
using ferun::fuzz::shownCells;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    ferun::fuzz::InputBytes input(data, size);
    const std::size_t columns = input.byte() % 8;
    const std::string_view text = input.rest();

    const auto row = ferun::decodeRowText(text, columns);
    if (!row)
        return 0;
    require(row->size() == columns, "a row has the columns asked for");
    // What was read is written so that it reads back the same.
    const auto again = ferun::decodeRowText(ferun::encodeRowText(*row), columns);
    require(again.has_value() && shownCells(*again) == shownCells(*row), "an encoded row reads back unchanged");
    return 0;
}

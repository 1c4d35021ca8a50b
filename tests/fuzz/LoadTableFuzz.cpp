// A load table as typed: the first bytes choose the table kind, the separator and the span; the rest
// are the rows, one a line, cells split on tabs (cell 0, the row number, included).
#include "FuzzCheck.h"
#include "LiteralAnalysis.h"
#include "LoadTableReading.h"

#include <memory>

using ferun::fuzz::require;

namespace {

// Splits on '\n' only, so a '\r' stays at the end of a row's last cell. A final newline adds no
// row, because the loop stops on empty text. An empty line in the middle does give a row with one
// empty cell: "1\t5\n\n2" becomes {"1","5"}, {""}, {"2"}.
ferun::TableRows splitRows(std::string_view text)
{
    ferun::TableRows rows;
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        text = lineEnd == std::string_view::npos ? std::string_view{} : text.substr(lineEnd + 1);
        ferun::TableRow& row = rows.emplace_back();
        for (;;) {
            const auto tab = line.find('\t');
            row.emplace_back(line.substr(0, tab));
            if (tab == std::string_view::npos)
                break;
            line.remove_prefix(tab + 1);
        }
    }
    return rows;
}

// The requires-expression picks XStart for records that have it (stretches) and X for the others.
// This lets one checkList serve all three lists.
template <class Record> std::int32_t startOf(const Record& record)
{
    if constexpr (requires { record.XStart; })
        return record.XStart;
    else
        return record.X;
}

// Checks the first count records of an accepted list, from index 1. Zero values must be gone, each
// Number must be a row number from 1 to the row count, each position must lie within 0..span, and
// positions must be in non-decreasing order of start.
template <class Record>
void checkList(const ferun::LoadList<Record>& list, std::int32_t count, std::int32_t span, std::size_t rows)
{
    require(count >= 0 && count <= ferun::LoadCapacity, "the count fits the list");
    for (int i = 1; i <= count; ++i) {
        const Record& load = list[i];
        require(load.Value != 0.0, "zero rows are skipped");
        require(load.Number >= 1 && load.Number <= rows, "a load keeps the number of its row");
        require(startOf(load) >= 0, "a load starts on the beam");
        if constexpr (requires { load.XStart; })
            require(load.XStart <= load.XEnd && load.XEnd <= span, "a stretch lies on the beam");
        else
            require(load.X <= span, "a load lies on the beam");
        if (i > 1)
            require(startOf(list[i - 1]) <= startOf(load), "loads are sorted by position");
    }
}

// Loads already in the lists, so that a rejected table can be seen to leave its list alone.
std::unique_ptr<const ferun::BeamModel> startingModel()
{
    // One load in each list, so that a rejected or a successful reading can be seen to leave the
    // other lists unchanged.
    auto model = std::make_unique<ferun::BeamModel>();
    model->FData[1] = {7.0, 1, 1};
    model->FCount = 1;
    model->MData[1] = {-3.0, 2, 1};
    model->MCount = 1;
    model->QData[1] = {2.0, 0, 3, 1};
    model->QCount = 1;
    return model;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    ferun::fuzz::InputBytes input(data, size);
    // The first byte chooses the kind by % 3 and the second the separator by % 2. The span is the
    // next four bytes as any int32, so zero and negative spans occur. Short inputs give zeros.
    const auto kind = static_cast<ferun::LoadKind>(input.byte() % 3);
    const std::string_view separator = input.byte() % 2 ? "," : ".";
    const auto span = input.take<std::int32_t>();
    const ferun::TableRows rows = splitRows(input.rest());

    // Kept between runs and reset from one start each time: a fresh model per run costs more than
    // the reading itself.
    static const auto start = startingModel();
    // Both models are reset from the same start each run, so the comparison with the literal
    // reading starts from equal states.
    static auto model = std::make_unique<ferun::BeamModel>();
    static auto literal = std::make_unique<ferun::BeamModel>();
    *model = *start;
    *literal = *start;
    // before refers to the start model, which the reading never touches.
    const auto& before = start;

    const auto failure = ferun::ReadLoadTable(kind, rows, span, *model, separator);
    // The reading as first written, with its plain exchange sort, gives the same lists and messages.
    const auto literalFailure = ferun::reference::literalReadLoadTable(kind, rows, span, *literal, separator);
    require(failure.has_value() == literalFailure.has_value(), "the literal reading fails on the same tables");
    require(!failure || (failure->row == literalFailure->row && failure->message == literalFailure->message),
            "the literal reading names the same row and fault");
    require(*model == *literal, "the literal reading leaves the same model");
    // Any reading, accepted or not, must clear CalcDone.
    require(!model->Results.CalcDone, "a reading asks for a new analysis");
    // The table's invalid mark must match the failure, both ways.
    require(model->tableInvalid(kind) == failure.has_value(), "a failed reading marks its table");
    if (failure) {
        require(failure->row >= 1 && static_cast<std::size_t>(failure->row) <= rows.size(), "a failure names a row");
        require(!failure->message.empty(), "a failure says why");
        // The reading itself sets the invalid mark and clears CalcDone. Both are undone, so the
        // comparison with the start covers only the lists.
        model->tableInvalid(kind) = false;
        model->Results.CalcDone = before->Results.CalcDone;
        require(*model == *before, "a rejected table leaves every list as it was");
        return 0;
    }
    switch (kind) {
    case ferun::LoadKind::Force:
        checkList(model->FData, model->FCount, span, rows.size());
        // After its checks, the list that was read is put back, so the comparison below shows
        // whether any other list or field was changed.
        model->FData = before->FData;
        model->FCount = before->FCount;
        break;
    case ferun::LoadKind::Moment:
        checkList(model->MData, model->MCount, span, rows.size());
        model->MData = before->MData;
        model->MCount = before->MCount;
        break;
    case ferun::LoadKind::Dist:
        checkList(model->QData, model->QCount, span, rows.size());
        model->QData = before->QData;
        model->QCount = before->QCount;
        break;
    }
    model->Results.CalcDone = before->Results.CalcDone;
    require(*model == *before, "a table's reading touches no other list");
    return 0;
}

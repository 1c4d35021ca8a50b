/*
 * Builds an analysed beam model for a test from short load lists. Rows are numbered from 1 in list
 * order, the three tables are read with a "." separator into a fresh model whose span and diagram
 * segments are set first, and then the analysis runs. A table the reader rejects shows up as a
 * test failure through EXPECT, but the run still goes ahead on whatever the model holds.
 */
#pragma once

#include "AnalysisRun.h"
#include "LoadTableReading.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ferun::testing_beams {

// Each value is kept as cell text so that a test can give the reader any spelling. Positions are
// whole millimetres: one for forces and moments, start and end for stretches.
struct Loads {
    std::vector<std::pair<std::string, int>> forces{};
    std::vector<std::pair<std::string, int>> moments{};
    std::vector<std::tuple<std::string, int, int>> stretches{};
};

// A beam whose tables were read the way the window reads them ("." separator), then analysed.
inline std::unique_ptr<BeamModel> analysedBeam(const Loads& loads, int span = 6000, int segments = 15)
{
    auto model = std::make_unique<BeamModel>();
    model->Params.Span = span;
    model->View.MApproxSegments = segments;
    TableRows f, m, q;
    for (const auto& [value, x] : loads.forces)
        f.push_back({std::to_string(f.size() + 1), value, std::to_string(x)});
    for (const auto& [value, x] : loads.moments)
        m.push_back({std::to_string(m.size() + 1), value, std::to_string(x)});
    for (const auto& [value, a, b] : loads.stretches)
        q.push_back({std::to_string(q.size() + 1), value, std::to_string(a), std::to_string(b)});
    EXPECT_FALSE(ReadLoadTable(LoadKind::Force, f, span, *model, ".").has_value());
    EXPECT_FALSE(ReadLoadTable(LoadKind::Moment, m, span, *model, ".").has_value());
    EXPECT_FALSE(ReadLoadTable(LoadKind::Dist, q, span, *model, ".").has_value());
    // ASSERT cannot stop a function that returns a value, so failed readings above only mark the
    // test failed and the run happens regardless.
    RunExecute(*model);
    return model;
}

} // namespace ferun::testing_beams

// ferun-cli: the beam calculator from the command line.
//   analyze: a beam file's analysis as JSON on standard output;
//   render:  the picture of the scheme and both diagrams as a JPEG or PNG file;
//   report:  the calculation report of a section selection, a profile check or a welded section;
//   sheet:   that report with the tables, the parameters and the picture as an A4 PDF document.
// render and sheet live in the module ferun-cli-drawing beside the program (DrawingCommands.cpp).

#include "AnalysisJson.h"
#include "BeamPieces.h"
#include "BinaryOutput.h"
#include "CliCommands.h"
#include "ElasticLine.h"
#include "ProgramFolders.h"
#include "ShortRunHeap.h"

#include <QCoreApplication>
#include <QLibrary>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ferun::cli;

int analyze(ferun::BeamModel& model, const CliOptions& options)
{
    std::optional<ferun::ElasticLine> line;
    if (options.jx > 0)
        line.emplace(ferun::serviceElasticLine(ferun::beamCuts(model), options.gammaF, 0.0, options.jx));
    const std::string json = ferun::analysisJson(model, line ? &*line : nullptr);
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

int report(ferun::BeamModel& model, const CliOptions& options)
{
    const auto lines = reportOf(model, options);
    if (const int* status = std::get_if<int>(&lines))
        return *status;
    for (const std::string& line : std::get<std::vector<std::string>>(lines))
        std::printf("%s\n", line.c_str());
    return 0;
}

// Hands a drawing command to the module, which runs it whole: the one beside the program, or the
// one of its installation (ProgramFolders.h).
int runDrawingCommand(int argc, char* argv[])
{
    std::vector<std::string> folders;
    {
        QCoreApplication app(argc, argv);
        folders = ferun::moduleFolderCandidates(QCoreApplication::applicationDirPath().toStdString());
    }
    QString reasons;
    for (const std::string& folder : folders) {
        QLibrary module(QString::fromStdString(folder) + "/ferun-cli-drawing");
        using Entry = int (*)(int, char*[]);
        if (const auto entry = reinterpret_cast<Entry>(module.resolve("ferunCliDrawing")))
            return entry(argc, argv);
        reasons += (reasons.isEmpty() ? "" : "; ") + module.errorString();
    }
    return fail(reasons.toStdString());
}

} // namespace

int main(int argc, char* argv[])
{
    ferun::keepOutputBytes();
    ferun::keepLargeBlocksInHeap();
    if (argc > 1 && (std::strcmp(argv[1], "render") == 0 || std::strcmp(argv[1], "sheet") == 0))
        return runDrawingCommand(argc, argv);
    QCoreApplication app(argc, argv);
    return runCommand({
        {"analyze", [](ferun::BeamModel& model, const ferun::BeamData&,
                       const CliOptions& options) { return analyze(model, options); }},
        {"report", [](ferun::BeamModel& model, const ferun::BeamData&,
                      const CliOptions& options) { return report(model, options); }},
    });
}

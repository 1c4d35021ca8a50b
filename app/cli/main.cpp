// ferun-cli: the beam calculator from the command line.
//   analyze: a beam file's analysis as JSON on standard output;
//   render:  the picture of the scheme and both diagrams as a JPEG or PNG file;
//   report:  the calculation report of a section selection, a profile check or a welded section;
//   sheet:   that report with the tables, the parameters and the picture as an A4 PDF document.

#include "AnalysisJson.h"
#include "AnalysisRun.h"
#include "Assortment.h"
#include "BeamDataFile.h"
#include "BeamPieces.h"
#include "CalculationSheet.h"
#include "BinaryOutput.h"
#include "BundledFonts.h"
#include "CliOptions.h"
#include "ElasticLine.h"
#include "LoadTableReading.h"
#include "NumberFormat.h"
#include "PainterReplay.h"
#include "PictureFiles.h"
#include "ReadFile.h"
#include "ReplaceFile.h"
#include "ReportText.h"
#include "SectionCheck.h"
#include "SectionJudge.h"
#include "SectionMessages.h"
#include "ViewControl.h"
#include "WeldedSection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr int Refused = 1;  // a table failed, or no section could be reported
constexpr int BadInput = 2; // a file cannot be read or written, or an option is wrong
constexpr int RunFault = 3; // the analysis itself failed on the beam (an integer overflow, a range check)
constexpr int JpegHeightLimit = 65500;

int fail(const std::string& message)
{
    std::fprintf(stderr, "ferun-cli: %s\n", message.c_str());
    return BadInput;
}

int refuse(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    return Refused;
}

std::string systemDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }

// Reads the beam file and its tables as the window does and runs the analysis. Returns the exit
// status when the beam cannot be analysed. `data` keeps the tables as the file holds them.
std::optional<int> loadAnalysedBeam(const CliOptions& options, ferun::BeamModel& model, ferun::BeamData& data)
{
    const ferun::FileBytes file = ferun::readFileBytes(options.file, ferun::BeamFileMaxBytes);
    if (!file.bytes)
        return fail(options.file + ": cannot be read: " + file.error);
    ferun::BeamFileReading reading = ferun::ReadBeamData(*file.bytes);
    if (!reading.data)
        return fail(options.file + ":" + std::to_string(reading.error.line) + ": " + reading.error.reason);
    data = std::move(*reading.data);

    model.Params.Span = data.Span;
    model.View.MApproxSegments = options.segments;
    model.Params.NumFormat = ferun::numberFormatFor(options.decimals);
    const std::pair<ferun::LoadKind, const ferun::TableRows*> tables[] = {
        {ferun::LoadKind::Force, &data.Forces},
        {ferun::LoadKind::Moment, &data.Moments},
        {ferun::LoadKind::Dist, &data.Loads},
    };
    bool valid = true;
    for (const auto& [kind, rows] : tables) {
        if (auto failure = ferun::ReadLoadTable(kind, *rows, model.Params.Span, model, systemDecimalSeparator())) {
            std::fprintf(stderr, "%s\n", failure->message.c_str());
            valid = false;
        }
    }
    if (!valid)
        return Refused;

    try {
        ferun::RunExecute(model);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ferun-cli: %s: %s\n", options.file.c_str(), e.what());
        return RunFault;
    }
    return std::nullopt;
}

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

bool endsWith(const std::string& text, const char* suffix)
{
    const std::size_t n = std::strlen(suffix);
    return text.size() >= n &&
           QString::fromStdString(text.substr(text.size() - n)).compare(suffix, Qt::CaseInsensitive) == 0;
}

std::variant<ferun::SheetSection, int> sectionOf(ferun::BeamModel& model, const CliOptions& options);

// The section whose elastic line the deflection band draws: the given Jx, or the section the report
// would find with the same options.
std::variant<ferun::DeflectionSection, int> deflectionSectionOf(ferun::BeamModel& model, const CliOptions& options)
{
    if (options.jx > 0) {
        model.Params.DeflectionLimit = options.deflection;
        model.Params.GammaF = options.gammaF;
        return ferun::DeflectionSection{options.jx, 0.0};
    }
    const auto section = sectionOf(model, options);
    if (const int* status = std::get_if<int>(&section))
        return *status;
    const auto& outcome = std::get<ferun::SheetSection>(section).outcome;
    return ferun::DeflectionSection{outcome.CurrentSection.Jx, outcome.SelfWeight / ferun::SelfWeightFactor};
}

int render(ferun::BeamModel& model, const CliOptions& options)
{
    model.View.QScale = options.qScale;
    model.View.MScale = options.mScale;
    ferun::DrawingView view;
    if (options.deflectionBand) {
        const auto section = deflectionSectionOf(model, options);
        if (const int* status = std::get_if<int>(&section))
            return *status;
        view.toggles.DeflectionShow = true;
        view.deflection = std::get<ferun::DeflectionSection>(section);
    }
    view.width = options.width;
    view.height = ferun::paintBoxHeight(model.QCount, options.qScale, options.mScale, options.deflectionBand);
    view.decimalSeparator = systemDecimalSeparator();

    const bool png = endsWith(options.output, ".png");
    if (!png && view.height > JpegHeightLimit)
        return fail("the picture is " + std::to_string(view.height) + " pixels high, JPEG holds at most " +
                    std::to_string(JpegHeightLimit) + ": write a PNG file or choose smaller scales");
    const QImage picture = ferun::renderPictureRegion(model, view, ferun::toQColor(ferun::InfoBackground),
                                                      QRect(0, 0, view.width, view.height));
    if (picture.isNull())
        return fail("not enough memory for a picture of " + std::to_string(view.width) + " x " +
                    std::to_string(view.height) + " pixels");
    const auto error =
        png ? ferun::writePngPicture(picture, options.output) : ferun::writeJpegPicture(picture, options.output);
    if (error)
        return fail(options.output + ": " + *error);
    return 0;
}

// The catalogue to select from: the named file, or the first of the folder beside the program.
std::optional<ferun::TAllSort> loadCatalogue(const CliOptions& options, std::string& error)
{
    const auto log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    if (!options.assortment.empty()) {
        QFile file(QString::fromStdString(options.assortment));
        if (!file.open(QIODevice::ReadOnly)) {
            error = options.assortment + ": cannot be read: " + file.errorString().toStdString();
            return std::nullopt;
        }
        const QByteArray bytes = file.readAll();
        auto reading =
            ferun::readAssortment(std::string_view(bytes.constData(), bytes.size()), options.assortment, log);
        if (!reading.sort)
            error = options.assortment + ": not a steel catalogue";
        return reading.sort;
    }
    const std::string folder = QCoreApplication::applicationDirPath().toStdString() + "/Sortament";
    std::vector<ferun::TAllSort> catalogues{ferun::TAllSort{}};
    if (ferun::LoadAssortments(folder, catalogues, log) < 1) {
        error = "no steel catalogue in " + folder + "; name one with --assortment";
        return std::nullopt;
    }
    return catalogues[1];
}

// The section the options ask for (a selection, a profile check or a welded section), or the exit
// status when none can be found.
std::variant<ferun::SheetSection, int> sectionOf(ferun::BeamModel& model, const CliOptions& options)
{
    using namespace ferun::section_messages;
    model.Params.DeflectionLimit = options.deflection;
    model.Params.Ry = options.ry;
    model.Params.GammaC = options.gammaC;
    model.Params.GammaF = options.gammaF;
    const ferun::SectionOptions added{.ExactDeflection = options.exactDeflection, .SelfWeight = options.selfWeight};
    ferun::SheetSection section;
    ferun::TSectionOutcome& outcome = section.outcome;

    ferun::SectionCommandResult result = ferun::SectionCommandResult::Done;
    if (options.welded) {
        const auto& [bf1, tf1, hw, tw] = *options.welded;
        const auto plates = ferun::parseWeldedPlates(tf1, bf1, tw, hw);
        section.plates = plates;
        switch (ferun::CalcWelded(model, plates, outcome, nullptr, added)) {
        case ferun::WeldedResult::NotAnalysed:
            return refuse(NotAnalysed);
        case ferun::WeldedResult::BadInput:
            return refuse(BadPlates);
        case ferun::WeldedResult::NoBending:
            return refuse(NoBending);
        case ferun::WeldedResult::Done:
            break;
        }
    } else {
        std::string error;
        const auto catalogue = loadCatalogue(options, error);
        if (!catalogue)
            return fail(error);
        section.catalogue = catalogue->Name;
        section.reducedOnly = options.reduced && !options.profile;
        result = options.profile ? ferun::CheckProfile(model, catalogue->Items, *options.profile, outcome, added)
                                 : ferun::CalcElement(model, catalogue->Items, options.reduced, outcome, added);
    }
    switch (result) {
    case ferun::SectionCommandResult::NotAnalysed:
        return refuse(NotAnalysed);
    case ferun::SectionCommandResult::NoBending:
        return refuse(NoBending);
    case ferun::SectionCommandResult::NothingPasses:
        return refuse(NothingPasses);
    case ferun::SectionCommandResult::NoSuchProfile:
        return refuse(std::string(NoSuchProfile) + *options.profile + NoSuchProfileEnd);
    case ferun::SectionCommandResult::Done:
        break;
    }
    return section;
}

// The lines of the report the options ask for, or the exit status when none can be made. A section
// whose exact deflection fails where the estimate passes it is named on standard error.
std::variant<std::vector<std::string>, int> reportOf(ferun::BeamModel& model, const CliOptions& options,
                                                    ferun::SheetSection* found = nullptr)
{
    const auto section = sectionOf(model, options);
    if (const int* status = std::get_if<int>(&section))
        return *status;
    const auto& outcome = std::get<ferun::SheetSection>(section).outcome;
    if (const auto warning = ferun::deflectionWarning(model, outcome, systemDecimalSeparator()))
        std::fprintf(stderr, "%s\n", warning->c_str());
    if (found)
        *found = std::get<ferun::SheetSection>(section);
    return ferun::reportLines(model, outcome, 1, options.reduced, systemDecimalSeparator());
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

int sheet(ferun::BeamModel& model, const ferun::BeamData& data, const CliOptions& options)
{
    ferun::SheetSection section;
    auto lines = reportOf(model, options, &section);
    if (const int* status = std::get_if<int>(&lines))
        return *status;
    ferun::SheetContents contents;
    contents.title = {QString::fromStdString(options.object), QString::fromStdString(options.element),
                      QString::fromStdString(options.author), QString::fromStdString(options.checker)};
    contents.fileName = QFileInfo(QString::fromStdString(options.file)).fileName();
    contents.made = QDateTime::currentDateTime();
    contents.span = data.Span;
    contents.forces = data.Forces;
    contents.moments = data.Moments;
    contents.loads = data.Loads;
    contents.decimalSeparator = systemDecimalSeparator();
    contents.parameters = ferun::designParameterRows(model, QString::fromStdString(systemDecimalSeparator()),
                                                     section.outcome.Options);
    contents.model = &model;
    contents.section = section;
    contents.report = std::move(std::get<std::vector<std::string>>(lines));
    const QByteArray pdf = ferun::calculationSheetPdf(contents);
    if (const auto error = ferun::replaceFileContents(options.output, std::string_view(pdf.constData(), pdf.size())))
        return fail(options.output + ": " + *error);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    ferun::keepOutputBytes();
    // Drawing needs the GUI library but no display.
    const bool rendering = argc > 1 && (std::strcmp(argv[1], "render") == 0 || std::strcmp(argv[1], "sheet") == 0);
    std::unique_ptr<QCoreApplication> app;
    if (rendering) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        ferun::loadBundledFonts(QCoreApplication::applicationDirPath());
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    std::string error;
    const auto options = parseCliOptions(QCoreApplication::arguments(), systemDecimalSeparator(), error);
    if (!options)
        return fail(error);

    auto model = std::make_unique<ferun::BeamModel>();
    ferun::BeamData data;
    if (const auto status = loadAnalysedBeam(*options, *model, data))
        return *status;
    // A calculation that overflows (plates of absurd size, say) is a run-time fault like the
    // analysis's own, reported instead of ending the program with an uncaught exception.
    try {
        if (options->command == "render")
            return render(*model, *options);
        if (options->command == "report")
            return report(*model, *options);
        if (options->command == "sheet")
            return sheet(*model, data, *options);
        return analyze(*model, *options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ferun-cli: %s: %s\n", options->file.c_str(), e.what());
        return RunFault;
    }
}

/*
 * Holds the steps shared by the command-line commands. It reads the beam file and its load tables
 * into a model and runs the analysis, then finds the section a report or picture is about: from a
 * catalogue, a named profile or welded plates. Each failure becomes a message on standard error
 * and an exit status. runCommand sets the order: it parses the options, loads and analyses the
 * beam, and only then runs the matching command. The commands therefore reach sectionOf,
 * deflectionSectionOf and reportOf with an analysed model, and sectionOf copies the design
 * parameters from the options into that model before any check.
 */
#include "CliCommands.h"

#include "AnalysisRun.h"
#include "Assortment.h"
#include "LoadTableReading.h"
#include "NumberFormat.h"
#include "ProgramFolders.h"
#include "ReadFile.h"
#include "ReportText.h"
#include "SectionCheck.h"
#include "SectionJudge.h"
#include "SectionMessages.h"
#include "WeldedSection.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

namespace ferun::cli {
namespace {

// Reads the beam file and its tables as the window does and runs the analysis. Returns the exit
// status when the beam cannot be analysed. `data` keeps the tables as the file holds them.
std::optional<int> loadAnalysedBeam(const CliOptions& options, ferun::BeamModel& model, ferun::BeamData& data)
{
    // Reading stops at BeamFileMaxBytes; when it fails, the reader's own error text is kept.
    const ferun::FileBytes file = ferun::readFileBytes(options.file, ferun::BeamFileMaxBytes);
    if (!file.bytes)
        return fail(options.file + ": cannot be read: " + file.error);
    ferun::BeamFileReading reading = ferun::ReadBeamData(*file.bytes);
    // A parse error names the file and the line, as in beam.dat:7: reason.
    if (!reading.data)
        return fail(options.file + ":" + std::to_string(reading.error.line) + ": " + reading.error.reason);
    data = std::move(*reading.data);

    // Span, segment count and number format are set before the tables are read, because each
    // table's rows are checked against model.Params.Span.
    model.Params.Span = data.Span;
    model.View.MApproxSegments = options.segments;
    model.Params.NumFormat = ferun::numberFormatFor(options.decimals);
    const std::pair<ferun::LoadKind, const ferun::TableRows*> tables[] = {
        {ferun::LoadKind::Force, &data.Forces},
        {ferun::LoadKind::Moment, &data.Moments},
        {ferun::LoadKind::Dist, &data.Loads},
    };
    bool valid = true;
    // Every table is read even after one fails, so all the failing tables are reported in one run
    // before Refused is returned.
    for (const auto& [kind, rows] : tables) {
        if (auto failure = ferun::ReadLoadTable(kind, *rows, model.Params.Span, model, systemDecimalSeparator())) {
            std::fprintf(stderr, "%s\n", failure->message.c_str());
            valid = false;
        }
    }
    if (!valid)
        return Refused;

    // An exception from the analysis becomes RunFault with the file named, instead of ending the
    // program.
    try {
        ferun::RunExecute(model);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ferun-cli: %s: %s\n", options.file.c_str(), e.what());
        return RunFault;
    }
    return std::nullopt;
}

// The catalogue to select from: the named file, or the first of the folder beside the program.
std::optional<ferun::TAllSort> loadCatalogue(const CliOptions& options, std::string& error)
{
    const auto log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    // A named catalogue file is read whole; a reading that yields no sort sets the error "not a
    // steel catalogue" and returns no value.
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
    const std::string folder = programDataFolder() + "/" + CatalogueFolderName;
    const std::string userDataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    // The shipped folder comes first, then the user's folder when one is found.
    std::vector<std::string> folders{folder};
    if (const std::string own = userCatalogueFolder(userDataFolder); !own.empty())
        folders.push_back(own);
    // Slot 0 holds an empty sort and the first loaded catalogue is taken from index 1; a count
    // below 1 means nothing was loaded.
    std::vector<ferun::TAllSort> catalogues{ferun::TAllSort{}};
    if (ferun::LoadAssortments(folders, catalogues, log) < 1) {
        error = "no steel catalogue in " + folder + "; name one with --assortment";
        return std::nullopt;
    }
    return catalogues[1];
}

} // namespace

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

std::string programDataFolder()
{
    return findDataFolder(QCoreApplication::applicationDirPath().toStdString(), "ferun.html");
}

std::string systemDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }

std::variant<ferun::DeflectionSection, int> deflectionSectionOf(ferun::BeamModel& model, const CliOptions& options)
{
    // A positive --jx skips the section search: only the deflection limit and the load factor are
    // set, and the self weight is 0.
    if (options.jx > 0) {
        model.Params.DeflectionLimit = options.deflection;
        model.Params.GammaF = options.gammaF;
        return ferun::DeflectionSection{options.jx, 0.0};
    }
    const auto section = sectionOf(model, options);
    if (const int* status = std::get_if<int>(&section))
        return *status;
    const auto& outcome = std::get<ferun::SheetSection>(section).outcome;
    // Otherwise the Jx and self weight come from the section the report would find with the same
    // options, so the band matches the report.
    return ferun::DeflectionSection{outcome.CurrentSection.Jx, outcome.SelfWeight / ferun::SelfWeightFactor};
}

std::variant<ferun::SheetSection, int> sectionOf(ferun::BeamModel& model, const CliOptions& options)
{
    using namespace ferun::section_messages;
    // The design parameters go into the model first because the checks read them from
    // model.Params; they stay there even after a refusal.
    model.Params.DeflectionLimit = options.deflection;
    model.Params.Ry = options.ry;
    model.Params.GammaC = options.gammaC;
    model.Params.GammaF = options.gammaF;
    const ferun::SectionOptions added{.ExactDeflection = options.exactDeflection, .SelfWeight = options.selfWeight};
    ferun::SheetSection section;
    ferun::TSectionOutcome& outcome = section.outcome;

    ferun::SectionCommandResult result = ferun::SectionCommandResult::Done;
    // The plates are typed in the order bf1, tf1, hw, tw but handed to the parser as tf1, bf1, tw,
    // hw.
    if (options.welded) {
        const auto& [bf1, tf1, hw, tw] = *options.welded;
        const auto plates = ferun::parseWeldedPlates(tf1, bf1, tw, hw);
        section.plates = plates;
        // Each welded failure refuses at once; only Done falls through, with result still Done, to
        // the shared switch below.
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
        // reducedOnly marks a reduced selection; a named profile is checked as it stands, so
        // naming one clears the flag.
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
        // This case comes only from a profile check, where options.profile holds the name placed
        // between the two message parts.
        return refuse(std::string(NoSuchProfile) + *options.profile + NoSuchProfileEnd);
    case ferun::SectionCommandResult::Done:
        break;
    }
    return section;
}

std::variant<std::vector<std::string>, int> reportOf(ferun::BeamModel& model, const CliOptions& options,
                                                     ferun::SheetSection* found)
{
    const auto section = sectionOf(model, options);
    if (const int* status = std::get_if<int>(&section))
        return *status;
    const auto& outcome = std::get<ferun::SheetSection>(section).outcome;
    if (const auto warning = ferun::deflectionWarning(model, outcome, systemDecimalSeparator()))
        std::fprintf(stderr, "%s\n", warning->c_str());
    // The caller's copy is filled only once a section is found, so on a failure status *found
    // keeps its earlier contents.
    if (found)
        *found = std::get<ferun::SheetSection>(section);
    return ferun::reportLines(model, outcome, 1, options.reduced, systemDecimalSeparator());
}

int runCommand(const std::vector<std::pair<std::string, Command>>& commands)
{
    std::string error;
    const auto options = parseCliOptions(QCoreApplication::arguments(), systemDecimalSeparator(), error);
    if (!options)
        return fail(error);

    auto model = std::make_unique<BeamModel>();
    BeamData data;
    // data lives beyond the command, so the sheet can print the tables as the file holds them.
    if (const auto status = loadAnalysedBeam(*options, *model, data))
        return *status;
    // A calculation that overflows (plates of absurd size, say) is a run-time fault like the
    // analysis's own, reported instead of ending the program with an uncaught exception.
    try {
        // The first entry with a matching name runs. The parser accepts all four command words, so
        // a command missing from this list ends with the message below; render given to the
        // analyze and report list is one example.
        for (const auto& [name, run] : commands)
            if (name == options->command)
                return run(*model, data, *options);
        return fail("the command " + options->command + " is not part of this program");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ferun-cli: %s: %s\n", options->file.c_str(), e.what());
        return RunFault;
    }
}

} // namespace ferun::cli

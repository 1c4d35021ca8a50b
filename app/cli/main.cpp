// ferun-cli: the beam calculator's analysis, from a beam file to JSON on standard output.

#include "AnalysisJson.h"
#include "AnalysisRun.h"
#include "BeamDataFile.h"
#include "LoadTableReading.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLocale>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int TablesInvalid = 1;
constexpr int BadInput = 2;

const char* const Usage = "usage: ferun-cli analyze BEAM.dat [--segments N]   (N from 10 to 50, default 15)";

int fail(const std::string& message)
{
    std::fprintf(stderr, "ferun-cli: %s\n", message.c_str());
    return BadInput;
}

struct Options {
    std::string file;
    int segments = 15;
};

std::optional<Options> parseOptions(const QStringList& args, std::string& error)
{
    if (args.size() < 2 || args[1] != "analyze") {
        error = Usage;
        return std::nullopt;
    }
    Options options;
    for (int i = 2; i < args.size(); ++i) {
        if (args[i] == "--segments") {
            bool ok = false;
            const int n = i + 1 < args.size() ? args[i + 1].toInt(&ok) : 0;
            if (!ok || n < 10 || n > 50) {
                error = "--segments takes a whole number from 10 to 50\n" + std::string(Usage);
                return std::nullopt;
            }
            options.segments = n;
            ++i;
        } else if (options.file.empty() && !args[i].startsWith("--")) {
            options.file = args[i].toStdString();
        } else {
            error = "unexpected argument '" + args[i].toStdString() + "'\n" + Usage;
            return std::nullopt;
        }
    }
    if (options.file.empty()) {
        error = Usage;
        return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::string error;
    const auto options = parseOptions(app.arguments(), error);
    if (!options)
        return fail(error);

    QFile file(QString::fromStdString(options->file));
    if (!file.open(QIODevice::ReadOnly))
        return fail(options->file + ": cannot be read: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    const ferun::BeamFileReading reading = ferun::ReadBeamData(std::string_view(bytes.constData(), bytes.size()));
    if (!reading.data)
        return fail(options->file + ":" + std::to_string(reading.error.line) + ": " + reading.error.reason);

    auto model = std::make_unique<ferun::BeamModel>();
    model->Params.Span = reading.data->Span;
    model->View.MApproxSegments = options->segments;
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    const std::pair<ferun::LoadKind, const ferun::TableRows*> tables[] = {
        {ferun::LoadKind::Force, &reading.data->Forces},
        {ferun::LoadKind::Moment, &reading.data->Moments},
        {ferun::LoadKind::Dist, &reading.data->Loads},
    };
    bool valid = true;
    for (const auto& [kind, rows] : tables) {
        if (auto failure = ferun::ReadLoadTable(kind, *rows, model->Params.Span, *model, separator)) {
            std::fprintf(stderr, "%s\n", failure->message.c_str());
            valid = false;
        }
    }
    if (!valid)
        return TablesInvalid;

    try {
        ferun::RunExecute(*model);
    } catch (const std::exception& e) {
        return fail(options->file + ": " + e.what());
    }
    const QByteArray json = QJsonDocument(ferun::analysisJson(*model)).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}

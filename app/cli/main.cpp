// ferun-cli: the beam calculator from the command line.
//   analyze: a beam file's analysis as JSON on standard output;
//   render:  the picture of the scheme and both diagrams as a JPEG or PNG file.

#include "AnalysisJson.h"
#include "AnalysisRun.h"
#include "BeamDataFile.h"
#include "LoadTableReading.h"
#include "PainterReplay.h"
#include "PictureFiles.h"
#include "ViewControl.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLocale>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int TablesInvalid = 1;
constexpr int BadInput = 2;
constexpr int JpegHeightLimit = 65500;

const char* const Usage =
    "usage: ferun-cli analyze BEAM.dat [--segments N]\n"
    "       ferun-cli render BEAM.dat -o OUT.jpg|OUT.png [--width W] [--q-scale N] [--m-scale N]\n"
    "                        [--segments N] [--decimals D]\n"
    "  N segments 10..50 (15), W 500..10000 (1000), scales 50..2000 (50), D decimals 0..9 (2)";

int fail(const std::string& message)
{
    std::fprintf(stderr, "ferun-cli: %s\n", message.c_str());
    return BadInput;
}

struct Options {
    std::string command;
    std::string file;
    std::string output;
    int segments = 15;
    int width = 1000;
    int qScale = ferun::ScaleMin;
    int mScale = ferun::ScaleMin;
    int decimals = 2;
};

struct NumberOption {
    const char* name;
    int Options::*field;
    int minimum, maximum;
    bool renderOnly;
};

const NumberOption NumberOptions[] = {
    {"--segments", &Options::segments, 10, 50, false},
    {"--width", &Options::width, ferun::ImageWidthMin, ferun::ImageWidthMax, true},
    {"--q-scale", &Options::qScale, ferun::ScaleMin, ferun::ScaleMax, true},
    {"--m-scale", &Options::mScale, ferun::ScaleMin, ferun::ScaleMax, true},
    {"--decimals", &Options::decimals, 0, 9, true},
};

std::optional<Options> parseOptions(const QStringList& args, std::string& error)
{
    if (args.size() < 2 || (args[1] != "analyze" && args[1] != "render")) {
        error = Usage;
        return std::nullopt;
    }
    Options options;
    options.command = args[1].toStdString();
    const bool render = options.command == "render";
    for (int i = 2; i < args.size(); ++i) {
        const NumberOption* number = nullptr;
        for (const NumberOption& o : NumberOptions)
            if (args[i] == o.name && (render || !o.renderOnly))
                number = &o;
        if (number) {
            bool ok = false;
            const int n = i + 1 < args.size() ? args[i + 1].toInt(&ok) : 0;
            if (!ok || n < number->minimum || n > number->maximum) {
                error = std::string(number->name) + " takes a whole number from " + std::to_string(number->minimum) +
                        " to " + std::to_string(number->maximum) + "\n" + Usage;
                return std::nullopt;
            }
            options.*(number->field) = n;
            ++i;
        } else if (render && args[i] == "-o" && i + 1 < args.size() && options.output.empty()) {
            options.output = args[++i].toStdString();
        } else if (options.file.empty() && !args[i].startsWith("-")) {
            options.file = args[i].toStdString();
        } else {
            error = "unexpected argument '" + args[i].toStdString() + "'\n" + Usage;
            return std::nullopt;
        }
    }
    if (options.file.empty() || (render && options.output.empty())) {
        error = Usage;
        return std::nullopt;
    }
    return options;
}

// Reads the beam file and its tables as the window does and runs the analysis. Returns the exit
// status when the beam cannot be analysed.
std::optional<int> loadAnalysedBeam(const Options& options, ferun::BeamModel& model)
{
    QFile file(QString::fromStdString(options.file));
    if (!file.open(QIODevice::ReadOnly))
        return fail(options.file + ": cannot be read: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    const ferun::BeamFileReading reading = ferun::ReadBeamData(std::string_view(bytes.constData(), bytes.size()));
    if (!reading.data)
        return fail(options.file + ":" + std::to_string(reading.error.line) + ": " + reading.error.reason);

    model.Params.Span = reading.data->Span;
    model.View.MApproxSegments = options.segments;
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    const std::pair<ferun::LoadKind, const ferun::TableRows*> tables[] = {
        {ferun::LoadKind::Force, &reading.data->Forces},
        {ferun::LoadKind::Moment, &reading.data->Moments},
        {ferun::LoadKind::Dist, &reading.data->Loads},
    };
    bool valid = true;
    for (const auto& [kind, rows] : tables) {
        if (auto failure = ferun::ReadLoadTable(kind, *rows, model.Params.Span, model, separator)) {
            std::fprintf(stderr, "%s\n", failure->message.c_str());
            valid = false;
        }
    }
    if (!valid)
        return TablesInvalid;

    try {
        ferun::RunExecute(model);
    } catch (const std::exception& e) {
        return fail(options.file + ": " + e.what());
    }
    return std::nullopt;
}

int analyze(const ferun::BeamModel& model)
{
    const QByteArray json = QJsonDocument(ferun::analysisJson(model)).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}

bool endsWith(const std::string& text, const char* suffix)
{
    const std::size_t n = std::strlen(suffix);
    return text.size() >= n &&
           QString::fromStdString(text.substr(text.size() - n)).compare(suffix, Qt::CaseInsensitive) == 0;
}

int render(ferun::BeamModel& model, const Options& options)
{
    model.View.QScale = options.qScale;
    model.View.MScale = options.mScale;
    model.Params.NumFormat = "%1." + std::to_string(options.decimals) + "f";
    ferun::DrawingView view;
    view.width = options.width;
    view.height = ferun::paintBoxHeight(model.QCount, options.qScale, options.mScale);
    view.decimalSeparator = QLocale::system().decimalPoint().toStdString();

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

} // namespace

int main(int argc, char* argv[])
{
    // Drawing needs the GUI library but no display.
    const bool rendering = argc > 1 && std::strcmp(argv[1], "render") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (rendering) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    std::string error;
    const auto options = parseOptions(QCoreApplication::arguments(), error);
    if (!options)
        return fail(error);

    auto model = std::make_unique<ferun::BeamModel>();
    if (const auto status = loadAnalysedBeam(*options, *model))
        return *status;
    return options->command == "render" ? render(*model, *options) : analyze(*model);
}

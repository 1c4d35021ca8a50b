// The commands of ferun-cli that draw, render and sheet, in a module of their own: they need Qt's
// GUI library, whose loading (with the graphics and font libraries it brings) would otherwise add
// about 5 ms to every run of analyze and report. ferun-cli loads this module for them only.

#include "BundledFonts.h"
#include "CalculationSheet.h"
#include "CliCommands.h"
#include "PainterReplay.h"
#include "PictureFiles.h"
#include "ReplaceFile.h"
#include "ViewControl.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstring>
#include <string_view>

namespace {

using namespace ferun::cli;

// Pictures taller than this are refused for JPEG before any pixels are drawn; there is no such
// check for PNG here.
constexpr int JpegHeightLimit = 65500;

// The suffix test ignores case, so OUT.PNG counts as PNG; an empty suffix always matches.
bool endsWith(const std::string& text, const char* suffix)
{
    const std::size_t n = std::strlen(suffix);
    return text.size() >= n &&
           QString::fromStdString(text.substr(text.size() - n)).compare(suffix, Qt::CaseInsensitive) == 0;
}

// Scales go into the model before the section search, and the height depends on the load count,
// the scales and whether a band is drawn, so it is worked out only after the band decision.
int render(ferun::BeamModel& model, const CliOptions& options)
{
    model.View.QScale = options.qScale;
    model.View.MScale = options.mScale;
    ferun::DrawingView view;
    if (options.deflectionBand) {
        // A failed section search ends render with its status before anything is drawn.
        const auto section = deflectionSectionOf(model, options);
        if (const int* status = std::get_if<int>(&section))
            return *status;
        view.toggles.DeflectionShow = true;
        view.deflection = std::get<ferun::DeflectionSection>(section);
    }
    view.width = options.width;
    view.height = ferun::paintBoxHeight(model.QCount, options.qScale, options.mScale, options.deflectionBand);
    view.decimalSeparator = systemDecimalSeparator();

    // Any name not ending in .png is written as JPEG, OUT.jpeg and OUT.bmp alike.
    const bool png = endsWith(options.output, ".png");
    if (!png && view.height > JpegHeightLimit)
        return fail("the picture is " + std::to_string(view.height) + " pixels high, JPEG holds at most " +
                    std::to_string(JpegHeightLimit) + ": write a PNG file or choose smaller scales");
    // The whole picture is one region from the origin at the computed size; a null image means it
    // could not be allocated.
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

int sheet(ferun::BeamModel& model, const ferun::BeamData& data, const CliOptions& options)
{
    ferun::SheetSection section;
    // reportOf fills section, so the sheet shows the same section as its report text.
    auto lines = reportOf(model, options, &section);
    if (const int* status = std::get_if<int>(&lines))
        return *status;
    ferun::SheetContents contents;
    contents.title = {QString::fromStdString(options.object), QString::fromStdString(options.element),
                      QString::fromStdString(options.author), QString::fromStdString(options.checker)};
    // Only the file name, without its folders, goes on the sheet.
    contents.fileName = QFileInfo(QString::fromStdString(options.file)).fileName();
    contents.made = QDateTime::currentDateTime();
    contents.span = data.Span;
    // The tables come from data as the file holds them, not from the model.
    contents.forces = data.Forces;
    contents.moments = data.Moments;
    contents.loads = data.Loads;
    contents.decimalSeparator = systemDecimalSeparator();
    contents.parameters =
        ferun::designParameterRows(model, QString::fromStdString(systemDecimalSeparator()), section.outcome.Options);
    contents.model = &model;
    contents.section = section;
    contents.report = std::move(std::get<std::vector<std::string>>(lines));
    // The PDF is built whole in memory and then handed to replaceFileContents; an error text from
    // it becomes BadInput with the output named.
    const QByteArray pdf = ferun::calculationSheetPdf(contents);
    if (const auto error = ferun::replaceFileContents(options.output, std::string_view(pdf.constData(), pdf.size())))
        return fail(options.output + ": " + *error);
    return 0;
}

} // namespace

// Runs render or sheet as ferun-cli would, with the same arguments.
extern "C" Q_DECL_EXPORT int ferunCliDrawing(int argc, char* argv[])
{
    // Drawing needs the GUI library but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before the fonts are loaded and before runCommand reads
    // its arguments.
    QGuiApplication app(argc, argv);
    ferun::loadBundledFonts(QString::fromStdString(programDataFolder()));
    // Only render and sheet are listed, so analyze or report given here fails as not part of this
    // program.
    return runCommand({
        {"render", [](ferun::BeamModel& model, const ferun::BeamData&,
                      const CliOptions& options) { return render(model, options); }},
        {"sheet", [](ferun::BeamModel& model, const ferun::BeamData& data,
                     const CliOptions& options) { return sheet(model, data, options); }},
    });
}

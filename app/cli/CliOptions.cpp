/*
 * Parses the ferun-cli command line into CliOptions from tables. Each integer, real and flag
 * option is listed with a bit mask of the commands that accept it, so one name can fill different
 * fields in different commands. The command word is the second argument. Every later argument is
 * matched first against the tables, then against the cases written out by hand, and anything left
 * over, including a second file name, fails with the usage text. Only after the loop is it checked
 * that a beam file was named and, for render and sheet, an output.
 */
#include "CliOptions.h"

#include "CellText.h"
#include "ViewControl.h"

#include <cstdint>

namespace {

// Each command is one bit, so an option's commands field tests membership with a single &.
enum Command : unsigned { Analyze = 1, Render = 2, Report = 4, Sheet = 8 };
// The sheet holds the report, so it takes every option of the report.
constexpr unsigned ReportOrSheet = Report | Sheet;
// The picture's deflection band is drawn for the section the report would find.
constexpr unsigned SectionCommands = ReportOrSheet | Render;

// An unknown name gives 0, which parseCliOptions treats as no command.
unsigned commandOf(const QString& name)
{
    if (name == "analyze")
        return Analyze;
    if (name == "render")
        return Render;
    if (name == "sheet")
        return Sheet;
    return name == "report" ? unsigned{Report} : 0u;
}

struct IntegerOption {
    const char* name;
    // A pointer to member lets one loop store into whichever field the table row names.
    int CliOptions::*field;
    int minimum, maximum;
    unsigned commands;
};

// The ranges the window's controls accept.
const IntegerOption IntegerOptions[] = {
    {"--segments", &CliOptions::segments, 10, 50, Analyze | Render | ReportOrSheet},
    {"--decimals", &CliOptions::decimals, 0, 9, Render | ReportOrSheet},
    {"--width", &CliOptions::width, ferun::ImageWidthMin, ferun::ImageWidthMax, Render},
    {"--q-scale", &CliOptions::qScale, ferun::ScaleMin, ferun::ScaleMax, Render},
    {"--m-scale", &CliOptions::mScale, ferun::ScaleMin, ferun::ScaleMax, Render},
    {"--deflection", &CliOptions::deflection, 10, INT32_MAX, ReportOrSheet},
    // In render, --deflection asks for the deflection band; the admissible 1/N is --limit there.
    {"--limit", &CliOptions::deflection, 10, INT32_MAX, Render},
    {"--ry", &CliOptions::ry, 1, INT32_MAX, SectionCommands},
};

struct RealOption {
    const char* name;
    double CliOptions::*field;
    unsigned commands;
};

// Every real option must be above 0, as the parser checks below.
const RealOption RealOptions[] = {
    {"--gamma-c", &CliOptions::gammaC, SectionCommands},
    {"--gamma-f", &CliOptions::gammaF, SectionCommands | Analyze},
    {"--jx", &CliOptions::jx, Analyze | Render},
};

struct FlagOption {
    const char* name;
    bool CliOptions::*field;
    unsigned commands;
};

struct TextOption {
    const char* name;
    std::string CliOptions::*field;
};

// Title options carry no command mask; the parser matches them only for sheet.
const TextOption TitleOptions[] = {{"--object", &CliOptions::object},
                                   {"--element", &CliOptions::element},
                                   {"--author", &CliOptions::author},
                                   {"--checker", &CliOptions::checker}};

// --deflection appears here for render and among the integer options for report and sheet; the
// masks do not overlap, so for any one command the argument matches only one row.
const FlagOption FlagOptions[] = {
    {"--reduced", &CliOptions::reduced, SectionCommands},
    {"--exact-deflection", &CliOptions::exactDeflection, SectionCommands},
    {"--self-weight", &CliOptions::selfWeight, SectionCommands},
    {"--deflection", &CliOptions::deflectionBand, Render},
};

} // namespace

const char* const CliUsage =
    "usage: ferun-cli analyze BEAM.dat [--segments N] [--jx CM4 [--gamma-f X]]\n"
    "       ferun-cli render BEAM.dat -o OUT.jpg|OUT.png [--width W] [--q-scale N] [--m-scale N]\n"
    "                        [--segments N] [--decimals D]\n"
    "                        [--deflection [--jx CM4 | the section options of report] [--limit N]]\n"
    "       ferun-cli report BEAM.dat [--assortment FILE.srt] [--reduced] [--profile NAME | --welded BF TF HW TW]\n"
    "                        [--deflection N] [--ry N] [--gamma-c X] [--gamma-f X] [--decimals D] [--segments N]\n"
    "                        [--exact-deflection] [--self-weight]\n"
    "       ferun-cli sheet BEAM.dat -o OUT.pdf [the options of report]\n"
    "                       [--object TEXT] [--element MARK] [--author NAME] [--checker NAME]\n"
    "  N segments 10..50 (15), W 500..10000 (1000), scales 50..2000 (50), D decimals 0..9 (2),\n"
    "  deflection limit 1/N with N >= 10 (250), Ry >= 1 MPa (230), factors > 0 (0.95 and 1.2), Jx > 0 cm4";

std::optional<CliOptions> parseCliOptions(const QStringList& args, const std::string& decimalSeparator,
                                          std::string& error)
{
    // args[0] is the program itself; with fewer than two arguments, or an unknown command word,
    // the error is the usage text alone.
    const unsigned command = args.size() >= 2 ? commandOf(args[1]) : 0;
    if (!command) {
        error = CliUsage;
        return std::nullopt;
    }
    CliOptions options;
    options.command = args[1].toStdString();
    const auto fail = [&](const std::string& what) {
        error = what + "\n" + CliUsage;
        return std::nullopt;
    };
    // Reads the argument after i, or gives an empty string past the end, so an option given last
    // without its value reaches the number parsers instead of indexing out of range.
    const auto value = [&](int i) { return i + 1 < args.size() ? args[i + 1].toStdString() : std::string(); };

    for (int i = 2; i < args.size(); ++i) {
        const QString& arg = args[i];
        const IntegerOption* integer = nullptr;
        for (const IntegerOption& o : IntegerOptions)
            if (arg == o.name && (o.commands & command))
                integer = &o;
        const RealOption* real = nullptr;
        for (const RealOption& o : RealOptions)
            if (arg == o.name && (o.commands & command))
                real = &o;
        const TextOption* title = nullptr;
        for (const TextOption& o : TitleOptions)
            if (arg == o.name && command == Sheet && i + 1 < args.size())
                title = &o;
        const FlagOption* flag = nullptr;
        for (const FlagOption& o : FlagOptions)
            if (arg == o.name && (o.commands & command))
                flag = &o;

        if (integer) {
            const auto n = ferun::parseIntegerText(value(i));
            // For example, --segments 60 fails with "takes a whole number from 10 to 50"; a
            // maximum of INT32_MAX prints as "from 10 up".
            if (!n || *n < integer->minimum || *n > integer->maximum)
                return fail(std::string(integer->name) + " takes a whole number from " +
                            std::to_string(integer->minimum) +
                            (integer->maximum == INT32_MAX ? " up" : " to " + std::to_string(integer->maximum)));
            options.*(integer->field) = *n;
            // ++i skips the value just consumed.
            ++i;
        } else if (real) {
            // The system separator is tried first, then a point, so with a comma locale both 1,2
            // and 1.2 read as 1.2.
            auto x = ferun::parseValueCell(value(i), decimalSeparator);
            if (!x)
                x = ferun::parseValueCell(value(i), ".");
            // !(*x > 0) also rejects NaN, which compares false.
            if (!x || !(*x > 0))
                return fail(std::string(real->name) + " takes a number greater than 0");
            options.*(real->field) = *x;
            ++i;
        } else if (flag) {
            options.*(flag->field) = true;
        } else if (title) {
            options.*(title->field) = args[++i].toStdString();
        } else if ((command & (Render | Sheet)) && arg == "-o" && i + 1 < args.size() && options.output.empty()) {
            options.output = args[++i].toStdString();
        } else if ((command & SectionCommands) && arg == "--assortment" && i + 1 < args.size()) {
            options.assortment = args[++i].toStdString();
        } else if ((command & SectionCommands) && arg == "--profile" && i + 1 < args.size() && !options.welded) {
            options.profile = args[++i].toStdString();
        } else if ((command & SectionCommands) && arg == "--welded" && i + 4 < args.size() && !options.profile) {
            options.welded = std::array<std::string, 4>{value(i), value(i + 1), value(i + 2), value(i + 3)};
            i += 4;
        } else if (options.file.empty() && !arg.startsWith("-")) {
            options.file = arg.toStdString();
        } else {
            return fail("unexpected argument '" + arg.toStdString() + "'");
        }
    }
    // For render or sheet, a beam file with no -o still ends with the usage text.
    if (options.file.empty() || ((command & (Render | Sheet)) && options.output.empty())) {
        error = CliUsage;
        return std::nullopt;
    }
    return options;
}

#pragma once

#include <QStringList>

#include <array>
#include <optional>
#include <string>

// What ferun-cli was asked to do: the command, the beam file and the options of that command.
struct CliOptions {
    std::string command; // "analyze", "render", "report" or "sheet"
    std::string file;
    int segments = 15;
    int decimals = 2;
    // render (the output names the sheet's file too)
    std::string output;
    int width = 1000;
    int qScale = 50;
    int mScale = 50;
    // report (render takes the section options too, for its deflection band)
    std::string assortment; // empty: the first catalogue beside the program
    bool reduced = false;
    std::optional<std::string> profile;
    std::optional<std::array<std::string, 4>> welded; // bf1, tf1, hw, tw as typed
    int deflection = 250;
    int ry = 230;
    double gammaC = 0.95;
    double gammaF = 1.2;
    // beside the specified check
    bool exactDeflection = false;
    bool selfWeight = false;
    // the elastic line: analyze adds it for a section of this Jx (cm⁴, 0: none); render draws it
    double jx = 0;
    bool deflectionBand = false;
    // sheet: the title block
    std::string object, element, author, checker;
};

extern const char* const CliUsage;

// The options, or nothing with `error` saying what is wrong. Reals take the system's decimal
// separator (as the window's parameter list does) or a point.
std::optional<CliOptions> parseCliOptions(const QStringList& args, const std::string& decimalSeparator,
                                          std::string& error);

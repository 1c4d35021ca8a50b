#pragma once

#include "BeamDataFile.h"
#include "BeamModel.h"
#include "CliOptions.h"
#include "SchemeDrawing.h"
#include "SheetText.h"

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// What the commands of ferun-cli share: the exit statuses and messages, the beam file read and
// analysed as the window does, and the section a report or a picture's deflection band is about.
namespace ferun::cli {

inline constexpr int Refused = 1;  // a table failed, or no section could be reported
inline constexpr int BadInput = 2; // a file cannot be read or written, or an option is wrong
inline constexpr int RunFault = 3; // the analysis itself failed on the beam (an integer overflow, a range check)

// The message on standard error, prefixed with the program's name; BadInput.
int fail(const std::string& message);
// The message on standard error as it stands; Refused.
int refuse(const std::string& message);

std::string systemDecimalSeparator();

// The folder of the shipped files (the catalogues, the fonts): beside the program or in its
// prefix's share/ferun (ProgramFolders.h).
std::string programDataFolder();

// The section the options ask for (a selection, a profile check or a welded section), or the exit
// status when none can be found.
std::variant<SheetSection, int> sectionOf(BeamModel& model, const CliOptions& options);

// The section whose elastic line the deflection band draws: the given Jx, or the section the report
// would find with the same options.
std::variant<DeflectionSection, int> deflectionSectionOf(BeamModel& model, const CliOptions& options);

// The lines of the report the options ask for, or the exit status when none can be made. A section
// whose exact deflection fails where the estimate passes it is named on standard error.
std::variant<std::vector<std::string>, int> reportOf(BeamModel& model, const CliOptions& options,
                                                     SheetSection* found = nullptr);

using Command = std::function<int(BeamModel& model, const BeamData& data, const CliOptions& options)>;

// Reads the running application's arguments, reads and analyses the beam file they name and runs
// the command they name, one of `commands`. The exit status; a fault of a calculation is reported as
// the analysis's own.
int runCommand(const std::vector<std::pair<std::string, Command>>& commands);

} // namespace ferun::cli

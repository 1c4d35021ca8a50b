#pragma once

#include <string>
#include <vector>

// Where the programs find the files they ship and the user's own catalogues. Only where the
// executable lies now counts, never where it was built: a build tree, a folder unpacked anywhere, the
// Windows installation and an installation under a prefix such as /usr all work.
namespace ferun {

// The folder of the steel catalogues inside a data folder.
inline constexpr const char* CatalogueFolderName = "Sortament";

// The folders that may hold what the programs ship (the catalogue folder, the help page, the fonts),
// in the order they are looked in:
//  1. the executable's own folder: a build tree, a portable folder, the Windows installation;
//  2. share/ferun beside the executable's bin folder: an installation under a prefix.
std::vector<std::string> dataFolderCandidates(const std::string& executableFolder);

// The first candidate that holds the catalogue folder or the help page `helpFile`; when none does,
// the executable's own folder, so that a message about a missing file names a place one can look in.
std::string findDataFolder(const std::string& executableFolder, const std::string& helpFile);

// The user's own catalogues: ferun/Sortament in the user's data folder (~/.local/share on Linux,
// %LOCALAPPDATA% on Windows). They are read after the shipped ones, so that catalogues can be added
// without writing into the installation. Empty when the user has no data folder.
std::string userCatalogueFolder(const std::string& userDataFolder);

// The folders that may hold ferun-cli's drawing module, in order: the executable's own folder, then
// lib/ferun beside its bin folder.
std::vector<std::string> moduleFolderCandidates(const std::string& executableFolder);

} // namespace ferun

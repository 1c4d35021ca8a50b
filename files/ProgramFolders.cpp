/*
 * Turns the executable's folder into the candidate folders for shipped data and modules, and the
 * user's data folder into its catalogue folder. Each path is built from UTF-8 and normalised with
 * forward slashes. findDataFolder tries the data candidates in order and stops at the first one
 * holding the catalogue folder or the help file.
 */
#include "ProgramFolders.h"

#include "Utf8Path.h"

#include <filesystem>
#include <system_error>

namespace ferun {
namespace {

namespace fs = std::filesystem;

// `relative` from `folder`, without "..", with forward slashes on every system (as Qt gives them).
std::string beside(const std::string& folder, const char* relative)
{
    // Normalising works on the text alone, so "/usr/bin" with "../share/ferun" becomes
    // "/usr/share/ferun" even when that folder does not exist.
    const std::u8string text = (utf8Path(folder) / utf8Path(relative)).lexically_normal().generic_u8string();
    return std::string(text.begin(), text.end());
}

bool holds(const std::string& folder, const std::string& name, bool asFolder)
{
    // With the error_code overloads, a missing or unreadable path counts as absent instead of
    // throwing.
    std::error_code error;
    const fs::path path = utf8Path(folder) / utf8Path(name);
    return asFolder ? fs::is_directory(path, error) : fs::is_regular_file(path, error);
}

} // namespace

std::vector<std::string> dataFolderCandidates(const std::string& executableFolder)
{
    return {executableFolder, beside(executableFolder, "../share/ferun")};
}

std::string findDataFolder(const std::string& executableFolder, const std::string& helpFile)
{
    for (const std::string& folder : dataFolderCandidates(executableFolder))
        if (holds(folder, CatalogueFolderName, true) || holds(folder, helpFile, false))
            return folder;
    return executableFolder;
}

std::string userCatalogueFolder(const std::string& userDataFolder)
{
    if (userDataFolder.empty())
        return {};
    return beside(userDataFolder, "ferun/Sortament");
}

std::vector<std::string> moduleFolderCandidates(const std::string& executableFolder)
{
    return {executableFolder, beside(executableFolder, "../lib/ferun")};
}

} // namespace ferun

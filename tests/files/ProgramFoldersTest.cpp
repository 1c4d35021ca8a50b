// Where the programs look for the files they ship and for the user's own catalogues.

#include "ProgramFolders.h"

#include "../TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ferun {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFolders, LookBesideTheProgramThenInTheSharedFolderOfItsPrefix)
{
    EXPECT_EQ(dataFolderCandidates("/usr/bin"), (std::vector<std::string>{"/usr/bin", "/usr/share/ferun"}));
    EXPECT_EQ(dataFolderCandidates("/home/a/.local/bin/"),
              (std::vector<std::string>{"/home/a/.local/bin/", "/home/a/.local/share/ferun"}));
    EXPECT_EQ(moduleFolderCandidates("/usr/bin"), (std::vector<std::string>{"/usr/bin", "/usr/lib/ferun"}));
    EXPECT_EQ(userCatalogueFolder("/home/a/.local/share"), "/home/a/.local/share/ferun/Sortament");
    EXPECT_EQ(userCatalogueFolder("C:/Users/Иван/AppData/Local"), "C:/Users/Иван/AppData/Local/ferun/Sortament");
    EXPECT_EQ(userCatalogueFolder(""), "") << "no data folder, no catalogues of the user's";
}

// A prefix laid out as the installation, a build tree, or both: the data folder is the first in the
// stated order that holds the catalogue folder or the help page.
TEST(ProgramFolders, FindTheDataFolderThatHoldsTheShippedFiles)
{
    struct Case {
        const char* name;
        std::vector<const char*> made; // folders ending in '/', files otherwise
        const char* found;             // relative to the prefix
    };
    const Case cases[] = {
        {"a build tree: the catalogues beside the program", {"bin/Sortament/", "bin/ferun"}, "bin"},
        {"a build tree with the help page only", {"bin/ferun.html"}, "bin"},
        {"installed: the shared folder",
         {"bin/ferun", "share/ferun/Sortament/", "share/ferun/ferun.html"},
         "share/ferun"},
        {"installed with the help page only", {"share/ferun/ferun.html"}, "share/ferun"},
        {"both: beside the program first", {"bin/Sortament/", "share/ferun/Sortament/"}, "bin"},
        {"a file named like the catalogue folder is none", {"bin/Sortament", "share/ferun/Sortament/"}, "share/ferun"},
        {"nothing anywhere: beside the program", {"bin/ferun", "share/other/"}, "bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder prefix;
        const fs::path root = prefix.file("");
        fs::create_directories(root / "bin");
        for (const std::string made : c.made) {
            if (made.ends_with('/')) {
                fs::create_directories(root / made);
            } else {
                fs::create_directories((root / made).parent_path());
                writeBytes((root / made).string(), "x");
            }
        }
        const std::string bin = (root / "bin").generic_string();
        const std::string expected = (root / c.found).lexically_normal().generic_string();
        EXPECT_EQ(findDataFolder(bin, "ferun.html"), expected);
    }
}

} // namespace
} // namespace ferun

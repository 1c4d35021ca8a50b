#pragma once

#include "SteelProfile.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ferun {

// Receives each line the catalogue loading writes to the console, in UTF-8.
using AssortmentLog = std::function<void(const std::string&)>;

struct AssortmentReading {
    std::optional<TAllSort> sort; // nothing when the file is skipped
};

// One catalogue file's bytes (CP1251; UTF-8 text is read as UTF-8 with a warning) read into a TAllSort. `fileName` names the file in the
// console lines. A file is skipped when it is UTF-16 text or holds a NUL byte, or when its profile
// count is missing, not an integer, negative or more than its size could hold; faults inside
// profiles keep the file and mark those profiles not Checkable.
AssortmentReading readAssortment(std::string_view bytes, const std::string& fileName, const AssortmentLog& log);

// Loads every "*.srt" of `folder` (the extension in any letter case) in the byte order of the file
// names into sortList, which restarts with an empty TAllSort at position 0. Returns how many
// catalogues were loaded (SortCount); files that cannot be opened or read are skipped.
int LoadAssortments(const std::string& folder, std::vector<TAllSort>& sortList, const AssortmentLog& log);

// The same over several folders in turn (the shipped catalogues, then the user's own), each folder's
// files in the byte order of their names; a missing folder has none.
int LoadAssortments(const std::vector<std::string>& folders, std::vector<TAllSort>& sortList,
                    const AssortmentLog& log);

} // namespace ferun

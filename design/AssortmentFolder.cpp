#include "Assortment.h"
#include "Utf8Path.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

namespace ferun {
namespace {

namespace fs = std::filesystem;

// The catalogues come from Windows machines, where "*.srt" matches ".SRT" as well.
bool isCatalogueName(const std::string& name)
{
    constexpr std::string_view Extension = ".srt";
    if (name.size() < Extension.size())
        return false;
    return std::equal(Extension.begin(), Extension.end(), name.end() - static_cast<std::ptrdiff_t>(Extension.size()),
                      [](char wanted, char c) { return wanted == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
}

// Sorted by the bytes of the names, so that the order, and the default catalogue with it, is the
// same on every machine whatever its locale. A missing folder has no catalogues.
std::vector<std::string> catalogueNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(utf8Path(folder), error), end; !error && entry != end; entry.increment(error)) {
        std::string name = utf8Text(entry->path().filename());
        if (isCatalogueName(name))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> readWholeFile(const fs::path& path)
{
    // Only a regular file: a folder named like a catalogue does not read, and a pipe would block.
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return bytes;
}

} // namespace

int LoadAssortments(const std::vector<std::string>& folders, std::vector<TAllSort>& sortList, const AssortmentLog& log)
{
    sortList.assign(1, TAllSort{});
    std::vector<std::pair<std::string, std::string>> files; // folder, name
    for (const std::string& folder : folders)
        for (std::string& name : catalogueNames(folder))
            files.emplace_back(folder, std::move(name));
    if (files.empty()) {
        log("Не найдены файлы сортаментов!");
        return 0;
    }
    log("Выделил память для " + std::to_string(files.size()) + " сортамента(ов)...");
    for (const auto& [folder, name] : files) {
        const auto bytes = readWholeFile(utf8Path(folder) / utf8Path(name));
        if (!bytes) {
            log("Файл сортамента " + name + " пропущен: не удалось открыть файл");
            continue;
        }
        AssortmentReading reading = readAssortment(*bytes, name, log);
        if (reading.sort)
            sortList.push_back(std::move(*reading.sort));
    }
    return static_cast<int>(sortList.size()) - 1;
}

int LoadAssortments(const std::string& folder, std::vector<TAllSort>& sortList, const AssortmentLog& log)
{
    return LoadAssortments(std::vector<std::string>{folder}, sortList, log);
}

} // namespace ferun

/*
 * Gives each test a uniquely named folder under the system temp directory, removed recursively
 * when the object is destroyed. Also provides helpers to list the folder's entries and to read or
 * write whole files as raw bytes.
 */
#pragma once

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace ferun {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder()
    {
        // A name nobody has taken, made here rather than by mkdtemp, which Windows lacks.
        static constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device entropy;
        std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
        // create_directory returns false for a name that already exists, so up to 100 random
        // eight-character names are tried. After that a file_exists error is thrown naming the
        // last one.
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = "ferun-test-";
            for (int i = 0; i < 8; ++i)
                name += Letters[pick(entropy)];
            m_path = std::filesystem::temp_directory_path() / name;
            if (std::filesystem::create_directory(m_path))
                return;
        }
        throw std::filesystem::filesystem_error("create_directory", m_path,
                                                std::make_error_code(std::errc::file_exists));
    }
    ~TempFolder()
    {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (m_path / name).string(); }

    // Names directly inside the folder, sorted.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        // This overload throws if the folder cannot be opened.
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::filesystem::path m_path;
};

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream is flushed and closed at the end of this statement, and a failure is
    // not reported.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace ferun

#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace ferun::fuzz {

// A property every input must keep: a broken one stops the fuzzer like a crash, with the input saved.
inline void require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %s\n", what);
    std::abort();
}

// A row as the table shows it: a file keeps an empty cell as a blank one, and either reads as no number.
inline std::vector<std::string> shownCells(std::vector<std::string> row)
{
    for (std::string& cell : row)
        if (cell.empty())
            cell = " ";
    return row;
}

inline std::vector<std::vector<std::string>> shownCells(std::vector<std::vector<std::string>> rows)
{
    for (auto& row : rows)
        row = shownCells(std::move(row));
    return rows;
}

// Takes bytes off the front of the input for the choices a target makes; zeros once it runs out.
class InputBytes {
public:
    InputBytes(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    unsigned char byte()
    {
        if (m_size == 0)
            return 0;
        --m_size;
        return *m_data++;
    }

    template <class T> T take()
    {
        T value{};
        auto* bytes = reinterpret_cast<unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = byte();
        return value;
    }

    std::string_view rest() const { return {reinterpret_cast<const char*>(m_data), m_size}; }

private:
    const unsigned char* m_data;
    std::size_t m_size;
};

} // namespace ferun::fuzz

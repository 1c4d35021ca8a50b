// What reading a beam file costs in time and memory, for files far larger than real ones.
// Every allocation of this test program is counted, so that the peak of one step can be measured.

#include "BeamDataFile.h"
#include "Cp1251.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocated{0};
std::atomic<std::size_t> peak{0};

void* counted(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        throw std::bad_alloc();
    const std::size_t now = allocated += malloc_usable_size(p);
    std::size_t highest = peak.load();
    while (now > highest && !peak.compare_exchange_weak(highest, now)) {
    }
    return p;
}

void uncounted(void* p) noexcept
{
    if (!p)
        return;
    allocated -= malloc_usable_size(p);
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }

namespace ferun {
namespace {

struct Cost {
    double seconds;
    std::size_t peakBytes; // the most allocated at once beyond what was allocated before the step
};

template <class Step> Cost measure(Step step)
{
    const std::size_t before = allocated.load();
    peak = before;
    const auto start = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), peak.load() - before};
}

constexpr std::size_t Megabytes = 1024 * 1024;
// Converting one of these files takes milliseconds; a converter opened per byte or per line takes
// seconds. The bound leaves room for a slow, loaded machine, and for the sanitizers' slower code
// (about ten times slower there: the old conversion still takes far longer).
#if defined(__SANITIZE_ADDRESS__)
constexpr double TimeLimitSeconds = 10.0;
#else
constexpr double TimeLimitSeconds = 1.0;
#endif

TEST(DecodingCost, MegabytesOfTheUndefinedByteDecodeQuicklyInBoundedMemory)
{
    const std::string bytes(8 * Megabytes, '\x98');
    std::optional<std::string> text;
    const Cost cost = measure([&] { text = cp1251ToUtf8(bytes); });
    ASSERT_TRUE(text);
    ASSERT_EQ(text->size(), 2 * bytes.size());
    EXPECT_EQ(text->find_first_not_of("\xC2\x98"), std::string::npos);
    EXPECT_LT(cost.seconds, TimeLimitSeconds);
    EXPECT_LE(cost.peakBytes, 4 * bytes.size());

    std::optional<std::string> back;
    const Cost encoding = measure([&] { back = utf8ToCp1251(*text); });
    EXPECT_EQ(back, bytes);
    EXPECT_LT(encoding.seconds, TimeLimitSeconds);
    EXPECT_LE(encoding.peakBytes, 2 * text->size());
}

// A file of nothing but line breaks before its numbers: every line is looked at, none need be kept.
TEST(DecodingCost, AFileOfBlankLinesNeedsNoMoreMemoryThanItself)
{
    std::string bytes;
    for (std::size_t i = 0; i < 4 * Megabytes; ++i)
        bytes += "\r\n";
    bytes += "6000\r\n0\r\n0\r\n0\r\n";
    BeamFileReading reading;
    const Cost cost = measure([&] { reading = ReadBeamData(bytes); });
    ASSERT_TRUE(reading.data) << reading.error.reason;
    EXPECT_EQ(reading.data->Span, 6000);
    EXPECT_LT(cost.seconds, TimeLimitSeconds);
    EXPECT_LE(cost.peakBytes, bytes.size());
}

// Full tables of undecodable bytes: the rows are kept, so memory follows the file, a few times over.
TEST(DecodingCost, FullTablesOfTheUndefinedByteReadQuickly)
{
    const std::string cell(400, '\x98');
    std::string bytes = "6000\r\n5000\r\n";
    for (int row = 1; row <= 5000; ++row)
        bytes += std::to_string(row) + ",\"" + cell + "\",0\r\n";
    bytes += "0\r\n0\r\n";
    BeamFileReading reading;
    const Cost cost = measure([&] { reading = ReadBeamData(bytes); });
    ASSERT_TRUE(reading.data) << reading.error.reason;
    ASSERT_EQ(reading.data->Forces.size(), 5000u);
    EXPECT_EQ(reading.data->Forces.back()[1], *cp1251ToUtf8(cell));
    EXPECT_LT(cost.seconds, TimeLimitSeconds);
    EXPECT_LE(cost.peakBytes, 4 * bytes.size());
}

} // namespace
} // namespace ferun

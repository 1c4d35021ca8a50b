#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <type_traits>
#include <vector>

namespace ferun {

// Puts items[first, first + count) into ascending key order exactly as the program's exchange sort
// always has (for each position i, compare with every later position j and swap when the key at i
// is strictly greater), in O(n log n) instead of O(n²). That sort is not stable: keys 500, 500, 100
// end as the third, the second, the first item. Its order of equal keys is what the user sees
// (which of two loads at one position is number 1 in a report, which of two diagram points at one
// section carries its label), so it is reproduced, not merely a sorted order.
//
// Why this works: the items with keys up to K move among themselves exactly as if the items with
// larger keys were not there, so the order of the items with key K is that of an exchange sort of
// the subsequence with keys <= K, where K is the largest key. There only the item at the current
// pass position can be a strictly smaller prefix minimum, and when a smaller item follows it jumps
// over the run of K items before that smaller item. Read in the original order, every K item joins
// the back of the leading run and every smaller item met while the run is not empty moves the run's
// front item to its back: a queue, rotated once per smaller item.
template <class Item, class KeyOf>
void exchangeOrderSort(std::vector<Item>& items, std::size_t first, std::size_t count, KeyOf keyOf)
{
    if (count < 2)
        return;
    const auto begin = items.begin() + static_cast<std::ptrdiff_t>(first);
    // Positions grouped by key, each group in original order: a counting sort where the keys are
    // dense (positions along the beam usually are), a comparison sort otherwise.
    using Key = decltype(keyOf(*begin));
    std::vector<Key> keys(count);
    for (std::size_t i = 0; i < count; ++i)
        keys[i] = keyOf(begin[i]);
    std::vector<std::uint32_t> byKey(count);
    const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
    const double range = static_cast<double>(*high) - static_cast<double>(*low);
    if constexpr (std::is_integral_v<Key>) {
        if (range <= 4.0 * static_cast<double>(count) + 1024) {
            const Key base = *low;
            std::vector<std::uint32_t> starts(static_cast<std::size_t>(*high - base) + 2, 0);
            for (const Key k : keys)
                ++starts[static_cast<std::size_t>(k - base) + 1];
            std::partial_sum(starts.begin(), starts.end(), starts.begin());
            for (std::size_t i = 0; i < count; ++i)
                byKey[starts[static_cast<std::size_t>(keys[i] - base)]++] = static_cast<std::uint32_t>(i);
        }
    }
    if (range > 4.0 * static_cast<double>(count) + 1024 || !std::is_integral_v<Key>) {
        std::iota(byKey.begin(), byKey.end(), std::uint32_t{0});
        std::stable_sort(byKey.begin(), byKey.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    }

    // Groups of equal keys: their bounds in byKey, and each item's group (its key's rank).
    std::vector<std::size_t> groupStart;
    std::vector<std::uint32_t> rank(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i == 0 || keys[byKey[i - 1]] < keys[byKey[i]])
            groupStart.push_back(i);
        rank[byKey[i]] = static_cast<std::uint32_t>(groupStart.size() - 1);
    }
    groupStart.push_back(count);

    // smallerBefore[i]: how many items before position i have a smaller key. One sweep in position
    // order with counts per rank; the counts are as many as the distinct keys, few and cache-warm.
    std::vector<std::uint32_t> tree(groupStart.size(), 0), smallerBefore(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t n = 0;
        for (std::size_t r = rank[i]; r > 0; r -= r & (~r + 1))
            n += tree[r];
        smallerBefore[i] = n;
        for (std::size_t r = rank[i] + 1; r < tree.size(); r += r & (~r + 1))
            ++tree[r];
    }

    // The run is a ring read from `head`: joining its back is an insertion just before `head`, a
    // rotation a step of `head`. Runs are short, so the insertions are cheap.
    std::vector<Item> sorted;
    sorted.reserve(count);
    std::vector<std::uint32_t> run;
    for (std::size_t k = 0; k + 1 < groupStart.size(); ++k) {
        const std::size_t g = groupStart[k], end = groupStart[k + 1];
        // byKey[g, end) is one key's group in original order; g items in all have a smaller key.
        run.clear();
        std::size_t head = 0;
        for (std::size_t t = g; t < end; ++t) {
            run.insert(run.begin() + static_cast<std::ptrdiff_t>(head), byKey[t]);
            ++head;
            const std::size_t upToNext = t + 1 < end ? smallerBefore[byKey[t + 1]] : g;
            head = (head + (upToNext - smallerBefore[byKey[t]])) % run.size();
        }
        for (std::size_t i = 0; i < run.size(); ++i)
            sorted.push_back(begin[run[(head + i) % run.size()]]);
    }
    std::move(sorted.begin(), sorted.end(), begin);
}

} // namespace ferun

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
    using Key = decltype(keyOf(*begin));
    std::vector<Key> keys(count);
    for (std::size_t i = 0; i < count; ++i)
        keys[i] = keyOf(begin[i]);
    const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
    const double range = static_cast<double>(*high) - static_cast<double>(*low);
    // Dense integer keys: ranks are the keys themselves (less the lowest); otherwise ranks by sorting.
    std::vector<std::uint32_t> rank(count);
    std::size_t ranks = 0;
    if constexpr (std::is_integral_v<Key>) {
        if (range <= 4.0 * static_cast<double>(count) + 1024) {
            for (std::size_t i = 0; i < count; ++i)
                rank[i] = static_cast<std::uint32_t>(keys[i] - *low);
            ranks = static_cast<std::size_t>(*high - *low) + 1;
        }
    }
    if (ranks == 0) {
        std::vector<Key> distinct(keys);
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        for (std::size_t i = 0; i < count; ++i)
            rank[i] = static_cast<std::uint32_t>(std::lower_bound(distinct.begin(), distinct.end(), keys[i]) -
                                                 distinct.begin());
        ranks = distinct.size();
    }

    // One sweep in position order: how many items before each have a smaller key (a Fenwick tree
    // over the ranks) and how many items each rank holds.
    struct Entry {
        std::uint32_t position, smallerBefore;
    };
    std::vector<std::uint32_t> tree(ranks + 1, 0), starts(ranks + 1, 0);
    std::vector<std::uint32_t> smaller(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t n = 0;
        for (std::size_t r = rank[i]; r > 0; r -= r & (~r + 1))
            n += tree[r];
        smaller[i] = n;
        for (std::size_t r = rank[i] + 1; r <= ranks; r += r & (~r + 1))
            ++tree[r];
        ++starts[rank[i] + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    // Into key order, each key's items in position order, carrying their counts along.
    std::vector<Entry> grouped(count);
    {
        std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
        for (std::size_t i = 0; i < count; ++i)
            grouped[next[rank[i]]++] = Entry{static_cast<std::uint32_t>(i), smaller[i]};
    }

    std::vector<Item> sorted;
    sorted.reserve(count);
    std::vector<std::uint32_t> run;
    for (std::size_t k = 0; k < ranks; ++k) {
        const std::size_t g = starts[k], end = starts[k + 1];
        if (g == end)
            continue;
        run.clear();
        std::size_t head = 0;
        for (std::size_t t = g; t < end; ++t) {
            run.insert(run.begin() + static_cast<std::ptrdiff_t>(head), grouped[t].position);
            ++head;
            const std::size_t upToNext = t + 1 < end ? grouped[t + 1].smallerBefore : g;
            head = (head + (upToNext - grouped[t].smallerBefore)) % run.size();
        }
        for (std::size_t i = 0; i < run.size(); ++i)
            sorted.push_back(begin[run[(head + i) % run.size()]]);
    }
    std::move(sorted.begin(), sorted.end(), begin);
}

} // namespace ferun

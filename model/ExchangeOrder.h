#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <numeric>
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
    std::vector<std::size_t> byKey(count);
    std::iota(byKey.begin(), byKey.end(), std::size_t{0});
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&](std::size_t a, std::size_t b) { return keyOf(begin[a]) < keyOf(begin[b]); });

    // Counts of the items already placed (the smaller keys) at or before a position.
    std::vector<std::size_t> tree(count + 1, 0);
    const auto mark = [&](std::size_t position) {
        for (std::size_t i = position + 1; i <= count; i += i & (~i + 1))
            ++tree[i];
    };
    const auto smallerBefore = [&](std::size_t position) { // in [0, position)
        std::size_t n = 0;
        for (std::size_t i = position; i > 0; i -= i & (~i + 1))
            n += tree[i];
        return n;
    };

    std::vector<Item> sorted;
    sorted.reserve(count);
    std::deque<std::size_t> run;
    for (std::size_t g = 0; g < count;) {
        std::size_t end = g + 1;
        while (end < count && !(keyOf(begin[byKey[g]]) < keyOf(begin[byKey[end]])))
            ++end;
        // byKey[g, end) is one key's group, in original order.
        run.clear();
        for (std::size_t t = g; t < end; ++t) {
            run.push_back(byKey[t]);
            const std::size_t next = t + 1 < end ? byKey[t + 1] : count;
            const std::size_t smaller = smallerBefore(next) - smallerBefore(byKey[t] + 1);
            for (std::size_t r = smaller % run.size(); r > 0; --r) {
                run.push_back(run.front());
                run.pop_front();
            }
        }
        for (const std::size_t position : run)
            sorted.push_back(begin[position]);
        for (std::size_t t = g; t < end; ++t)
            mark(byKey[t]);
        g = end;
    }
    std::move(sorted.begin(), sorted.end(), begin);
}

} // namespace ferun

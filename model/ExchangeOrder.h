#pragma once

#include <algorithm>
#include <bit>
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
    std::vector<std::uint32_t> grouped(count); // how many smaller items come before each
    std::vector<Item> groupedItems(count);
    {
        std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t to = next[rank[i]]++;
            grouped[to] = smaller[i];
            groupedItems[to] = std::move(begin[i]);
        }
    }

    // Each key's items form a queue: an item joins at the back, then as many items move from the
    // front to the back as there are smaller items before the next one (`turns`). Where the turns are
    // few, a ring buffer plays the queue; where they are many (up to the whole list per item), the
    // order is found backwards instead: with `at` the place each item is inserted into the run, the
    // last item's place is final and every earlier one takes the place its index names among those
    // the later ones left free, a Fenwick tree of free places at O(log n) each.
    auto out = begin;
    std::vector<std::uint32_t> at, turns, order, freeSlots;
    for (std::size_t k = 0; k < ranks; ++k) {
        const std::size_t g = starts[k], end = starts[k + 1];
        if (g == end)
            continue;
        const std::size_t m = end - g;
        if (m == 1) {
            *out++ = std::move(groupedItems[g]);
            continue;
        }
        at.clear();
        turns.clear();
        std::size_t head = 0, allTurns = 0;
        for (std::size_t t = g; t < end; ++t) {
            const std::size_t size = t - g + 1;
            const std::size_t upToNext = t + 1 < end ? grouped[t + 1] : g;
            std::size_t turn = upToNext - grouped[t];
            if (turn >= size) // a division only when it wraps
                turn %= size;
            at.push_back(static_cast<std::uint32_t>(head));
            turns.push_back(static_cast<std::uint32_t>(turn));
            allTurns += turn;
            head += 1 + turn;
            if (head >= size)
                head -= size;
        }
        order.resize(m);
        if (allTurns <= 2 * m * static_cast<std::size_t>(std::bit_width(m))) {
            std::size_t front = 0, size = 0;
            auto slot = [&](std::size_t i) { return i < m ? i : i - m; };
            for (std::size_t i = 0; i < m; ++i) {
                order[slot(front + size++)] = static_cast<std::uint32_t>(i);
                for (std::size_t turn = turns[i]; turn > 0; --turn) {
                    order[slot(front + size)] = order[front];
                    front = slot(front + 1);
                }
            }
            head = front;
        } else {
            std::size_t top = 1;
            while (top < m)
                top *= 2;
            freeSlots.assign(top + 1, 0); // over a power of two, all free at first
            for (std::size_t i = 1; i <= top; ++i)
                freeSlots[i] = static_cast<std::uint32_t>(i & (~i + 1));
            for (std::size_t i = m; i-- > 0;) {
                // The (at[i] + 1)-th free place, found by descending the tree.
                std::size_t place = 0, wanted = at[i] + 1;
                for (std::size_t step = top; step > 0; step /= 2) {
                    const bool right = freeSlots[place + step] < wanted;
                    wanted -= right ? freeSlots[place + step] : 0;
                    place += right ? step : 0;
                }
                order[place] = static_cast<std::uint32_t>(i); // place + 1 is the tree's index
                for (std::size_t r = place + 1; r <= top; r += r & (~r + 1))
                    --freeSlots[r];
            }
        }
        for (std::size_t i = head; i < m; ++i)
            *out++ = std::move(groupedItems[g + order[i]]);
        for (std::size_t i = 0; i < head; ++i)
            *out++ = std::move(groupedItems[g + order[i]]);
    }
}

} // namespace ferun

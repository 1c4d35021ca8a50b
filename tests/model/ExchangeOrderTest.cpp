// The fast sort against the exchange sort it replaces: same order, equal keys included.

#include "ExchangeOrder.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace {

using Item = std::pair<int, int>; // key, identity

std::vector<Item> exchangeSorted(std::vector<Item> items, std::size_t first)
{
    for (std::size_t i = first; i < items.size(); ++i)
        for (std::size_t j = i; j < items.size(); ++j)
            if (items[i].first > items[j].first)
                std::swap(items[i], items[j]);
    return items;
}

std::vector<Item> fastSorted(std::vector<Item> items, std::size_t first)
{
    ferun::exchangeOrderSort(items, first, items.size() - first, [](const Item& item) { return item.first; });
    return items;
}

TEST(ExchangeOrder, KeepsTheExchangeSortsOrderOfEqualKeys)
{
    const std::vector<Item> rows = {{500, 1}, {500, 2}, {100, 3}};
    EXPECT_EQ(fastSorted(rows, 0), (std::vector<Item>{{100, 3}, {500, 2}, {500, 1}}));
    EXPECT_EQ(fastSorted(rows, 0), exchangeSorted(rows, 0));
    // From position 1 on, the first item keeps its place.
    EXPECT_EQ(fastSorted(rows, 1), (std::vector<Item>{{500, 1}, {100, 3}, {500, 2}}));
}

TEST(ExchangeOrder, MatchesTheExchangeSortOnRandomLists)
{
    std::mt19937 random(20261212);
    struct Shape {
        int length, keys, trials, spacing = 1;
    };
    // Few keys make long runs of equal keys; many keys make them rare. Keys far apart (positions
    // along a very long beam) take the comparison-sort path instead of the counting one.
    for (const Shape shape : {Shape{12, 3, 4000}, Shape{60, 8, 1000}, Shape{400, 20, 100}, Shape{2000, 1000, 10},
                              Shape{3000, 2, 5}, Shape{12, 3, 2000, 1000000}, Shape{300, 40, 100, 100000}}) {
        for (int trial = 0; trial < shape.trials; ++trial) {
            const int length = std::uniform_int_distribution<int>(0, shape.length)(random);
            std::vector<Item> items;
            for (int i = 0; i < length; ++i)
                items.push_back({shape.spacing * std::uniform_int_distribution<int>(0, shape.keys)(random), i});
            const std::size_t first = length > 0 && trial % 2 ? 1 : 0;
            ASSERT_EQ(fastSorted(items, first), exchangeSorted(items, first))
                << "length " << length << ", keys " << shape.keys << ", trial " << trial;
        }
    }
}

// Equal keys with long runs of smaller ones between them turn their queue many times over; few
// turns and many take different ways to the same order.
TEST(ExchangeOrder, MatchesTheExchangeSortWhenSmallerKeysSeparateEqualOnes)
{
    std::mt19937 random(20261213);
    for (int trial = 0; trial < 40; ++trial) {
        const int between = trial % 2 ? 60 : 3;
        std::vector<Item> items;
        for (int i = 0; items.size() < 3000; ++i) {
            items.push_back({100 + trial % 3, i});
            const int run = std::uniform_int_distribution<int>(0, between)(random);
            for (int j = 0; j < run; ++j)
                items.push_back({std::uniform_int_distribution<int>(0, 100)(random), -i});
        }
        ASSERT_EQ(fastSorted(items, trial % 4 == 1 ? 1 : 0), exchangeSorted(items, trial % 4 == 1 ? 1 : 0))
            << "trial " << trial;
    }
}

} // namespace

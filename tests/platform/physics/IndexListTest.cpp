/*
 * Checks a list that keeps its first entries inline, two of them here, and moves to the heap when
 * it outgrows them. The tests look at order, removal by value and capacity, then at copying and
 * moving from both kinds of storage. Items() turns a list into a vector so that whole contents can
 * be compared.
 */
#include "platform/physics/IndexList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using platform::physics::IndexList;

std::vector<int> Items(const IndexList<int, 2>& list) {
    return {list.begin(), list.end()};
}

TEST(IndexList, KeepsOrderThroughGrowthErasesAndEmptying) {
    IndexList<int, 2> list;
    list.push_back(1);
    list.push_back(2);
    EXPECT_EQ(list.capacity(), 2u) << "two fit inline";
    for (int i = 3; i <= 6; ++i) list.push_back(i);
    // A second 2, apart from the first, shows that erase() removes by value and takes all matches.
    list.push_back(2);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 3, 4, 5, 6, 2}));
    list.erase(2);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 3, 4, 5, 6})) << "every 2 goes, the rest keep their order";
    EXPECT_TRUE(list.contains(5));
    EXPECT_FALSE(list.contains(2));
    EXPECT_EQ(list.back(), 6);
    list.pop_back();
    // What is left is 1, 3, 4, 5, so index 3 holds the 5.
    EXPECT_EQ(list[3], 5);
    const size_t grown = list.capacity();
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.capacity(), grown) << "emptied, it keeps its room";
}

TEST(IndexList, CopiesAndMovesOfInlineAndGrownListsHoldTheirOwnEntries) {
    for (const int count : {1, 2, 5}) {  // inline, full inline, on the heap
        IndexList<int, 2> a;
        for (int i = 0; i < count; ++i) a.push_back(10 + i);
        const std::vector<int> want = Items(a);

        IndexList<int, 2> copy = a;
        copy.push_back(99);
        EXPECT_EQ(Items(a), want) << count << ": the copy is its own";

        IndexList<int, 2> moved = std::move(a);
        EXPECT_EQ(Items(moved), want) << count;
        EXPECT_TRUE(a.empty()) << count << ": a list moved from is empty, and usable";
        a.push_back(7);
        EXPECT_EQ(Items(a), std::vector<int>{7}) << count;
        EXPECT_EQ(Items(moved), want) << count << ": using the old one leaves the new alone";

        IndexList<int, 2> target;
        for (int i = 0; i < 4; ++i) target.push_back(i);
        // The target holds four entries and so is on the heap already; its old contents must give
        // way to both inline and grown sources.
        target = std::move(moved);
        EXPECT_EQ(Items(target), want) << count << ": moved over a grown list";
        target = copy;
        EXPECT_EQ(Items(target), Items(copy)) << count << ": copied over";
    }
}

}  // namespace

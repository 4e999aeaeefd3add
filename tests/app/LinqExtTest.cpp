/*
 * Checks two helpers of LinqExt: cutting a list into chunks and picking a random element of a
 * range. The chunk tests mostly compare lengths, through ChunkSizes, and once the joined contents.
 * RandomAt takes no generator, so the tests that depend on its sequence of draws call Random::Seed
 * first.
 */
#include "common/LinqExt.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <vector>

namespace quill {
namespace {

std::vector<size_t> ChunkSizes(const std::vector<int>& list, int size) {
    std::vector<size_t> sizes;
    for (const auto chunk : LinqExt::Chunks(list, size)) sizes.push_back(chunk.size());
    return sizes;
}

TEST(LinqExt, ChunksCutAListIntoRowsWithTheRemainderLast) {
    std::vector<int> skins(13);
    std::iota(skins.begin(), skins.end(), 1);
    // 13 elements in rows of 6 leave one over, while 12 divide evenly and must not end in an empty
    // chunk.
    EXPECT_EQ(ChunkSizes(skins, 6), (std::vector<size_t>{6, 6, 1}));
    EXPECT_EQ(ChunkSizes(std::vector<int>(12), 6), (std::vector<size_t>{6, 6}));
    EXPECT_EQ(ChunkSizes({}, 6), std::vector<size_t>{});
    EXPECT_EQ(ChunkSizes({1, 2}, 6), std::vector<size_t>{2});
    EXPECT_EQ(ChunkSizes({1, 2, 3}, 1), (std::vector<size_t>{1, 1, 1}));

    std::vector<int> flattened;
    // Lengths alone would not show elements repeated or out of order, so the chunks are joined and
    // must give back 1 to 13.
    for (const auto chunk : LinqExt::Chunks(skins, 6)) flattened.insert(flattened.end(), chunk.begin(), chunk.end());
    EXPECT_EQ(flattened, skins);
}

TEST(LinqExt, ChunksRefuseASizeThatWouldNeverMoveOn) {
    std::vector<int> list{1, 2, 3};
    // The throw has to come from the call itself, as the result is never iterated here.
    EXPECT_THROW(LinqExt::Chunks(list, 0), std::invalid_argument);
    EXPECT_THROW(LinqExt::Chunks(list, -6), std::invalid_argument);
}

TEST(LinqExt, RandomAtOfEmptyIsNothingAndOfOneIsThatOne) {
    EXPECT_FALSE(LinqExt::RandomAt(std::vector<int>{}));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(LinqExt::RandomAt(std::vector<int>{7}), 7);
}

TEST(LinqExt, RandomAtReachesEveryElementOfAFilteredSequence) {
    // With a fixed seed the counts do not vary from run to run, so the lower bound of 60 cannot
    // fail by chance.
    Random::Seed(11);
    const std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8};
    // A filtered view has no constant-time size and no indexing, so RandomAt must cope without
    // both.
    auto even = numbers | std::views::filter([](int n) { return n % 2 == 0; });
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) ++seen[*LinqExt::RandomAt(even)];
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& [value, count] : seen) {
        EXPECT_EQ(value % 2, 0);
        EXPECT_GT(count, 60) << value;  // about 100 each
    }
}

TEST(LinqExt, RandomAtFollowsTheSeed) {
    const std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    auto draw = [&] {
        std::vector<int> picks;
        for (int i = 0; i < 10; ++i) picks.push_back(*LinqExt::RandomAt(numbers));
        return picks;
    };
    Random::Seed(3);
    const auto first = draw();
    Random::Seed(3);
    EXPECT_EQ(draw(), first);
}

}  // namespace
}  // namespace quill

// The framework's seeded generator: ranges, picks, and its state file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/storage/Files.h"
#include "framework/utility/Random.h"
#include "UtilityTestSupport.h"

using Vantor::Utility::Random;

namespace {

// Takes n values from 0 to 999 and advances the generator shared by all Random calls. Two results
// are comparable only if the generator was put in the same state before each.
std::vector<int> Draws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::GetRandom(1000));
    return out;
}

TEST(UtilityRandomTest, SeedsReplayAndRangesHold) {
    // Reseeding before the second batch is what makes it a replay; without it the draws would
    // simply continue the sequence.
    Random::SetSeed(42);
    const std::vector<int> first = Draws(50);
    Random::SetSeed(42);
    EXPECT_EQ(Draws(50), first);
    Random::SetSeed(43);
    EXPECT_NE(Draws(50), first);

    for (int i = 0; i < 2000; ++i) {
        const int any = Random::GetRandom();
        // The upper bound is exclusive in every form, so the largest int itself is never returned.
        EXPECT_TRUE(any >= 0 && any < 2147483647);
        const int below = Random::GetRandom(7);
        EXPECT_TRUE(below >= 0 && below < 7);
        const int between = Random::GetRandom(-3, 4);
        EXPECT_TRUE(between >= -3 && between < 4);
        const double unit = Random::GetRandomDouble();
        EXPECT_TRUE(unit >= 0.0 && unit < 1.0);
    }
    // An empty range gives its lower bound and does not fail.
    EXPECT_EQ(Random::GetRandom(5, 5), 5);
    EXPECT_EQ(Random::GetRandom(0), 0);
    EXPECT_FALSE(Random::PassedProbability(0));
    EXPECT_TRUE(Random::PassedProbability(100));

    std::vector<std::uint8_t> bytes(13, 0);
    Random::GetRandomBytes(bytes);
    // A random byte is 0 about once in 256, so more than 8 non-zero bytes out of 13 shows the
    // buffer was filled without demanding that none be zero.
    EXPECT_GT(std::count_if(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b != 0; }), 8);
}

TEST(UtilityRandomTest, WeightsAndDistinctPicks) {
    UtilityTest::FrameworkLogCapture log;
    Random::SetSeed(1);
    std::set<int> weighted;
    // With weights 0, 3, 0 and 1, index 1 should come up about three times in four and index 3
    // once in four. In 300 draws both must appear, and the zero weights must never be picked.
    for (int i = 0; i < 300; ++i) weighted.insert(Random::GetWeight(std::vector<int>{0, 3, 0, 1}));
    EXPECT_EQ(weighted, (std::set<int>{1, 3}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // With no positive weight there is nothing to pick: the result is -1 and one error is logged
    // for each call, which gives the count of 2 below.
    EXPECT_EQ(Random::GetWeight(std::vector<int>{0, 0}), -1);
    EXPECT_EQ(Random::GetWeight(std::vector<int>{}), -1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("There was an error calculating the weight"));

    const std::vector<char> list{'a', 'b', 'c', 'd', 'e'};
    auto indices = Random::GetRadoms(list, 3);
    ASSERT_TRUE(indices.has_value());
    EXPECT_EQ(indices->size(), 3u);
    EXPECT_EQ(std::set<int>(indices->begin(), indices->end()).size(), 3u);
    EXPECT_TRUE(std::all_of(indices->begin(), indices->end(), [](int i) { return i >= 0 && i < 5; }));
    // Asking for all five indices is refused just like asking for six, so the count must stay
    // below the list size. SelectRandomList below differs and does accept the full size.
    for (int tooMany : {5, 6}) {
        log.Clear();
        EXPECT_EQ(Random::GetRadoms(list, tooMany), std::nullopt);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].text, "get error count > list.Length");
    }

    auto all = Random::SelectRandomList(list, 5);
    ASSERT_TRUE(all.has_value());
    EXPECT_TRUE(std::is_permutation(all->begin(), all->end(), list.begin()));
    EXPECT_EQ(Random::SelectRandomList(list, 6), std::nullopt);
    auto two = Random::SelectRandomList(std::span<const char>(list), 2);
    ASSERT_TRUE(two.has_value());
    // Comparing values is enough to prove distinct picks because the source list has no repeated
    // letters.
    EXPECT_NE((*two)[0], (*two)[1]);

    std::vector<int> shuffled{1, 2, 3, 4, 5, 6, 7, 8};
    Random::DisorderList(shuffled);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}.begin()));
}

class RandomStateFileTest : public ::testing::Test {
protected:
    // The tests plant and look for the state at this path, so the name must match the one Random
    // saves under.
    std::filesystem::path StateFile() const { return data.Path() / "randomState.bin"; }
    UtilityTest::TempDataFolder data;
    UtilityTest::FrameworkLogCapture log;
};

TEST_F(RandomStateFileTest, SaveAndLoadResumeTheSequenceInsideTheDataFolder) {
    Random::SetSeed(2024);
    Draws(3);
    ASSERT_TRUE(Random::Save());
    EXPECT_TRUE(StateFile().is_absolute());
    EXPECT_TRUE(Engine::Files::Exists(StateFile()));
    // Drawing after Save moves the generator on, so the later match shows that Load really rewound
    // it to the saved point.
    const std::vector<int> afterSave = Draws(20);
    Random::Load();
    EXPECT_EQ(Draws(20), afterSave);

    Random::DeleteSaveFile();
    EXPECT_FALSE(Engine::Files::Exists(StateFile()));
    Random::SetSeed(5);
    Random::Load();  // nothing saved: the generator goes on as it was
    const std::vector<int> seeded = Draws(5);
    Random::SetSeed(5);
    EXPECT_EQ(Draws(5), seeded);
}

TEST_F(RandomStateFileTest, AnUnreadableStateIsDeletedAndAnEmptyOneIgnored) {
    Random::SetSeed(9);
    const std::vector<int> reference = Draws(10);

    // The length prefix claims 5 bytes but 7 follow, so the frame is inconsistent. The explicit
    // size of 11 is needed because the text contains zero bytes.
    ASSERT_TRUE(Engine::Files::WriteAtomic(StateFile(), std::string_view("\x05\x00\x00\x00garbage", 11)));
    // Seeding comes before Load, so matching draws prove that the failed load left the generator
    // untouched.
    Random::SetSeed(9);
    Random::Load();
    EXPECT_FALSE(Engine::Files::Exists(StateFile()));
    EXPECT_EQ(Draws(10), reference);
    EXPECT_TRUE(log.Contains("Deserialize_Binary failed"));

    ASSERT_TRUE(Engine::Files::WriteAtomic(StateFile(), std::string_view()));
    Random::SetSeed(9);
    Random::Load();
    // An empty file counts as nothing to load: unlike the damaged one it stays on disk, and the
    // generator keeps its state.
    EXPECT_TRUE(Engine::Files::Exists(StateFile()));
    EXPECT_EQ(Draws(10), reference);
}

}  // namespace

// The weighted pick, child component lookups, the shuffle and group filters.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/EntitySerializer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiComponents.h"
#include "framework/utility/GroupFilter.h"
#include "framework/utility/Utils.h"

using Vantor::Utils;

namespace {

// Every draw RandomIndex can make (1 .. sum-1), mapped to the index it picks.
std::vector<int> PicksForEveryDraw(const std::vector<int>& area) {
    // The sum is the exclusive upper end of the draw, so weights {3, 1} give r = 1, 2, 3, and a
    // sum of 0 or 1 gives no draw.
    const int sum = std::accumulate(area.begin(), area.end(), 0);
    std::vector<int> picks;
    for (int r = 1; r < sum; ++r) picks.push_back(Utils::IndexOfDraw(area, r));
    return picks;
}

TEST(RandomIndexTest, MapsEveryPossibleDrawToItsIndex) {
    struct Case {
        std::vector<int> area;
        std::vector<int> picks;  // for r = 1, 2, ..., sum - 1
    };
    // The picks fit one rule: the first index whose running total exceeds r. For {2, 0, 3} the
    // totals are 2, 2, 5, so r = 1 picks index 0, while r = 2 passes both 2s and picks index 2.
    const Case cases[] = {
        {{1, 1}, {1}},                    // a first weight of 1 is never chosen
        {{3, 1}, {0, 0, 1}},              // 2 chances in 3 for the first
        {{0, 5}, {1, 1, 1, 1}},
        {{2, 0, 3}, {0, 2, 2, 2}},        // a zero weight is skipped
        {{1}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PicksForEveryDraw(c.area), c.picks) << ::testing::PrintToString(c.area);
    }
    // Outside the draw range nothing matches.
    EXPECT_EQ(Utils::IndexOfDraw(std::vector<int>{3, 1}, 4), -1);
}

TEST(RandomIndexTest, DrawsOnceFromTheEngineRangeOneToSum) {
    const std::vector<int> area{4, 2, 7, 1};
    Engine::Random::Seed(20240611);
    for (int i = 0; i < 200; ++i) {
        // Peeks at the coming draw: save the state, draw, then put the state back so that
        // RandomIndex starts from the same point. Without the restore the two sides would use
        // different draws.
        const Engine::Random::State before = Engine::Random::GetState();
        // 14 is the sum 4 + 2 + 7 + 1 and must change along with the weights.
        const int r = Engine::Random::Range(1, 14);
        Engine::Random::SetState(before);
        EXPECT_EQ(Utils::RandomIndex(area), Utils::IndexOfDraw(area, r));
        // Shows that RandomIndex really advanced the shared generator.
        EXPECT_NE(Engine::Random::GetState(), before);
    }
    // These sums are 0, 1 and 0, so no r from 1 up to below the sum exists and the answer is -1.
    for (const std::vector<int>& neverPicks : {std::vector<int>{}, std::vector<int>{1}, std::vector<int>{0, 0}}) {
        EXPECT_EQ(Utils::RandomIndex(neverPicks), -1);
    }
}

// Two empty component types, so that a lookup by type has something to pass over.
class Marker : public Engine::Component {};
class Other : public Engine::Component {};

TEST(FindChildrenComponentTest, LooksAtDirectChildrenInOrder) {
    Engine::Application app;
    Engine::Entity* root = Engine::Entity::Create("root");
    Marker* first = Engine::Entity::Create("a", root)->AddComponent<Marker>();
    Engine::Entity::Create("b", root)->AddComponent<Other>();
    Engine::Entity* hidden = Engine::Entity::Create("c", root);
    Marker* inactive = hidden->AddComponent<Marker>();
    // Switches off the entity, not the component; the lookup's second argument decides whether
    // such children count.
    hidden->SetActive(false);
    Engine::Entity* d = Engine::Entity::Create("d", root);
    Marker* last = d->AddComponent<Marker>();
    // This marker and the one on the root itself must both stay out of the results, as neither
    // sits on a direct child.
    Engine::Entity::Create("grandchild", d)->AddComponent<Marker>();
    root->AddComponent<Marker>();

    // Leaving out the second argument gives the same result as true: inactive children are
    // included.
    EXPECT_EQ(Utils::FindChildrenComponent<Marker>(*root), (std::vector<Marker*>{first, inactive, last}));
    EXPECT_EQ(Utils::FindChildrenComponent<Marker>(*root, true), (std::vector<Marker*>{first, inactive, last}));
    EXPECT_EQ(Utils::FindChildrenComponent<Marker>(*root, false), (std::vector<Marker*>{first, last}));
    // A child that is active itself counts even when the root is switched off.
    root->SetActive(false);
    EXPECT_EQ(Utils::FindChildrenComponent<Marker>(*root, false), (std::vector<Marker*>{first, last}));
}

TEST(GetDisorderListTest, ShufflesAPermutationAndReplaysFromTheSeed) {
    std::vector<int> base(20);
    std::iota(base.begin(), base.end(), 0);
    Engine::Random::Seed(7);
    std::vector<int> once = base;
    Utils::GetDisorderList(once);
    // Seeding again with the same value replays the same draws, so both shuffles must agree.
    Engine::Random::Seed(7);
    std::vector<int> again = base;
    Utils::GetDisorderList(again);
    EXPECT_EQ(once, again);
    // Holds for this fixed seed; a shuffle may in principle return its input order.
    EXPECT_NE(once, base);
    EXPECT_TRUE(std::is_permutation(once.begin(), once.end(), base.begin()));
}

TEST(GroupFilterTest, ElementFiltersFirstThenCollectionFiltersUntilEmpty) {
    Vantor::GroupFilter<int> filter;
    int collectionCalls = 0;
    filter.AddFilter([](const int& v) { return v % 2 == 0; })
        .AddFilter([](const int& v) { return v > 2; })
        .AddColletionFilter([&](std::vector<int> list) {
            ++collectionCalls;
            // The size check keeps begin() + 2 from running past the end of a shorter list.
            if (list.size() > 2) list.erase(list.begin() + 2, list.end());
            return list;
        })
        .AddColletionFilter([&](std::vector<int> list) {
            ++collectionCalls;
            std::reverse(list.begin(), list.end());
            return list;
        });
    // The element filters leave {4, 6, 8}, the first collection filter cuts that to {4, 6} and the
    // second reverses it. In the other order the result would be {8, 6}.
    EXPECT_EQ(filter.Get({1, 2, 4, 6, 8, 9}), (std::vector<int>{6, 4}));
    EXPECT_EQ(collectionCalls, 2);
    collectionCalls = 0;
    // 1 and 3 are odd and 2 is not above 2, so nothing is left and neither collection filter runs.
    EXPECT_TRUE(filter.Get({1, 2, 3}).empty());
    EXPECT_EQ(collectionCalls, 0);
}

}  // namespace

namespace {

TEST(UtilsScreenTest, WorldToScreenPosIsCentredOnTheScreen) {
    Engine::Application app;
    Engine::Screen::Size(540, 1170);
    // Comes before the JSON below, which names UI components by their type.
    Engine::RegisterUiComponents();
    auto tmpl = Engine::EntitySerializer::FromJson(nlohmann::json::parse(R"({"name": "UICanvas", "rect": {},
        "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
        "children": [{"name": "ore", "rect": {"position": [200, -400], "size": [10, 10]}}]})"), "t");
    Engine::Entity* root = Engine::Entity::Instantiate(*tmpl);
    Engine::Vec2 p = Vantor::Utils::WorldToScreenPos(*root->FindChild("ore"));
    // 200 layout units right and 400 down at half scale: (100, 200) from the centre.
    EXPECT_NEAR(p.x, 100, 1e-3);
    // The sign flips: layout y of -400 lies below the centre, while the result counts downwards as
    // positive.
    EXPECT_NEAR(p.y, 200, 1e-3);
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    Engine::Screen::Reset();
}

}  // namespace

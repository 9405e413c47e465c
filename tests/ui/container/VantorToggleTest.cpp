// The toggle group's click rules and the grid placement.

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/ui/Toggle.h"
#include "framework/FrameworkTestSupport.h"
#include "ui/container/TransformGrid.h"
#include "ui/container/VantorSelectBar.h"
#include "ui/container/VantorToggle.h"

namespace {

using Engine::Entity;
using Vantor::VantorToggle;

// Checks what a click does to a toggle in each switch-off mode, how a bar passes its handler and
// positions on to its toggles, and where a grid puts its items. The toggles are real entities with
// a VantorToggle and an engine Toggle on the same object, and that order of adding them matters.
// Clicks are sent straight to OnPointerClick(), so no screen position is involved. The fixture's
// log is used to tell a correct setup from a wrong one.
class VantorToggleTest : public FrameworkTest::FrameworkFixture {
protected:
    // A toggle object with its "Normal" and "Select" roots.
    static VantorToggle* MakeToggle(Entity* parent, const char* name, bool on) {
        Entity* e = Entity::Create(name, parent, true);
        Entity::Create("Normal", e, true);
        Entity::Create("Select", e, true);
        // Must be added before the Toggle: the other way round logs an error, as
        // WrongComponentOrderIsReported shows.
        auto* vt = e->AddComponent<VantorToggle>();
        e->AddComponent<Engine::Toggle>()->SetIsOnWithoutNotify(on);
        return vt;
    }
};

TEST_F(VantorToggleTest, ClickOnAnOnToggleFollowsTheSwitchOffRule) {
    struct Case {
        bool canSwitchOff;
        bool whileOnHandler;
        bool onAfter;
        int whileOnCalls;
    };
    // Each case clicks a toggle that is already on. With canSwitchOff it goes off; without, it
    // stays on and nothing is called. A while-on handler takes precedence over canSwitchOff: the
    // toggle stays on and that handler runs once.
    for (const Case& c : {Case{true, false, false, 0}, Case{false, false, true, 0}, Case{true, true, true, 1}}) {
        SCOPED_TRACE(testing::Message() << c.canSwitchOff << c.whileOnHandler);
        Entity* parent = Entity::Create("group", nullptr, true);
        VantorToggle* vt = MakeToggle(parent, "t", false);
        Frame();  // started: it listens to its toggle
        // Switched on before Init() hands over the handlers, so this change cannot add to the
        // click count.
        vt->GetComponent<Engine::Toggle>()->IsOn(true);
        int clicks = 0;
        int whileOn = 0;
        Vantor::VantorToggleHandler onClick = [&clicks](VantorToggle&) { ++clicks; };
        if (c.whileOnHandler) {
            vt->Init(onClick, [&whileOn](VantorToggle&) { ++whileOn; }, 3, c.canSwitchOff);
        } else {
            vt->Init(onClick, 3, c.canSwitchOff);
        }
        vt->OnPointerClick({});
        EXPECT_EQ(vt->GetCurSelect(), c.onAfter);
        EXPECT_EQ(whileOn, c.whileOnCalls);
        // The ordinary click handler stays silent in all three cases, as the toggle was on before
        // the click.
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(vt->GetEntity().FindChild("Select")->ActiveSelf(), c.onAfter);
        EXPECT_EQ(vt->GetEntity().FindChild("Normal")->ActiveSelf(), !c.onAfter);
        // Inf() holds the value given to Init() as a std::any; the cast throws unless it is
        // exactly an int.
        EXPECT_EQ(std::any_cast<int>(vt->Inf()), 3);
        Entity::DestroyImmediate(parent);
    }
}

TEST_F(VantorToggleTest, BarHandsItsHandlersAndPositionsToItsToggles) {
    Entity* barEntity = Entity::Create("bar", nullptr, true);
    barEntity->SetActive(false);  // configure before the bar is created
    std::vector<VantorToggle*> toggles;
    for (const char* name : {"a", "b", "c"}) toggles.push_back(MakeToggle(barEntity, name, false));
    auto* bar = barEntity->AddComponent<Vantor::VantorSelectBar>();
    std::vector<int> clicked;
    // The bar numbers its toggles from 0 in child order, and each one carries its number in Inf().
    bar->OnClickEvent = [&clicked](VantorToggle& t) { clicked.push_back(std::any_cast<int>(t.Inf())); };
    barEntity->SetActive(true);
    // The toggles took the handler when the bar was activated, so the clicks below still reach it.
    bar->OnClickEvent = nullptr;  // later changes do not reach the toggles

    // Toggle "c" reports 2 and "a" reports 0, in the order of the clicks.
    toggles[2]->OnPointerClick({});
    toggles[0]->OnPointerClick({});
    EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
    EXPECT_TRUE(toggles[0]->GetCurSelect());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(VantorToggleTest, WrongComponentOrderIsReported) {
    Entity* e = Entity::Create("late", nullptr, true);
    e->AddComponent<Engine::Toggle>();
    e->AddComponent<VantorToggle>();
    // The error is logged while the component is being added; no frame has to run first.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error),
              std::vector<std::string>{"VantorToggle must come before the Toggle to get its clicks: late"});
}

TEST_F(VantorToggleTest, GridFillsLinesInItsDirection) {
    Entity* gridEntity = Entity::Create("grid");
    gridEntity->GetTransform().Position({1, 2, 0});
    auto* grid = gridEntity->AddComponent<Vantor::TransformGrid>();
    grid->lineNum = 3;
    grid->spacing = {10, -5};
    grid->startPos = {0.5f, 0.25f, 0};
    struct Case {
        Vantor::TransformGrid::Direction direction;
        int n;
        Engine::Vec3 expected;
    };
    using D = Vantor::TransformGrid::Direction;
    // PositionOf() counts from 1 and starts at the grid's position plus startPos, (1.5, 2.25),
    // with z at -0.1. Horizontally, item 4 is the first of the second line of three: y = 2.25 - 5
    // = -2.75. Vertically it opens the second column, x = 1.5 + 10 = 11.5, while item 3 is two
    // steps down, y = 2.25 - 10 = -7.75.
    for (const Case& c : {Case{D::Horizontal, 1, {1.5f, 2.25f, -0.1f}}, Case{D::Horizontal, 3, {21.5f, 2.25f, -0.1f}},
                          Case{D::Horizontal, 4, {1.5f, -2.75f, -0.1f}}, Case{D::Vertical, 4, {11.5f, 2.25f, -0.1f}},
                          Case{D::Vertical, 3, {1.5f, -7.75f, -0.1f}}}) {
        grid->direction = c.direction;
        EXPECT_EQ(grid->PositionOf(c.n), c.expected) << c.n;
    }
    grid->direction = D::Horizontal;
    std::vector<Entity*> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(Entity::Create("item"));
        grid->AddItem(items.back());
    }
    EXPECT_EQ(items[3]->GetTransform().Position(), grid->PositionOf(4));
    grid->RemoveItemByIndex(0);
    // Three items are left, so index 9 is out of range and changes nothing.
    grid->RemoveItemByIndex(9);
    // The removed entity is marked, not yet freed, so its pointer can still be read here.
    EXPECT_TRUE(items[0]->IsMarkedForDestroy());
    EXPECT_EQ(grid->itemList().size(), 3u);
    EXPECT_EQ(items[1]->GetTransform().Position(), grid->PositionOf(1)) << "the rest moved up";
    grid->RemoveItemByRef(items[3]);
    EXPECT_EQ(grid->itemList().size(), 2u);
}

}  // namespace

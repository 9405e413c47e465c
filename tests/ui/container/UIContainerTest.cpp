// Containers reuse parked items last-parked-first, and the horizontal
// selection bar lays out and animates its buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "framework/FrameworkTestSupport.h"
#include "ui/container/SelectionBar.h"
#include "ui/container/UIContainer.h"
#include "ui/container/UIContainerMono.h"

namespace {

using Engine::Entity;
using Vantor::UINode;

// Exercises item lists that copy a hidden template and park released items for reuse, then the
// selection bar that can be built on such a list. The same reuse order is checked for the node
// container, whose items are UINode wrappers, and for the component container, whose items are
// behaviours on the entities themselves. The bar tests inherit the container fixture and its
// panel, and they step frames until the animations have settled before they compare positions.
// Objects are built in code under one root, and nodes are then fetched from it by name.
class ItemBehaviour : public Vantor::BaseBehaviour {};

class UIContainerTest : public FrameworkTest::FrameworkFixture {
protected:
    // Registers the component types first, then makes the panel and binds a node to it; the tests
    // find their lists and bars by name through that node.
    UIContainerTest() {
        Engine::RegisterUiComponents();
        Engine::ComponentRegistry::Register<ItemBehaviour>("ContainerTestItem");
        Engine::ComponentRegistry::Register<Vantor::UINodeRef>("UINodeRef");
        rootEntity = Entity::Create("Panel", nullptr, true);
        root = UINode::Bind<UINode>(*rootEntity);
    }
    // A container object with a "Template" child named `item`.
    Entity* MakeList(const char* name) {
        Entity* list = Entity::Create(name, rootEntity, true);
        Entity* tmpl = Entity::Create("Template", list, true);
        tmpl->AddComponent<Engine::Image>();
        // Gives each copy a behaviour of a known class, which the component container hands out as
        // its item.
        tmpl->AddComponent<ItemBehaviour>();
        return list;
    }
    Entity* rootEntity = nullptr;
    std::shared_ptr<UINode> root;
};

TEST_F(UIContainerTest, NodeContainerReusesTheLastReleasedFirst) {
    MakeList("list");
    auto list = root->Get<Vantor::UIContainer>("list");
    ASSERT_NE(list->tran_template(), nullptr);
    // MakeList() leaves the template active, so it was the container that switched it off.
    EXPECT_FALSE(list->tran_template()->ActiveSelf());
    ASSERT_NE(list->tran_hideRoot(), nullptr) << "the hide root is made when missing";

    list->CreatSizeTemplate<UINode>(3);
    ASSERT_EQ(list->Count(), 3u);
    std::vector<Entity*> objects;
    // Holding the old nodes lets the test ask them later whether they were destroyed, and rules
    // out that a new node gets the same address as a freed one.
    std::vector<std::shared_ptr<UINode>> oldNodes;
    for (size_t i = 0; i < 3; ++i) {
        oldNodes.push_back(list->GetItemByIndex<UINode>(i));
        objects.push_back(oldNodes.back()->gameObject());
        EXPECT_TRUE(objects.back()->ActiveSelf());
        EXPECT_EQ(objects.back()->Parent(), list->gameObject());
    }
    // Each release moves the rest up, so taking index 0 three times parks objects 0, 1 and 2 in
    // that order, once through Release() and twice by index.
    list->ReleaseByIndex(0);
    list->Release(list->GetItemByIndex<UINode>(0));
    list->ReleaseByIndex(0);
    EXPECT_EQ(list->Count(), 0u);
    EXPECT_EQ(list->SpareCount(), 3u);
    // Parked objects are switched off and moved under the hide root, not destroyed.
    for (Entity* o : objects) {
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_EQ(o->Parent(), list->tran_hideRoot());
    }
    auto a = list->AddOneTemplate<UINode>();
    auto b = list->AddOneTemplate<UINode>();
    // Object 2 was parked last, so it comes back first, then object 1; object 0 remains as the one
    // spare.
    EXPECT_EQ(a->gameObject(), objects[2]);
    EXPECT_EQ(b->gameObject(), objects[1]);
    EXPECT_EQ(a->gameObject()->Parent(), list->gameObject());
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    EXPECT_NE(a, oldNodes[2]) << "a reused object gets a fresh node";
    EXPECT_TRUE(oldNodes[2]->IsDestroyed());
    EXPECT_EQ(list->SpareCount(), 1u);
    EXPECT_EQ(list->GetItemByIndex<Vantor::SelectionBarTemplate>(0), nullptr) << "wrong class reads as none";
    // Two items are in use, so index 5 is out of range and gives null instead of failing.
    EXPECT_EQ(list->GetItemByIndex<UINode>(5), nullptr);
}

TEST_F(UIContainerTest, ComponentContainerReusesTheLastReleasedFirst) {
    Entity* listEntity = MakeList("list");
    auto* list = listEntity->AddComponent<Vantor::UIContainerMono>();
    list->CreatSizeTemplate<ItemBehaviour>(3);
    ASSERT_EQ(list->Count(), 3u);
    std::vector<ItemBehaviour*> items;
    for (size_t i = 0; i < 3; ++i) items.push_back(list->GetItemByIndex<ItemBehaviour>(i));
    // Clear() parks the items in list order, as the single releases do in the node test, so the
    // last one is again the first to return.
    list->Clear();
    EXPECT_EQ(list->SpareCount(), 3u);
    // The behaviour lives on the reused entity, so the very same pointer comes back; the node
    // container wraps the entity in a new node instead.
    EXPECT_EQ(list->AddOneTemplate<ItemBehaviour>(), items[2]);
    EXPECT_EQ(list->AddOneTemplate<ItemBehaviour>(), items[1]);
    EXPECT_EQ(items[1]->GetEntity().Parent(), listEntity);
    // TransformRect() gives the template's rect, not that of the container object.
    EXPECT_EQ(list->TransformRect(), list->tran_template()->GetRect());
}

class SelectionBarTest : public UIContainerTest {
protected:
    // A 400-wide bar with three 100-wide buttons under "Btns", each with an "Icon".
    std::shared_ptr<Vantor::SelectionBar> MakeBar() {
        Entity* bar = Entity::Create("bar", rootEntity, true);
        bar->GetRect()->SizeDelta({400, 80});
        Entity* btns = Entity::Create("Btns", bar, true);
        for (const char* name : {"Template", "Template (1)", "Template (2)"}) {
            Entity* b = Entity::Create(name, btns, true);
            b->GetRect()->SizeDelta({100, 80});
            b->AddComponent<Engine::Image>();
            b->AddComponent<Engine::Button>();
            Entity::Create("Icon", b, true)->AddComponent<Engine::Image>();
        }
        Entity::Create("Cursor", bar, true);
        // The object tree is finished before the bar node is fetched; the settings below follow at
        // once, ahead of the first selection.
        auto node = root->Get<Vantor::SelectionBar>("bar");
        node->baseSize = {100, 80};
        node->spacing = 10;
        node->needCursor(true);
        return node;
    }
};

TEST_F(SelectionBarTest, SelectedButtonGrowsAndPushesTheOthers) {
    auto bar = MakeBar();
    ASSERT_EQ(bar->allBtns().size(), 3u);
    // The left edge of the 400-wide bar, counted from its centre.
    EXPECT_EQ(bar->basePos().x, -200.0f);
    std::vector<int> raised;
    bar->selectEvent.Add([&raised](int i) { raised.push_back(i); });

    // A tap on the second button selects it.
    ASSERT_TRUE(bar->allBtns()[1]->btn_change()->Click());
    EXPECT_EQ(bar->curSelect(), 1);
    EXPECT_EQ(raised, std::vector<int>{1});
    EXPECT_TRUE(bar->allBtns()[1]->InSelect());
    Frames(40);  // longer than changeTime
    // Centres from the left edge with button 1 grown to 120 and gaps of 10: 50, then 100 + 10 + 60
    // = 170, then 230 + 10 + 50 = 290. Button 2 alone is pushed aside; button 0 stays where it
    // was.
    const float xs[] = {50, 170, 290};
    const float widths[] = {100, 120, 100};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Engine::RectTransform* rect = bar->allBtns()[i]->ButtonRect();
        EXPECT_NEAR(rect->LocalPosition().x, -200 + xs[i], 1e-3);
        EXPECT_NEAR(rect->SizeDelta().x, widths[i], 1e-3);
        const bool selected = i == 1;
        const auto* button = bar->allBtns()[i].get();
        EXPECT_NEAR(button->iconRect()->LocalPosition().y, button->basePos().y + (selected ? 10 : 0), 1e-3);
        EXPECT_NEAR(button->iconRect()->LocalScale().x, selected ? 1.2f : 1.0f, 1e-4);
    }
    // The selected centre of 170, less the 200 to the bar's middle, gives -30.
    EXPECT_NEAR(bar->cursorTran()->LocalPosition().x, -30, 1e-3);
    EXPECT_NEAR(bar->cursorTran()->SizeDelta().x, 120, 1e-3);

    // Selecting it again re-runs the animation but nothing is far enough to move.
    bar->SetSelect(1);
    // SetSelect() raises the event just as a tap does, even when the selection stays the same.
    EXPECT_EQ(raised, (std::vector<int>{1, 1}));
    for (const auto& button : bar->allBtns()) EXPECT_EQ(button->RunningTweens(), 0u);
    EXPECT_EQ(bar->RunningTweens(), 2u) << "only the cursor's two tweens";
}

TEST_F(SelectionBarTest, NewSelectionKillsTheRunningAnimation) {
    auto bar = MakeBar();
    bar->SetSelect(2);
    // Five frames leave button 2 partly grown, so the next selection arrives in the middle of its
    // animation.
    Frames(5);
    bar->SetSelect(0);
    Frames(40);
    EXPECT_NEAR(bar->allBtns()[0]->ButtonRect()->SizeDelta().x, 120, 1e-3);
    // If the first animation went on, its tweens would still pull button 2 towards a width of 120
    // and its icon towards a scale of 1.2.
    EXPECT_NEAR(bar->allBtns()[2]->ButtonRect()->SizeDelta().x, 100, 1e-3);
    EXPECT_NEAR(bar->allBtns()[2]->iconRect()->LocalScale().x, 1.0f, 1e-4);
}

TEST_F(SelectionBarTest, ContainerBarMakesButtonsOnDemand) {
    Entity* barEntity = Entity::Create("bar", rootEntity, true);
    // MakeList() puts its list directly under the panel, so the list is moved into the bar and
    // renamed to "Btns", the name the bar expects.
    Entity* btns = MakeList("unused");
    btns->SetParent(barEntity, false);
    btns->Name("Btns");
    // The template gets its icon and button before the first copy is made, so that the copies have
    // them as well.
    Entity::Create("Icon", btns->FindChild("Template"), true);
    btns->FindChild("Template")->AddComponent<Engine::Button>();
    auto bar = root->Get<Vantor::SelectionBar>("bar");
    ASSERT_NE(bar->btnContainer(), nullptr);
    bar->EnsureSize(4);
    ASSERT_EQ(bar->allBtns().size(), 4u);
    // Unlike the component flavour, node buttons answer a click without a frame in between.
    bar->allBtns()[3]->btn_change()->Click();
    EXPECT_EQ(bar->curSelect(), 3);
    bar->EnsureSize(2);
    EXPECT_EQ(bar->allBtns().size(), 2u);
    // Two of the four buttons are parked, ready for the next growth.
    EXPECT_EQ(bar->btnContainer()->SpareCount(), 2u);
}

}  // namespace

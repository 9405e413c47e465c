// Binding nodes by path: one node per object, the first class wins, the
// active switch hooks, and node lifetime tied to the object.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/FrameworkTestSupport.h"
#include "ui/node/UIButton.h"
#include "ui/node/UIImage.h"
#include "ui/node/UINode.h"
#include "ui/node/UISimpleButton.h"

namespace {

using Engine::Entity;
using Vantor::UINode;

// A button node that counts its hooks.
class CountingButton : public Vantor::UIButton {
public:
    // Runs the base set-up first, then counts. The count shows whether a repeated Get initialises
    // the node again.
    void Init(const std::any& param) override {
        UIButton::Init(param);
        ++inits;
    }
    // The hooks append letters in the order they run, so "DE" means disabled and then enabled.
    void OnEnable() override { hooks += "E"; }
    void OnDisable() override { hooks += "D"; }
    int inits = 0;
    std::string hooks;
};

// Builds the tree Panel/buttons/ok, with an Image and a Button on "ok", and binds a plain node to
// Panel. The tests reach everything else through `root`, with paths relative to Panel such as
// "buttons/ok".
class UINodeTest : public FrameworkTest::FrameworkFixture {
protected:
    UINodeTest() {
        rootEntity = Entity::Create("Panel", nullptr, true);
        // The inner Create makes "buttons" under the panel and returns it as the parent of "ok".
        Entity* ok = Entity::Create("ok", Entity::Create("buttons", rootEntity, true), true);
        ok->AddComponent<Engine::Image>();
        ok->AddComponent<Engine::Button>();
        root = UINode::Bind<UINode>(*rootEntity);
    }
    Entity* rootEntity = nullptr;
    std::shared_ptr<UINode> root;
};

TEST_F(UINodeTest, BindingIsIdempotentAndTheFirstClassWins) {
    auto first = root->Get<CountingButton>("buttons/ok", 7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->srcButton(), rootEntity->FindChild("buttons/ok")->GetComponent<Engine::Button>());
    // The node already exists, so the parameter 8 goes unused: Init is not run again and `inits`
    // stays at 1.
    auto second = root->Get<CountingButton>("buttons/ok", 8);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(first->hooks, "E") << "a new node on an active object is enabled once";
    // A base class of the bound one finds it too; so does the untyped form.
    EXPECT_EQ(root->Get<Vantor::UIButton>("buttons/ok"), first);
    EXPECT_EQ(root->Get("buttons/ok"), first);

    // Written out instead of EXPECT_THROW because the message is checked too. It says that Get
    // bound a different type to the same UI node.
    try {
        root->Get<Vantor::UIImage>("buttons/ok");
        ADD_FAILURE() << "no error";
    } catch (const Vantor::VantorFrameworkException& e) {
        EXPECT_EQ(e.Message(), "对同一UI节点Get绑定不同类型");
    }
    // A path that leads to no object gives null in both forms; only a type conflict throws.
    EXPECT_EQ(root->Get("nothing/here"), nullptr);
    EXPECT_EQ(root->Get<Vantor::UIImage>("nothing"), nullptr);
}

TEST_F(UINodeTest, UntypedBindingMakesAPlainNodeThatTypedBindingRejects) {
    auto plain = root->Get("buttons");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->gameObject(), rootEntity->FindChild("buttons"));
    EXPECT_EQ(plain->rectTransform(), rootEntity->FindChild("buttons")->GetRect());
    EXPECT_EQ(root->Get<UINode>("buttons"), plain);
    // The untyped Get has fixed the class as plain UINode. UIImage is more specific, so the
    // existing node cannot serve as one.
    EXPECT_THROW(root->Get<Vantor::UIImage>("buttons"), Vantor::VantorFrameworkException);
}

TEST_F(UINodeTest, SetActiveCallsHooksOnlyOnAChange) {
    auto button = root->Get<CountingButton>("buttons/ok");
    // Binding on an active object has already recorded an "E", which would shift each expected
    // string below.
    button->hooks.clear();
    struct Step {
        bool active;
        const char* hooksAfter;
    };
    // The strings accumulate from an active start: true changes nothing and gives "", false gives
    // "D", a repeated false still "D", and true again "DE".
    for (const Step& s : {Step{true, ""}, Step{false, "D"}, Step{false, "D"}, Step{true, "DE"}}) {
        button->SetActive(s.active);
        EXPECT_EQ(button->ActiveSelf(), s.active);
        EXPECT_EQ(button->hooks, s.hooksAfter);
    }
}

TEST_F(UINodeTest, DestroyingTheObjectEndsTheNodeAndItsTimers) {
    auto button = root->Get<CountingButton>("buttons/ok");
    int ticks = 0;
    // With 0.0f the timer has ticked by the end of one Frame, so the check below proves it was
    // running before the destruction.
    button->StartTimer([&ticks](Vantor::ITimer&) { ++ticks; }, 0.0f);
    Frame();
    EXPECT_GT(ticks, 0);
    // Destroys the panel, not the button's own object, so the button's node has to end through its
    // ancestor.
    Entity::Destroy(rootEntity);
    Frame();  // the object goes at the end of this frame
    EXPECT_TRUE(button->IsDestroyed());
    // Taken after the destroying frame, since the timer may still tick during it. From here on the
    // count must stand still.
    const int before = ticks;
    EXPECT_TRUE(root->IsDestroyed()) << "an ancestor's destruction ends its node too";
    Frames(3);
    EXPECT_EQ(ticks, before);
}

TEST_F(UINodeTest, CloseDestroysObjectAndNode) {
    auto button = root->Get<CountingButton>("buttons/ok");
    // Close ends the node at once but the object goes only in the next Frame, so a Ref is needed
    // to ask about it afterwards.
    Engine::Ref<Entity> object = button->gameObject();
    button->Close();
    EXPECT_TRUE(button->IsDestroyed());
    Frame();
    EXPECT_TRUE(object.Empty());
    EXPECT_EQ(root->Get("buttons/ok"), nullptr);
}

TEST_F(UINodeTest, SimpleButtonWithoutCaptionStillTakesClicks) {
    Entity* bare = Entity::Create("bare", rootEntity, true);
    bare->AddComponent<Engine::Image>();
    bare->AddComponent<Engine::Button>();
    Entity* captioned = Entity::Create("captioned", rootEntity, true);
    captioned->AddComponent<Engine::Button>();
    // The caption is found on a child named "Text"; "bare" has no such child, so its srcText is
    // null.
    Entity::Create("Text", captioned, true)->AddComponent<Engine::StyledText>();

    auto plain = root->Get<Vantor::UISimpleButton>("bare");
    EXPECT_EQ(plain->srcText(), nullptr);
    int clicks = 0;
    // A listener id other than 0 means the listener was accepted.
    EXPECT_NE(plain->AddListener([&clicks] { ++clicks; }), 0);
    EXPECT_TRUE(plain->srcButton()->Click());
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(root->Get<Vantor::UISimpleButton>("captioned")->srcText(), nullptr);
}

struct Refresh : Vantor::BaseEvent {};

// A node that handles an event with one of its own methods.
class RefreshingNode : public UINode {
public:
    // Static, so it can still be read after the node is freed. The test therefore resets it first.
    static inline int refreshes = 0;
    // The handler is registered with a raw `this`, so it must be removed before the node is freed.
    void Init(const std::any&) override { AddEvent<Refresh>(this, &RefreshingNode::OnRefresh); }
    void OnRefresh(Refresh&) { ++refreshes; }
};

// Hidden tabs bind their nodes while inactive; such an object never starts
// its components, yet destroying it must still end its node's handlers.
TEST_F(UINodeTest, ANodeOnAnObjectThatWasNeverActiveLeavesNoHandlerBehind) {
    RefreshingNode::refreshes = 0;
    Entity* hidden = Entity::Create("hiddenTab", rootEntity, true);
    hidden->SetActive(false);
    // The shared pointer returned by Get dies with this statement. The weak one adds no owner, so
    // it expires when the object lets its node go.
    std::weak_ptr<RefreshingNode> node = root->Get<RefreshingNode>("hiddenTab");
    ASSERT_FALSE(node.expired());
    scene()->SendEvent<Refresh>();
    // The node receives the event although its object is inactive, so there is a live handler for
    // the destruction to remove.
    EXPECT_EQ(RefreshingNode::refreshes, 1);

    Entity::Destroy(hidden);
    Frame();
    EXPECT_TRUE(node.expired()) << "the object held the only reference";
    scene()->SendEvent<Refresh>();  // reached freed memory before
    EXPECT_EQ(RefreshingNode::refreshes, 1);
    // An unchanged count alone could also come from a handler that is skipped. This shows that the
    // registration itself is gone.
    EXPECT_EQ(scene()->Loop().Handlers().count(typeid(Refresh)), 0u);
}

}  // namespace

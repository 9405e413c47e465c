// The component selection bar lays out, animates and reports selections as
// the node one does (both driven through the same template and table), and
// makes its buttons on demand from a component container.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EntitySerializer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"
#include "framework/FrameworkTestSupport.h"
#include "ui/UiNodeRegistration.h"
#include "ui/container/SelectionBar.h"
#include "ui/container/SelectionBarMono.h"

namespace {

using Engine::Entity;
using Engine::RectTransform;

// A bar 400 wide with three 100 × 80 buttons "Template", "Template (1)",
// "Template (2)" under "Btns", each with an "Icon", and a "Cursor"; with
// `mono` the bar and buttons carry their components (baseSize 100 × 80,
// spacing 10, cursor on).
std::string BarJson(bool mono) {
    // Builds the buttons as one comma-separated list, to be dropped into the "children" array of
    // "Btns" below.
    std::string buttons;
    for (const char* name : {"Template", "Template (1)", "Template (2)"}) {
        // The separator goes in front of each button but the first; a trailing comma would make
        // the JSON invalid.
        if (!buttons.empty()) buttons += ", ";
        buttons += std::string(R"({"name": ")") + name + R"(", "rect": {"size": [100, 80]},
          "components": [{"type": "Image"}, {"type": "Button"})" +
                   (mono ? R"(, {"type": "SelectionBarTemplateMono"})" : "") + R"(],
          "children": [{"name": "Icon", "rect": {"size": [40, 40]}, "components": [{"type": "Image"}]}]})";
    }
    // For the node flavour this is empty, which leaves a valid, empty "components" array. The
    // button's optional component above needs its own leading comma because it follows two others.
    const std::string barComponent =
        mono ? R"({"type": "SelectionBarMono", "baseSize": [100, 80], "spacing": 10, "needCursor": true})" : "";
    return R"({"name": "bar", "rect": {"size": [400, 80]}, "components": [)" + barComponent + R"(],
      "children": [{"name": "Btns", "rect": {"size": [400, 80]}, "children": [)" + buttons + R"(]},
                   {"name": "Cursor", "rect": {"size": [10, 10]}}]})";
}

// What the checks need of a bar, whichever flavour it is.
struct BarView {
    // The two bars are separate classes, so each check goes through a lambda that forwards to the
    // real bar. The arguments are button indexes from 0 to 2 and are not range-checked here.
    std::function<int()> curSelect;
    std::function<RectTransform*(size_t)> button;
    std::function<RectTransform*(size_t)> icon;
    // The y the icon has when its button is not selected; a selected icon sits 10 above it.
    std::function<float(size_t)> iconRestY;
    // Number of tweens still running on one button; 0 means a selection found nothing to move.
    std::function<size_t(size_t)> iconTweens;
    std::function<RectTransform*()> cursor;
    std::function<void(std::function<void(int)>)> onSelect;
};

class SelectionBarMonoTest : public FrameworkTest::FrameworkFixture {
protected:
    // The component types must be registered before a test parses its JSON, as the templates name
    // them by string.
    SelectionBarMonoTest() {
        Engine::RegisterUiComponents();
        Vantor::InstallUiNodes();
    }
    // Parses the template and hands the finished tree over with no parent; the returned entity is
    // the "bar" object itself.
    Entity* Place(bool mono) {
        auto tree = Engine::EntitySerializer::FromJson(nlohmann::json::parse(BarJson(mono)), "test");
        return Engine::EntitySerializer::Adopt(std::move(tree), nullptr);
    }
    // Places the plain template under a fresh panel, because the node is looked up by the name
    // "bar" from a bound root. The size, spacing and cursor settings are made in code here, while
    // the component flavour reads the same values from its JSON.
    BarView NodeBar() {
        Entity* root = Entity::Create("Panel", nullptr, true);
        Place(false)->SetParent(root, false);
        auto bar = Vantor::UINode::Bind<Vantor::UINode>(*root)->Get<Vantor::SelectionBar>("bar");
        bar->baseSize = {100, 80};
        bar->spacing = 10;
        bar->needCursor(true);
        // The lambdas below each hold a share of the bar as well; this one keeps it alive after
        // the BarView is gone, until the fixture is destroyed.
        nodeBar = bar;
        return {[bar] { return bar->curSelect(); },
                [bar](size_t i) { return bar->allBtns()[i]->ButtonRect(); },
                [bar](size_t i) { return bar->allBtns()[i]->iconRect(); },
                [bar](size_t i) { return bar->allBtns()[i]->basePos().y; },
                [bar](size_t i) { return bar->allBtns()[i]->RunningTweens(); },
                [bar] { return bar->cursorTran(); },
                [bar](std::function<void(int)> f) { bar->selectEvent.Add(std::move(f)); }};
    }
    // Here the bar is a component owned by the placed entity, so the lambdas capture a raw pointer
    // and are valid as long as that entity lives.
    BarView MonoBar() {
        auto* bar = Place(true)->GetComponent<Vantor::SelectionBarMono>();
        // Init() comes first and the frame second: a click sent before that frame would not reach
        // the bar.
        bar->Init();
        Frame();  // the buttons wire their clicks when their first frame starts
        return {[bar] { return bar->curSelect(); },
                [bar](size_t i) { return bar->allBtns()[i]->ButtonRect(); },
                [bar](size_t i) { return bar->allBtns()[i]->iconRect(); },
                [bar](size_t i) { return bar->allBtns()[i]->basePos().y; },
                [bar](size_t i) { return bar->allBtns()[i]->RunningTweens(); },
                [bar] { return bar->cursorTran(); },
                [bar](std::function<void(int)> f) { bar->selectEvent.Add(std::move(f)); }};
    }
    std::shared_ptr<Vantor::SelectionBar> nodeBar;
};

TEST_F(SelectionBarMonoTest, BothFlavoursLayOutAndSelectAlike) {
    struct Selection {
        int tapped;
        float xs[3];  // from the left edge
        float widths[3];
    };
    // Positions are button centres, measured from the bar's left edge. The selected button is 1.2
    // × 100 = 120 wide and the gaps are 10, so with button 1 selected the centres are 50, 100 + 10
    // + 60 = 170 and 100 + 10 + 120 + 10 + 50 = 290. The order 1, 0, 2 matters too: from the
    // second selection on, one button has to shrink back while another grows.
    const Selection selections[] = {
        {1, {50, 170, 290}, {100, 120, 100}},
        {0, {60, 180, 290}, {120, 100, 100}},
        {2, {50, 160, 280}, {100, 100, 120}},
    };
    for (bool mono : {false, true}) {
        SCOPED_TRACE(mono ? "component flavour" : "node flavour");
        BarView bar = mono ? MonoBar() : NodeBar();
        std::vector<int> raised;
        // The handler is added once per bar, so the list grows over all selections and also shows
        // an event raised twice or missed.
        bar.onSelect([&raised](int i) { raised.push_back(i); });
        std::vector<int> expectedRaised;
        for (const Selection& s : selections) {
            SCOPED_TRACE(s.tapped);
            Engine::Entity& tapped = bar.button(static_cast<size_t>(s.tapped))->GetEntity();
            ASSERT_TRUE(tapped.GetComponent<Engine::Button>()->Click());
            expectedRaised.push_back(s.tapped);
            // The selection and its event are immediate; just the layout needs the frames that
            // follow.
            EXPECT_EQ(bar.curSelect(), s.tapped);
            EXPECT_EQ(raised, expectedRaised);
            Frames(40);  // longer than changeTime
            for (size_t i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                const bool selected = static_cast<int>(i) == s.tapped;
                // The bar is 400 wide and its positions count from the centre, so its left edge is
                // at -200: a centre of 170 from the edge reads as -30.
                EXPECT_NEAR(bar.button(i)->LocalPosition().x, -200 + s.xs[i], 1e-3);
                EXPECT_NEAR(bar.button(i)->SizeDelta().x, s.widths[i], 1e-3);
                EXPECT_NEAR(bar.icon(i)->LocalPosition().y, bar.iconRestY(i) + (selected ? 10 : 0), 1e-3);
                EXPECT_NEAR(bar.icon(i)->LocalScale().x, selected ? 1.2f : 1.0f, 1e-4);
            }
            const size_t sel = static_cast<size_t>(s.tapped);
            // The cursor ends on the centre of the selected button and takes its grown width.
            EXPECT_NEAR(bar.cursor()->LocalPosition().x, -200 + s.xs[sel], 1e-3);
            EXPECT_NEAR(bar.cursor()->SizeDelta().x, 120, 1e-3);
            // The same button again: nothing is far enough to move.
            ASSERT_TRUE(tapped.GetComponent<Engine::Button>()->Click());
            // A repeated tap raises the event again, so it is recorded here and compared after the
            // next selection's tap.
            expectedRaised.push_back(s.tapped);
            // Read without a frame in between, so zero means that no tween was started, not that
            // one has already finished.
            for (size_t i = 0; i < 3; ++i) EXPECT_EQ(bar.iconTweens(i), 0u);
        }
    }
}

TEST_F(SelectionBarMonoTest, ContainerBarMakesButtonsOnDemand) {
    // One button template under "Btns", with the container that copies it.
    const char* json = R"({"name": "bar", "rect": {"size": [400, 80]},
      "components": [{"type": "SelectionBarMono", "baseSize": [100, 80], "UseContainer": true}],
      "children": [{"name": "Btns", "rect": {"size": [400, 80]}, "components": [{"type": "UIContainerMono"}],
        "children": [{"name": "Template", "rect": {"size": [100, 80]},
          "components": [{"type": "Image"}, {"type": "Button"}, {"type": "SelectionBarTemplateMono"}],
          "children": [{"name": "Icon", "rect": {"size": [40, 40]}}]}]}]})";
    Entity* object = Engine::EntitySerializer::Adopt(
        Engine::EntitySerializer::FromJson(nlohmann::json::parse(json), "test"), nullptr);
    auto* bar = object->GetComponent<Vantor::SelectionBarMono>();
    // Shows that the setting in the JSON reached the component before Init() acts on it.
    ASSERT_TRUE(bar->UseContainer);
    bar->Init();
    ASSERT_NE(bar->btnContainer(), nullptr);
    EXPECT_TRUE(bar->allBtns().empty()) << "the template itself is no button";
    // Grows the bar from no buttons to four copies of the template.
    bar->EnsureSize(4);
    ASSERT_EQ(bar->allBtns().size(), 4u);
    // The new copies need their first frame before a click on them is heard.
    Frame();
    ASSERT_TRUE(bar->allBtns()[3]->btn_change()->Click());
    EXPECT_EQ(bar->curSelect(), 3);
    // Shrinking parks the surplus instead of destroying it: from four to two leaves two spares for
    // a later growth.
    bar->EnsureSize(2);
    EXPECT_EQ(bar->allBtns().size(), 2u);
    EXPECT_EQ(bar->btnContainer()->SpareCount(), 2u);
    // The buttons that stay keep indexes without gaps, so a tap still reports the button's place
    // in the list.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(bar->allBtns()[static_cast<size_t>(i)]->Index(), i);
}

}  // namespace

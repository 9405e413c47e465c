// The language table's texts as players see them, in all ten languages:
// drawn by the real renderer into an offscreen surface with a font that has
// every glyph (the language's own or one of the fallbacks), and fitting the
// labels of every panel, the HUD and the field.

#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "KitStandIn.h"
#include "config/language/FontDefine.h"
#include "config/language/Language.h"
#include "config/language/LanguageConfig.h"
#include "config/language/LanguageManager.h"
#include "config/language/LanguageTestSupport.h"
#include "config/settings/SettingData.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Utf8.h"
#include "framework/GI.h"
#include "game/panels/BuyPropPanel.h"
#include "game/panels/MysteryPanel.h"
#include "kits/qel/CanShowResult.h"
#include "reward/BrisaHub.h"
#include "ui/alert/IAlertManager.h"
#include "ui/manager/UIManager.h"
#include "support/RewardStubs.h"

namespace {

// The keys of the language table's texts (its "Text" rows), in file order.
std::vector<std::string> TableKeys() {
    std::ifstream in(LanguageTest::LanguageTableSource());
    std::vector<std::string> keys;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        const size_t keyEnd = line.find(',');
        if (line.empty() || keyEnd == std::string::npos) continue;
        if (line.compare(keyEnd + 1, 5, "Text,") == 0) keys.push_back(line.substr(0, keyEnd));
    }
    return keys;
}

// The characters of `text` that no font of `label` draws, as "U+XXXX".
std::string MissingGlyphs(const Engine::TextLabel& label) {
    const std::string plain = label.Runs().plain;
    std::ostringstream missing;
    for (const Engine::FontRun& run : Engine::TextMeasure::FontRuns(label.GetFont(), plain)) {
        if (run.provided) continue;
        for (size_t i = run.begin; i < run.end; i += Engine::Utf8::SequenceLength(plain, i)) {
            const char32_t c = Engine::Utf8::Decode(plain, i);
            if (!Engine::TextMeasure::HasGlyph(run.font, c)) missing << " U+" << std::hex << static_cast<uint32_t>(c);
        }
    }
    return missing.str();
}

// A rewarded video ready or not, as the test says, while it lives.
class ReadyVideo : public TestSupport::StubRewardAds {
public:
    ReadyVideo() : previous_(Brisa::BrisaHub::Instance().rewordAds) { Brisa::BrisaHub::Instance().rewordAds = this; }
    ~ReadyVideo() override { Brisa::BrisaHub::Instance().rewordAds = previous_; }
    bool HasReward() const override { return ready; }
    bool ready = false;

private:
    Brisa::IZoSimpleRewardAds* previous_;
};

class LanguageTextsTest : public GameTest::GameFixture {
protected:
    ~LanguageTextsTest() override {
        Engine::Device::SetLanguageOverride(std::nullopt);
        Vantor::LanguageConfig::Load();
    }
    // Plays in `language` from now on: its column of the table.
    void Speak(const std::string& language) {
        device.Set(language);
        Vantor::LanguageConfig::Load();
    }

    LanguageTest::DeviceLanguage device{"English"};
};

TEST_F(LanguageTextsTest, EveryTextOfEveryLanguageIsDrawnWithAllItsGlyphs) {
    std::unique_ptr<Engine::RenderSurface> surface = Engine::RenderSurface::CreateOffscreen(540, 1170);
    ASSERT_NE(surface, nullptr);
    Engine::Renderer renderer(*surface);
    renderer.Background({0, 0, 0, 1}, {0, 0, 0, 1});
    const std::vector<std::string> keys = TableKeys();
    ASSERT_GT(keys.size(), 40u);
    // Every text of a language at once, in a grid of cells over the screen.
    constexpr int kColumns = 3;
    const int rows = static_cast<int>((keys.size() + kColumns - 1) / kColumns);
    const float cellWidth = 1080.0f / kColumns, cellHeight = 2340.0f / static_cast<float>(rows);

    for (const std::string& language : Vantor::Language::Instance().GetLanguageConfig()) {
        SCOPED_TRACE(language);
        Speak(language);
        Engine::Entity* canvas = Engine::Entity::Create("TextCanvas-" + language, nullptr, true);
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        std::vector<Engine::Text*> labels;
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::optional<std::string> text = Vantor::LanguageManager::Instance().GetText(keys[i]);
            ASSERT_TRUE(text && !text->empty()) << keys[i];
            // A label without a font of its own, as toasts and texts set by
            // code are: it takes the language's font.
            Engine::Entity* cell = Engine::Entity::Create(keys[i], canvas, true);
            Engine::RectTransform& rect = *cell->GetRect();
            rect.AnchorMin({0, 1});
            rect.AnchorMax({0, 1});
            rect.SizeDelta({cellWidth - 10, cellHeight});
            rect.AnchoredPosition({cellWidth * (static_cast<float>(i % kColumns) + 0.5f),
                                   -cellHeight * (static_cast<float>(i / kColumns) + 0.5f)});
            auto* label = cell->AddComponent<Engine::Text>();
            label->FontSize(cellHeight * 0.6f);
            label->SetColor({1, 1, 1, 1});
            label->Wrap(false);
            label->SetText(*text);
            labels.push_back(label);
        }
        EXPECT_EQ(labels.front()->GetFont(), Vantor::FontDefine::CurrentFont());
        Frame();
        renderer.Draw();
        for (size_t i = 0; i < labels.size(); ++i) {
            SCOPED_TRACE(keys[i]);
            EXPECT_EQ(MissingGlyphs(*labels[i]), "") << labels[i]->GetText();
            // Something was drawn in the label's cell (screen pixels are half layout units).
            const int left = static_cast<int>(cellWidth * static_cast<float>(i % kColumns) / 2);
            const int top = static_cast<int>(cellHeight * static_cast<float>(i / kColumns) / 2);
            int lit = 0;
            for (int y = top; y < top + static_cast<int>(cellHeight / 2); ++y) {
                for (int x = left; x < left + static_cast<int>(cellWidth / 2); ++x) {
                    const std::optional<Engine::Color> c = surface->PixelAt(x, y);
                    if (c && c->r > 0.5f) ++lit;
                }
            }
            EXPECT_GT(lit, 4) << labels[i]->GetText();
        }
        Engine::Entity::Destroy(canvas);
        Frame();
    }
}

// Every label of the panels, the HUD and the field, in every language: the
// text as shown stays inside the label's rect (at its best-fit size, shortened
// when it is a number), so nothing runs over an icon or out of a button.
TEST_F(LanguageTextsTest, EveryLabelFitsItsRectInEveryLanguage) {
    struct Panel {
        const char* path;
        std::any param;
    };
    const std::vector<Panel> panels = {
        {"Prefabs/Panels/SuccessPanel", {}},   {"Prefabs/Panels/SuccessPanel", {}}, {"Prefabs/Panels/BuyPropPanel", 1}, {"Prefabs/Panels/BuyPropPanel", 2},
        {"Prefabs/Panels/BuyPropPanel", 3},    {"Prefabs/Panels/BuyPropPanel", 4}, {"Prefabs/Panels/MysteryPanel", 1},
        {"Prefabs/Panels/MysteryPanel", 2},    {"Prefabs/Panels/MysteryPanel", 3}, {"Prefabs/Panels/MysteryPanel", 4},
        {"Prefabs/Panels/RewardPanel", std::vector<int>{1, 1, 2000}}, {"Prefabs/Panels/ExchangePanel", {}},
        {"Prefabs/Panels/SettingPanel", {}},   {"Prefabs/Panels/GuidePanel", {}},
        {"Prefabs/Panels/LucklySpinPanel", {}},
        // The collect dialogs with the widest amount a balance tier gives.
        {"PPPrefabs/PPCollectPanel", Qel::CanShowResult::Success("PayPal", true, Qel::PickCondition::ad, Qel::CoinRuleType::Rand, 99999.99f)},
        {"PPPrefabs/PPCollectAmazon", Qel::CanShowResult::Success("Amazon", true, Qel::PickCondition::ad, Qel::CoinRuleType::Rand, 99999.99f)},
    };
    int checked = 0;
    ReadyVideo video;
    // The reward kit open with a target within reach: the HUD shows the
    // wallet readout and the wheel its spin counter.
    GameTest::KitStandIn kit;
    kit.AddTarget("PayPal", "g0", 0);
    auto checkLabels = [&checked](const Engine::Entity& root, const std::string& where) {
        for (Engine::TextLabel* label : root.GetComponentsInChildren<Engine::TextLabel>(true)) {
            ++checked;
            const std::string shown = label->Runs().plain;
            const Engine::RectTransform* rect = label->GetEntity().GetRect();
            if (shown.empty() || !rect || rect->Size().x <= 0) continue;
            const Engine::TextLayoutResult layout = label->Layout();
            EXPECT_LE(layout.width, rect->Size().x + 1)
                << where << ": " << label->GetEntity().Path() << " \"" << shown << "\" at " << label->ShownFontSize();
            if (label->Wrap() && layout.lines.size() > 1) {
                EXPECT_LE(layout.height, rect->Size().y + 1)
                    << where << ": " << label->GetEntity().Path() << " \"" << shown << "\" in " << layout.lines.size()
                    << " lines";
            }
        }
    };
    for (const std::string& language : Vantor::Language::Instance().GetLanguageConfig()) {
        SCOPED_TRACE(language);
        Speak(language);
        Vantor::SettingData::Unload();
        Data().Level(2);
        Data().Money(2147483647);  // the widest coin count there is
        for (int k = 1; k <= 4; ++k) Data().Prop(k, 1234);
        LoadScene("GameScene");
        RunFor(0.6);  // the counter has counted up
        Engine::Entity* hud = Engine::Entity::Find("UICanvas");
        Engine::Entity* field = Engine::Entity::Find("GameCanvas");
        ASSERT_TRUE(hud && field);
        checkLabels(*hud, "HUD");
        checkLabels(*field, "field");
        for (const Panel& panel : panels) {
            SCOPED_TRACE(panel.path);
            // The level-end panel in both its layouts: with a video ready and without.
            video.ready = std::string(panel.path) == "Prefabs/Panels/SuccessPanel" && !video.ready;
            Vantor::IUIPanelBehaviour* open =
                Vantor::UIManager::Instance().Create(panel.path, panel.param, Vantor::PanelMaskMode::None, {});
            ASSERT_NE(open, nullptr);
            Frame();
            checkLabels(open->PanelObject(), panel.path);
            open->Close();
            RunFor(0.6);
        }
        // The toasts, the longest text of the table among them.
        if (Vantor::IAlertManager* alerts = Vantor::GI::AlertMgr()) {
            for (const char* key : {"Alert-NoAds", "Alert-NoMoney", "Alert-NoObstacle", "Exchange-Desc"}) {
                SCOPED_TRACE(key);
                Vantor::IUIPanelBehaviour* toast = alerts->Show(Vantor::LanguageManager::Instance().GetText(key).value());
                ASSERT_NE(toast, nullptr);
                Frame();
                checkLabels(toast->PanelObject(), key);
            }
        }
        RunFor(2.6);
    }
    EXPECT_GT(checked, 500);
}

}  // namespace

/*
 * Builds the banner as an entity tree: a root with its own overlay canvas, a strip across the full
 * width that takes the tap, and the art and caption as the strip's children. The component only
 * remembers the unit id, while taps go back to the shared AdMediation by that id.
 */
#include "engine/services/AdBannerStrip.h"

#include "engine/assets/Resources.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/services/AdOverlay.h"

namespace Engine {

Entity* AdBannerStrip::Open(Scene& scene, const std::string& unitId, BannerPosition position, Color background) {
    Entity* root = Entity::CreateIn(scene, kRootName, true);
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->RenderMode(Canvas::Mode::ScreenOverlay);
    canvas->SortingOrder(AdOverlay::kSortingOrder - 1);
    root->AddComponent<CanvasScaler>();
    root->AddComponent<AdBannerStrip>()->unitId_ = unitId;

    // Serves as both anchor and pivot height, 1 at the top and 0 at the bottom, so the strip lies
    // against its screen edge and extends inwards.
    const float edge = position == BannerPosition::TopCenter ? 1.f : 0.f;
    Entity* strip = Entity::Create("strip", root, true);
    RectTransform* rect = strip->GetRect();
    rect->AnchorMin({0, edge});
    rect->AnchorMax({1, edge});
    rect->Pivot({0.5f, edge});
    rect->AnchoredPosition({0, 0});
    rect->SizeDelta({0, kHeight});
    strip->AddComponent<Image>()->SetColor(background);
    // The id is captured by value because the listener outlives this call and its reference
    // parameter.
    strip->AddComponent<Button>()->AddListener([unitId] { AdMediation::Shared().BannerClicked(unitId); });

    Entity* art = Entity::Create("art", strip, true);
    art->GetRect()->SizeDelta({1040, 150});
    Image* artImage = art->AddComponent<Image>();
    if (auto sprite = Resources::LoadSprite("Services/Ads/banner")) artImage->SetSprite(std::move(sprite));
    // Keeps the picture from taking the tap meant for the strip's button.
    artImage->RaycastTarget(false);
    Entity* caption = Entity::Create("label", strip, true);
    caption->GetRect()->AnchoredPosition({90, 0});
    caption->GetRect()->SizeDelta({760, 120});
    Text* text = caption->AddComponent<Text>();
    text->SetText("Gold Rush Claw - tap to play!");
    text->FontSize(46);
    text->Style(FontStyle::Bold);
    text->SetColor(Color{0.353f, 0.227f, 0.102f});
    text->Wrap(false);
    canvas->RefreshLayout();
    return root;
}

}  // namespace Engine

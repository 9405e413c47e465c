/*
 * Places panels and node-objects under a canvas and tracks them apart: panels in a vector in
 * creation order, node-objects in a map by template path. The path-based Create overloads end in
 * CreatePanel, which calls PlaceNode, wires up the mask, callback and parameter, and then lists
 * the panel. The class-based Create in IUIManager shares PlaceNode. InitCanvas has to run in each
 * scene before panels are created without an explicit parent, because it finds the main canvas
 * they default to.
 */
#include "ui/manager/UIManager.h"

#include "ui/node/IUIObject.h"
#include "ui/node/UINode.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/VantorFrameworkLog.h"
#include "ui/manager/CanvasManager.h"
#include "ui/manager/UIMask.h"
#include "ui/manager/UIPanelBehaviour.h"

namespace Vantor {
namespace {

// An enum class can hold other integers through a cast, so PlaceNode checks the value before it
// makes anything.
bool KnownMaskMode(PanelMaskMode mode) {
    return mode == PanelMaskMode::None || mode == PanelMaskMode::Block || mode == PanelMaskMode::ClickDisappear;
}

// The first component on the root that is a panel, or a plain panel added.
IUIPanelBehaviour* TakePanel(Engine::Entity& root) {
    // The cast crosses from the component to the panel interface, so a component of any class that
    // implements both matches; the first in component order wins.
    for (const auto& component : root.Components()) {
        if (auto* panel = dynamic_cast<IUIPanelBehaviour*>(component.get())) return panel;
    }
    return root.AddComponent<UIPanelBehaviour>();
}

// Used only when the mask template is missing: a clear full-screen image
// still keeps taps from what lies behind.
Engine::Entity* MakeFallbackMask(Engine::Entity& parent) {
    Engine::Entity* mask = Engine::Entity::Create("UIMask", &parent, true);
    Engine::RectTransform& rect = *mask->GetRect();
    // Anchors at opposite corners with a zero size delta stretch the mask over its whole parent.
    rect.AnchorMin({0, 0});
    rect.AnchorMax({1, 1});
    rect.SizeDelta({0, 0});
    mask->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.6f});
    mask->AddComponent<UIMask>();
    return mask;
}

}  // namespace

UIManager& UIManager::Instance() {
    static UIManager instance;
    return instance;
}

UIManager::UIManager() {
    // Loaded once for the life of the manager; while it is null, PlaceNode builds masks in code
    // instead.
    prefabUIMask = Engine::Resources::LoadTemplate(kMaskPath);
    if (!prefabUIMask) VantorFrameworkLog::Error("UIManager: mask template '{0}' is missing", std::string(kMaskPath));
}

void UIManager::InitCanvas() {
    // Node objects whose UI went with the previous scene are no longer open;
    // a stale entry would make the next Create of that class fail.
    for (auto it = dic.begin(); it != dic.end();) {
        // An entry stays only if it is a UINode that is not destroyed and still has its object.
        // The erase returns the next iterator, which keeps the loop valid.
        auto* node = dynamic_cast<UINode*>(it->second.get());
        const bool gone = !node || node->IsDestroyed() || !node->gameObject();
        it = gone ? dic.erase(it) : std::next(it);
    }
    if (Engine::Canvas* alert = alertCanvas_.Get()) {
        if (auto* manager = alert->GetComponent<CanvasManager>()) manager->SetCamera(nullptr);
    } else {
        Engine::Entity* entity = Engine::Entity::Create("AlertCanvas", nullptr, true);
        entity->AddComponent<CanvasManager>();
        Engine::Canvas* canvas = entity->GetComponent<Engine::Canvas>();
        // Must come after adding CanvasManager, whose OnCreate adds the Canvas and sets it to
        // camera mode; set earlier, overlay mode would be overwritten.
        canvas->RenderMode(Engine::Canvas::Mode::ScreenOverlay);
        alertCanvas_ = canvas;
    }

    Engine::Entity* main = Engine::Entity::Find(kMainCanvasName);
    Engine::Canvas* canvas = main ? main->GetComponent<Engine::Canvas>() : nullptr;
    if (!canvas) {
        VantorFrameworkLog::Warning("this scene mast contains 'Canvas");
        return;
    }
    mainCanvas_ = canvas;
}

Engine::Transform* UIManager::MainCanvasTransform() const {
    Engine::Canvas* canvas = MainCanvas();
    return canvas ? &canvas->GetTransform() : nullptr;
}

Engine::Transform* UIManager::AlertCanvasTransform() const {
    Engine::Canvas* canvas = AlertCanvas();
    return canvas ? &canvas->GetTransform() : nullptr;
}

IUIPanelBehaviour* UIManager::Create(const std::string& path) {
    return Create(path, {}, PanelMaskMode::None, nullptr, {});
}

IUIPanelBehaviour* UIManager::Create(const std::string& path, std::any param, PanelMaskMode maskMode,
                                     PanelClosedCallback closedCallback) {
    return Create(path, std::move(param), maskMode, nullptr, std::move(closedCallback));
}

IUIPanelBehaviour* UIManager::Create(const std::string& path, std::any param, PanelMaskMode maskMode,
                                     Engine::Canvas* canvas, PanelClosedCallback closedCallback) {
    // If the canvas is still null here, PlaceNode tries the main canvas again and throws, which
    // the catch below turns into a nullptr result.
    if (!canvas) canvas = MainCanvas();
    // A broken path or mode is a content or programming fault: it is logged
    // and the caller gets no panel, but play goes on.
    try {
        // Only VantorFrameworkException is caught; another exception type, say from a panel's own
        // Init, reaches the caller.
        return CreatePanel(path, std::move(param), maskMode, canvas ? &canvas->GetEntity() : nullptr,
                           std::move(closedCallback));
    } catch (const VantorFrameworkException& e) {
        VantorFrameworkLog::Error("UIManager.Create '{0}': {1}", path, std::string(e.what()));
        return nullptr;
    }
}

IUIPanelBehaviour* UIManager::CreatePanel(const std::string& path, std::any param, PanelMaskMode maskMode,
                                          Engine::Entity* parent, PanelClosedCallback closedCallback) {
    PlacedNode placed = PlaceNode(path, maskMode, parent ? &parent->GetTransform() : nullptr);
    IUIPanelBehaviour* panel = TakePanel(*placed.root);
    if (placed.mask) panel->InitMask(placed.mask, maskMode == PanelMaskMode::ClickDisappear);
    panel->InitClosedCallback(std::move(closedCallback));
    // Runs after the mask and callback are set, so an override can already use them, for example
    // to call FadeInMask.
    panel->Init(param);
    // The search keeps a panel from being listed twice, which matters because RemovePanel erases a
    // single entry.
    if (std::find(panels.begin(), panels.end(), panel) == panels.end()) panels.push_back(panel);
    return panel;
}

IUIManager::PlacedNode UIManager::PlaceNode(const std::string& url, PanelMaskMode maskMode,
                                            Engine::Transform* parent) {
    // The mode, parent and template are all checked before the first Instantiate, so these
    // failures leave no stray mask in the scene.
    if (!KnownMaskMode(maskMode)) {
        throw VantorFrameworkException("unknown mask mode " + std::to_string(static_cast<int>(maskMode)));
    }
    if (!parent) parent = MainCanvasTransform();
    if (!parent) throw VantorFrameworkException("no canvas to create '" + url + "' on");
    std::shared_ptr<Engine::Entity> prefab = Engine::Resources::LoadTemplate(url);
    if (!prefab) throw VantorFrameworkException("no template at '" + url + "'");

    Engine::Entity& parentEntity = parent->GetEntity();
    PlacedNode placed;
    // The mask is made before the panel under the same parent, so it is the earlier sibling and
    // lies behind it.
    if (maskMode != PanelMaskMode::None) {
        placed.mask = prefabUIMask ? Engine::Entity::Instantiate(*prefabUIMask, &parentEntity, false)
                                   : MakeFallbackMask(parentEntity);
    }
    placed.root = Engine::Entity::Instantiate(*prefab, &parentEntity, false);
    return placed;
}

void UIManager::RemovePanel(IUIPanelBehaviour* panel) {
    // A panel that is not listed is ignored, as both Close and OnDestroy call this for the same
    // panel.
    auto it = std::find(panels.begin(), panels.end(), panel);
    if (it != panels.end()) panels.erase(it);
}

bool UIManager::PressTopCloseButton() {
    // Walks from newest to oldest. With A, B and C opened in that order and C inactive, B is the
    // one tried.
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        IUIPanelBehaviour* panel = *it;
        if (!panel) continue;
        Engine::Entity& root = panel->PanelObject();
        if (!root.ActiveInHierarchy() || root.IsMarkedForDestroy()) continue;
        // Breadth first, so the panel's own button wins over one deep inside a list.
        std::vector<Engine::Entity*> queue{&root};
        // Indexing is needed because push_back below may reallocate the vector, which would
        // invalidate iterators.
        for (size_t i = 0; i < queue.size(); ++i) {
            Engine::Entity* e = queue[i];
            // The first active match decides the result: if it has no Button, or the click is
            // refused, the search ends with false.
            if (e->Name() == "closeBtn" && e->ActiveInHierarchy()) {
                Engine::Button* button = e->GetComponent<Engine::Button>();
                return button && button->Click();
            }
            for (size_t c = 0; c < e->ChildCount(); ++c) queue.push_back(e->Child(c));
        }
        return false;  // the top panel has no close button: nothing closes
    }
    return false;
}

}  // namespace Vantor

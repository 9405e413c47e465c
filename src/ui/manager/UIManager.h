#pragma once

#include <memory>

#include "engine/core/EngineObject.h"
#include "engine/ui/Canvas.h"
#include "ui/manager/IUIManager.h"

namespace Engine {
class Entity;
}

namespace Vantor {

class UIManager : public IUIManager {
public:
    // The template of every mask.
    static constexpr const char* kMaskPath = "FrameworkPrefabs/UIMask";
    // The name a scene gives its main canvas.
    static constexpr const char* kMainCanvasName = "UICanvas";

    // The process-wide manager, made on first use.
    static UIManager& Instance();

    void InitCanvas() override;
    Engine::Canvas* MainCanvas() const override { return mainCanvas_.Get(); }
    Engine::Transform* MainCanvasTransform() const override;
    Engine::Canvas* AlertCanvas() const override { return alertCanvas_.Get(); }
    Engine::Transform* AlertCanvasTransform() const override;

    using IUIManager::Create;
    IUIPanelBehaviour* Create(const std::string& path) override;
    IUIPanelBehaviour* Create(const std::string& path, std::any param, PanelMaskMode maskMode,
                              PanelClosedCallback closedCallback) override;
    IUIPanelBehaviour* Create(const std::string& path, std::any param, PanelMaskMode maskMode, Engine::Canvas* canvas,
                              PanelClosedCallback closedCallback) override;

    std::vector<IUIPanelBehaviour*>& GetAllPanelList() override { return panels; }
    // The keyboard's back key: clicks the "closeBtn" of the top open panel
    // when it has an active, interactable one; a panel without one stays.
    bool PressTopCloseButton();
    NodeMap& GetAllPanel() override { return dic; }
    int GetPanelCount() const override { return static_cast<int>(dic.size()); }
    void Release(const std::string& path) override { dic.erase(path); }

    // Drops a panel from the open list if it is there (its Close and its
    // destruction do this).
    void RemovePanel(IUIPanelBehaviour* panel);

protected:
    PlacedNode PlaceNode(const std::string& url, PanelMaskMode maskMode, Engine::Transform* parent) override;

private:
    UIManager();

    // The worker behind every path-based Create; throws on a programming error.
    IUIPanelBehaviour* CreatePanel(const std::string& path, std::any param, PanelMaskMode maskMode,
                                   Engine::Entity* parent, PanelClosedCallback closedCallback);

    std::shared_ptr<Engine::Entity> prefabUIMask;
    std::vector<IUIPanelBehaviour*> panels;
    NodeMap dic;
    Engine::Ref<Engine::Canvas> mainCanvas_;
    Engine::Ref<Engine::Canvas> alertCanvas_;
};

}  // namespace Vantor

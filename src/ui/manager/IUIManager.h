#pragma once
// Creates panels from templates and keeps the list of open ones.
//
// Create<T> makes a node-object class T (an IUIObject made with
// SceneObject::New, with a UIPrefabAttribute naming its template). T offers,
// as UIObject does: transform(Engine::Transform*) (which also gives the
// node its rectangle transform), InitClosedCallback(PanelClosedCallback),
// InitMask(Engine::Entity*, bool), Init(const std::any&) and OnEnable().

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "framework/VantorFrameworkException.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/scene/SceneObject.h"
#include "ui/manager/IUIPanelBehaviour.h"
#include "ui/manager/PanelMaskMode.h"
#include "ui/manager/UIPrefabAttribute.h"

namespace Engine {
class Canvas;
class Transform;
}  // namespace Engine

namespace Vantor {

class IUIObject;

class IUIManager {
public:
    using NodeMap = std::map<std::string, std::shared_ptr<IUIObject>>;

    virtual ~IUIManager() = default;

    // Each scene's start: the alert canvas (made once, kept across loads) and
    // the scene's "UICanvas" as the main canvas.
    virtual void InitCanvas() = 0;
    // The scene's main canvas (nullptr when the scene has none).
    virtual Engine::Canvas* MainCanvas() const = 0;
    virtual Engine::Transform* MainCanvasTransform() const = 0;
    // The canvas above every other, for alerts.
    virtual Engine::Canvas* AlertCanvas() const = 0;
    virtual Engine::Transform* AlertCanvasTransform() const = 0;

    // A new panel from the template at `path` on the main canvas. nullptr
    // (and an error line) when the template or the canvas is missing.
    virtual IUIPanelBehaviour* Create(const std::string& path) = 0;
    virtual IUIPanelBehaviour* Create(const std::string& path, std::any param, PanelMaskMode maskMode,
                                      PanelClosedCallback closedCallback) = 0;
    // On `canvas` (nullptr: the main canvas).
    virtual IUIPanelBehaviour* Create(const std::string& path, std::any param, PanelMaskMode maskMode,
                                      Engine::Canvas* canvas, PanelClosedCallback closedCallback) = 0;

    // The single node-object of class T. Throws VantorFrameworkException when
    // T names no template, the template is missing, or T is already open.
    template <class T>
    std::shared_ptr<T> Create(std::any param = {}, PanelMaskMode maskMode = PanelMaskMode::None,
                              Engine::Transform* parent = nullptr, PanelClosedCallback closedCallback = {});

    // The live list of open panels, in creation order; callers may remove entries.
    virtual std::vector<IUIPanelBehaviour*>& GetAllPanelList() = 0;
    // The live map of open node-objects by template path.
    virtual NodeMap& GetAllPanel() = 0;
    // Number of open node-objects (panels are not counted).
    virtual int GetPanelCount() const = 0;
    // Forgets the node-object opened from `path`; closes nothing.
    virtual void Release(const std::string& path) = 0;

protected:
    struct PlacedNode {
        Engine::Entity* root = nullptr;
        Engine::Entity* mask = nullptr;
    };
    // Instantiates the template at `url` (behind a mask for Block and
    // ClickDisappear) under `parent` (nullptr: the main canvas). Throws
    // VantorFrameworkException when the template or the parent is missing.
    virtual PlacedNode PlaceNode(const std::string& url, PanelMaskMode maskMode, Engine::Transform* parent) = 0;
};

template <class T>
std::shared_ptr<T> IUIManager::Create(std::any param, PanelMaskMode maskMode, Engine::Transform* parent,
                                      PanelClosedCallback closedCallback) {
    const UIPrefabAttribute* prefab = UIPrefabAttribute::Of<T>();
    if (!prefab) throw VantorFrameworkException("UIManager.Create: the class names no UIPrefabAttribute");
    const std::string& url = prefab->Url();
    NodeMap& nodes = GetAllPanel();
    if (nodes.contains(url)) {
        VantorFrameworkLog::Error("重复控件创建请使用UINode");
        throw VantorFrameworkException("UIManager.Create: '" + url + "' is already open");
    }
    PlacedNode placed = PlaceNode(url, maskMode, parent);
    std::shared_ptr<T> node = SceneObject::New<T>();
    if (placed.mask) node->InitMask(placed.mask, maskMode == PanelMaskMode::ClickDisappear);
    node->transform(&placed.root->GetTransform());
    node->InitClosedCallback(std::move(closedCallback));
    nodes[url] = node;
    node->Init(param);
    if (placed.root->ActiveSelf()) node->OnEnable();
    return node;
}

}  // namespace Vantor

#pragma once
// Behaviour attached to an entity. The engine calls the hooks below in this
// fixed order (see README "Component lifecycle"):
//
//   OnCreate   once, when the component first finds itself on an entity that is
//              active in a loaded scene (at AddComponent, at activation, or when
//              its scene is built);
//   OnEnable   each time it becomes enabled and active in the hierarchy
//              (right after OnCreate the first time);
//   Start      once, in the Start stage of the next frame, before its first Update;
//   Update     every frame while enabled and active in the hierarchy;
//   OnDisable  each time it stops being enabled and active (also before OnDestroy);
//   OnDestroy  once, when it is removed: destroyed itself, with its entity or an
//              ancestor, or with its scene. Only components that had OnCreate
//              get OnDestroy.
//
// An exception escaping a hook is logged with the component's type and the
// frame goes on.

#include <string>
#include <vector>

#include "engine/core/EngineObject.h"

namespace Engine {

class Entity;
class Transform;
class Fields;

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override = default;

    Entity& GetEntity() const { return *entity_; }
    Transform& GetTransform() const;

    // The component's own switch; it runs only when enabled and its entity is
    // active in the hierarchy.
    bool Enabled() const { return enabled_; }
    void Enabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }

    // Registered type name ("Image", "GameLoader", ...), or the C++ name when
    // the type was never registered.
    std::string TypeName() const;

    // Defined in Entity.h, which every user of it includes.
    template <class T>
    T* GetComponent() const;

    // Plain values that templates carry and clones copy. Read and write go
    // through the same function (see Fields).
    virtual void SerializeFields(Fields& fields);

    // Defer removal to the end of the frame.
    static void Destroy(Component* component);

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app lost (true) or regained (false) focus / foreground.
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}

private:
    friend class Entity;
    friend class ComponentLifecycle;
    friend class Application;

    Entity* entity_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;     // OnCreate has run
    bool started_ = false;     // Start has run
    bool live_ = false;        // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
    bool destroyed_ = false;   // OnDestroy has run
    bool markedForDestroy_ = false;
    // Whether its type has an Update of its own; the frame's update walk
    // passes over the many that have none (images, texts, colliders...).
    bool updates_ = true;
    int updateSlot_ = -1;      // index in the application's update list
};

}  // namespace Engine

#pragma once
// The engine's side of the component hooks: when to call which, and the
// exception guard around every call. Internal to the core.

namespace Engine {

class Component;

class ComponentLifecycle {
public:
    // The component's entity became active in the world, or the component was
    // added or enabled there: OnCreate (first time), then OnEnable.
    static void Activate(Component& c);
    // It stopped running (disabled, or its entity left the active hierarchy).
    static void Deactivate(Component& c);
    // Final removal: OnDisable if running, then OnDestroy if it was created.
    static void Teardown(Component& c);
    static void RunStart(Component& c);
    static void RunUpdate(Component& c);
    static void RunPause(Component& c, bool paused);
    static void RunQuit(Component& c);
};

}  // namespace Engine

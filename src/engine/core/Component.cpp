/*
 * Takes a component through its hooks, using its flags to decide which hook is due and logging
 * what a hook throws. A component that becomes live waits in the application's start queue if it
 * has not started, and otherwise joins the update list. Destroy only marks and queues; the
 * application's flush later runs Teardown and removes the component.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/ComponentLifecycle.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

template <class F>
void Guarded(Component& c, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(c.TypeName() + "." + hook + " on '" + c.GetEntity().Path() + "' failed: " + e.what());
    } catch (...) {
        Log::Error(c.TypeName() + "." + hook + " on '" + c.GetEntity().Path() + "' failed");
    }
}

}  // namespace

Transform& Component::GetTransform() const { return entity_->GetTransform(); }

void Component::Enabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the call, because Activate tests the flag.
    enabled_ = enabled;
    if (enabled) {
        ComponentLifecycle::Activate(*this);
    } else {
        ComponentLifecycle::Deactivate(*this);
    }
}

std::string Component::TypeName() const {
    std::string name = ComponentRegistry::NameOf(*this);
    return name.empty() ? Demangle(typeid(*this).name()) : name;
}

void Component::SerializeFields(Fields&) {}

void Component::Destroy(Component* component) {
    // The mark keeps a component destroyed twice from being queued twice.
    if (!component || component->markedForDestroy_) return;
    component->markedForDestroy_ = true;
    Application::Current().QueueDestroy(*component);
}

void ComponentLifecycle::Activate(Component& c) {
    if (c.destroyed_ || c.markedForDestroy_) return;
    Entity& e = *c.entity_;
    if (!e.ActiveInHierarchy()) return;
    if (!c.created_) {
        // Set before the hook, so an Activate reached from inside OnCreate does not run it again.
        c.created_ = true;
        Guarded(c, "OnCreate", [&] { c.OnCreate(); });
        // OnCreate may have switched things off or destroyed the component.
        if (c.destroyed_ || !e.ActiveInHierarchy()) return;
    }
    // If OnCreate switched the component off and on again, the nested Activate has already made it
    // live and this outer call stops here.
    if (!c.enabled_ || c.live_) return;
    c.live_ = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    // OnEnable may have disabled the component, and it must then stay out of both lists.
    if (!c.live_) return;
    Application& app = Application::Current();
    if (c.started_) {
        app.AddToUpdate(c);
    } else if (!c.startQueued_) {
        // The flag outlasts a disable, so switching off and on before Start leaves one queue
        // entry.
        c.startQueued_ = true;
        app.QueueStart(c);
    }
}

void ComponentLifecycle::Deactivate(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    if (Application* app = Application::TryCurrent()) app->RemoveFromUpdate(c);
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void ComponentLifecycle::Teardown(Component& c) {
    Deactivate(c);
    if (Application* app = Application::TryCurrent()) app->Routines().StopAll(c);
    if (c.created_ && !c.destroyed_) {
        c.destroyed_ = true;
        Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    // Also covers a component that never had OnCreate: Activate refuses it from here on.
    c.destroyed_ = true;
}

void ComponentLifecycle::RunStart(Component& c) {
    // Cleared even when the component is not live now, so the next Activate can queue it again.
    c.startQueued_ = false;
    if (!c.live_ || c.started_) return;
    c.started_ = true;
    Guarded(c, "Start", [&] { c.Start(); });
    // Start may have disabled the component. If it was also re-enabled there, Activate has already
    // added it and this second add does nothing.
    if (c.live_) Application::Current().AddToUpdate(c);
}

void ComponentLifecycle::RunUpdate(Component& c) {
    Guarded(c, "Update", [&] { c.Update(); });
}

void ComponentLifecycle::RunPause(Component& c, bool paused) {
    Guarded(c, "OnAppPause", [&] { c.OnAppPause(paused); });
}

void ComponentLifecycle::RunQuit(Component& c) {
    Guarded(c, "OnAppQuit", [&] { c.OnAppQuit(); });
}

}  // namespace Engine

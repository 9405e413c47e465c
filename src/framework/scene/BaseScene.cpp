/*
 * Runs one scene's logic step, hands its routine calls to the application's routine runner, and
 * can dump its state as text. An object enters through AddToUpdateController, waits in
 * preContainer, gets a place in updateContainer at the next Update and is ticked there until
 * RemoveFromUpdateController takes it out. Routines are started against the scene's host object,
 * which lets Destroy stop them together before OnDestroy runs. MemoryReport reads the same
 * containers and the event loop's handlers without changing them.
 */
#include "framework/scene/BaseScene.h"

#include <cxxabi.h>
#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "framework/utility/StringFormat.h"

namespace Vantor {
namespace {

// The class name without its namespaces, as the report shows it.
std::string ShortTypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates the result with malloc, hence the free below; on failure it returns
    // null, the mangled name is used instead, and freeing null does nothing.
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && out ? out : mangled;
    std::free(out);
    // "Vantor::GameScene" has its last "::" at index 6, so the text from index 8, "GameScene",
    // remains. A name containing '<' is kept whole, because the last "::" could lie inside a
    // template argument.
    if (size_t colon = name.rfind("::"); colon != std::string::npos && name.find('<') == std::string::npos) {
        name = name.substr(colon + 2);
    }
    return name;
}

std::string ShortTypeName(const std::type_info& type) { return ShortTypeName(type.name()); }

bool ToGb2312(const std::string& utf8, std::string& out) {
    iconv_t cd = iconv_open("GB2312", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string input = utf8;
    // Twice the input plus 16 bytes is ample: a Chinese character takes three bytes in UTF-8 and
    // two in GB2312. Four of them make 12 input bytes, a 40-byte buffer and 8 bytes of output;
    // iconv leaves outLeft at 32, and the resize below trims the buffer to 8.
    out.assign(input.size() * 2 + 16, '\0');
    char* in = input.data();
    size_t inLeft = input.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    // A character with no GB2312 form ends up here, and the caller must not use the partly filled
    // buffer.
    if (rc == static_cast<size_t>(-1)) return false;
    out.resize(out.size() - outLeft);
    return true;
}

}  // namespace

BaseScene::BaseScene(std::string sceneName) : sceneName_(std::move(sceneName)) {}

BaseScene::~BaseScene() = default;

void BaseScene::Destroy() {
    StopAllCoroutines();
    OnDestroy();
}

// The frame step. Order matters: objects registered since the last step join
// first, ticks run in slot order, and posted events are delivered last, so an
// event posted by a tick (or by a handler during the drain) arrives in this
// same step. An error leaves the step at once; what is left waits for the next.
void BaseScene::Update() {
    if (!preContainer.empty()) {
        std::vector<std::shared_ptr<SceneObject>> waiting;
        waiting.swap(preContainer);
        for (auto& obj : waiting) {
            obj->waitingForUpdate_ = false;
            // An object destroyed while it was waiting never gets a slot; the local list drops its
            // reference when the block ends.
            if (!obj->IsDestroyed()) updateContainer.Add(obj);
        }
    }
    // Objects registered by a tick go into preContainer, which was already flushed, so their first
    // tick comes in the next step.
    updateContainer.Tick();
    while (std::shared_ptr<BaseEvent> ev = loop.GetEvent()) loop.SendEvent(ev);
}

void BaseScene::AddToUpdateController(const std::shared_ptr<SceneObject>& obj) {
    if (!obj) return;
    obj->waitingForUpdate_ = true;
    preContainer.push_back(obj);
}

void BaseScene::RemoveFromUpdateController(SceneObject& obj) {
    // An index of -1 means the object holds no slot. One still waiting in preContainer is not
    // taken out here; Update drops it if it has been destroyed by then.
    if (obj.m_innerUpdateIndex == -1) return;
    updateContainer.Remove(obj);
    // With the index back at -1, a second call returns at the check above.
    obj.m_innerUpdateIndex = -1;
}

void BaseScene::AddToNotifyController(const std::shared_ptr<SceneObject>& obj) {
    if (obj) notifyController.Add(obj);
}

void BaseScene::RemoveFromNotifyController(SceneObject& obj) { notifyController.Remove(obj); }

Engine::RoutineHandle BaseScene::StartCoroutine(Engine::Routine routine) {
    SceneCoroutineMono* host = sceneCoroutine_.Get();
    Engine::Application* app = Engine::Application::TryCurrent();
    if (!host || !app) {
        Engine::Log::Warning("[Scene] " + sceneName_ + " has no routine host; routine not started");
        return {};
    }
    // Starting against the host is what StopAllCoroutines relies on, since it stops routines by
    // host.
    return app->Routines().Start(*host, std::move(routine));
}

void BaseScene::StopCoroutine(const Engine::Routine& routine) {
    if (Engine::Application* app = Engine::Application::TryCurrent()) app->Routines().Stop(routine);
}

void BaseScene::StopCoroutine(Engine::RoutineHandle handle) {
    if (Engine::Application* app = Engine::Application::TryCurrent()) app->Routines().Stop(handle);
}

void BaseScene::StopAllCoroutines() {
    SceneCoroutineMono* host = sceneCoroutine_.Get();
    Engine::Application* app = Engine::Application::TryCurrent();
    if (host && app) app->Routines().StopAll(*host);
}

bool BaseScene::MemoryReport(const std::string& filePath) {
    std::string text;
    // The explicit line ending reaches the file unchanged because the file is opened in binary
    // mode.
    auto line = [&text](const std::string& s) { text += s + "\r\n"; };
    auto describe = [](const SceneObject& obj) {
        return Utility::String::Format("Type:{0}", ShortTypeName(typeid(obj)));
    };
    auto counts = [](const std::vector<const SceneObject*>& objs) {
        std::vector<std::pair<std::string, int>> out;  // in first-seen order
        for (const SceneObject* o : objs) {
            std::string name = ShortTypeName(typeid(*o));
            // Counts by linear search: types A, B, A give (A, 2), (B, 1).
            auto it = std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == name; });
            if (it == out.end()) {
                out.emplace_back(name, 1);
            } else {
                ++it->second;
            }
        }
        return out;
    };

    std::vector<const SceneObject*> pre, upd;
    for (const auto& o : preContainer) pre.push_back(o.get());
    for (int32_t i = 0; i < updateContainer.Capacity(); ++i) {
        // Empty slots are skipped, so the printed numbers are positions in this list, not slot
        // indices: members in slots 0 and 2 appear as [0] and [1].
        if (const SceneObject* o = updateContainer.At(i)) upd.push_back(o);
    }

    line("PreContainer:");
    for (size_t i = 0; i < pre.size(); ++i) line(Utility::String::Format("[{0}]:{1}", i, describe(*pre[i])));
    line("");
    line("UpdateContainer:");
    for (size_t i = 0; i < upd.size(); ++i) line(Utility::String::Format("[{0}]:{1}", i, describe(*upd[i])));
    line("");
    line("PreContainer统计信息：");
    for (auto& [name, n] : counts(pre)) line(Utility::String::Format("Type:{0} Count:{1}", name, n));
    line("");
    line("UpdateContainer统计信息：");
    for (auto& [name, n] : counts(upd)) line(Utility::String::Format("Type:{0} Count:{1}", name, n));
    line("");
    line("EventLoop：");
    for (const auto& [type, handlers] : loop.Handlers()) {
        line("EventType : " + ShortTypeName(type.name()));
        for (size_t i = 0; i < handlers.size(); ++i) {
            line(Utility::String::Format("[{0}] ", i) + Utility::String::Format("Type:{0} ", handlers[i].ReceiverTypeName()) +
                 Utility::String::Format("Method:{0}", handlers[i].MethodName()));
        }
        line("");
    }
    line("EventLoop统计信息：");
    for (const auto& [type, handlers] : loop.Handlers()) {
        line(Utility::String::Format("EventType:{0} Count:{1}", ShortTypeName(type.name()), handlers.size()));
    }
    line("");

    std::string encoded;
    // Encoding comes before fopen, whose "wb" mode truncates, so a failed conversion leaves an
    // existing report as it was.
    if (!ToGb2312(text, encoded)) {
        Engine::Log::Error("MemoryReport: text could not be encoded as GB2312");
        return false;
    }
    FILE* f = std::fopen(filePath.c_str(), "wb");
    if (!f) {
        Engine::Log::Error("MemoryReport: cannot create " + filePath);
        return false;
    }
    bool ok = std::fwrite(encoded.data(), 1, encoded.size(), f) == encoded.size();
    // fclose stands first in the expression so that it runs even after a short write. Its result
    // counts too, because buffered data may fail to reach the disk only at closing.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace Vantor

/*
 * Lets tests check lifecycle behaviour by comparing one ordered list of "tag:hook" strings.
 * Recorders append to the journal as the engine calls their hooks, and the fixture owns both the
 * journal and the Application that drives them. The global journal pointer must be set before a
 * recorder is constructed, because the constructor copies it.
 */
#pragma once
// A component that writes every lifecycle call into a shared journal, and a
// fixture that gives each test a fresh Application.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "support/LogCapture.h"

namespace CoreTest {

using Journal = std::vector<std::string>;

class Recorder : public Engine::Component {
public:
    Journal* journal = nullptr;
    std::string tag = "r";
    // Lets a test act from inside a hook, for example by throwing or adding a component.
    std::function<void(Recorder&, const std::string&)> onHook;

    void SerializeFields(Engine::Fields& f) override { f("tag", tag); }

    // The entry is written before onHook runs, so it is kept even when the callback throws.
    void Note(const std::string& hook) {
        if (journal) journal->push_back(tag + ":" + hook);
        if (onHook) onHook(*this, hook);
    }

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnAppQuit() override { Note("quit"); }
};

// Journal pointers do not survive cloning; clones find the journal here.
inline Journal* g_journal = nullptr;

class JournalRecorder : public Recorder {
public:
    // The default tag allows construction without arguments; a serialized tag can then overwrite
    // it.
    explicit JournalRecorder(std::string t = "r") {
        journal = g_journal;
        tag = std::move(t);
    }
};

class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() {
        g_journal = &journal;
        Engine::ComponentRegistry::Register<JournalRecorder>("JournalRecorder");
        app = std::make_unique<Engine::Application>();
    }
    // The Application goes first, while the journal is still there for any hook its teardown runs.
    ~CoreFixture() override {
        app.reset();
        g_journal = nullptr;
    }

    JournalRecorder* AddRecorder(Engine::Entity* e, const std::string& tag) {
        return e->AddComponent<JournalRecorder>(tag);
    }

    // Each Step is one whole frame, including the flush that carries out pending destruction.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step();
    }

    Journal journal;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Application> app;
};

}  // namespace CoreTest

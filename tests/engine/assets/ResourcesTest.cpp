/*
 * Exercises loading game content from disk: templates, texts, bytes and scenes, plus the rules
 * that decide which folders they come from. Each fixture test writes small files into its own
 * content folder, points ContentPaths at it and then asks Resources for them by path, without the
 * Resources prefix. Failures are checked twice, through the empty result and through the captured
 * log line. Path overrides, the environment variable and the template cache outlive a single call,
 * so tests must put them back before the next one runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/ContentPaths.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "support/ContentTestSupport.h"
#include "support/LogCapture.h"

namespace {

using Engine::ContentPaths;
using Engine::Resources;
using TestSupport::WriteFile;

// A component that counts its creations, so tests can tell a template
// (data only) from a live copy.
class ResourceTint : public Engine::Component {
public:
    // Doubles as proof that a field went through the JSON: it starts empty, so a colour found here
    // came from the file or from the template it was copied from.
    std::string tint;
    // Raised by OnCreate alone and left out of SerializeFields, so a copy starts at 0 and counts
    // its own wake-up instead of inheriting a number.
    int created = 0;
    void SerializeFields(Engine::Fields& f) override { f("tint", tint); }

protected:
    void OnCreate() override { ++created; }
};

// Gives every test a content folder and a fresh Application. The folder member is built before the
// constructor body runs, so its path is ready when the directories are set.
class ResourcesFixture : public ::testing::Test {
protected:
    ResourcesFixture() {
        // The JSON names components by this string, so the type has to be registered before a
        // template or scene that mentions it is loaded.
        Engine::ComponentRegistry::Register<ResourceTint>("ResourceTint");
        ContentPaths::SetResourcesDir(folder / "Resources");
        ContentPaths::SetScenesDir(folder / "Scenes");
        app = std::make_unique<Engine::Application>();
    }
    // Cached templates are dropped while the Application still exists, and the Application goes
    // next. The overrides are reset last, so later tests do not look inside this test's folder.
    ~ResourcesFixture() override {
        Resources::UnloadAll();
        app.reset();
        ContentPaths::ResetOverrides();
    }

    TestSupport::ContentFolder folder;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Application> app;
};

// Follows one template from file to live copy. The created counter tells the two apart: it stays 0
// on the template and reaches 1 on the copy.
TEST_F(ResourcesFixture, ATemplateByResourcePathIsSharedAndInstantiatedAsCopies) {
    WriteFile(folder / "Resources/FrameworkPrefabs/UIMask.json", R"({
        "name": "UIMask", "rect": {"size": [1080, 2340]},
        "components": [{"type": "ResourceTint", "tint": "#5a3a1a"}],
        "children": [{"name": "blocker"}]})");

    std::shared_ptr<Engine::Entity> mask = Resources::LoadTemplate("FrameworkPrefabs/UIMask");
    ASSERT_NE(mask, nullptr);
    // Comparing pointers, not contents, shows that the second load is served by the same object
    // and that a backslash path names the same entry as the slash path.
    EXPECT_EQ(Resources::LoadTemplate("FrameworkPrefabs\\UIMask"), mask);
    // A template belongs to no scene, which is why its components have not been woken.
    EXPECT_EQ(mask->GetScene(), nullptr);
    ASSERT_NE(mask->GetComponent<ResourceTint>(), nullptr);
    EXPECT_EQ(mask->GetComponent<ResourceTint>()->created, 0);

    Engine::Entity* copy = Engine::Entity::Instantiate(*mask);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, mask.get());
    ResourceTint* tint = copy->GetComponent<ResourceTint>();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->tint, "#5a3a1a");
    EXPECT_EQ(tint->created, 1);
    EXPECT_NE(copy->FindChild("blocker"), nullptr);
    // Checked again after instantiating, because waking the copy must not reach back into the
    // shared template.
    EXPECT_EQ(mask->GetComponent<ResourceTint>()->created, 0);
}

TEST_F(ResourcesFixture, MissingMalformedOrEscapingPathsGiveNothingAndALine) {
    WriteFile(folder / "Resources/Prefabs/Broken.json", R"({"name": "Broken", )");
    WriteFile(folder / "Resources/Prefabs/List.json", R"([{"name": "a"}])");
    // This file really exists one level above Resources, so the "../outside" case fails because
    // the path is refused and not because nothing is there.
    WriteFile(folder / "outside.json", R"({"name": "Outside"})");
    struct Case {
        const char* path;
        const char* line;
    };
    const Case cases[] = {
        {"Prefabs/Nothing", "template 'Prefabs/Nothing': not found"},
        {"Prefabs/Broken", "Broken.json: not a JSON node object"},
        {"Prefabs/List", "List.json: not a JSON node object"},
        {"../outside", "refused"},
        {"/etc/passwd", "refused"},
    };
    for (const Case& c : cases) {
        // Without clearing, the "refused" line logged for "../outside" would also satisfy the
        // "/etc/passwd" case.
        log.Clear();
        EXPECT_EQ(Resources::LoadTemplate(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(c.line)) << c.path;
    }
    // Texts obey the same boundary as templates, even when the full file name is given.
    EXPECT_FALSE(Resources::LoadText("../outside.json"));
}

TEST_F(ResourcesFixture, TextsAreFoundWithOrWithoutTheirExtension) {
    WriteFile(folder / "Resources/Config/table.csv", "id,name\n1,gold\n");
    EXPECT_EQ(Resources::LoadText("Config/table"), "id,name\n1,gold\n");
    EXPECT_EQ(Resources::LoadText("Config/table.csv"), "id,name\n1,gold\n");
    // Raw bytes accept the extensionless path too.
    std::optional<std::vector<uint8_t>> bytes = Resources::LoadBytes("Config/table");
    ASSERT_TRUE(bytes);
    // "id,name" and its newline make 8 bytes, "1,gold" and its newline 7, so 15 in total.
    EXPECT_EQ(bytes->size(), 15u);
    EXPECT_FALSE(Resources::LoadText("Config/none"));
    EXPECT_TRUE(log.Contains("resource 'Config/none': no such text"));
}

TEST_F(ResourcesFixture, ContentScenesAreRegisteredByNameAndBuiltFromTheirFile) {
    WriteFile(folder / "Scenes/GameScene.json", R"([
        {"name": "GameLoader", "components": [{"type": "ResourceTint", "tint": "first"}]},
        {"name": "UICanvas", "rect": {}, "children": [{"name": "HUD"}]}])");
    // Valid JSON, but an object where a scene needs a list of root nodes.
    WriteFile(folder / "Scenes/Broken.json", R"({"name": "not a list"})");
    WriteFile(folder / "Scenes/notes.txt", "not a scene");

    Engine::SceneManager& scenes = app->Scenes();
    // GameScene and Broken count, notes.txt does not. Broken is included because a wrong shape in
    // the file only shows when the scene is loaded.
    EXPECT_EQ(Resources::RegisterContentScenes(scenes), 2);
    EXPECT_TRUE(scenes.Has("GameScene"));
    EXPECT_FALSE(scenes.Has("notes"));

    ASSERT_TRUE(scenes.LoadNow("GameScene"));
    Engine::Scene* scene = scenes.ActiveScene();
    ASSERT_EQ(scene->RootCount(), 2u);
    EXPECT_EQ(scene->Root(0)->Name(), "GameLoader");
    EXPECT_EQ(scene->Root(1)->Name(), "UICanvas");
    EXPECT_NE(scene->Root(1)->FindChild("HUD"), nullptr);
    ResourceTint* tint = scene->Root(0)->GetComponent<ResourceTint>();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->tint, "first");
    // Unlike a template, a loaded scene is live, so its component has been created exactly once.
    EXPECT_EQ(tint->created, 1);
    EXPECT_TRUE(scene->Root(1)->ActiveInHierarchy());

    // Loading still succeeds and the scene becomes active, but with no roots; the log line is the
    // sign that its content was unusable.
    ASSERT_TRUE(scenes.LoadNow("Broken"));
    EXPECT_EQ(scenes.ActiveSceneName(), "Broken");
    EXPECT_EQ(scenes.ActiveScene()->RootCount(), 0u);
    EXPECT_TRUE(log.Contains("not a JSON list of root nodes"));
}

// The two templates differ only in how the test keeps them: a shared_ptr counts as a holder, a
// weak_ptr does not.
TEST_F(ResourcesFixture, ReleasingUnusedAssetsDropsOnlyTemplatesNobodyHolds) {
    WriteFile(folder / "Resources/Prefabs/Held.json", R"({"name": "Held"})");
    WriteFile(folder / "Resources/Prefabs/Dropped.json", R"({"name": "Dropped"})");
    // Ties the template cache to the scene manager, so that ReleaseUnusedAssets below reaches it.
    Resources::InstallReleaseHook(app->Scenes());

    std::shared_ptr<Engine::Entity> held = Resources::LoadTemplate("Prefabs/Held");
    std::weak_ptr<Engine::Entity> dropped = Resources::LoadTemplate("Prefabs/Dropped");
    // The temporary shared_ptr from the load is already gone here, so it is the cache that keeps
    // this template alive.
    ASSERT_FALSE(dropped.expired());

    app->Scenes().ReleaseUnusedAssets();
    EXPECT_TRUE(dropped.expired());
    // The same pointer comes back, so the held template stayed in the cache and was not read from
    // disk again.
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Held"), held);
}

TEST(ContentPaths, OverridesWinOverTheEnvironmentWhichWinsOverTheBuildTree) {
    // Overrides and the environment are shared by the whole process, so both are cleared before
    // the defaults are checked.
    ContentPaths::ResetOverrides();
    ::unsetenv(ContentPaths::kContentDirVariable);
    // Built-in defaults point into the build tree and the source content.
    EXPECT_EQ(ContentPaths::ResourcesDir().filename(), "Resources");
    EXPECT_EQ(ContentPaths::ScenesDir().filename(), "Scenes");
    EXPECT_EQ(ContentPaths::StreamingAssetsDir().filename(), "StreamingAssets");
    // The bundle folder is derived from the streaming folder and not configured by itself here.
    EXPECT_EQ(ContentPaths::AssetBundlesDir(), ContentPaths::StreamingAssetsDir() / "AssetBundles");

    ::setenv(ContentPaths::kContentDirVariable, "/opt/clawminer/content", 1);
    EXPECT_EQ(ContentPaths::ResourcesDir(), "/opt/clawminer/content/Resources");
    EXPECT_EQ(ContentPaths::ScenesDir(), "/opt/clawminer/content/Scenes");
    EXPECT_EQ(ContentPaths::StreamingAssetsDir(), "/opt/clawminer/content/StreamingAssets");

    // An override replaces one directory only; Resources still follows the environment variable.
    ContentPaths::SetStreamingAssetsDir("/tmp/sa");
    EXPECT_EQ(ContentPaths::StreamingAssetsDir(), "/tmp/sa");
    EXPECT_EQ(ContentPaths::ResourcesDir(), "/opt/clawminer/content/Resources");
    // An empty path removes the override, so the lookup falls back to the environment value.
    ContentPaths::SetStreamingAssetsDir({});
    EXPECT_EQ(ContentPaths::StreamingAssetsDir(), "/opt/clawminer/content/StreamingAssets");

    ::unsetenv(ContentPaths::kContentDirVariable);
    ContentPaths::ResetOverrides();
}

}  // namespace

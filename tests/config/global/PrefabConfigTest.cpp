// The ore templates: loaded from the resource folder into the slots of their
// ore types (type t at t - 1); a missing one leaves its slot empty.

#include <gtest/gtest.h>

#include <string>

#include "config/global/PrefabConfig.h"
#include "engine/assets/ContentPaths.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "support/ContentTestSupport.h"
#include "support/LogCapture.h"

namespace {

using Vantor::PrefabConfig;

TEST(PrefabConfig, OreTemplatesFillTheirTypeSlots) {
    TestSupport::ContentFolder folder;
    TestSupport::LogCapture log;
    Engine::Application app;
    Engine::ContentPaths::SetResourcesDir(folder / "Resources");
    const char* names[] = {"Diamond", "SmallGold", "MidGold", "BigGold", "SmallStone",
                           "MidStone", "BigStone", "Mystery", "PP", "AM"};
    for (const char* name : names) {
        if (std::string(name) == "MidStone") continue;  // left missing
        TestSupport::WriteFile(folder / ("Resources/Prefabs/OrePrefabs/" + std::string(name) + ".json"),
                               "{\"name\": \"" + std::string(name) + "Ore\"}");
    }

    PrefabConfig::InitOrefabs();
    const auto& ores = PrefabConfig::OreObjects();
    for (size_t i = 0; i < ores.size(); ++i) {
        SCOPED_TRACE(names[i]);
        if (std::string(names[i]) == "MidStone") {
            EXPECT_EQ(ores[i], nullptr);
        } else {
            ASSERT_NE(ores[i], nullptr);
            EXPECT_EQ(ores[i]->Name(), std::string(names[i]) + "Ore");
        }
    }
    EXPECT_EQ(ores[8]->Name(), "PPOre");
    EXPECT_EQ(ores[9]->Name(), "AMOre");
    EXPECT_TRUE(log.Contains("template 'Prefabs/OrePrefabs/MidStone': not found in ")) << "the missing one is logged";

    // Loading again hands out the same templates.
    const auto first = ores[0];
    PrefabConfig::InitOrefabs();
    EXPECT_EQ(PrefabConfig::OreObjects()[0], first);

    Engine::Resources::UnloadAll();
    Engine::ContentPaths::ResetOverrides();
}

}  // namespace

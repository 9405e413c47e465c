// Copies of templates are made straight from the original, not through its
// JSON; for every template of the content the copy must be what the JSON
// round trip gave.

#include <gtest/gtest.h>

#include <filesystem>

#include "GameTestSupport.h"
#include "engine/assets/ContentPaths.h"
#include "engine/assets/Resources.h"
#include "engine/core/EntitySerializer.h"

namespace {

class TemplateCopyTest : public GameTest::GameFixture {};

TEST_F(TemplateCopyTest, CopiesOfEveryContentTemplateMatchTheOriginal) {
    LoadScene("GameScene");
    const std::filesystem::path resources = Engine::ContentPaths::ResourcesDir();
    int templates = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(resources)) {
        if (file.path().extension() != ".json") continue;
        std::string path = std::filesystem::relative(file.path(), resources).replace_extension().generic_string();
        std::shared_ptr<Engine::Entity> original = Engine::Resources::LoadTemplate(path);
        if (!original) continue;
        SCOPED_TRACE(path);
        ++templates;
        std::unique_ptr<Engine::Entity> copy = Engine::EntitySerializer::Clone(*original);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(Engine::EntitySerializer::ToJson(*copy), Engine::EntitySerializer::ToJson(*original));
        EXPECT_EQ(Engine::EntitySerializer::ToJson(*copy),
                  Engine::EntitySerializer::ToJson(*Engine::EntitySerializer::FromJson(
                      Engine::EntitySerializer::ToJson(*original), path)));
    }
    EXPECT_GT(templates, 20);
}

}  // namespace

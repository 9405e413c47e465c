/*
 * Builds small zip archives in a folder of the test's own and reads them back as asset bundles,
 * from disk and from memory. The lookup test checks which asked names lead to which entry. The
 * failure tests supply absent, cut or altered bytes and expect null or an absent entry, with a log
 * line naming the culprit. The template test follows an entry from JSON to a cached entity and on
 * to its release by Unload(). The manifest test needs no archive and parses dependency lists from
 * text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "support/ContentTestSupport.h"
#include "support/LogCapture.h"

namespace {

using Engine::AssetBundle;
using TestSupport::ContentFolder;

const std::string kBom = "\xEF\xBB\xBF";

// A component for the template test: the JSON names it by its registered type name, and its one
// field shows whether the values of the node reach the component.
class BundleTint : public Engine::Component {
public:
    std::string tint;
    // The key has to equal the one in the template's JSON, or the field would keep its empty
    // default.
    void SerializeFields(Engine::Fields& f) override { f("tint", tint); }
};

// The two names ending in a slash are folder records of the archive and must not show up as
// assets. The table starts with a byte order mark, which makes any change to the bytes visible.
TestSupport::ZipEntries SampleEntries() {
    return {
        {"Assets/", ""},
        {"Assets/Config/", ""},
        {"Assets/Config/Language.csv", kBom + "key,type,English\nA,Text,Hello\n"},
        {"Assets/Effects/GoldCoinBlast.json", R"({"name":"GoldCoinBlast"})"},
        {"Common/atlas.json", R"({"sprites":[]})"},
    };
}

TEST(AssetBundle, ReadsEntriesFromAFileAndFromMemoryByTheLookupRules) {
    ContentFolder folder;
    TestSupport::WriteZip(folder / "sample", SampleEntries());
    // The same archive is opened in both ways, and every check below runs on both bundles. The one
    // from memory has no file behind it, only the name it is given.
    std::vector<std::shared_ptr<AssetBundle>> bundles = {
        AssetBundle::FromFile(folder / "sample"),
        AssetBundle::FromMemory("downloaded", TestSupport::ReadFile(folder / "sample")),
    };
    struct Lookup {
        const char* asked;
        const char* entry;  // nullptr: none
    };
    // Backslashes, a leading "./" and doubled slashes are evened out before the comparison. The
    // extension may be left off, and a bare file name finds its entry in whichever folder it lies.
    // Paths that climb upwards or start at the root find nothing, even though the rest of the path
    // exists.
    const Lookup lookups[] = {
        {"Assets/Config/Language.csv", "Assets/Config/Language.csv"},
        {"Assets\\Config\\Language.csv", "Assets/Config/Language.csv"},
        {"./Assets//Config/Language.csv", "Assets/Config/Language.csv"},
        {"Assets/Effects/GoldCoinBlast", "Assets/Effects/GoldCoinBlast.json"},
        {"GoldCoinBlast", "Assets/Effects/GoldCoinBlast.json"},
        {"Language.csv", "Assets/Config/Language.csv"},
        {"Config/Language", nullptr},  // a partial folder path is not a name
        {"Assets/Config", nullptr},    // folders are not assets
        {"../Assets/Config/Language.csv", nullptr},
        {"/Assets/Config/Language.csv", nullptr},
        {"", nullptr},
    };
    for (const auto& bundle : bundles) {
        ASSERT_NE(bundle, nullptr);
        // Three files remain of the five records, as the folders are left out.
        EXPECT_EQ(bundle->EntryNames(), (std::vector<std::string>{"Assets/Config/Language.csv",
                                                                  "Assets/Effects/GoldCoinBlast.json",
                                                                  "Common/atlas.json"}));
        for (const Lookup& l : lookups) {
            std::optional<std::string> found = bundle->FindEntry(l.asked);
            // The null test comes first because a std::string must not be built from a null
            // pointer.
            EXPECT_EQ(found, l.entry ? std::optional<std::string>(l.entry) : std::nullopt)
                << bundle->Name() << " / " << l.asked;
        }
        // Byte for byte: the byte-order mark is the reader's business.
        EXPECT_EQ(bundle->ReadText("Assets/Config/Language.csv"), kBom + "key,type,English\nA,Text,Hello\n");
        std::optional<std::vector<uint8_t>> bytes = bundle->ReadBytes("Common/atlas.json");
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), R"({"sprites":[]})");
        EXPECT_FALSE(bundle->ReadText("Assets/Missing.csv"));
    }
}

TEST(AssetBundle, UnreadableBundlesGiveNullAndALineNamingThem) {
    ContentFolder folder;
    TestSupport::WriteZip(folder / "good", SampleEntries());
    // The bytes of a working archive, from which the truncated case takes its first half.
    std::vector<uint8_t> good = TestSupport::ReadFile(folder / "good");
    // Each case prepares the file at the path it is given. The "missing" one writes nothing, so
    // the path stays unused.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"missing", [](const std::filesystem::path&) {}},
        {"garbage", [](const std::filesystem::path& p) { TestSupport::WriteFile(p, "this is no zip archive at all"); }},
        {"empty", [](const std::filesystem::path& p) { TestSupport::WriteFile(p, ""); }},
        {"truncated",
         [&](const std::filesystem::path& p) {
             // A zip archive keeps its directory at the end, so the first half has entries but no
             // directory to find them by. The length is passed along because the bytes may contain
             // zeros.
             TestSupport::WriteFile(p, std::string_view(reinterpret_cast<const char*>(good.data()), good.size() / 2));
         }},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a line from the case before cannot satisfy the
        // check.
        TestSupport::LogCapture log;
        std::filesystem::path file = folder / c.name;
        c.make(file);
        EXPECT_EQ(AssetBundle::FromFile(file), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(file.string())) << c.name;
        // The missing case has no bytes to hand over, so only the other three are also tried from
        // memory.
        if (std::filesystem::exists(file)) {
            // The "mem-" prefix is not part of the file's path, so the line looked for below
            // cannot be the one logged for the file.
            EXPECT_EQ(AssetBundle::FromMemory(std::string("mem-") + c.name, TestSupport::ReadFile(file)), nullptr);
            EXPECT_TRUE(log.Contains(std::string("mem-") + c.name)) << c.name;
        }
    }
}

TEST(AssetBundle, ADamagedEntryReadsAsAbsentAndTheOthersStillRead) {
    ContentFolder folder;
    const std::string payload = "ore,weight\ngold,3\nstone,9\n";
    // The entries are stored without compression, so the payload stands in the archive as plain
    // text and can be searched for and altered.
    TestSupport::WriteZip(folder / "damaged", {{"a.csv", payload}, {"b.txt", "intact"}}, /*stored=*/true);
    std::vector<uint8_t> bytes = TestSupport::ReadFile(folder / "damaged");
    std::string raw(bytes.begin(), bytes.end());
    // Neither entry name contains "gold", so the first match lies in the data of a.csv. Replacing
    // one letter keeps the length, and the archive's offsets stay valid.
    size_t at = raw.find("gold");
    ASSERT_NE(at, std::string::npos);
    raw[at] = 'G';  // the stored CRC no longer matches
    TestSupport::LogCapture log;
    std::shared_ptr<AssetBundle> bundle =
        AssetBundle::FromMemory("damaged", std::vector<uint8_t>(raw.begin(), raw.end()));
    // The archive still opens, since its directory is intact. The damage shows only when the entry
    // is read and its checksum compared.
    ASSERT_NE(bundle, nullptr);
    EXPECT_FALSE(bundle->ReadText("a.csv"));
    EXPECT_TRUE(log.Contains("entry 'a.csv': damaged"));
    EXPECT_EQ(bundle->ReadText("b.txt"), "intact");
}

TEST(AssetBundle, TemplatesAreMadeOnceAndUnloadDropsEverything) {
    // The type name has to be registered before the template is loaded, because the JSON refers to
    // the component by that name only.
    Engine::ComponentRegistry::Register<BundleTint>("BundleTint");
    ContentFolder folder;
    TestSupport::WriteZip(folder / "effect",
                          {{"Assets/Effects/GoldCoinBlast.json",
                            R"({"name":"GoldCoinBlast","components":[{"type":"BundleTint","tint":"#f5b301"}],
                                "children":[{"name":"spark"}]})"},
                           {"Assets/Effects/Broken.json", "{ not json"}});
    std::shared_ptr<AssetBundle> bundle = AssetBundle::FromFile(folder / "effect");
    ASSERT_NE(bundle, nullptr);

    std::shared_ptr<Engine::Entity> blast = bundle->LoadTemplate("GoldCoinBlast");
    ASSERT_NE(blast, nullptr);
    // The short name and the full path give the same entity, so asking in another way does not
    // build a second one.
    EXPECT_EQ(bundle->LoadTemplate("Assets/Effects/GoldCoinBlast.json"), blast);
    ASSERT_NE(blast->GetComponent<BundleTint>(), nullptr);
    EXPECT_EQ(blast->GetComponent<BundleTint>()->tint, "#f5b301");
    EXPECT_NE(blast->FindChild("spark"), nullptr);

    TestSupport::LogCapture log;
    // Two different failures, each with its own line: "Broken" finds an entry whose text is not
    // JSON, and the other name finds no entry at all.
    EXPECT_EQ(bundle->LoadTemplate("Broken"), nullptr);
    EXPECT_EQ(bundle->LoadTemplate("SmallExplosionFire"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.json: not a JSON node object"));
    EXPECT_TRUE(log.Contains("no template 'SmallExplosionFire'"));

    // A weak pointer watches the entity without keeping it alive. Once the test gives up its own
    // reference, only the bundle's is left.
    std::weak_ptr<Engine::Entity> cached = blast;
    blast.reset();
    EXPECT_FALSE(cached.expired());  // the bundle keeps what it made
    // After Unload() the object can still be asked: it reports itself as not loaded, lists no
    // entries and finds no text.
    bundle->Unload();
    EXPECT_TRUE(cached.expired());
    EXPECT_FALSE(bundle->Loaded());
    EXPECT_TRUE(bundle->EntryNames().empty());
    EXPECT_FALSE(bundle->ReadText("Assets/Effects/GoldCoinBlast.json"));
}

TEST(AssetBundleManifest, ReportsDependenciesAndRefusesMalformedFiles) {
    // Three shapes of entry: an empty list, a direct list next to a full one, and a direct list
    // alone.
    auto manifest = Engine::AssetBundleManifest::Parse(R"({"bundles": {
        "font":   {"dependencies": []},
        "effect": {"dependencies": ["atlas"], "allDependencies": ["atlas", "font"]},
        "atlas":  {"dependencies": ["font"]} }})",
                                                       "test");
    ASSERT_TRUE(manifest);
    // The names come in the order of the file, not of the alphabet.
    EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"font", "effect", "atlas"}));
    EXPECT_EQ(manifest->GetDirectDependencies("effect"), (std::vector<std::string>{"atlas"}));
    EXPECT_EQ(manifest->GetAllDependencies("effect"), (std::vector<std::string>{"atlas", "font"}));
    // Without "allDependencies" the direct ones are reported.
    EXPECT_EQ(manifest->GetAllDependencies("atlas"), (std::vector<std::string>{"font"}));
    // An unknown bundle has no dependencies; asking for it is no error.
    EXPECT_TRUE(manifest->GetAllDependencies("unknown").empty());

    // Each text breaks the format one step deeper: no JSON, a list at the top, "bundles" as a
    // list, a bundle as a number, dependencies as a text, and a number among the dependencies.
    const char* malformed[] = {
        "not json",
        R"([1, 2])",
        R"({"bundles": []})",
        R"({"bundles": {"a": 3}})",
        R"({"bundles": {"a": {"dependencies": "b"}}})",
        R"({"bundles": {"a": {"allDependencies": [1]}}})",
    };
    for (const char* text : malformed) {
        TestSupport::LogCapture log;
        // One bad entry refuses the whole manifest. The second argument is the name the log line
        // uses for it.
        EXPECT_FALSE(Engine::AssetBundleManifest::Parse(text, "bad-manifest")) << text;
        EXPECT_TRUE(log.Contains("bundle manifest bad-manifest")) << text;
    }
}

}  // namespace

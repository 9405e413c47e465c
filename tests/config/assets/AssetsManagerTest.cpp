// The bundle manager against real zip bundles in a temporary streaming-asset
// folder: dependencies from the manifest, one load per bundle, failures that
// throw after naming the file, assets by kind, removal and downloads.

#include "config/assets/AssetsManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ContentPaths.h"
#include "engine/core/Entity.h"
#include "engine/media/AudioClip.h"
#include "engine/net/HttpClient.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkException.h"
#include "support/ContentTestSupport.h"
#include "support/LoopbackServer.h"
#include "support/HangLimit.h"

using namespace std::chrono_literals;
using Vantor::AssetsManager;
using Vantor::VantorFrameworkException;

namespace {

// Runs AssetsManager against small zip bundles written to a temporary folder and judges it by the
// bundles it returns, what it reports as loaded and what it logs. The manager is one instance for
// the whole process, so the fixture empties it before and after each test. Log lines that begin
// with this prefix give the order in which bundles were loaded. The download tests add a loopback
// server and step frames until finished requests have reached their callbacks.
constexpr const char* kLoaded = "Load AssetBundle succeed : ";

// A mono 16-bit WAV of `samples` silent samples at 8 kHz.
std::string SilentWav(uint32_t samples) {
    // WAV numbers are little-endian, so the low byte goes first: 8000 is 0x1F40 and becomes 40 1F
    // 00 00.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t dataSize = samples * 2;
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
    // data header make 36, plus the samples. For 800 samples that is 36 + 1600 = 1636. The byte
    // rate is 8000 samples of 2 bytes, 16000.
    return "RIFF" + u32(36 + dataSize) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) +
           u16(2) + u16(16) + "data" + u32(dataSize) + std::string(dataSize, '\0');
}

class AssetsManagerFixture : public FrameworkTest::FrameworkFixture {
protected:
    AssetsManagerFixture() {
        // The manager lives for the whole process: tests that read the real
        // tables through GI leave the real "config" and "font" bundles in it
        // when they share one test program run with these.
        assets().RemoveAllAssetBundle();
        Engine::ContentPaths::SetStreamingAssetsDir(folder.Path());
        // The effect bundle reaches font twice, through its own allDependencies and through atlas,
        // and the two loop bundles need each other. The config, audio and garbage bundles are not
        // listed at all.
        Manifest(R"({"bundles": {
            "effect": {"dependencies": ["atlas"], "allDependencies": ["atlas", "font"]},
            "atlas":  {"dependencies": ["font"]},
            "font":   {},
            "loopA":  {"dependencies": ["loopB"]},
            "loopB":  {"dependencies": ["loopA"]} }})");
        for (const char* name : {"atlas", "font", "loopA", "loopB"}) Bundle(name, {{"Assets/readme.txt", name}});
        Bundle("effect", {{"Assets/Effects/GoldCoinBlast.json", R"({"name": "GoldCoinBlast"})"}});
        // The text starts with a UTF-8 byte order mark, so a test can see that the manager hands
        // it back unchanged.
        Bundle("config", {{"Assets/Config/Language.csv", "\xEF\xBB\xBFkey,type,English\n"}});
        Bundle("audio", {{"Assets/Audios/Catch.wav", SilentWav(800)}});
        // The file opens with a zip entry's signature but has no central directory, so it exists
        // and still cannot be read as an archive.
        TestSupport::WriteFile(BundleFile("garbage"), "PK\x03\x04 but nothing after it");
    }
    // The bundles are dropped in this body, before the `folder` member is destroyed after it.
    ~AssetsManagerFixture() override {
        assets().RemoveAllAssetBundle();
        Engine::ContentPaths::ResetOverrides();
    }

    static AssetsManager& assets() { return AssetsManager::Instance(); }
    std::filesystem::path BundleFile(const std::string& name) const { return folder / "AssetBundles" / name; }
    void Bundle(const std::string& name, const TestSupport::ZipEntries& entries) {
        TestSupport::WriteZip(BundleFile(name), entries);
    }
    // The manifest is an asset inside a bundle that carries its folder's name, at
    // AssetBundles/AssetBundles.
    void Manifest(const std::string& json) { Bundle("AssetBundles", {{"AssetBundleManifest", json}}); }
    // The bundle files named in "loaded" lines, in order.
    std::vector<std::string> LoadedLines() const {
        std::vector<std::string> out;
        for (const auto& line : log.Lines()) {
            if (line.text.starts_with(kLoaded)) out.push_back(line.text.substr(std::string_view(kLoaded).size()));
        }
        return out;
    }

    TestSupport::ContentFolder folder;
};

TEST_F(AssetsManagerFixture, ABundleLoadsWhatTheManifestListsRightAfterItself) {
    std::shared_ptr<Engine::AssetBundle> effect = assets().LoadAssetBundle("effect");
    ASSERT_NE(effect, nullptr);
    // The bundle asked for is logged before its dependencies, and font gets one line although two
    // lists name it.
    EXPECT_EQ(LoadedLines(), (std::vector<std::string>{BundleFile("effect").string(), BundleFile("atlas").string(),
                                                        BundleFile("font").string()}));
    EXPECT_NE(assets().FindLoaded("atlas"), nullptr);
    EXPECT_NE(assets().FindLoaded("font"), nullptr);
    // FindLoaded only looks: the config bundle is on disk, yet it stays unloaded until something
    // asks for it.
    EXPECT_EQ(assets().FindLoaded("config"), nullptr);
}

TEST_F(AssetsManagerFixture, LoadingABundleAgainReturnsTheSameBundleAndLogsNothing) {
    std::shared_ptr<Engine::AssetBundle> atlas = assets().LoadAssetBundle("atlas");
    EXPECT_EQ(assets().LoadAssetBundle("atlas"), atlas);
    EXPECT_EQ(assets().GetAssetBundle("atlas"), atlas);
    // The first call logs atlas and its dependency font; the two later calls add no line.
    EXPECT_EQ(LoadedLines(), (std::vector<std::string>{BundleFile("atlas").string(), BundleFile("font").string()}));
}

TEST_F(AssetsManagerFixture, ADependencyCycleEndsWithEachBundleLoadedOnce) {
    assets().LoadAssetBundle("loopA");
    // loopA leads to loopB, which leads back to loopA. The walk ends there because loopA already
    // counts as loaded by the time its dependencies are followed.
    EXPECT_EQ(LoadedLines(), (std::vector<std::string>{BundleFile("loopA").string(), BundleFile("loopB").string()}));
}

TEST_F(AssetsManagerFixture, ABundleThatCannotBeLoadedThrowsAfterALineNamingIt) {
    struct Case {
        const char* name;
        std::string line;
    };
    // The path "../AssetBundles/atlas" would lead to a bundle that exists, so that case shows the
    // name itself being refused, not a file being missed.
    const Case cases[] = {
        {"nothere", BundleFile("nothere").string() + ": no such file"},
        {"garbage", BundleFile("garbage").string() + ": not a readable archive"},
        {"../AssetBundles/atlas", "asset bundle name refused: \"../AssetBundles/atlas\""},
        {"sub/atlas", "asset bundle name refused"},
    };
    for (const Case& c : cases) {
        // Clearing the log makes sure the expected line comes from this case and not from an
        // earlier one.
        log.Clear();
        EXPECT_THROW(assets().LoadAssetBundle(c.name), VantorFrameworkException) << c.name;
        EXPECT_TRUE(log.Contains(c.line)) << c.name;
        EXPECT_EQ(assets().FindLoaded(c.name), nullptr);
    }
}

TEST_F(AssetsManagerFixture, AMissingOrBrokenManifestThrows) {
    struct Case {
        const char* folderName;
        std::function<void(const std::filesystem::path&)> makeManifest;
        const char* line;
    };
    // The cases fail at three successive points: no manifest bundle, a bundle without the manifest
    // asset, and an asset that is not JSON.
    const Case cases[] = {
        {"no-manifest-bundle", [](const std::filesystem::path&) {}, "AssetBundles: no such file"},
        {"no-manifest-asset",
         [](const std::filesystem::path& p) { TestSupport::WriteZip(p, {{"Other", "{}"}}); },
         "holds no asset \"AssetBundleManifest\""},
        {"malformed",
         [](const std::filesystem::path& p) { TestSupport::WriteZip(p, {{"AssetBundleManifest", "{ nope"}}); },
         "not JSON"},
    };
    for (const Case& c : cases) {
        log.Clear();
        std::filesystem::path root = folder / c.folderName;
        // Each case has its own root with a readable atlas in it, so only the manifest can make
        // the load throw.
        TestSupport::WriteZip(root / "AssetBundles/atlas", {{"a.txt", "a"}});
        c.makeManifest(root / "AssetBundles/AssetBundles");
        Engine::ContentPaths::SetStreamingAssetsDir(root);
        EXPECT_THROW(assets().LoadAssetBundle("atlas"), VantorFrameworkException) << c.folderName;
        EXPECT_TRUE(log.Contains(c.line)) << c.folderName;
        // Emptying the manager here lets the next root start without anything kept from this one.
        assets().RemoveAllAssetBundle();
    }
}

TEST_F(AssetsManagerFixture, AssetsComeByKindThroughGI) {
    AssetsManager::ProvideToGI();
    Vantor::IAssetsManager* mgr = Vantor::GI::AssetMgr();
    ASSERT_EQ(mgr, &assets());

    EXPECT_EQ(mgr->GetTextAsset("config", "Assets/Config/Language.csv"), "\xEF\xBB\xBFkey,type,English\n");
    // Missing text comes back as an empty string, whereas a missing item or clip comes back as
    // null.
    EXPECT_EQ(mgr->GetTextAsset("config", "Assets/Config/Missing.csv"), "");

    std::shared_ptr<Engine::Entity> blast = mgr->GetItem("effect", "GoldCoinBlast");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->Name(), "GoldCoinBlast");
    // Asking again returns the same entity, so callers share one object and not a copy each.
    EXPECT_EQ(mgr->GetItem("effect", "GoldCoinBlast"), blast);
    EXPECT_EQ(mgr->GetItem("effect", "SmallExplosionFire"), nullptr);

    std::shared_ptr<Engine::AudioClip> clip = mgr->GetAudioClip("audio", "Assets/Audios/Catch.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Assets/Audios/Catch.wav");
    // 800 samples at 8000 per second last 0.1 s.
    EXPECT_DOUBLE_EQ(clip->Length(), 0.1);
    EXPECT_EQ(mgr->GetAudioClip("audio", "Assets/Audios/BGM.mp3"), nullptr);
}

TEST_F(AssetsManagerFixture, RemovingUnloadsWhatWasLoadedAndWarnsAboutTheRest) {
    assets().RemoveAssetBundle("never");
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning), std::vector<std::string>{"Not find this AssetBundle : never"});

    std::shared_ptr<Engine::AssetBundle> effect = assets().LoadAssetBundle("effect");
    std::shared_ptr<Engine::Entity> blast = assets().GetItem("effect", "GoldCoinBlast");
    // The weak pointer watches the entity without owning it. Once `blast` is reset, only the
    // manager's side can keep the entity alive, so its expiry below shows that removal let go of
    // it.
    std::weak_ptr<Engine::Entity> cached = blast;
    blast.reset();
    assets().RemoveAssetBundle("effect");
    // The test still holds the bundle object, so it can be asked about its state after the manager
    // has dropped it.
    EXPECT_FALSE(effect->Loaded());
    EXPECT_TRUE(cached.expired());
    EXPECT_EQ(assets().FindLoaded("effect"), nullptr);
    // Removing a bundle leaves its dependencies loaded.
    EXPECT_NE(assets().FindLoaded("atlas"), nullptr);

    log.Clear();
    // Because `effect` is still held, a new bundle cannot reuse its address, which makes comparing
    // the pointers meaningful.
    EXPECT_NE(assets().LoadAssetBundle("effect"), effect);  // a fresh load
    // One line only: atlas and font stayed loaded, so the second load does not repeat them.
    EXPECT_EQ(LoadedLines(), (std::vector<std::string>{BundleFile("effect").string()}));

    std::shared_ptr<Engine::AssetBundle> atlas = assets().FindLoaded("atlas");
    assets().RemoveAllAssetBundle();
    EXPECT_FALSE(atlas->Loaded());
    EXPECT_EQ(assets().FindLoaded("font"), nullptr);
}

// Downloads run on the HTTP client's worker thread.
class AssetsManagerDownloadThreads : public AssetsManagerFixture {
protected:
    AssetsManagerDownloadThreads() {
        Bundle("remote", {{"Assets/Config/Language.csv", "key,type,English\n"}});
        // The bundle is written as a file only to obtain its bytes, which the server then sends
        // from memory.
        std::vector<uint8_t> bytes = TestSupport::ReadFile(BundleFile("remote"));
        remote.assign(bytes.begin(), bytes.end());
        server.Routes().Get("/remote.bundle", [this](const httplib::Request&, httplib::Response& res) {
            // The handler runs on a server thread while the test reads the count, hence the
            // atomic.
            ++requests;
            res.set_content(remote, "application/octet-stream");
        });
        server.Routes().Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // The server starts last, once the routes and the bytes they send are in place.
        server.Start();
    }

    // Steps frames until the downloads in flight have been delivered.
    void Settle() {
        Engine::HttpClient& client = Engine::HttpClient::Shared();
        for (int i = 0; i < 10; ++i) {
            // Waiting is skipped when nothing is in flight, but the frame is stepped regardless,
            // since a finished download may still be waiting to be delivered.
            if (client.InFlight() > 0) client.WaitForCompletion(TestSupport::kHangLimit);
            Frame();
        }
    }

    std::string remote;
    std::atomic<int> requests{0};
    // Declared last and so destroyed first, before the bytes and the counter that its handlers
    // use.
    TestSupport::LoopbackServer server;
};

TEST_F(AssetsManagerDownloadThreads, ADownloadedBundleIsKeptUnderItsUrl) {
    ASSERT_TRUE(server.Bound());
    const std::string url = server.Url("/remote.bundle");
    std::vector<std::shared_ptr<Engine::AssetBundle>> delivered;
    // Deliveries are appended in order, so the size of `delivered` tells how many times the
    // callback has run.
    auto collect = [&](std::shared_ptr<Engine::AssetBundle> b) { delivered.push_back(std::move(b)); };

    assets().LoadServerAssetBundle(url, collect);
    Settle();
    ASSERT_EQ(delivered.size(), 1u);
    ASSERT_NE(delivered[0], nullptr);
    EXPECT_EQ(delivered[0]->ReadText("Assets/Config/Language.csv"), "key,type,English\n");
    // The key is the full URL, port included, and not the bundle's short name.
    EXPECT_EQ(assets().FindLoaded(url), delivered[0]);

    assets().LoadServerAssetBundle(url, collect);  // kept: at once, no request
    // No frame is stepped before this check, so the callback must have run inside the call itself.
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1], delivered[0]);
    EXPECT_EQ(requests.load(), 1);

    assets().LoadServerAssetBundle(server.Url("/gone"), collect);
    Settle();
    // A 404 does not run the callback: the count stays at 2, and nothing is kept under that URL.
    EXPECT_EQ(delivered.size(), 2u);
    EXPECT_EQ(assets().FindLoaded(server.Url("/gone")), nullptr);
}

}  // namespace

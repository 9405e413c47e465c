// The reward server the game starts with its run: embedded by default and
// reached through the engine's HTTP client, an external one by --server, none
// by --no-server; ServiceSettings.json holds the shared secret (mode 0600).

#include "app/RewardServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "config/settings/ServiceSettings.h"
#include "engine/core/Application.h"
#include "engine/crypto/Cipher.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "server/RewardHttpServer.h"
#include "support/LogCapture.h"
#include "support/HangLimit.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Constructs RewardServices from different options and settings files, then checks the endpoints
// it publishes, the secret kept on disk and whether a server answers. The fixture points the
// engine's data folder at a fresh temporary folder first, because the services look there for
// ServiceSettings.json and the server folder. The tests read the outcome from
// ServiceSettings::Current(), which is shared by the whole process, so each one constructs its
// services before looking at it. Requests leave through the fixture's client, and stepping the
// application's frames brings the answers back to their callbacks.
class RewardServicesThreads : public ::testing::Test {
protected:
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and
    // not a pointer to a literal.
    RewardServicesThreads() {
        char pattern[] = "/tmp/clawminer-services-XXXXXX";
        dir = ::mkdtemp(pattern);
        Engine::DataFolder::Set(dir.string());
    }
    // A test's own services are locals, destroyed before this runs, so nothing the test started
    // still uses the folder when it is deleted.
    ~RewardServicesThreads() override {
        Engine::DataFolder::Reset();
        fs::remove_all(dir);
    }
    fs::path SettingsFile() const { return dir / Vantor::ServiceSettings::FileName; }

    // One answer through the engine's client, stepping frames until it is in.
    Engine::HttpResult Fetch(Engine::HttpRequest request) {
        std::optional<Engine::HttpResult> out;
        client.Send(std::move(request), [&](Engine::HttpResult r) { out = std::move(r); });
        // Each round waits for the transfer and then steps a frame, and the loop ends once the
        // callback has filled `out`. After 100 rounds without an answer the caller gets a default
        // result, so a test fails on its status check.
        for (int i = 0; i < 100 && !out; ++i) {
            client.WaitUntilAllFinished(TestSupport::kHangLimit);
            app.Step();
        }
        return out.value_or(Engine::HttpResult{});
    }

    fs::path dir;
    Engine::Application app;
    Engine::HttpClient client;
};

TEST_F(RewardServicesThreads, TheEmbeddedServerServesTheKitsWithTheSettingsFilesSecret) {
    App::RewardServices services(App::Options{});
    ASSERT_TRUE(services.Embedded());
    const Vantor::ServiceEndpoints& e = Vantor::ServiceSettings::Current();
    const std::string base = services.Embedded()->BaseUrl();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the port after it differs from run to run.
    EXPECT_EQ(base.rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(e.configUrl, base + "/mulitConfigV2_1");
    EXPECT_EQ(e.submitUrl, base + "/submitV2_1");
    EXPECT_EQ(e.timeUrl, base + "/timestamp");
    EXPECT_EQ(e.trackUrl, base + "/logstores/sdklog/track");
    EXPECT_EQ(e.trackUrlChina, e.trackUrl);

    // A new install: the secret is generated and kept owner-only.
    EXPECT_EQ(fs::status(SettingsFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    const Json file = Json::parse(*Engine::Files::ReadText(SettingsFile()));
    EXPECT_EQ(file["secret"], e.secret);
    EXPECT_EQ(e.secret.size(), 16u);

    // The body is encrypted and the answer decrypted with the published secret, so a 200 that
    // parses as JSON shows that the server works with the same one.
    const Json request = {{"gameId", "clawminer"}, {"deviceId", "dev-1"}, {"channel", "organic"}, {"appVersion", "1"}};
    Engine::HttpResult r = Fetch(Engine::HttpRequest::Post(e.configUrl, *Engine::Cipher::EncryptToBase64(request.dump(), e.secret),
                                                           {{"Content-Type", "text/plain"}}));
    ASSERT_EQ(r.status, 200) << r.error;
    const Json answer = Json::parse(*Engine::Cipher::DecryptFromBase64(r.Text(), e.secret));
    EXPECT_EQ(answer["isSuccess"], true);
    EXPECT_EQ(fs::status(dir / "server" / "reward.sqlite").permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << "it holds players' e-mail addresses";

    services.Stop();
    EXPECT_FALSE(services.Embedded());
    // The URL published earlier is asked again after the stop; a refused connection and no answer
    // both count as not 200.
    EXPECT_NE(Fetch(Engine::HttpRequest::Get(e.timeUrl)).status, 200) << "stopped";
}

TEST_F(RewardServicesThreads, TheSettingsFileChoosesItsOwnUrlsAndKeepsItsSecret) {
    {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the mode is changed and the services read it.
        std::ofstream(SettingsFile()) << R"({"trackUrl": "https://logs.example/logstores/sdklog/track", "secret": "K3y0fTheOperat0r"})";
    }
    // Read access for others is added on purpose, so the owner-only mode found below must have
    // been set by the services.
    fs::permissions(SettingsFile(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    App::RewardServices services(App::Options{});
    const Vantor::ServiceEndpoints& e = Vantor::ServiceSettings::Current();
    EXPECT_EQ(e.secret, "K3k5oJioYhxeaz3o");
    EXPECT_EQ(e.trackUrl, "https://logs.example/logstores/sdklog/track");
    // The file names no configUrl, so this one still comes from the embedded server while trackUrl
    // keeps the file's value.
    EXPECT_EQ(e.configUrl, services.Embedded()->BaseUrl() + "/mulitConfigV2_1");
    EXPECT_EQ(fs::status(SettingsFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << "a file open to others is closed";
}

TEST_F(RewardServicesThreads, AnExternalServerOrNoneStartsNothing) {
    App::Options external;
    // The trailing slash must not be doubled when paths are appended: the result is
    // ...:8470/timestamp, not ...:8470//timestamp.
    external.serverUrl = "https://rewards.example:8470/";
    {
        App::RewardServices services(external);
        EXPECT_FALSE(services.Embedded());
        const Vantor::ServiceEndpoints& e = Vantor::ServiceSettings::Current();
        EXPECT_EQ(e.configUrl, "https://rewards.example:8470/mulitConfigV2_1");
        EXPECT_EQ(e.timeUrl, "https://rewards.example:8470/timestamp");
        // A secret is written to the settings file even though no server is started here.
        EXPECT_EQ(e.secret, Json::parse(*Engine::Files::ReadText(SettingsFile()))["secret"]);
    }
    App::Options none;
    none.noServer = true;
    // The external services ended with the block above. This run shares their data folder, so the
    // missing server folder below speaks for both.
    App::RewardServices services(none);
    EXPECT_FALSE(services.Embedded());
    EXPECT_EQ(Vantor::ServiceSettings::Current().configUrl, "");
    EXPECT_EQ(Vantor::ServiceSettings::Current().trackUrl, "");
    EXPECT_FALSE(fs::exists(dir / "server"));
}

TEST_F(RewardServicesThreads, ABrokenSettingsFileIsLeftAsItIs) {
    { std::ofstream(SettingsFile()) << "{\"secret\": 42"; }
    const auto before = Engine::Files::ReadText(SettingsFile());
    // The capture has to exist before the services do, because the line is logged while they are
    // constructed.
    TestSupport::LogCapture log;
    App::RewardServices services(App::Options{});
    EXPECT_TRUE(log.Contains("ServiceSettings.json is not a JSON object of texts; it is left as it is"));
    EXPECT_EQ(Engine::Files::ReadText(SettingsFile()), before);
    EXPECT_EQ(Vantor::ServiceSettings::Current().secret.size(), 16u) << "the run has a secret of its own";
    ASSERT_TRUE(services.Embedded());
}

}  // namespace

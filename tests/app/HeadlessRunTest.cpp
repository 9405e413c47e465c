// The clawminer program run headless as a child process: scripts, exit
// codes, the picture and the state file.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/Prefs.h"
#include "server/RewardHttpServer.h"
#include "support/PictureTestSupport.h"

namespace fs = std::filesystem;

namespace {

class HeadlessRunTest : public ::testing::Test {
protected:
    HeadlessRunTest() {
        char tmpl[] = "/tmp/clawminer-run-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~HeadlessRunTest() override { fs::remove_all(dir); }

    // Runs the program with `args`; returns its exit code and keeps stderr.
    // The run keeps a TZ it is given, so it gets UTC here: the dates the
    // tests expect of --now times are UTC dates, whatever zone the machine
    // running the tests is set to.
    int Run(const std::string& args) { return RunAs("TZ=UTC", "--headless --data-dir data " + args); }
    // Runs the program with `args` in an environment changed by `env` (an
    // `env` argument list); keeps stdout and stderr.
    int RunAs(const std::string& env, const std::string& args) {
        const char* binary = std::getenv("CLAWMINER_BINARY");
        if (!binary) return -1;
        std::string cmd = std::string("cd '") + dir.string() + "' && env " + env + " '" + binary + "' " + args +
                          " >out.txt 2>err.txt";
        int status = std::system(cmd.c_str());
        out = Read("out.txt");
        err = Read("err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    fs::path dir;
    std::string out, err;
};

TEST_F(HeadlessRunTest, AScriptWritesItsPictureAndStateAfterTheFrame) {
    if (!std::getenv("CLAWMINER_BINARY")) GTEST_SKIP() << "CLAWMINER_BINARY not set";
    Write("run.txt", "at 0.5\ntap 540 1170\nscreenshot shot.png\nstate mid.json\n");
    ASSERT_EQ(Run("--script run.txt --state-out end.json"), 0) << err;
    // The whole 540 x 1170 surface, drawn: the shelf's gold rim across the bottom of the field.
    std::shared_ptr<Engine::Texture> shot = TestSupport::DecodePicture(dir / "shot.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_EQ(shot->Height(), 1170);
    const TestSupport::Rgb rim = TestSupport::PixelOf(*shot, 270, 945);
    EXPECT_TRUE(TestSupport::Near(rim, {0xf5, 0xb3, 0x01})) << TestSupport::ToString(rim);
    EXPECT_NE(Read("mid.json").find("\"frame\": 31"), std::string::npos) << Read("mid.json");
    // A script without a limit ends one frame after its last step.
    EXPECT_NE(Read("end.json").find("\"frame\": 31"), std::string::npos) << Read("end.json");
}

TEST_F(HeadlessRunTest, BadLinesAndStepsStillWaitingHaveTheirExitCodes) {
    if (!std::getenv("CLAWMINER_BINARY")) GTEST_SKIP() << "CLAWMINER_BINARY not set";
    Write("bad.txt", "tap\nhover 3\n");
    EXPECT_EQ(Run("--script bad.txt"), 2);
    EXPECT_NE(err.find("line 2: unknown step 'hover'"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "data"));  // nothing ran

    Write("wait.txt", "wait Nowhere/Thing\n");
    EXPECT_EQ(Run("--script wait.txt --frames 5"), 3);
    EXPECT_NE(err.find("line 1: still waiting"), std::string::npos) << err;

    // Without --frames or --seconds a script that waits for what never comes
    // stops after an hour of game time.
    EXPECT_EQ(Run("--script wait.txt --state-out hour.json"), 3);
    EXPECT_NE(err.find("line 1: still waiting"), std::string::npos) << err;
    EXPECT_NE(Read("hour.json").find("\"frame\": 216000,"), std::string::npos) << Read("hour.json");

    EXPECT_EQ(Run("--frames 3 --seconds 1"), 2);
    EXPECT_NE(err.find("--frames and --seconds cannot be used together"), std::string::npos);
}

TEST_F(HeadlessRunTest, TwoSeededRunsWriteTheSameState) {
    if (!std::getenv("CLAWMINER_BINARY")) GTEST_SKIP() << "CLAWMINER_BINARY not set";
    // The bot plays a few drawn levels, so the ore draws and placements count;
    // the ads load and the analytics upload run against the embedded server.
    ASSERT_EQ(Run("--seed 7 --autoplay --seconds 90 --state-out a.json"), 0) << err;
    fs::remove_all(dir / "data");
    ASSERT_EQ(Run("--seed 7 --autoplay --seconds 90 --state-out b.json"), 0) << err;
    EXPECT_EQ(Read("a.json"), Read("b.json"));
    EXPECT_NE(Read("a.json").find("\"time\": 90.0"), std::string::npos);
    EXPECT_EQ(Read("a.json").find("\"level\": 1,"), std::string::npos) << "the bot left level 1";
    // The ads kit's records went to the embedded server in both, alike.
    EXPECT_NE(Read("a.json").find("\"analytics\": {\n    \"queued\": "), std::string::npos) << Read("a.json");
    EXPECT_EQ(Read("a.json").find("\"sent\": 0,"), std::string::npos) << Read("a.json");
}

// Without a display the program plays the bot's minute in a data folder of
// its own: the player's saves are not touched, and the folder goes at the end.
TEST_F(HeadlessRunTest, WithoutADisplayTheBotPlaysInATemporaryDataFolder) {
    if (!std::getenv("CLAWMINER_BINARY")) GTEST_SKIP() << "CLAWMINER_BINARY not set";
    const std::string home = (dir / "home").string();
    const std::string env = "-u DISPLAY -u WAYLAND_DISPLAY HOME='" + home + "' XDG_DATA_HOME='" + home + "/data'";
    ASSERT_EQ(RunAs(env, "--seconds 1"), 0) << err;
    const std::string intro = "No display found: playing headless with the bot for a minute of game time in the "
                              "temporary data folder ";
    const size_t at = out.find(intro);
    ASSERT_NE(at, std::string::npos) << out;
    const size_t begin = at + intro.size();
    const std::string scratch = out.substr(begin, out.find(' ', begin) - begin);
    EXPECT_NE(scratch.find("clawminer-play-"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(scratch)) << "removed at the end";
    EXPECT_FALSE(fs::exists(home + "/data/clawminer")) << "the player's data folder is not made or touched";
}

// --report-startup prints the first drawn frame of the loading screen, then
// of the game scene, each with its time since the process start, headless
// and in a window alike; the run goes on as without it.
TEST_F(HeadlessRunTest, StartupReportTellsTheFirstFrameOfEachScene) {
    if (!std::getenv("CLAWMINER_BINARY")) GTEST_SKIP() << "CLAWMINER_BINARY not set";
    struct Case {
        const char* name;
        std::string env, args;
    };
    const Case cases[] = {
        {"headless", "", "--headless --data-dir headless --report-startup --frames 120 --screenshot shot.png"},
        // SDL's video start-up leaves a buffer of libdbus behind, which a
        // leak-checking build would report as the program's.
        {"window", "SDL_VIDEODRIVER=dummy DISPLAY=:test ASAN_OPTIONS=detect_leaks=0",
         "--data-dir window --report-startup --frames 60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(RunAs(c.env, c.args), 0) << err;
        std::vector<std::string> scenes;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            const std::string head = "startup: first ";
            if (line.rfind(head, 0) != 0) continue;
            scenes.push_back(line.substr(head.size(), line.find(' ', head.size()) - head.size()));
            double sinceStart = -1, sinceMain = -1;
            ASSERT_EQ(std::sscanf(line.c_str() + line.find(" drawn "), " drawn %lf s after the process started (%lf s after main)",
                                  &sinceStart, &sinceMain), 2) << line;
            EXPECT_GE(sinceStart, sinceMain) << line;
        }
        EXPECT_EQ(scenes, (std::vector<std::string>{"PPLoading", "GameScene"})) << out;
    }
    // Drawing for the report leaves the run's own picture as it is.
    std::shared_ptr<Engine::Texture> shot = TestSupport::DecodePicture(dir / "shot.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 540);
}

// The state file tells what the ads kit has ready and queued; the ad
// settings come from the options or the settings file, and bad ones stop
// the run before it starts.
TEST_F(HeadlessRunTest, AdsAndAnalyticsInTheStateAndTheirSettings) {
    if (!std::getenv("CLAWMINER_BINARY")) GTEST_SKIP() << "CLAWMINER_BINARY not set";
    ASSERT_EQ(Run("--seed 1 --seconds 3 --state-out a.json"), 0) << err;
    const std::string state = Read("a.json");
    EXPECT_NE(state.find("\"ads\": {\n    \"showing\": \"\",\n    \"rewardReady\": true,\n    \"interReady\": true\n  }"),
              std::string::npos)
        << state;
    EXPECT_NE(state.find("\"analytics\": {\n    \"queued\": "), std::string::npos) << state;
    EXPECT_NE(state.find("\"sent\": 0,\n    \"dropped\": 0"), std::string::npos) << state;

    ASSERT_EQ(Run("--seed 1 --seconds 3 --no-ads --state-out b.json"), 0) << err;
    EXPECT_NE(Read("b.json").find("\"rewardReady\": false"), std::string::npos);

    fs::create_directories(dir / "data");
    Write("data/ServiceSettings.json", R"({"ads": {"fill": 0, "latency": 0.5}})");
    ASSERT_EQ(Run("--seed 1 --seconds 3 --state-out c.json"), 0) << err;
    EXPECT_NE(Read("c.json").find("\"interReady\": false"), std::string::npos);
    Write("data/ServiceSettings.json", R"({"ads": {"fill": 0.5, "colour": 1}})");
    EXPECT_EQ(Run("--seconds 1"), 2);
    EXPECT_NE(err.find("ads: unknown key 'colour'"), std::string::npos) << err;
    EXPECT_EQ(Run("--seconds 1 --ads fill=3"), 2);
    EXPECT_NE(err.find("--ads: fill must be from 0 to 1, not 3"), std::string::npos) << err;
}

// A fresh install plays the tutorial by script: the guide tap once the finger
// shows grabs the diamond (100) with the one hook left over (bonus 100), and
// the level-end panel's free claim (500) starts level 2, which is saved at quit.
TEST_F(HeadlessRunTest, AScriptPlaysLevelOneThroughTheFreeClaimIntoLevelTwo) {
    if (!std::getenv("CLAWMINER_BINARY")) GTEST_SKIP() << "CLAWMINER_BINARY not set";
    Write("play.txt",
          "wait fingerRoot\n"
          "after 0.2\n"
          "click guideBtn\n"
          "wait SuccessPanel\n"
          "after 0.6\n"
          "click freeReceiveBtn\n"
          "after 1\n"
          "state level2.json\n");
    ASSERT_EQ(Run("--script play.txt --state-out end.json"), 0) << err;
    const std::string state = Read("level2.json");
    EXPECT_NE(state.find("\"scene\": \"GameScene\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"level\": 2,"), std::string::npos) << state;
    EXPECT_NE(state.find("\"money\": 700,"), std::string::npos) << state;
    EXPECT_NE(state.find("\"curState\": \"Play\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"panels\": []"), std::string::npos) << state;
    const std::string saved = Read("data/save.dat");
    EXPECT_NE(saved.find("\"level\":2,\"money\":700"), std::string::npos) << saved;
}

// The run starts the embedded reward server with its data under the data
// folder and stops it at the end; --no-server starts none, and the ads kit
// then has nowhere to upload.
TEST_F(HeadlessRunTest, TheEmbeddedServerRunsWithTheGameUnlessSwitchedOff) {
    if (!std::getenv("CLAWMINER_BINARY")) GTEST_SKIP() << "CLAWMINER_BINARY not set";
    ASSERT_EQ(Run("--frames 5 --now 2024-05-01T08:00:00Z"), 0) << err;
    EXPECT_TRUE(fs::exists(dir / "data/server/reward.sqlite"));
    EXPECT_EQ(fs::status(dir / "data/ServiceSettings.json").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    const std::string secret = Read("data/ServiceSettings.json");
    fs::remove_all(dir / "data");
    ASSERT_EQ(Run("--frames 5 --no-server"), 0) << err;
    EXPECT_FALSE(fs::exists(dir / "data/server"));
    EXPECT_NE(Read("data/ServiceSettings.json"), secret) << "a new install draws its own secret";
    // Without a server the ads kit's records wait in its queue.
    ASSERT_EQ(Run("--seconds 4 --no-server --state-out offline.json"), 0) << err;
    const std::string offline = Read("offline.json");
    EXPECT_NE(offline.find("\"sent\": 0,\n    \"dropped\": 0"), std::string::npos) << offline;
    EXPECT_EQ(offline.find("\"queued\": 0,"), std::string::npos) << offline;
    EXPECT_EQ(Run("--frames 5 --now someday"), 2);
    EXPECT_NE(err.find("--now needs an ISO 8601 time"), std::string::npos) << err;
}

// With --server URL the ads kit uploads to that server: every record the run
// counts as sent is in its store.
TEST_F(HeadlessRunTest, AnalyticsGoToTheServerOfTheServerOption) {
    if (!std::getenv("CLAWMINER_BINARY")) GTEST_SKIP() << "CLAWMINER_BINARY not set";
    RewardServer::ServerSettings settings;
    settings.port = 0;
    settings.dataDir = dir / "external";
    settings.secret = "Wq4nRz8TbLc2Xv6M";
    settings.keepAlive = false;
    RewardServer::RewardHttpServer server(settings);
    server.Open();
    server.Bind();
    server.Start();
    ASSERT_EQ(Run("--seconds 4 --server " + server.BaseUrl() + " --state-out s.json"), 0) << err;
    const nlohmann::json state = nlohmann::json::parse(Read("s.json"));
    const int64_t sent = state["analytics"]["sent"].get<int64_t>();
    EXPECT_GT(sent, 0);
    int64_t stored = 0;
    for (const auto& c : server.Store()->CountEvents(std::nullopt)) stored += c.count;
    EXPECT_EQ(stored, sent);
    EXPECT_FALSE(fs::exists(dir / "data/server")) << "no embedded server beside an external one";
    server.Stop();
}

// Every start opens the cash-reward kit on the embedded server; the state
// shows its ledger, which counts the distinct dates the game was started on
// (by the server's clock, which follows --now); offline it opens from its
// cached answer, or keeps trying on a fresh install.
TEST_F(HeadlessRunTest, TheKitsLedgerIsInTheStateAndCountsStartDays) {
    if (!std::getenv("CLAWMINER_BINARY")) GTEST_SKIP() << "CLAWMINER_BINARY not set";
    struct Start {
        const char* now;
        int activeDay;
    };
    const Start starts[] = {{"2024-05-01T08:00:00Z", 1}, {"2024-05-01T20:00:00Z", 1}, {"2024-05-02T07:00:00Z", 2}};
    for (const Start& s : starts) {
        SCOPED_TRACE(s.now);
        ASSERT_EQ(Run(std::string("--seconds 2 --now ") + s.now + " --state-out s.json"), 0) << err;
        const nlohmann::json state = nlohmann::json::parse(Read("s.json"));
        EXPECT_EQ(state["scene"], "GameScene");
        const nlohmann::json& kit = state["kit"];
        EXPECT_EQ(kit["status"], "QEL_OPEN");
        EXPECT_EQ(kit["activeDay"], s.activeDay);
        EXPECT_EQ(kit["adsWatched"], 0);
        EXPECT_EQ(kit["level"], 0);
        EXPECT_EQ(kit["cash"], nlohmann::json::parse(R"({"PayPal": 0.0, "Amazon": 0.0, "iPhone12": 0.0})"));
    }
    // Offline the kit opens from its last good answer...
    ASSERT_EQ(Run("--seconds 1 --no-server --state-out cached.json"), 0) << err;
    EXPECT_EQ(nlohmann::json::parse(Read("cached.json"))["kit"]["status"], "QEL_OPEN");
    // ...and a fresh install has none: the kit is still trying, on the loading screen.
    fs::remove_all(dir / "data");
    ASSERT_EQ(Run("--seconds 1 --no-server --state-out offline.json"), 0) << err;
    const nlohmann::json offline = nlohmann::json::parse(Read("offline.json"));
    EXPECT_EQ(offline["kit"]["status"], "INITING");
    EXPECT_EQ(offline["scene"], "PPLoading");
}

// Ten minutes of the bot on the embedded server with the sample economy: the
// balances grow, and what the run booked (one log line per booking) is what
// the kit's ledger holds, in the state and in the preferences store on disk.
TEST_F(HeadlessRunTest, ATenMinuteBotRunBooksExactlyWhatTheLedgerHolds) {
    if (!std::getenv("CLAWMINER_BINARY")) GTEST_SKIP() << "CLAWMINER_BINARY not set";
    ASSERT_EQ(Run("--seed 7 --autoplay --seconds 600 --now 2024-05-01T08:00:00Z --log --state-out s.json"), 0);
    std::map<std::string, double> booked;
    std::map<std::string, int> bookings, byEvent;
    const std::regex line(R"(QelPPAds: booked (\S+) (\S+) for (\S+))");
    std::istringstream lines(err);
    for (std::string text; std::getline(lines, text);) {
        std::smatch m;
        if (!std::regex_search(text, m, line)) continue;
        booked[m[2]] += std::stod(m[1]);
        ++bookings[m[2]];
        ++byEvent[m[3]];
    }
    const nlohmann::json state = nlohmann::json::parse(Read("s.json"));
    const nlohmann::json& cash = state["kit"]["cash"];
    Engine::Prefs store(dir / "data" / Engine::Prefs::FileName);
    for (const char* currency : {"PayPal", "Amazon"}) {
        SCOPED_TRACE(currency);
        EXPECT_GT(bookings[currency], 1) << "the balance grows";
        EXPECT_NEAR(cash[currency].get<double>(), booked[currency], 0.002);
        EXPECT_NEAR(store.GetFloat(std::string("QEL_cash_amount_") + currency), booked[currency], 0.002);
    }
    EXPECT_GT(state["kit"]["adsWatched"].get<int>(), 0);
    EXPECT_EQ(err.find("cannot open"), std::string::npos) << "every collect dialog opened";
    std::cout << "ten-minute bot run: level " << state["data"]["level"] << ", PayPal " << cash["PayPal"] << " in "
              << bookings["PayPal"] << " bookings, Amazon " << cash["Amazon"] << " in " << bookings["Amazon"]
              << ", videos " << state["kit"]["adsWatched"] << "; by event:";
    for (const auto& [event, n] : byEvent) std::cout << " " << event << " " << n;
    std::cout << "\n";
}

}  // namespace

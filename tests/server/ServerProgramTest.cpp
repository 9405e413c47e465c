// clawminer-server's commands: the operator's views and changes in-process,
// and `serve` as a child process (its one line, its stop on SIGTERM, a
// SIGKILL that loses nothing acknowledged, and its error exits).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <sqlite3.h>

#include "engine/storage/Files.h"
#include "server/ServerProgram.h"
#include "server/SqliteRewardStore.h"
#include "ServerTestSupport.h"

using namespace ServerTest;
using RewardServer::ReviewStatus;
using RewardServer::SqliteRewardStore;

namespace {

// Checks the server program in two ways. Most tests call its entry point in-process with string
// streams, against a database that the fixture fills first, and compare exit codes and exact text.
// The serve tests start the real binary as a child process, read its output through pipes and end
// it with signals. They follow a fixed order: read the first line, stop the process, then read
// what is left, since those last reads end only when the pipes close. Without
// CLAWMINER_SERVER_BINARY in the environment the serve tests are skipped.
struct CommandRun {
    int code;
    std::string out, err;
};

// Calls the program's entry point directly, with the two streams in place of stdout and stderr, so
// a test can compare both texts exactly.
CommandRun Command(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = RewardServer::RunServerProgram(args, out, err);
    return {code, out.str(), err.str()};
}

// Parses each line by itself, so a line that is not a complete JSON value throws and fails the
// test. Empty text gives an empty list.
std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
}

class ServerProgramTest : public ::testing::Test {
protected:
    // Fills the database through the store and lets go of it when the constructor ends, before any
    // command opens the same file. data is taken from dir, so dir has to be declared first.
    ServerProgramTest() : data(dir.Path().string()) {
        auto store = SqliteRewardStore::Open(dir.Path() / "reward.sqlite", SqliteRewardStore::OpenMode::CreateIfMissing);
        store->TouchDevice("dev-1", "organic", "1.0.0", 1'714'550'400);
        store->TouchDevice("dev-2", "ads", "1.0.1", 1'714'550'500);
        // r-old is 100 seconds older than r-new, and only r-old gets a new status below, so both
        // the order and the status filter have something to tell apart.
        AddReview(*store, "r-old", "dev-1", "g0", 50, 1'714'550'600);
        AddReview(*store, "r-new", "dev-2", "AllAmount", 12.3f, 1'714'550'700);
        store->SetReviewStatus("r-old", ReviewStatus::Approved, 1'714'550'800);
        // The two heartbeats have the same time and index but come from different devices, and
        // both have to be counted.
        store->AddEvents({{"dev-1", "heartbeat", "1", "1", "{}", 1}, {"dev-1", "game_start", "1", "2", "{}", 1},
                          {"dev-2", "heartbeat", "1", "1", "{}", 1}});
    }
    // Writes straight to the store, so the service's rules on prices, balances and levels do not
    // apply to these rows.
    static void AddReview(SqliteRewardStore& store, const std::string& id, const std::string& device,
                          const std::string& item, float value, int64_t time) {
        RewardServer::ReviewRecord r;
        r.reviewId = id;
        r.deviceId = device;
        r.currency = "PayPal";
        r.itemName = item;
        r.itemValue = value;
        r.amount = value;
        r.email = device + "@example.com";
        r.time = time;
        r.achievement = "{}";
        // The callback supplies the answer text for the outcome; a fixed text will do, since no
        // test here reads it.
        store.SubmitReview(r, "", [](RewardServer::ReviewOutcome) { return std::string("{}"); });
    }

    TempFolder dir;
    std::string data;
};

TEST_F(ServerProgramTest, ReviewsListOneObjectALineOldestFirst) {
    CommandRun all = Command({"reviews", "--data", data});
    ASSERT_EQ(all.code, 0) << all.err;
    auto lines = Lines(all.out);
    ASSERT_EQ(lines.size(), 2u);
    // Compared as text and not as parsed JSON, which also fixes the order of the keys and the way
    // numbers are written. The time shown is the submission, 200 seconds after 08:00:00, not the
    // later approval.
    EXPECT_EQ(all.out.substr(0, all.out.find('\n')), R"({"reviewId":"r-old","deviceId":"dev-1","currency":"PayPal","itemName":"g0",)"
                               R"("itemValue":50,"email":"dev-1@example.com","status":"approved","time":"2024-05-01T08:03:20Z"})");
    // Widened to double, 12.3f would print as 12.300000190734863; the listing has to show what was
    // entered.
    EXPECT_EQ(lines[1]["itemValue"].dump(), "12.3") << "float32 amounts in their shortest form";

    CommandRun pending = Command({"reviews", "--data", data, "--status", "pending"});
    ASSERT_EQ(Lines(pending.out).size(), 1u);
    EXPECT_EQ(Lines(pending.out)[0]["reviewId"], "r-new");
}

TEST_F(ServerProgramTest, ReviewSetsAStatusAndRefusesAnUnknownId) {
    CommandRun set = Command({"review", "--data", data, "r-new", "paid"});
    EXPECT_EQ(set.code, 0) << set.err;
    // A second command reads the status back, so the change must have reached the database and not
    // just the first command's memory.
    EXPECT_EQ(Lines(Command({"reviews", "--data", data, "--status", "paid"}).out).size(), 1u);

    CommandRun unknown = Command({"review", "--data", data, "r-none", "approved"});
    // An id that is not found exits with 1; mistakes in the command line or the data folder exit
    // with 2.
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(unknown.err, "clawminer-server: no review 'r-none'\n");
}

TEST_F(ServerProgramTest, DevicesBlockAndUnblock) {
    EXPECT_EQ(Command({"block", "--data", data, "dev-2"}).code, 0);
    EXPECT_EQ(Command({"block", "--data", data, "dev-new"}).code, 0) << "a device may be blocked before it is seen";
    const std::string text = Command({"devices", "--data", data}).out;
    auto devices = Lines(text);
    // Two devices from the fixture and dev-new, which exists only because it was blocked.
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(text.substr(0, text.find('\n')), R"({"deviceId":"dev-1","firstSeen":"2024-05-01T08:00:00Z","lastSeen":"2024-05-01T08:00:00Z",)"
                                 R"("channel":"organic","appVersion":"1.0.0","blocked":false})");
    // The second row is dev-2; the block of dev-new must not disturb that order, as the same row
    // is read again after the unblock.
    EXPECT_EQ(devices[1]["blocked"], true);
    EXPECT_EQ(Command({"unblock", "--data", data, "dev-2"}).code, 0);
    EXPECT_EQ(Lines(Command({"devices", "--data", data}).out)[1]["blocked"], false);
}

TEST_F(ServerProgramTest, EventsCountPerName) {
    EXPECT_EQ(Command({"events", "--data", data}).out,
              "{\"event\":\"game_start\",\"count\":1}\n{\"event\":\"heartbeat\",\"count\":2}\n");
    EXPECT_EQ(Command({"events", "--data", data, "--event", "heartbeat"}).out, "{\"event\":\"heartbeat\",\"count\":2}\n");
    // Without a filter only recorded names are listed, but a name asked for gets a row even when
    // its count is 0.
    EXPECT_EQ(Command({"events", "--data", data, "--event", "ad_click"}).out, "{\"event\":\"ad_click\",\"count\":0}\n");
}

TEST_F(ServerProgramTest, ErrorsAreOneLineAndExitCodeTwo) {
    TempFolder empty;
    // Uses the file name the program looks for, so that --data on this folder leads it to the
    // foreign database.
    const std::filesystem::path foreign = empty.Path() / "reward.sqlite";
    {
        // Another program's SQLite file.
        sqlite3* db = nullptr;
        sqlite3_open(foreign.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE notes(text); INSERT INTO notes VALUES('keep me');", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // A copy of the bytes from before any command ran, compared again after the last case.
    const auto before = Engine::Files::ReadBytes(foreign);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The serve cases must all fail before the server starts to listen: they run in-process, and a
    // serve that succeeded would keep the test waiting. Some messages are only the fixed part of a
    // longer line.
    const std::vector<Case> cases = {
        {{"reviews", "--data", data, "--status", "lost"}, "--status must be pending, approved, rejected or paid, not 'lost'"},
        {{"reviews", "--data", data, "--colour", "red"}, "unknown option '--colour' for reviews"},
        {{"devices"}, "--data DIR is required"},
        {{"review", "--data", data, "r-old"}, "review takes 2 arguments besides its options"},
        {{"launch"}, "unknown command 'launch' (try --help)"},
        {{}, "a command is needed (try --help)"},
        {{"devices", "--data", (empty.Path() / "none").string()}, "no reward database at"},
        {{"devices", "--data", empty.Path().string()}, "not a reward database"},
        {{"serve", "--data", data, "--listen", "localhost"}, "--listen needs HOST:PORT"},
        {{"serve", "--data", data, "--config", (empty.Path() / "missing.json").string()}, "cannot be read"},
        {{"serve", "--data", data, "--tls-cert", "cert.pem"}, "--tls-cert and --tls-key go together"},
    };
    for (const Case& c : cases) {
        CommandRun r = Command(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        // Finding the prefix at position 0 means that the line starts with it.
        EXPECT_EQ(r.err.rfind("clawminer-server: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_EQ(Engine::Files::ReadBytes(foreign), before) << "a foreign file is never overwritten";
}

// `serve` as the operator runs it.
class ServeProcess {
public:
    // Starts the binary with both outputs going to pipes. If the variable is unset or a pipe
    // fails, it returns early and pid_ stays -1, which Started() reports.
    explicit ServeProcess(std::vector<std::string> args) {
        const char* binary = std::getenv("CLAWMINER_SERVER_BINARY");
        if (!binary) return;
        // Made before the fork: the child of a process with threads (the HTTP
        // client's worker) may only make async-signal-safe calls until it execs.
        std::vector<char*> argv{const_cast<char*>(binary), const_cast<char*>("serve")};
        // These pointers lead into args, which is a copy owned by this call and so still alive
        // when the child calls execv.
        for (auto& a : args) argv.push_back(a.data());
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        int out[2], err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0) return;
        pid_ = ::fork();
        // The child puts the pipes in place of its stdout and stderr and becomes the server. It
        // gets to _exit(127) only if execv fails, so it never carries on with the test code.
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::close(out[0]);
            ::close(err[0]);
            ::execv(binary, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        // The parent has just closed its own write ends; while it held them, reading would never
        // come to an end of file.
        out_ = ::fdopen(out[0], "r");
        err_ = err[0];
    }
    ~ServeProcess() {
        // Covers a test that leaves early on a failed ASSERT: the server is killed and waited for,
        // so none is left running. After Stop() the pid may belong to another process, hence
        // reaped_.
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_) ::fclose(out_);
        if (err_ >= 0) ::close(err_);
    }
    bool Started() const { return pid_ > 0; }
    // The first line of stdout ("" when the process ended first).
    std::string FirstLine() {
        // Waits until the server prints a line or closes its output, which is how the tests know
        // that it is listening. Up to 255 characters are taken.
        char line[256] = {};
        if (!std::fgets(line, sizeof line, out_)) return "";
        std::string s(line);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    std::string RestOfStdout() {
        std::string s;
        // c is an int so that EOF differs from every byte. The loop ends when the pipe closes, so
        // call this after Stop().
        for (int c; (c = std::fgetc(out_)) != EOF;) s += static_cast<char>(c);
        return s;
    }
    std::string Stderr() {
        std::string s;
        char buffer[512];
        // Reads until the pipe closes, so like RestOfStdout() this belongs after Stop(), or it
        // waits for as long as the server runs.
        for (ssize_t n; (n = ::read(err_, buffer, sizeof buffer)) > 0;) s.append(buffer, static_cast<size_t>(n));
        return s;
    }
    // Sends the signal and returns the exit status (-signal when killed).
    int Stop(int signal) {
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        // A normal exit gives 0 to 255 and a death by signal a negative number, so the two cannot
        // be confused: SIGKILL comes back as -9.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    // Stays -1 until fork succeeds. The destructor's test for a positive value matters, because
    // kill() with -1 would signal every process it may reach.
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    int err_ = -1;
    bool reaped_ = false;
};

TEST(ServeProcessThreads, ServesUntilSigtermAndASigkillLosesNoAcknowledgedReview) {
    if (!std::getenv("CLAWMINER_SERVER_BINARY")) GTEST_SKIP() << "CLAWMINER_SERVER_BINARY not set";
    TempFolder dir;
    const std::string data = dir.Path().string();
    std::string secret;
    {
        // Port 0 lets the system pick a free port; the printed line is where the test learns which
        // one.
        ServeProcess serve({"--data", data, "--listen", "127.0.0.1:0"});
        ASSERT_TRUE(serve.Started());
        const std::string line = serve.FirstLine();
        ASSERT_EQ(line.rfind("listening on http://127.0.0.1:", 0), 0u) << line;
        // The first serve on a new data folder makes the secret file, readable and writable by its
        // owner only.
        EXPECT_EQ(std::filesystem::status(dir.Path() / "secret").permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        secret = *Engine::Files::ReadText(dir.Path() / "secret");
        // The file ends with a newline that is not part of the key.
        secret.pop_back();
        {
            // Gone before the stop, so no idle keep-alive connection holds it up.
            KitClient kit(line.substr(std::string("listening on ").size()));
            // The client's address is the printed line without its "listening on " prefix.
            EXPECT_EQ(kit.Get("/timestamp").status, 200);
        }
        EXPECT_EQ(serve.Stop(SIGTERM), 0);
        // Read after the stop, so it covers everything the server printed from start to exit.
        EXPECT_EQ(serve.RestOfStdout(), "") << "exactly one line";
        EXPECT_EQ(serve.Stderr().find(secret), std::string::npos);
    }
    {
        // A second run on the same folder. The secret read during the first run is used below, so
        // this also shows that a restart keeps it.
        ServeProcess serve({"--data", data, "--listen", "127.0.0.1:0"});
        const std::string line = serve.FirstLine();
        ASSERT_FALSE(line.empty());
        KitClient kit(line.substr(std::string("listening on ").size()));
        std::vector<std::string> acknowledged;
        // A new device for each submission, so that the rule of one pending review per item does
        // not refuse any of them.
        for (int i = 0; i < 5; ++i) {
            Json s = Submission("dev-" + std::to_string(i));
            // Encrypted and decrypted here by hand with the secret from the data folder, as this
            // server was not started with the shared test secret.
            Answer a = kit.Post("/submitV2_1", *Engine::Cipher::EncryptToBase64(s.dump(), secret));
            ASSERT_EQ(a.status, 200);
            Json answer = Json::parse(*Engine::Cipher::DecryptFromBase64(a.body, secret));
            ASSERT_EQ(answer["isSuccess"], true) << answer.dump();
            acknowledged.push_back(answer["data"]["reviewId"]);
        }
        // SIGKILL cannot be caught, so the server has no chance to close its database; whatever it
        // acknowledged must have been stored already.
        EXPECT_EQ(serve.Stop(SIGKILL), -SIGKILL);
        // Opened in the mode that does not create a database, so an absent file cannot pass for an
        // empty one.
        auto store = SqliteRewardStore::Open(dir.Path() / "reward.sqlite", SqliteRewardStore::OpenMode::ExistingOnly);
        EXPECT_EQ(store->IntegrityCheck(), "ok");
        auto reviews = store->Reviews(std::nullopt);
        ASSERT_EQ(reviews.size(), acknowledged.size());
        // The submissions were sent one after another, so the list, oldest first, must match the
        // order in which they were acknowledged.
        for (size_t i = 0; i < reviews.size(); ++i) EXPECT_EQ(reviews[i].reviewId, acknowledged[i]);
    }
}

TEST(ServeProcessThreads, APortInUseIsExitCodeTwoAndTouchesNothing) {
    if (!std::getenv("CLAWMINER_SERVER_BINARY")) GTEST_SKIP() << "CLAWMINER_SERVER_BINARY not set";
    TempFolder dir;
    auto first = StartServer(dir.Path() / "first");
    TempFolder other;
    // Two things are wrong here, the port in use and the secret file. The message expected below
    // is about the secret, so that file has to be read before the server tries to listen.
    ServeProcess serve({"--data", (other.Path() / "data").string(), "--listen", "127.0.0.1:" + std::to_string(first->Port()),
                        "--secret-file", "/nonexistent-secret"});
    const std::string none = serve.FirstLine();
    EXPECT_EQ(none, "");
    // Signal 0 sends nothing, so Stop(0) only waits for a process that has ended by itself. If a
    // line did come, the server is running, and SIGKILL lets the test fail instead of hanging.
    EXPECT_EQ(serve.Stop(none.empty() ? 0 : SIGKILL), 2);
    EXPECT_NE(serve.Stderr().find("clawminer-server: cannot read the secret file"), std::string::npos);

    // The temporary stream is closed at the end of this statement, so the key is in the file
    // before the child starts.
    std::ofstream(other.Path() / "key") << kSecret << "\n";
    // The same command with a readable secret, which leaves the port as the only reason to fail.
    ServeProcess busy({"--data", (other.Path() / "data").string(), "--listen", "127.0.0.1:" + std::to_string(first->Port()),
                       "--secret-file", (other.Path() / "key").string()});
    const std::string line = busy.FirstLine();
    EXPECT_EQ(line, "") << "a second server on a port in use";
    EXPECT_EQ(busy.Stop(line.empty() ? 0 : SIGKILL), 2);
    const std::string err = busy.Stderr();
    // Only the start of the message is compared, since the port differs from run to run.
    EXPECT_NE(err.find("cannot listen on 127.0.0.1:"), std::string::npos) << err;
}

}  // namespace

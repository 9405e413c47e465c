// The HTTP client against a real server on loopback: answers arrive on the
// main thread through the frame, failures carry a reason, and nothing calls
// back once cancelled or once its Application is gone.

#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/HangLimit.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

// A server handler that holds its answer until the test lets it go. The wait
// has a generous bound only so a failing test cannot hang the server.
class Gate {
public:
    void Hold() {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, TestSupport::kHangLimit, [this] { return open_; });
    }
    void WaitEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, TestSupport::kHangLimit, [this] { return entered_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
};

// Zero bytes and bytes above 0x7F, which a transfer that treated the body as a C string or as
// plain text would cut or change.
const std::vector<std::uint8_t> kBinary = {0x89, 'P', 'N', 'G', 0x00, 0xFF, 0x00, 0x10, 0x7F, 0x80};

// An empty component for routines to run on, so that destroying its entity can stop them.
class Host : public Component {};

class HttpClientThreads : public ::testing::Test {
protected:
    // All routes are registered before the server starts, so no request can arrive while the table
    // is still changing.
    HttpClientThreads() {
        auto& r = server.Routes();
        r.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("héllo, miner", "text/plain"); });
        r.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBinary.begin(), kBinary.end()), "application/octet-stream");
        });
        r.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        r.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such ore", "text/plain");
        });
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(100, 'x'), "text/plain"); });
        // Both headers and the body come back in one line, so a single comparison shows that all
        // three arrived.
        r.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Claw") + "|" + req.get_header_value("Content-Type") + "|" + req.body,
                            "text/plain");
        });
        r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            gate.Hold();
            res.set_content("late", "text/plain");
        });
        server.Start();
    }
    ~HttpClientThreads() override {
        gate.Open();  // a held handler must finish before the server can stop
        // The server is stopped here and not left to the members' destruction: `gate` is declared
        // after `server` and is destroyed first, while a /slow handler could still be using it.
        server.Stop();
    }

    // Steps frames until `done` holds or the budget runs out, waiting for the
    // client between frames while something is in flight instead of spinning.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 100) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            if (client.InFlight() > 0) client.WaitForCompletion(TestSupport::kHangLimit);
            app->Step();
        }
        return done();
    }

    // Sends and steps until the callback ran; records where it ran.
    std::optional<HttpResult> SendAndWait(HttpRequest request) {
        std::optional<HttpResult> out;
        client.Send(std::move(request), [&](HttpResult r) {
            callbackThread = std::this_thread::get_id();
            out = std::move(r);
        });
        // The result can be ignored here: if the budget runs out, `out` is still empty, and the
        // callers check that.
        StepUntil([&] { return out.has_value(); });
        return out;
    }

    // Held by pointer so that a test can end the application with reset() while the client lives
    // on, and then start another.
    std::unique_ptr<Application> app = std::make_unique<Application>();
    HttpClient client;
    TestSupport::LoopbackServer server;
    Gate gate;
    std::thread::id callbackThread;
};

TEST_F(HttpClientThreads, GetDeliversTheBodyOnTheMainThread) {
    ASSERT_TRUE(server.Bound());
    struct Case {
        std::string path;
        std::vector<std::uint8_t> body;
    };
    const std::string text = "héllo, miner";
    const std::vector<std::uint8_t> textBytes(text.begin(), text.end());
    const Case cases[] = {
        {"/text", textBytes},
        {"/bytes", kBinary},   // zero bytes and high bytes pass unchanged
        {"/moved", textBytes}, // redirects are followed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared so that the thread compared below was recorded by this case's callback and not
        // by the one before.
        callbackThread = {};
        std::optional<HttpResult> r = SendAndWait(HttpRequest::Get(server.Url(c.path)));
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(r->Ok()) << r->error;
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->body, c.body);
        EXPECT_EQ(callbackThread, std::this_thread::get_id());
    }
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientThreads, PostSendsBodyAndHeaders) {
    const std::string body = "{\"ore\":\"gold\",\"weight\":3}";
    std::optional<HttpResult> r = SendAndWait(
        HttpRequest::Post(server.Url("/echo"), body, {{"X-Claw", "grab"}, {"Content-Type", "application/json"}}, 5000ms));
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->Ok()) << r->error;
    EXPECT_EQ(r->Text(), "grab|application/json|" + body);
}

TEST_F(HttpClientThreads, FailuresCarryStatusAndReason) {
    struct Case {
        std::string name;
        HttpRequest request;
        long status;
        std::string errorPart;
        std::string body;
    };
    HttpRequest tooBig = HttpRequest::Get(server.Url("/big"));
    // The route sends 100 bytes. The case expects the status 200 to be kept although the request
    // fails and the body is not delivered.
    tooBig.maxBodyBytes = 10;
    HttpRequest injected = HttpRequest::Get(server.Url("/text"));
    // On the wire the line break would turn one header value into a second header line, so the
    // client is expected to refuse the request with status 0.
    injected.headers = {{"X-Claw", "a\r\nX-Admin: 1"}};
    // Status 0 marks a request that got no HTTP answer, such as a refused connection. A 404 is an
    // answer, so its status and body stay readable although Ok() is false.
    const Case cases[] = {
        {"not found keeps status and body", HttpRequest::Get(server.Url("/gone")), 404, "HTTP 404", "no such ore"},
        {"unknown path", HttpRequest::Get(server.Url("/nothing-here")), 404, "HTTP 404", ""},
        {"refused connection", HttpRequest::Get("http://127.0.0.1:" + std::to_string(TestSupport::LoopbackServer::ClosedPort()) + "/text"), 0, "", ""},
        {"body over the limit", tooBig, 200, "larger than 10 bytes", ""},
        {"header with a line break", injected, 0, "invalid request header", ""},
        {"scheme other than http", HttpRequest::Get("file:///etc/hostname"), 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<HttpResult> r = SendAndWait(c.request);
        ASSERT_TRUE(r.has_value());
        EXPECT_FALSE(r->Ok());
        EXPECT_FALSE(r->error.empty());
        EXPECT_NE(r->error.find(c.errorPart), std::string::npos) << r->error;
        EXPECT_EQ(r->status, c.status);
        // A case with an empty body leaves the body unchecked.
        if (!c.body.empty()) {
            EXPECT_NE(r->Text().find(c.body), std::string::npos) << r->Text();
        }
    }
}

TEST_F(HttpClientThreads, TimeOutEndsAHeldRequest) {
    HttpRequest request = HttpRequest::Get(server.Url("/slow"));
    // Far shorter than the 30 s the gate holds and the 10 s StepUntil waits, so only the request's
    // own time limit can end it.
    request.timeout = 200ms;
    std::optional<HttpResult> r = SendAndWait(request);
    gate.Open();  // only now may the server answer
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->Ok());
    // The request may well have reached the server, but without an answer there is no status to
    // report.
    EXPECT_EQ(r->status, 0);
    EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
}

TEST_F(HttpClientThreads, RoutineAwaitsTheAnswerAndResumesOnTheMainThread) {
    Host* host = Entity::Create("host")->AddComponent<Host>();
    std::optional<HttpResult> got;
    std::thread::id resumedOn;
    // The captures live in the lambda object and not in the coroutine's frame, so `fetch` must
    // stay in scope for as long as the routine runs.
    auto fetch = [&]() -> Routine {
        HttpResult r = co_await client.Fetch(HttpRequest::Get(server.Url("/text")));
        resumedOn = std::this_thread::get_id();
        got = std::move(r);
    };
    app->Routines().Start(*host, fetch());
    // Starting the routine does not deliver anything yet; the answer needs at least one frame.
    EXPECT_FALSE(got.has_value());
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->Ok()) << got->error;
    EXPECT_EQ(got->Text(), "héllo, miner");
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(HttpClientThreads, CancelledRequestsNeverCallBack) {
    // Cancelled by id, by stopping the routine that awaits it, and by
    // destroying the Application that sent it.
    bool called = false;
    HttpRequestId id = client.Send(HttpRequest::Get(server.Url("/text")), [&](HttpResult) { called = true; });
    // Cancelled before any frame has run, so even a transfer that is already complete has had no
    // chance to call back.
    client.Cancel(id);

    Entity* hostEntity = Entity::Create("host");
    auto awaitSlow = [&]() -> Routine {
        co_await client.Fetch(HttpRequest::Get(server.Url("/slow")));
        called = true;
    };
    app->Routines().Start(*hostEntity->AddComponent<Host>(), awaitSlow());
    // Waits for the handler to start, so that the routine is stopped in the middle of a real
    // transfer. The count of 1 after it shows that the request cancelled by id is no longer
    // included.
    gate.WaitEntered();
    EXPECT_EQ(client.InFlight(), 1u);
    // The routine runs on this entity's component, so destroying the entity stops it, and that in
    // turn cancels the request it awaits.
    Entity::Destroy(hostEntity);
    app->Step();
    EXPECT_EQ(client.InFlight(), 0u);

    client.Send(HttpRequest::Get(server.Url("/slow")), [&](HttpResult) { called = true; });
    EXPECT_EQ(client.InFlight(), 1u);
    // The count must drop without another frame, as no application is left to run one.
    app.reset();
    EXPECT_EQ(client.InFlight(), 0u);
    // Opened only after every cancellation, so that the held handlers finish too late for anyone
    // to be waiting.
    gate.Open();

    // A later request in a new Application is delivered; none of the others is.
    app = std::make_unique<Application>();
    // Stepping the new application also gives a stray callback the chance to run; without these
    // frames the last check would prove little.
    std::optional<HttpResult> later = SendAndWait(HttpRequest::Get(server.Url("/bytes")));
    ASSERT_TRUE(later.has_value());
    EXPECT_TRUE(later->Ok()) << later->error;
    EXPECT_FALSE(called);
}

// A headless run waits before each frame until every transfer it started has
// finished; the answers then all arrive in the next frame.
TEST_F(HttpClientThreads, WaitUntilAllFinishedHoldsUntilEveryTransferIsDone) {
    ASSERT_TRUE(server.Bound());
    int delivered = 0;
    client.Send(HttpRequest::Get(server.Url("/text")), [&](HttpResult) { ++delivered; });
    client.Send(HttpRequest::Get(server.Url("/slow")), [&](HttpResult) { ++delivered; });
    client.Send(HttpRequest::Get(server.Url("/bytes")), [&](HttpResult) { ++delivered; });
    gate.WaitEntered();
    EXPECT_FALSE(client.WaitUntilAllFinished(50ms)) << "the held one is still running";
    gate.Open();
    EXPECT_TRUE(client.WaitUntilAllFinished(TestSupport::kHangLimit));
    app->Step();
    EXPECT_EQ(delivered, 3);
    EXPECT_TRUE(client.WaitUntilAllFinished(0ms)) << "nothing in flight";
}

// A transfer can finish before the frame that sent it reaches the dispatcher
// stage (a refused loopback connection takes microseconds); its answer still
// waits for the next frame, so a run on the fixed clock sees every answer in
// the same frame whatever the machine's speed.
class SendsInUpdate : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (auto run = std::exchange(onUpdate, nullptr)) run();
    }
};

TEST_F(HttpClientThreads, AnAnswerFinishedWithinItsFrameArrivesInTheNextFrame) {
    auto* sender = Entity::Create("sender")->AddComponent<SendsInUpdate>();
    app->Step();  // started
    struct Case {
        const char* name;
        std::string url;
        bool another;  // a request of an earlier frame is still in flight
    };
    const Case cases[] = {
        {"answered", server.Url("/text"), false},
        {"refused", "http://127.0.0.1:" + std::to_string(TestSupport::LoopbackServer::ClosedPort()) + "/text", false},
        {"answered beside a held one", server.Url("/text"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<int64_t> heldAnswerFrame;
        if (c.another) {
            client.Send(HttpRequest::Get(server.Url("/slow")), [&](HttpResult) { heldAnswerFrame = app->GetTime().Frame(); });
            gate.WaitEntered();
            app->Step();
        }
        int64_t sentIn = -1;
        std::optional<int64_t> answeredIn;
        sender->onUpdate = [&] {
            sentIn = app->GetTime().Frame();
            client.Send(HttpRequest::Get(c.url), [&](HttpResult) { answeredIn = app->GetTime().Frame(); });
            // Finished before this frame's dispatcher stage runs.
            if (c.another) {
                EXPECT_TRUE(client.WaitForCompletion(TestSupport::kHangLimit));
            } else {
                EXPECT_TRUE(client.WaitUntilAllFinished(TestSupport::kHangLimit));
            }
        };
        app->Step();
        EXPECT_FALSE(answeredIn) << "delivered in the frame it was sent in";
        app->Step();
        ASSERT_TRUE(answeredIn);
        EXPECT_EQ(*answeredIn, sentIn + 1);
        if (c.another) {
            EXPECT_FALSE(heldAnswerFrame);
            gate.Open();
            ASSERT_TRUE(client.WaitUntilAllFinished(TestSupport::kHangLimit));
            app->Step();
            EXPECT_TRUE(heldAnswerFrame);
        }
    }
}

TEST_F(HttpClientThreads, SendWithoutApplicationIsRefused) {
    TestSupport::LogCapture log;
    app.reset();
    bool called = false;
    // An id of 0 means the request was not taken. The callback is not run in that case, so a
    // caller learns of the refusal only from the id.
    EXPECT_EQ(client.Send(HttpRequest::Get(server.Url("/text")), [&](HttpResult) { called = true; }), 0u);
    // Fetch returns a call that is already done and holds a failed result, so code that awaits it
    // has an answer to read even though no frame will come to bring one.
    HttpCall call = client.Fetch(HttpRequest::Get(server.Url("/text")));
    EXPECT_TRUE(call.Done());
    EXPECT_FALSE(call.Result().Ok());
    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("no running application")) << log.Lines().size();
}

}  // namespace

// The framework's downloader against a real server on loopback: each routine
// hands its kind of result to the callback, a failed request is logged and
// never calls back, and two routines for one URL both finish.

#include "config/net/HttpController.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/media/Texture.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/StorageTestSupport.h"
#include "framework/FrameworkTestSupport.h"
#include "support/LoopbackServer.h"
#include "support/HangLimit.h"

using namespace Vantor;
using namespace std::chrono_literals;

namespace {

// Makes downloaded bytes comparable with the std::string they were served from. The length comes
// from the iterators, so zero bytes inside a PNG are kept.
std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A 2 × 1 PNG, encoded by SDL_image.
std::string TinyPng() {
    // Width and height differ so that a swap would show. RGBA32 stores red first in memory on
    // every platform, which is why the texture test expects 0xF5 as the first byte.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0xF5, 0xB3, 0x01, 0xFF));
    // SDL_RWFromMem writes into a fixed block that cannot grow, so the buffer is made larger than
    // so small an image needs and cut to size below.
    std::string buffer(1024, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 leaves the stream open after saving, because its position is still needed: SDL_RWtell
    // gives the number of bytes written.
    IMG_SavePNG_RW(surface, rw, 0);
    buffer.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return buffer;
}

// A bundle of one text asset, zipped with libzip in a temp folder.
std::string TinyBundle(const Engine::Testing::TempFolder& folder) {
    const std::string path = (folder / "remote.bundle").string();
    const std::string content = "key,type,English\nAlert-NoMoney,Text,Not enough coins\n";
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // The 0 tells libzip not to free the data. It is read only when the archive is written, so the
    // string has to live until zip_close().
    zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
    zip_file_add(zip, "Assets/Config/Language.csv", source, ZIP_FL_OVERWRITE);
    // This writes the archive to disk; read any earlier, the file would not hold the entry yet.
    zip_close(zip);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HttpControllerThreads : public FrameworkTest::FrameworkFixture {
protected:
    // Prepares the payloads, then registers every route before the server starts, so no request
    // can arrive ahead of its handler.
    HttpControllerThreads() : png(TinyPng()), bundle(TinyBundle(temp)) {
        auto& r = server.Routes();
        r.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("gold: 3", "text/plain"); });
        r.Get("/coin.png", [this](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
        r.Get("/config.bundle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(bundle, "application/octet-stream");
        });
        r.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Start();
    }

    // Starts the routine on the scene's host and steps frames until it ends.
    void Run(Engine::Routine routine) {
        Engine::RoutineHandle handle = scene()->StartCoroutine(std::move(routine));
        // A fatal failure here leaves only Run(); the calling test goes on to its own checks.
        ASSERT_TRUE(handle);
        Engine::HttpClient& client = Engine::HttpClient::Shared();
        // Waits only while a request is in flight, then steps a frame so the routine can take up
        // the result. The limit of 100 frames turns a routine that never ends into a failure below
        // instead of a hang.
        for (int i = 0; i < 100 && app->Routines().IsRunning(handle); ++i) {
            if (client.InFlight() > 0) client.WaitForCompletion(TestSupport::kHangLimit);
            Frame();
        }
        EXPECT_FALSE(app->Routines().IsRunning(handle));
    }

    HttpController& http = HttpController::Instance();
    // The order of these members matters: the constructor builds the bundle inside temp, so temp
    // must exist first. The server comes last and is destroyed first, while the png and bundle its
    // handlers read still exist.
    Engine::Testing::TempFolder temp;
    std::string png;
    std::string bundle;
    TestSupport::LoopbackServer server;
};

TEST_F(HttpControllerThreads, EachRoutineDeliversItsKindOfResult) {
    // An optional tells a callback that never ran from one that delivered an empty text.
    std::optional<std::string> text;
    Run(http.GetText(server.Url("/text"), [&](std::string t) { text = std::move(t); }));
    EXPECT_EQ(text, "gold: 3");

    std::optional<std::vector<std::uint8_t>> bytes;
    Run(http.GetBinary(server.Url("/coin.png"), [&](std::vector<std::uint8_t> b) { bytes = std::move(b); }));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(AsText(*bytes), png);

    std::shared_ptr<Engine::Texture> texture;
    Run(http.GetTexture(server.Url("/coin.png"), [&](std::shared_ptr<Engine::Texture> t) { texture = std::move(t); }));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 1);
    EXPECT_EQ(texture->Pixels()[0], 0xF5);

    std::shared_ptr<Engine::AssetBundle> loaded;
    Run(http.GetAssetBundle(server.Url("/config.bundle"), [&](std::shared_ptr<Engine::AssetBundle> b) { loaded = std::move(b); }));
    ASSERT_NE(loaded, nullptr);
    // value_or("") makes a missing entry fail the search like a wrong text, without an exception.
    EXPECT_NE(loaded->ReadText("Assets/Config/Language.csv").value_or("").find("Not enough coins"), std::string::npos);
}

TEST_F(HttpControllerThreads, FailedRequestIsLoggedAndNeverCallsBack) {
    struct Case {
        std::string name;
        // Builds the routine for a case and gives it a callback of the right type, which only
        // reports that it was called. The callbacks copy that function with [=], because the
        // parameter they take it from is gone by the time the routine runs.
        std::function<Engine::Routine(std::function<void()>)> start;
        std::string logged;  // part of the log line
    };
    const std::string refused = "http://127.0.0.1:" + std::to_string(TestSupport::LoopbackServer::ClosedPort()) + "/text";
    // The first two cases fail in the request itself. In the last two the server answers normally
    // but with the wrong content, text for a texture and a PNG for a bundle, so the failure comes
    // from decoding; the callback must stay silent there too.
    const Case cases[] = {
        {"text from a missing page", [&](auto called) { return http.GetText(server.Url("/gone"), [=](std::string) { called(); }); }, "HTTP 404"},
        {"bytes from a refused port", [&](auto called) { return http.GetBinary(refused, [=](std::vector<std::uint8_t>) { called(); }); }, "(GET " + refused + ")"},
        {"texture that is no image", [&](auto called) {
             return http.GetTexture(server.Url("/text"), [=](std::shared_ptr<Engine::Texture>) { called(); });
         }, "cannot decode"},
        {"bundle that is no archive", [&](auto called) {
             return http.GetAssetBundle(server.Url("/coin.png"), [=](std::shared_ptr<Engine::AssetBundle>) { called(); });
         }, "/coin.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise a line from an earlier case could satisfy the search for this one.
        log.Clear();
        bool called = false;
        Run(c.start([&] { called = true; }));
        EXPECT_FALSE(called);
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().back().text);
    }
}

TEST_F(HttpControllerThreads, TwoRoutinesForOneUrlBothCallBack) {
    int calls = 0;
    const std::string expected = "gold: 3";
    // Only the exact text counts, so a callback with an empty or partial result leaves the total
    // short of two.
    auto count = [&](const std::string& t) { calls += t == expected; };
    // Both routines are started before a frame is stepped, so the second does not wait for the
    // first to finish.
    Engine::RoutineHandle a = scene()->StartCoroutine(http.GetText(server.Url("/text"), count));
    Engine::RoutineHandle b = scene()->StartCoroutine(http.GetText(server.Url("/text"), count));
    Engine::HttpClient& client = Engine::HttpClient::Shared();
    // Ends on the callbacks and not on the handles, so the checks below also show that each
    // routine is over by the end of the frame in which the last callback came.
    for (int i = 0; i < 100 && calls < 2; ++i) {
        if (client.InFlight() > 0) client.WaitForCompletion(TestSupport::kHangLimit);
        Frame();
    }
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(app->Routines().IsRunning(a));
    EXPECT_FALSE(app->Routines().IsRunning(b));
}

}  // namespace

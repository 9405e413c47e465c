#include "server/ServerProgram.h"

#include <signal.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "server/NumberText.h"
#include "server/RewardHttpServer.h"
#include "server/ServerSecret.h"
#include "server/SqliteRewardStore.h"

namespace RewardServer {
namespace {

using Json = nlohmann::ordered_json;

// A command's error: one line on stderr, and its exit code.
struct CommandError : std::runtime_error {
    // Code 2 covers bad usage and a database or server that cannot be opened; Review passes 1 when
    // the change itself is refused.
    CommandError(const std::string& message, int code = 2) : std::runtime_error(message), exitCode(code) {}
    int exitCode;
};

// --name VALUE options and the words left over, by the command's rules.
struct Arguments {
    std::map<std::string, std::string> options;
    std::vector<std::string> words;

    // An option given with an empty value still counts as present here; Data makes that case an
    // error for --data.
    std::optional<std::string> Get(const std::string& name) const {
        auto it = options.find(name);
        return it == options.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::string Data() const {
        std::optional<std::string> dir = Get("--data");
        if (!dir || dir->empty()) throw CommandError("--data DIR is required");
        return *dir;
    }
};

Arguments ParseArguments(const std::vector<std::string>& args, const std::vector<std::string>& allowed, size_t words) {
    Arguments out;
    // args[0] is the command, so parsing starts at 1. For "review --data d R1 paid", options maps
    // --data to d and words holds R1 and paid.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only a leading double dash makes an option, so -x counts as a word. The argument after
        // an option is its value even when it begins with dashes.
        if (a.rfind("--", 0) == 0) {
            bool known = false;
            for (const std::string& name : allowed) known = known || name == a;
            if (!known) throw CommandError("unknown option '" + a + "' for " + args[0]);
            if (i + 1 >= args.size()) throw CommandError(a + " needs a value");
            if (out.options.count(a)) throw CommandError(a + " is given twice");
            out.options[a] = args[++i];
        } else {
            out.words.push_back(a);
        }
    }
    // The exact count is what lets Review and Block index words without checking its size.
    if (out.words.size() != words) {
        throw CommandError(args[0] + " takes " + std::to_string(words) + " argument" + (words == 1 ? "" : "s") +
                           " besides its options");
    }
    return out;
}

std::unique_ptr<SqliteRewardStore> OpenExisting(const Arguments& a) {
    const std::filesystem::path file = std::filesystem::path(a.Data()) / SqliteRewardStore::kFileName;
    try {
        // ExistingOnly makes a mistyped --data folder an error instead of a new, empty database.
        return SqliteRewardStore::Open(file, SqliteRewardStore::OpenMode::ExistingOnly);
    } catch (const StoreError& e) {
        throw CommandError(e.what());
    }
}

// One line of a command's output. Device ids and event names reach it from
// the command line and from the kits' requests, so they may hold bytes that
// are not UTF-8: those are shown as U+FFFD instead of ending the command in
// an exception.
std::string JsonLine(const Json& line) { return line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n"; }

// A float32 amount as a JSON number with its shortest text (0.1, not 0.10000000149).
Json Amount(float value) { return Json::parse(Float32Text(value)); }

void ParseListen(const std::string& text, ServerSettings& settings) {
    // Split at the last colon, since an IPv6 host has colons itself: [::1]:8470 gives port 8470
    // and, once the brackets are off, host ::1. An empty host, as in :8470, is refused.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) throw CommandError("--listen needs HOST:PORT, not '" + text + "'");
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    std::optional<long long> port = ParseInteger(text.substr(colon + 1));
    // Port 0 is accepted and asks for a free port. settings is written only after both halves have
    // passed.
    if (!port || *port < 0 || *port > 65535) throw CommandError("--listen needs a port from 0 to 65535, not '" + text + "'");
    settings.host = host;
    settings.port = static_cast<int>(*port);
}

int Serve(const std::vector<std::string>& args, std::ostream& out) {
    const Arguments a =
        ParseArguments(args, {"--data", "--listen", "--config", "--secret-file", "--tls-cert", "--tls-key"}, 0);
    ServerSettings settings;
    settings.dataDir = a.Data();
    if (auto listen = a.Get("--listen")) ParseListen(*listen, settings);
    if (auto config = a.Get("--config")) settings.economyFile = *config;
    if (auto cert = a.Get("--tls-cert")) settings.tlsCert = *cert;
    if (auto key = a.Get("--tls-key")) settings.tlsKey = *key;
    // The two results differ only when exactly one of the files was given.
    if (settings.tlsCert.empty() != settings.tlsKey.empty()) throw CommandError("--tls-cert and --tls-key go together");

    // Optional because the server can be built only once settings is complete, inside the try, yet
    // has to live on after it.
    std::optional<RewardHttpServer> server;
    try {
        // The economy and an existing database are checked before anything
        // is written (a new database, a new secret): a bad start leaves the
        // folder as it was.
        EconomyConfig::Load(settings.economyFile.empty() ? EconomyConfig::SamplePath() : settings.economyFile);
        const std::filesystem::path database = settings.dataDir / SqliteRewardStore::kFileName;
        // The returned store is dropped at once, since only a failure to open matters here.
        // server->Open() below opens the database for use and creates it when absent.
        if (Engine::Files::Exists(database)) SqliteRewardStore::Open(database, SqliteRewardStore::OpenMode::ExistingOnly);
        if (auto file = a.Get("--secret-file")) {
            settings.secret = ServerSecret::Read(*file);
        } else {
            // The secret is kept in this folder, so the folder has to exist before ReadOrCreate
            // can write there.
            if (!Engine::Files::MakeDirectories(settings.dataDir)) {
                throw CommandError("cannot create the data folder " + settings.dataDir.string());
            }
            settings.secret = ServerSecret::ReadOrCreate(settings.dataDir / ServerSecret::kFileName);
        }
        // settings is moved away here and must not be read below.
        server.emplace(std::move(settings));
        server->Open();
        server->Bind();
    } catch (const CommandError&) {
        // CommandError is a runtime_error too, so without this handler the next one would wrap it
        // again and lose its exit code.
        throw;
    } catch (const std::exception& e) {
        throw CommandError(e.what());
    }
    // SIGINT and SIGTERM are taken by sigwait below. They are blocked before
    // the server's threads start, so every thread inherits the mask and none
    // dies of them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A signal that arrives between here and sigwait stays pending and is picked up there, so an
    // early stop request is not lost.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    server->Start();
    if (!server->WaitUntilServing(std::chrono::seconds(30))) throw CommandError("the server did not start");
    out << "listening on " << server->BaseUrl() << std::endl;  // the one line a supervisor waits for

    int signal = 0;
    // sigwait returns in ordinary code, not in a signal handler, so Stop may block and close the
    // database.
    sigwait(&stopSignals, &signal);
    Engine::Log::Info(std::string("reward server: stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
    server->Stop();
    return 0;
}

int Reviews(const std::vector<std::string>& args, std::ostream& out) {
    const Arguments a = ParseArguments(args, {"--data", "--status"}, 0);
    std::optional<ReviewStatus> status;
    if (auto name = a.Get("--status")) {
        status = ReviewStatusFromName(*name);
        if (!status) throw CommandError("--status must be pending, approved, rejected or paid, not '" + *name + "'");
    }
    auto store = OpenExisting(a);
    for (const ReviewRecord& r : store->Reviews(status)) {
        Json line = {{"reviewId", r.reviewId},   {"deviceId", r.deviceId},         {"currency", r.currency},
                     {"itemName", r.itemName},   {"itemValue", Amount(r.itemValue)}, {"email", r.email},
                     {"status", ReviewStatusName(r.status)}, {"time", Engine::DeviceClock::FormatIso8601(r.time)}};
        out << JsonLine(line);
    }
    return 0;
}

int Review(const std::vector<std::string>& args, std::ostream& out) {
    const Arguments a = ParseArguments(args, {"--data"}, 2);
    const std::string& id = a.words[0];
    std::optional<ReviewStatus> status = ReviewStatusFromName(a.words[1]);
    if (!status) throw CommandError("STATUS must be pending, approved, rejected or paid, not '" + a.words[1] + "'");
    auto store = OpenExisting(a);
    try {
        if (!store->SetReviewStatus(id, *status, Engine::DeviceClock::NowSeconds())) {
            throw CommandError("no review '" + id + "'", 1);
        }
    } catch (const StoreError& e) {
        throw CommandError(std::string("review '") + id + "': " + e.what(), 1);
    }
    out << JsonLine({{"reviewId", id}, {"status", ReviewStatusName(*status)}});
    return 0;
}

int Devices(const std::vector<std::string>& args, std::ostream& out) {
    const Arguments a = ParseArguments(args, {"--data"}, 0);
    auto store = OpenExisting(a);
    for (const DeviceRecord& d : store->Devices()) {
        Json line = {{"deviceId", d.deviceId},
                     {"firstSeen", Engine::DeviceClock::FormatIso8601(d.firstSeen)},
                     {"lastSeen", Engine::DeviceClock::FormatIso8601(d.lastSeen)},
                     {"channel", d.channel},
                     {"appVersion", d.appVersion},
                     {"blocked", d.blocked}};
        out << JsonLine(line);
    }
    return 0;
}

int Block(const std::vector<std::string>& args, std::ostream& out, bool blocked) {
    const Arguments a = ParseArguments(args, {"--data"}, 1);
    auto store = OpenExisting(a);
    store->SetBlocked(a.words[0], blocked, Engine::DeviceClock::NowSeconds());
    out << JsonLine({{"deviceId", a.words[0]}, {"blocked", blocked}});
    return 0;
}

int Events(const std::vector<std::string>& args, std::ostream& out) {
    const Arguments a = ParseArguments(args, {"--data", "--event"}, 0);
    auto store = OpenExisting(a);
    for (const EventCount& c : store->CountEvents(a.Get("--event"))) {
        out << JsonLine({{"event", c.ev}, {"count", c.count}});
    }
    return 0;
}

}  // namespace

// Written by hand: keep it in step with the dispatch below and with the options each command hands
// to ParseArguments.
std::string ServerUsageText() {
    return "usage: clawminer-server COMMAND [options]\n"
           "  serve --data DIR [--listen HOST:PORT] [--config FILE] [--secret-file FILE]\n"
           "        [--tls-cert FILE --tls-key FILE]     serve until SIGINT or SIGTERM\n"
           "  reviews --data DIR [--status pending|approved|rejected|paid]\n"
           "  review --data DIR ID STATUS               set a review's status\n"
           "  devices --data DIR\n"
           "  block --data DIR DEVICE | unblock --data DIR DEVICE\n"
           "  events --data DIR [--event NAME]          counts per event name\n";
}

int RunServerProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << "clawminer-server: a command is needed (try --help)" << std::endl;
        return 2;
    }
    // Looked for only as the first argument; after a command, --help is refused as an unknown
    // option.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << ServerUsageText();
        return 0;
    }
    try {
        const std::string& command = args[0];
        try {
            if (command == "serve") return Serve(args, out);
            if (command == "reviews") return Reviews(args, out);
            if (command == "review") return Review(args, out);
            if (command == "devices") return Devices(args, out);
            if (command == "block") return Block(args, out, true);
            if (command == "unblock") return Block(args, out, false);
            if (command == "events") return Events(args, out);
        } catch (const StoreError& e) {
            // Store failures from a command's later calls, such as listing reviews, join the
            // CommandError path here with code 2. A throw from this handler leaves the inner try
            // and is caught by the outer one.
            throw CommandError(e.what());
        }
        // Reached only when no name matched, as each match returns.
        throw CommandError("unknown command '" + command + "' (try --help)");
    } catch (const CommandError& e) {
        err << "clawminer-server: " << e.what() << std::endl;
        return e.exitCode;
    }
}

}  // namespace RewardServer

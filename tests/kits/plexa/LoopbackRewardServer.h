#pragma once
// The reward server the game embeds, on a loopback port with its database in
// a folder of the test: the analytics upload's real peer. It can be taken
// down and brought back on the same port with the same database, or brought
// up unready (it then answers every request 503, as while its database
// cannot open).

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/RewardHttpServer.h"
#include "server/SqliteRewardStore.h"

namespace PlexaTest {

class LoopbackRewardServer {
public:
    explicit LoopbackRewardServer(std::filesystem::path dir) : dir_(std::move(dir)) { Start(); }
    ~LoopbackRewardServer() { Stop(); }
    LoopbackRewardServer(const LoopbackRewardServer&) = delete;
    LoopbackRewardServer& operator=(const LoopbackRewardServer&) = delete;

    // Up on its port (the first start takes a free one).
    void Start(bool ready = true) {
        Stop();
        RewardServer::ServerSettings settings;
        settings.host = "127.0.0.1";
        settings.port = port_;
        settings.dataDir = dir_;
        settings.secret = "Kp3vQ8sLx2Mw7RtZ";
        settings.threads = 2;
        settings.keepAlive = false;
        // An economy that is not there: the server listens, but never opens.
        if (!ready) settings.economyFile = dir_ / "no-economy.json";
        server_ = std::make_unique<RewardServer::RewardHttpServer>(std::move(settings));
        if (ready) server_->Open();
        server_->Bind();
        port_ = server_->Port();
        if (ready) {
            server_->Start();
        } else {
            server_->StartInBackground();
        }
    }
    // Down: nothing listens on its port.
    void Stop() {
        if (server_) server_->Stop();
        server_.reset();
    }

    std::string TrackUrl() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/logstores/sdklog/track";
    }

    // Logs in the server's store (it must be up and ready).
    int64_t Count() const {
        int64_t n = 0;
        for (const RewardServer::EventCount& c : server_->Store()->CountEvents(std::nullopt)) n += c.count;
        return n;
    }

    // The stored logs, in the order they arrived, read from the database file.
    std::vector<nlohmann::json> Logs() const {
        std::vector<nlohmann::json> logs;
        sqlite3* db = nullptr;
        const std::string file = (dir_ / RewardServer::SqliteRewardStore::kFileName).string();
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT body FROM events ORDER BY seq", -1, &s, nullptr) == SQLITE_OK) {
                while (sqlite3_step(s) == SQLITE_ROW) {
                    logs.push_back(nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
                }
            }
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return logs;
    }

private:
    std::filesystem::path dir_;
    int port_ = 0;
    std::unique_ptr<RewardServer::RewardHttpServer> server_;
};

}  // namespace PlexaTest

#pragma once
// The real reward server on a free loopback port with a data folder of its
// own, and the game's service settings pointed at it (or at a port where
// nothing listens). Stopped when it goes.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "config/settings/ServiceSettings.h"
#include "server/RewardHttpServer.h"
#include "support/LoopbackServer.h"

namespace TestSupport {

class RewardServerForTests {
public:
    RewardServerForTests(std::filesystem::path dataDir, std::string secret)
        : dataDir_(std::move(dataDir)), secret_(std::move(secret)) {}
    ~RewardServerForTests() { Stop(); }

    // Starts it with `economy` (JSON text; empty: the sample economy) and
    // points the services at it.
    void Start(const std::string& economy = {}) {
        RewardServer::ServerSettings s;
        s.host = "127.0.0.1";
        s.port = 0;
        s.dataDir = dataDir_;
        s.secret = secret_;
        s.threads = 2;
        s.keepAlive = false;
        if (!economy.empty()) {
            s.economyFile = dataDir_ / "economy.json";
            std::ofstream(s.economyFile) << economy;
        }
        server_ = std::make_unique<RewardServer::RewardHttpServer>(s);
        server_->Open();
        server_->Bind();
        server_->Start();
        Vantor::ServiceSettings::Use(Vantor::ServiceEndpoints::AtServer(server_->BaseUrl(), secret_));
    }
    void Stop() {
        if (server_) server_->Stop();
        server_.reset();
    }
    // The services pointed at a loopback port where nothing listens.
    void UseServerDown() const {
        const std::string base = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort());
        Vantor::ServiceSettings::Use(Vantor::ServiceEndpoints::AtServer(base, secret_));
    }
    RewardServer::RewardHttpServer* Get() const { return server_.get(); }

private:
    std::filesystem::path dataDir_;
    std::string secret_;
    std::unique_ptr<RewardServer::RewardHttpServer> server_;
};

}  // namespace TestSupport

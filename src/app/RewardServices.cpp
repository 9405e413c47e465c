/*
 * Chooses the reward endpoints for the run and owns the embedded server if one is started. The
 * constructor publishes one set of endpoints on each path it can take, with the secret from the
 * loaded settings, and Stop ends the server.
 */
#include "app/RewardServices.h"

#include <iostream>

#include "config/settings/ServiceSettings.h"
#include "engine/storage/DataFolder.h"
#include "server/RewardHttpServer.h"

namespace App {
namespace {

// Two request threads: the kits send a few requests at a time.
constexpr size_t kEmbeddedThreads = 2;

}  // namespace

RewardServices::RewardServices(const Options& options) {
    Vantor::ServiceEndpoints file = Vantor::ServiceSettings::Load();
    // Tested first, so this option wins when a server URL is given too.
    if (options.noServer) {
        Vantor::ServiceSettings::Use(Vantor::ServiceEndpoints::Offline(file.secret));
        return;
    }
    if (!options.serverUrl.empty()) {
        Vantor::ServiceSettings::Use(Vantor::ServiceEndpoints::AtServer(options.serverUrl, file.secret));
        return;
    }
    RewardServer::ServerSettings settings;
    settings.host = "127.0.0.1";
    settings.port = 0;
    settings.dataDir = std::filesystem::path(Engine::DataFolder::Path()) / kDataSubfolder;
    settings.secret = file.secret;
    settings.threads = kEmbeddedThreads;
    settings.keepAlive = false;
    auto server = std::make_unique<RewardServer::RewardHttpServer>(std::move(settings));
    try {
        // Binding before the thread starts lets a failure be caught here, and settles the port
        // that BaseUrl needs below, as port 0 leaves the choice to the system.
        server->Bind();
    } catch (const std::exception& e) {
        std::cerr << "clawminer: the embedded reward server cannot start (" << e.what() << "); playing offline\n";
        Vantor::ServiceSettings::Use(Vantor::ServiceEndpoints::Offline(file.secret));
        return;
    }
    server->StartInBackground();
    Vantor::ServiceSettings::Use(file.Over(Vantor::ServiceEndpoints::AtServer(server->BaseUrl(), file.secret)));
    embedded_ = std::move(server);
}

RewardServices::~RewardServices() { Stop(); }

// May be called again: after the first call embedded_ is null, so the destructor's call does
// nothing.
void RewardServices::Stop() {
    if (embedded_) embedded_->Stop();
    embedded_.reset();
}

}  // namespace App

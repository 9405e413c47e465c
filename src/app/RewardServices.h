#pragma once
// The reward server the kits talk to in this run: by default a copy of the
// server inside this process, on its own threads, on 127.0.0.1 at a free port
// with its data in the data folder's "server/"; `--server URL` points the
// kits at an external one instead; `--no-server` gives them none, so every
// kit request fails as it would offline. The endpoints and the shared secret
// are published through Vantor::ServiceSettings.
//
// Starting costs the caller only the socket: the economy and the database
// open on the server's thread, and a request that comes first waits in the
// socket's queue. Stop() (also the destructor) comes after the game's last save.

#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace RewardServer {
class RewardHttpServer;
}

namespace App {

class RewardServices {
public:
    // The folder inside the data folder that holds the embedded server's database.
    static constexpr const char* kDataSubfolder = "server";

    explicit RewardServices(const Options& options);
    ~RewardServices();
    RewardServices(const RewardServices&) = delete;
    RewardServices& operator=(const RewardServices&) = delete;

    // Stops the embedded server (requests in flight finish first).
    void Stop();
    // The embedded server, or nullptr (external, none, or it could not bind).
    RewardServer::RewardHttpServer* Embedded() const { return embedded_.get(); }

private:
    std::unique_ptr<RewardServer::RewardHttpServer> embedded_;
};

}  // namespace App

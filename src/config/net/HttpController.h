#pragma once
// IHttpController on the engine's shared HTTP client: plain GETs with the
// client's defaults (redirects followed, no time-out of our own). Failures
// are logged at Info with the reason and the URL (without its query).

#include "config/net/IHttpController.h"

namespace Engine {
struct HttpResult;
}

namespace Vantor {

class HttpController : public IHttpController {
public:
    // The one controller (GI::Http()).
    static HttpController& Instance();

    Engine::Routine GetText(std::string url, std::function<void(std::string)> callback) override;
    Engine::Routine GetBinary(std::string url, std::function<void(std::vector<std::uint8_t>)> callback) override;
    Engine::Routine GetTexture(std::string url, std::function<void(std::shared_ptr<Engine::Texture>)> callback) override;
    Engine::Routine GetAssetBundle(std::string url,
                                   std::function<void(std::shared_ptr<Engine::AssetBundle>)> callback) override;

private:
    // Logs a failed request; true when the result can be used.
    static bool Succeeded(const Engine::HttpResult& result, const std::string& url);
};

}  // namespace Vantor

/*
 * Downloads a URL by GET and hands the body to a callback as text, bytes, a texture or an asset
 * bundle. The four routines share one path: await Fetch on the shared client, let Succeeded log
 * and reject a failure, then convert the body. A failure reaches the caller only as a routine that
 * ends without its callback having run.
 */
#include "config/net/HttpController.h"

#include <utility>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/media/Texture.h"
#include "engine/net/HttpClient.h"

namespace Vantor {

HttpController& HttpController::Instance() {
    static HttpController instance;
    return instance;
}

bool HttpController::Succeeded(const Engine::HttpResult& result, const std::string& url) {
    if (result.Ok()) return true;
    Engine::Log::Info(result.error + " (GET " + Engine::HttpUrlForLog(url) + ")");
    return false;
}

// The URL and callback are taken by value because the routine outlives the call that creates it;
// reference parameters could dangle once it resumes after the await.
Engine::Routine HttpController::GetText(std::string url, std::function<void(std::string)> callback) {
    Engine::HttpResult result = co_await Engine::HttpClient::Shared().Fetch(Engine::HttpRequest::Get(url));
    if (!Succeeded(result, url)) co_return;
    if (callback) callback(result.Text());
}

Engine::Routine HttpController::GetBinary(std::string url, std::function<void(std::vector<std::uint8_t>)> callback) {
    Engine::HttpResult result = co_await Engine::HttpClient::Shared().Fetch(Engine::HttpRequest::Get(url));
    if (!Succeeded(result, url)) co_return;
    // The body is moved, not copied, since result is not used again.
    if (callback) callback(std::move(result.body));
}

Engine::Routine HttpController::GetTexture(std::string url, std::function<void(std::shared_ptr<Engine::Texture>)> callback) {
    Engine::HttpResult result = co_await Engine::HttpClient::Shared().Fetch(Engine::HttpRequest::Get(url));
    if (!Succeeded(result, url)) co_return;
    // Texture logs why it could not decode.
    std::shared_ptr<Engine::Texture> texture = Engine::Texture::FromBytes(result.body, Engine::HttpUrlForLog(url));
    // An image that fails to decode ends like a failed request: the callback is not run with a
    // null texture.
    if (texture && callback) callback(std::move(texture));
}

Engine::Routine HttpController::GetAssetBundle(std::string url,
                                               std::function<void(std::shared_ptr<Engine::AssetBundle>)> callback) {
    Engine::HttpResult result = co_await Engine::HttpClient::Shared().Fetch(Engine::HttpRequest::Get(url));
    if (!Succeeded(result, url)) co_return;
    // AssetBundle logs why the bytes are not a bundle.
    std::shared_ptr<Engine::AssetBundle> bundle = Engine::AssetBundle::FromMemory(Engine::HttpUrlForLog(url), std::move(result.body));
    if (bundle && callback) callback(std::move(bundle));
}

}  // namespace Vantor

#pragma once
// The framework's downloader: GET routines that hand a URL's body to a
// callback. Each call only creates the routine; it runs once the caller
// starts it on a routine host (ICoroutineManager). A failed request is
// logged and its callback is never called.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace Engine {
class AssetBundle;
class Texture;
}  // namespace Engine

namespace Vantor {

class IHttpController {
public:
    virtual ~IHttpController() = default;

    // The body as text.
    virtual Engine::Routine GetText(std::string url, std::function<void(std::string)> callback) = 0;
    // The body as bytes.
    virtual Engine::Routine GetBinary(std::string url, std::function<void(std::vector<std::uint8_t>)> callback) = 0;
    // The body decoded as an image; an undecodable body counts as a failure.
    virtual Engine::Routine GetTexture(std::string url, std::function<void(std::shared_ptr<Engine::Texture>)> callback) = 0;
    // The body opened as an asset bundle; a body that is no bundle counts as a failure.
    virtual Engine::Routine GetAssetBundle(std::string url,
                                           std::function<void(std::shared_ptr<Engine::AssetBundle>)> callback) = 0;
};

}  // namespace Vantor

#pragma once
// Turns the attribution service's conversion data into the AttributionInfo
// the game waits for, calling the registered listener once, and sends the
// kit event "attr_on". Main thread only.

#include <functional>
#include <optional>

#include "engine/services/Attribution.h"
#include "kits/plexa/PlexaKitTypes.h"

namespace Engine {
class Entity;
}

namespace Plexa {

struct PlexaKitConfig;

class AttributionHelper {
public:
    using Listener = std::function<void(const AttributionInfo&)>;

    std::optional<AttributionInfo> info;
    Listener attributionInfoDelegate;
    bool hasCall = false;

    // Starts the service with the configuration's key, its callbacks on a
    // child "InternalObject" of `kitObject`; in the editor it answers at once
    // with network "editor".
    void Init(const PlexaKitConfig& config, Engine::Entity& kitObject, EditorChannel channel);
    // Registers the listener; when the information is already known and no
    // listener was called yet, it is called now.
    void SetListener(Listener listener);

    // The service's answers.
    void OnConversionData(const Engine::Attribution::ConversionData& data);
    void OnConversionDataFail(const std::string& error);

    // The information a delivery gives.
    static AttributionInfo FromConversionData(const Engine::Attribution::ConversionData& data);

private:
    void Deliver(AttributionInfo attribution);
    void CallOnce();
};

}  // namespace Plexa

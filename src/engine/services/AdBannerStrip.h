#pragma once
// What a player sees of a shown banner: a strip across the bottom (or top)
// of the screen on a canvas of its own, above the game and below a
// full-screen ad. A tap on it is the banner's click. Made by the mediation
// service (AdMediation).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/services/AdMediation.h"

namespace Engine {

class Scene;

class AdBannerStrip : public Component {
public:
    static constexpr const char* kRootName = "AdBanner";
    static constexpr float kHeight = 170;

    // Builds the strip for `unitId` as a root of `scene`.
    static Entity* Open(Scene& scene, const std::string& unitId, BannerPosition position, Color background);

    const std::string& UnitId() const { return unitId_; }

private:
    std::string unitId_;
};

}  // namespace Engine

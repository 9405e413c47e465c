#pragma once
// The loading scene's logic class; the scene's PPLoadingPanel does the work.

#include "framework/UniformScene.h"

namespace Brisa {

class PPLoading : public Vantor::UniformScene {
public:
    // The engine scene of the same name.
    static constexpr const char* kSceneName = "PPLoading";

    explicit PPLoading(std::string sceneName = kSceneName);
};

}  // namespace Brisa

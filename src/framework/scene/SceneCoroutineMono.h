#pragma once

#include "engine/core/Component.h"

namespace Vantor {

// The component a scene's routines run on; it has no behaviour of its own.
class SceneCoroutineMono : public Engine::Component {};

}  // namespace Vantor

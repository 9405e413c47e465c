#pragma once

#include <memory>

#include "engine/core/Component.h"

class OreCtrl;

// The scene component on an ore's object; the claw finds the ore through it.
class OreView : public Engine::Component {
public:
    std::weak_ptr<OreCtrl> oreCtrl;
};

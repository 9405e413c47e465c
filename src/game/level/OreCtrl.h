#pragma once
// One ore on the field: its scene component and its numbers.

#include <memory>

#include "engine/core/EngineObject.h"
#include "game/level/OreData.h"
#include "game/level/OreView.h"

class OreCtrl {
public:
    OreCtrl(OreView* v, OreData d) : view(v), data(d) {}

    Engine::Ref<OreView> view;
    OreData data;

    // Destroys the view's object if it still exists.
    void ClearSelf();
    // An ordering by ascending radius.
    static bool Compare(const OreCtrl& x, const OreCtrl& y) { return x.data.radius < y.data.radius; }
};

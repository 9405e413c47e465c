/*
 * Destroys an ore's scene object while the OreCtrl and its numbers remain.
 */
#include "game/level/OreCtrl.h"

#include "engine/core/Entity.h"

void OreCtrl::ClearSelf() {
    if (OreView* v = view.Get()) Engine::Entity::Destroy(&v->GetEntity());
}

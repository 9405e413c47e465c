/*
 * Turns an ore type into a template instance paired with an OreCtrl that holds its numbers. The
 * two are linked both ways, but the view's pointer back is weak, so the returned shared_ptr
 * decides how long the ore lives.
 */
#include "game/level/OreObjectFactory.h"

#include <string>

#include "config/global/PrefabConfig.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "framework/VantorFrameworkLog.h"
#include "game/GameSession.h"
#include "game/data/DataManager.h"
#include "game/level/OreCtrl.h"
#include "game/scene/GameCanvas.h"

std::shared_ptr<OreCtrl> OreObjectFactory::Create(int type) {
    if (type < 1 || type > 10) {
        Vantor::VantorFrameworkLog::Error("OreObjectFactory: no ore type " + std::to_string(type));
        return nullptr;
    }
    // Types start at 1 and the tables at 0: type 1 reads entry 0, type 10 entry 9. The range check
    // above must therefore come first.
    const std::shared_ptr<Engine::Entity>& prefab = Vantor::PrefabConfig::OreObjects()[type - 1];
    GameCanvas* canvas = GameSession::gameCanvas();
    if (!prefab || !canvas || !canvas->tempPoolRoot) {
        Vantor::VantorFrameworkLog::Error("OreObjectFactory: ore " + std::to_string(type) +
                                          (prefab ? " has no game canvas to park in" : " template is not loaded"));
        return nullptr;
    }
    Engine::Entity* object = Engine::Entity::Instantiate(*prefab, &canvas->tempPoolRoot->GetEntity());
    OreView* view = object->GetComponent<OreView>();
    // A template without an OreView gets one here, because the claw reaches the ore through it.
    if (!view) view = object->AddComponent<OreView>();

    const DataManager& data = DataManager::Instance();
    const size_t i = static_cast<size_t>(type - 1);
    auto ore = std::make_shared<OreCtrl>(view, OreData{data.OreValues[i], data.OreRadius[i], data.OreMass[i], type});
    view->oreCtrl = ore;
    object->GetTransform().Rotation(static_cast<float>(Engine::Random::Range(0, 360)));
    return ore;
}

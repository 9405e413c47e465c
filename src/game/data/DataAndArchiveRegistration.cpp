/*
 * Gives the framework the data store through a provider function and the save archive as a shared
 * object.
 */
#include <memory>

#include "framework/GameManager.h"
#include "game/GameRegistration.h"
#include "game/archive/GameArchive.h"
#include "game/data/DataManager.h"

namespace GameRegistration {

void RegisterDataAndArchive() {
    DataManager::ProvideToGI();
    Vantor::GameManager::Archive(std::make_shared<GameArchive>());
}

}  // namespace GameRegistration

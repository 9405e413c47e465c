/*
 * Lets a template entry named "QelSdk" become a QelSdk component.
 */
#include "kits/qel/QelRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "kits/qel/QelSdk.h"

namespace Qel {

void RegisterQelSdk() { Engine::ComponentRegistry::Register<QelSdk>("QelSdk"); }

}  // namespace Qel

/*
 * Passes the scene name on unchanged to the base scene class.
 */
#include "reward/PPLoading.h"

namespace Brisa {

PPLoading::PPLoading(std::string sceneName) : UniformScene(std::move(sceneName)) {}

}  // namespace Brisa

/*
 * Ties three names to their component classes in ComponentRegistry; templates refer to the
 * components by these strings, so they must stay as they are.
 */
#include "engine/media/AnimationComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SkeletonAnimation.h"

namespace Engine {

void RegisterAnimationComponents() {
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
}

}  // namespace Engine

#pragma once

namespace Engine {

// Registers "ParticleSystem", "Animator" and "SkeletonAnimation" for templates.
void RegisterAnimationComponents();

}  // namespace Engine

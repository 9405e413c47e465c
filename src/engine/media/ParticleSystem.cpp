/*
 * Simulates a burst-and-rate particle effect on the application's clock. Play resets the state and
 * emits the first burst; each Update then moves and ages the particles, drops the expired ones,
 * emits new ones and checks whether the cycle is over. Stop only ends emission, so Update keeps
 * running until the remaining particles are gone and then calls the stop listeners.
 */
#include "engine/media/ParticleSystem.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Fields.h"

namespace Engine {

void ParticleSystem::SerializeFields(Fields& f) {
    f("playOnEnable", playOnEnable_);
    f("loop", loop_);
    f("duration", duration_);
    f("burst", burst_);
    f("rate", rate_);
    f("speed", speed_);
    f("spread", spreadDeg_);
    f("direction", directionDeg_);
    f("gravity", gravity_);
    f("lifetime", lifetime_);
    f("size", size_);
    f("color", color_);
    f("sprite", sprite_);
    f("seed", seed_);
}

float ParticleSystem::NextUnit() {
    rng_ = rng_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the largest result is
    // 16777215/16777216 and never rounds up to 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::OnEnable() {
    if (playOnEnable_) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    particles_.clear();
    // Reseeding here makes every Play with the same seed draw the same sequence.
    rng_ = static_cast<uint32_t>(seed_) * 2654435761u + 1u;
    startTime_ = lastTime_ = Application::Current().GetTime().Now();
    emitCarry_ = 0;
    Emit(burst_);
}

void ParticleSystem::Stop() { playing_ = false; }

int ParticleSystem::AddStopListener(std::function<void()> listener) {
    stopListeners_.emplace_back(nextToken_, std::move(listener));
    return nextToken_++;
}

void ParticleSystem::RemoveStopListener(int token) {
    std::erase_if(stopListeners_, [token](const auto& l) { return l.first == token; });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 up
        // to 120 degrees. The order of the NextUnit calls decides what a seed produces, so
        // reordering them changes the effect.
        float angle = (directionDeg_ + (NextUnit() - 0.5f) * spreadDeg_) * kDegToRad;
        float speed = speed_ * (0.5f + 0.5f * NextUnit());
        Particle p;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.lifetime = lifetime_ * (0.7f + 0.3f * NextUnit());
        p.rotation = NextUnit() * 360.0f;
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    // Also keeps the listeners below from being called again on every frame after the stop.
    if (!IsAlive()) return;
    const double now = Application::Current().GetTime().Now();
    const float dt = static_cast<float>(now - lastTime_);
    lastTime_ = now;
    for (Particle& p : particles_) {
        p.velocity.y += gravity_ * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_) {
        emitCarry_ += rate_ * dt;
        int n = static_cast<int>(emitCarry_);
        // The fraction is carried over, so low rates still emit: at 30 per second and 60 frames
        // per second, 0.5 builds up each frame and one particle appears every second frame.
        emitCarry_ -= n;
        Emit(n);
        if (now - startTime_ + 1e-6 >= duration_) {
            if (loop_) {
                startTime_ = now;
                Emit(burst_);
            } else {
                playing_ = false;
            }
        }
    }
    if (!IsAlive()) {
        // Copies: a listener may remove itself or destroy the effect.
        auto listeners = stopListeners_;
        for (auto& [token, fn] : listeners) {
            if (fn) fn();
        }
    }
}

}  // namespace Engine

#pragma once
// A small particle stand-in: a burst of sprite particles with speed, spread,
// gravity and lifetime, simulated on the frame clock so runs stay
// deterministic (its own generator, seeded per system, never the shared
// one). It reports its stop: when a non-looping system has played its
// duration and its last particle has died.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vec2 position;   // layout units, relative to the entity
        Vec2 velocity;   // layout units per second
        float age = 0;
        float lifetime = 1;
        float rotation = 0;
    };

    // Starts emitting (again) from the beginning.
    void Play();
    // Stops emitting; live particles finish their lives, then the stop is reported.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }

    bool Loop() const { return loop_; }
    void Loop(bool loop) { loop_ = loop; }
    float Duration() const { return duration_; }
    void Duration(float d) { duration_ = d; }

    // Called once each time the system stops (not for a looping one until Stop).
    int AddStopListener(std::function<void()> listener);
    void RemoveStopListener(int token);

    const std::vector<Particle>& Particles() const { return particles_; }
    const std::string& SpriteName() const { return sprite_; }
    Color Tint() const { return color_; }
    float ParticleSize() const { return size_; }

    void SerializeFields(Fields& f) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Emit(int count);
    float NextUnit();  // uniform in [0, 1)

    // Values from the template.
    bool playOnEnable_ = true;
    bool loop_ = false;
    float duration_ = 1.0f;
    int burst_ = 20;          // particles at the start of each cycle
    float rate_ = 0;          // particles per second while emitting
    float speed_ = 600;       // layout units per second
    float spreadDeg_ = 360;   // around "direction"
    float directionDeg_ = 90; // 0 = right, 90 = up
    float gravity_ = -900;    // layout units per second squared
    float lifetime_ = 0.8f;
    float size_ = 40;
    Color color_{1, 1, 1, 1};
    std::string sprite_;
    int seed_ = 1;

    bool playing_ = false;
    double startTime_ = 0;
    double lastTime_ = 0;
    double emitCarry_ = 0;
    uint32_t rng_ = 1;
    std::vector<Particle> particles_;
    std::vector<std::pair<int, std::function<void()>>> stopListeners_;
    int nextToken_ = 1;
};

}  // namespace Engine

#pragma once
// A small state-animation stand-in. Clips move child objects along key
// curves (anchored x/y, local rotation, uniform scale) and fire timed events
// to the components of the same entity; boolean parameters pick clips
// through transitions (a toggle's "IsOn" plays its switch-on or switch-off
// clip). Clips can be stopped where they are and restarted.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

// Components that receive a clip's timed events.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& function, int intParameter) = 0;
};

class Animator : public Component {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };
    struct Curve {
        std::string path;      // child path from this entity ("" = the entity itself)
        std::string property;  // "x", "y" (anchored position), "rotation", "scale"
        std::vector<Key> keys;
    };
    struct Event {
        float time = 0;
        std::string function;
        int intParameter = 0;
    };
    struct Clip {
        std::string name;
        float duration = 1;
        bool loop = false;
        std::vector<Curve> curves;
        std::vector<Event> events;
    };
    struct Transition {
        std::string parameter;
        bool value = true;
        std::string clip;
    };

    // Sets a parameter; a transition for the new value plays its clip.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // Plays a clip from its start; false when there is no such clip.
    bool Play(const std::string& clip);
    // Freezes the clip where it is (events stop too).
    void Stop() {
        playing_ = false;
        ++generation_;
    }
    // Goes on from where Stop left it.
    void Resume() { playing_ = current_ != nullptr; }
    bool IsPlaying() const { return playing_; }
    const std::string& CurrentClip() const;
    float ClipTime() const { return time_; }

    void AddClip(Clip clip) { clips_.push_back(std::move(clip)); }
    void AddTransition(Transition t) { transitions_.push_back(std::move(t)); }

    void SerializeFields(Fields& f) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply(float t);
    void FireEvents(float from, float to);

    std::vector<Clip> clips_;
    std::vector<Transition> transitions_;
    std::vector<std::pair<std::string, bool>> parameters_;
    std::string defaultClip_;
    const Clip* current_ = nullptr;
    bool playing_ = false;
    float time_ = 0;
    double lastTime_ = 0;
    int generation_ = 0;  // moves on at every Play and Stop
};

}  // namespace Engine

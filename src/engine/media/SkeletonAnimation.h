#pragma once
// A skeletal-animation stand-in: named animations (a frame rate and sprite
// frames) set by name on numbered tracks, looping or once. The highest
// track that has an animation is the one shown.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class SkeletonAnimation : public Component {
public:
    struct Animation {
        std::string name;
        float duration = 1;
        std::vector<std::string> frames;  // sprite names, spread evenly over the duration
    };
    struct TrackState {
        std::string animation;
        bool loop = true;
        double startTime = 0;
    };

    // Starts `name` on `track`; false (logged) when there is no such animation.
    bool SetAnimation(int track, const std::string& name, bool loop);
    void ClearTrack(int track) { tracks_.erase(track); }
    // The animation on a track, or nullptr.
    const TrackState* Track(int track) const;
    // The sprite of the shown track at the current time ("" when none).
    std::string CurrentFrame() const;
    bool HasAnimation(const std::string& name) const;

    void SerializeFields(Fields& f) override;

private:
    const Animation* Find(const std::string& name) const;

    std::vector<Animation> animations_;
    std::map<int, TrackState> tracks_;
};

}  // namespace Engine

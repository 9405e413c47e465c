/*
 * Picks a sprite name out of named frame lists from the clock alone. SetAnimation records a name,
 * a loop flag and a start time for a track, and CurrentFrame derives the frame from the time
 * passed since then, so nothing has to be advanced per frame. Tracks hold the animation's name,
 * not a pointer, and it is looked up again for each frame query.
 */
#include "engine/media/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace Engine {

void to_json(nlohmann::json& j, const SkeletonAnimation::Animation& a) {
    j = {{"name", a.name}, {"duration", a.duration}, {"frames", a.frames}};
}
void from_json(const nlohmann::json& j, SkeletonAnimation::Animation& a) {
    a.name = j.at("name").get<std::string>();
    // CurrentFrame divides by the duration, so zero and negative values are raised to 0.001 here.
    a.duration = std::max(j.value("duration", 1.0f), 1e-3f);
    a.frames = j.value("frames", std::vector<std::string>{});
}

void SkeletonAnimation::SerializeFields(Fields& f) { f("animations", animations_); }

const SkeletonAnimation::Animation* SkeletonAnimation::Find(const std::string& name) const {
    for (const Animation& a : animations_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

bool SkeletonAnimation::HasAnimation(const std::string& name) const { return Find(name) != nullptr; }

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (!Find(name)) {
        Log::Warning("SkeletonAnimation on '" + GetEntity().Path() + "': no animation '" + name + "'");
        return false;
    }
    Application* app = Application::TryCurrent();
    // Setting the animation a track already has starts it over, since the start time is replaced
    // too.
    tracks_[track] = TrackState{name, loop, app ? app->GetTime().Now() : 0.0};
    return true;
}

const SkeletonAnimation::TrackState* SkeletonAnimation::Track(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : &it->second;
}

std::string SkeletonAnimation::CurrentFrame() const {
    if (tracks_.empty()) return {};
    // The map is ordered by track number, so its last entry is the highest track.
    const TrackState& shown = tracks_.rbegin()->second;
    const Animation* a = Find(shown.animation);
    if (!a || a->frames.empty()) return {};
    Application* app = Application::TryCurrent();
    double t = (app ? app->GetTime().Now() : 0.0) - shown.startTime;
    double cycle = t / a->duration;
    if (shown.loop) {
        // Keeps the fraction of the current pass: 2.25 cycles become 0.25, which is index 1 of 4
        // frames.
        cycle -= std::floor(cycle);
    } else {
        // Staying just below 1 holds the last frame after the end: 0.999999 * 4 truncates to 3.
        cycle = std::clamp(cycle, 0.0, 0.999999);
    }
    size_t index = std::min(a->frames.size() - 1, static_cast<size_t>(cycle * static_cast<double>(a->frames.size())));
    return a->frames[index];
}

}  // namespace Engine

/*
 * Plays clips by sampling key curves onto the entity and its children and by sending timed events
 * to the entity's components. Play selects a clip and applies time 0; Update then advances the
 * time by the frame clock, applies the curves and fires the events passed on the way. SetBool
 * reaches Play through a matching transition. Receivers may call Play or Stop from inside an
 * event, so generation_ is compared after callbacks to notice that the clip under way was
 * interrupted.
 */
#include "engine/media/Animator.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace Engine {

// A key is stored as a pair, not an object: [0.5, 20] is value 20 at 0.5 seconds.
void to_json(nlohmann::json& j, const Animator::Key& k) { j = nlohmann::json::array({k.time, k.value}); }
void from_json(const nlohmann::json& j, Animator::Key& k) {
    k.time = j.at(0).get<float>();
    k.value = j.at(1).get<float>();
}
void to_json(nlohmann::json& j, const Animator::Curve& c) {
    j = {{"path", c.path}, {"property", c.property}, {"keys", c.keys}};
}
void from_json(const nlohmann::json& j, Animator::Curve& c) {
    c.path = j.value("path", "");
    c.property = j.at("property").get<std::string>();
    c.keys = j.at("keys").get<std::vector<Animator::Key>>();
}
void to_json(nlohmann::json& j, const Animator::Event& e) {
    j = {{"time", e.time}, {"function", e.function}, {"int", e.intParameter}};
}
void from_json(const nlohmann::json& j, Animator::Event& e) {
    e.time = j.at("time").get<float>();
    e.function = j.at("function").get<std::string>();
    e.intParameter = j.value("int", 0);
}
void to_json(nlohmann::json& j, const Animator::Clip& c) {
    j = {{"name", c.name}, {"duration", c.duration}, {"loop", c.loop}, {"curves", c.curves}, {"events", c.events}};
}
void from_json(const nlohmann::json& j, Animator::Clip& c) {
    c.name = j.at("name").get<std::string>();
    // The floor keeps the duration above zero; Update wraps a looping clip by subtracting it
    // repeatedly and would not finish with 0.
    c.duration = std::max(j.value("duration", 1.0f), 1e-3f);
    c.loop = j.value("loop", false);
    c.curves = j.value("curves", std::vector<Animator::Curve>{});
    c.events = j.value("events", std::vector<Animator::Event>{});
}
void to_json(nlohmann::json& j, const Animator::Transition& t) {
    j = {{"parameter", t.parameter}, {"value", t.value}, {"clip", t.clip}};
}
void from_json(const nlohmann::json& j, Animator::Transition& t) {
    t.parameter = j.at("parameter").get<std::string>();
    t.value = j.value("value", true);
    t.clip = j.at("clip").get<std::string>();
}

void Animator::SerializeFields(Fields& f) {
    // A copy, because reading may destroy the clip that owns the name.
    const std::string playing = current_ ? current_->name : std::string();
    f("clips", clips_);
    f("transitions", transitions_);
    f("defaultClip", defaultClip_);
    // The clip pointer must follow the vector, which reading may replace.
    current_ = nullptr;
    for (const Clip& c : clips_) {
        if (c.name == playing) current_ = &c;
    }
}

// The value is stored before the transitions are tried, so a receiver called during Play already
// sees it through GetBool. The first matching transition wins, and setting a value the parameter
// already has plays the clip again.
void Animator::SetBool(const std::string& name, bool value) {
    auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.first == name; });
    if (it == parameters_.end()) {
        parameters_.emplace_back(name, value);
    } else {
        it->second = value;
    }
    for (const Transition& t : transitions_) {
        if (t.parameter == name && t.value == value) {
            Play(t.clip);
            return;
        }
    }
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& [n, v] : parameters_) {
        if (n == name) return v;
    }
    return false;
}

bool Animator::Play(const std::string& clip) {
    for (const Clip& c : clips_) {
        if (c.name != clip) continue;
        current_ = &c;
        playing_ = true;
        // Moved on before any event fires, so that an Update or FireEvents further up the call
        // stack sees that its clip was restarted or replaced.
        ++generation_;
        time_ = 0;
        if (Application* app = Application::TryCurrent()) lastTime_ = app->GetTime().Now();
        Apply(0);
        FireEvents(-1.0f, 0.0f);  // events at time 0 fire as the clip starts
        return true;
    }
    Log::Warning("Animator on '" + GetEntity().Path() + "': no clip '" + clip + "'");
    return false;
}

const std::string& Animator::CurrentClip() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

void Animator::OnEnable() {
    if (!current_ && !defaultClip_.empty()) Play(defaultClip_);
    // Restarts the clock, so the first Update does not add the time spent disabled.
    lastTime_ = Application::Current().GetTime().Now();
}

void Animator::Update() {
    const double now = Application::Current().GetTime().Now();
    const float dt = static_cast<float>(now - lastTime_);
    // Kept current even while stopped; otherwise Resume would jump ahead by the length of the
    // stop.
    lastTime_ = now;
    if (!playing_ || !current_) return;
    const Clip* clip = current_;
    float from = time_;
    float to = time_ + dt;
    // With a looping clip of duration 2, time 1.9 and a step of 0.3, to is 2.2: events in (1.9, 2]
    // fire first, then to wraps to 0.2 and the call at the end covers (-1, 0.2].
    if (to >= clip->duration) {
        if (clip->loop) {
            const int gen = generation_;
            FireEvents(from, clip->duration);
            // If a receiver called Play, the new clip's time is already set, and going on would
            // overwrite it.
            if (generation_ != gen) return;
            to -= clip->duration;
            while (to >= clip->duration) to -= clip->duration;
            from = -1.0f;  // from the start of the new cycle, time 0 included
        } else {
            to = clip->duration;
            // Cleared before the last events fire, so a receiver that answers the final event with
            // Play leaves the new clip running.
            playing_ = false;
        }
    }
    time_ = to;
    Apply(time_);
    FireEvents(from, to);
}

void Animator::Apply(float t) {
    if (!current_) return;
    for (const Curve& c : current_->curves) {
        if (c.keys.empty()) continue;
        Entity* target = c.path.empty() ? &GetEntity() : GetEntity().FindChild(c.path);
        if (!target) continue;
        float v = c.keys.front().value;
        if (t >= c.keys.back().time) {
            v = c.keys.back().value;
        } else {
            for (size_t i = 1; i < c.keys.size(); ++i) {
                if (t < c.keys[i].time) {
                    const Key& a = c.keys[i - 1];
                    const Key& b = c.keys[i];
                    float span = b.time - a.time;
                    // Two keys at the same time make the span 0; the later value is then taken
                    // instead of dividing by it.
                    float u = span > 0 ? (t - a.time) / span : 1.0f;
                    v = a.value + (b.value - a.value) * std::clamp(u, 0.0f, 1.0f);
                    break;
                }
            }
        }
        Transform& tr = target->GetTransform();
        if (c.property == "x" || c.property == "y") {
            if (RectTransform* r = target->GetRect()) {
                // The whole position is read and one axis replaced, so separate x and y curves can
                // drive the same target.
                Vec2 p = r->AnchoredPosition();
                (c.property == "x" ? p.x : p.y) = v;
                r->AnchoredPosition(p);
            } else {
                Vec3 p = tr.LocalPosition();
                (c.property == "x" ? p.x : p.y) = v;
                tr.LocalPosition(p);
            }
        } else if (c.property == "rotation") {
            tr.LocalRotation(v);
        } else if (c.property == "scale") {
            tr.LocalScale({v, v, 1});
        }
    }
}

// Events in (from, to], in time order.
void Animator::FireEvents(float from, float to) {
    if (!current_) return;
    const Clip* clip = current_;
    const int gen = generation_;
    std::vector<const Event*> due;
    for (const Event& e : clip->events) {
        // Leaving out the lower bound keeps an event on a frame boundary from firing twice: one at
        // 0.5 belongs to (0.4, 0.5] and not to (0.5, 0.6].
        if (e.time > from && e.time <= to) due.push_back(&e);
    }
    // The stable sort keeps events with equal times in the clip's own order.
    std::stable_sort(due.begin(), due.end(), [](const Event* a, const Event* b) { return a->time < b->time; });
    for (const Event* e : due) {
        for (const auto& c : GetEntity().Components()) {
            // Tested anew for each event, so a component disabled by an earlier event receives no
            // more.
            if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c.get()); r && c->IsActiveAndEnabled()) {
                r->OnAnimationEvent(e->function, e->intParameter);
            }
        }
        if (generation_ != gen) return;  // a receiver stopped, restarted or switched the clip
    }
}

}  // namespace Engine

/*
 * Gates three vibration calls behind one switch, which is held in memory and mirrored in the
 * settings. The constructor loads the switch, the setter writes both copies, and every vibration
 * method checks the memory copy before it reaches the engine.
 */
#include "config/settings/Visrator.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Vibration.h"
#include "config/settings/SettingData.h"

namespace Vantor {

Visrator& Visrator::Instance() {
    static Visrator instance;
    return instance;
}

Visrator::Visrator() {
    if (!SettingData::ContainsKey(IsOnKey)) {
        SettingData::SetAndSave(IsOnKey, true);
        return;
    }
    try {
        Visrator_IsOn = SettingData::Get<bool>(IsOnKey);
    } catch (const std::exception&) {
        Engine::Log::Warning(std::string("Visrator: unexpected value under ") + IsOnKey + "; vibration stays on");
    }
}

void Visrator::IsOn(bool value) {
    // Saving comes first, so if it throws, the switch in memory keeps its old value.
    SettingData::SetAndSave(IsOnKey, value);
    Visrator_IsOn = value;
}

void Visrator::SetVibrator(float Intensity) {
    if (!Visrator_IsOn) return;
    // Float arithmetic as the native side expects: intensity 1 gives 60.
    const float length = Intensity * 60.0f;
    if (!std::isfinite(length) || length < 0.0f) {
        Engine::Log::Warning("Visrator: ignoring vibration intensity " + std::to_string(Intensity));
        return;
    }
    // The limit is compared as a float before the cast, because converting a float too large for
    // the integer type is undefined. Intensity 0.51 gives 30.6 and vibrates for 30; intensity 200
    // gives 12000 and is cut to 10000.
    const std::int64_t cut = length >= static_cast<float>(MaxLength) ? MaxLength : static_cast<std::int64_t>(length);
    Engine::Vibration::Vibrate(cut);
}

void Visrator::SoundVibrator(Style) {
    if (!Visrator_IsOn) return;
    Engine::Vibration::Vibrate(60);
}

void Visrator::EngineVibrator() {
    if (!Visrator_IsOn) return;
    Engine::Vibration::VibrateDefault();
}

}  // namespace Vantor

#pragma once
// Sound data made in memory for the audio tests, and a fixture with a fresh
// application on the fixed 60 fps clock and one audio source in its scene.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "support/LogCapture.h"

namespace AudioTest {

inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

struct WavShape {
    double seconds = 1.0;
    uint32_t rate = 22050;
    uint16_t channels = 1;
    bool extraChunkFirst = false;  // an odd-sized "LIST" chunk before "fmt "
    size_t dropTail = 0;           // bytes cut off the end (a truncated file)
};

// A 16-bit PCM WAV holding a quiet 440 Hz tone of the given shape.
inline std::vector<uint8_t> MakeWav(const WavShape& shape) {
    const uint32_t frames = static_cast<uint32_t>(std::lround(shape.seconds * shape.rate));
    const uint32_t dataSize = frames * shape.channels * 2;
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutU32(out, 0);  // patched below
    PutTag(out, "WAVE");
    if (shape.extraChunkFirst) {
        PutTag(out, "LIST");
        PutU32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});  // 3 bytes + 1 pad byte
    }
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, shape.channels);
    PutU32(out, shape.rate);
    PutU32(out, shape.rate * shape.channels * 2);
    PutU16(out, static_cast<uint16_t>(shape.channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataSize);
    for (uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<int16_t>(2000 * std::sin(2 * M_PI * 440 * i / shape.rate));
        for (uint16_t c = 0; c < shape.channels; ++c) PutU16(out, static_cast<uint16_t>(sample));
    }
    const uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
    out.resize(out.size() - std::min(shape.dropTail, out.size()));
    return out;
}

// Lengths should be whole numbers of samples at 22050 Hz (0.2, 0.5, 1/3, ...).
inline std::shared_ptr<Engine::AudioClip> MakeClip(const std::string& name, double seconds) {
    return Engine::AudioClip::FromBytes(name, MakeWav({.seconds = seconds}));
}

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        app = std::make_unique<Engine::Application>();
        source = Engine::Entity::Create("Speaker")->AddComponent<Engine::AudioSource>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step();
    }
    // Steps until the given frame number has run.
    void ToFrame(int64_t frame) {
        while (app->GetTime().Frame() < frame) app->Step();
    }

    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Application> app;
    Engine::AudioSource* source = nullptr;
};

}  // namespace AudioTest

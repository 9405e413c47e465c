/*
 * Supplies random numbers from one SplitMix64 state shared by the whole process. Every draw goes
 * through Next, so numbers, bytes and weighted picks all advance the same sequence. SetSeed
 * restarts that sequence, while Save and Load carry the state through a file so that it can
 * continue where it stopped.
 */
#include "framework/utility/Random.h"

#include <filesystem>
#include <numeric>

#include "engine/core/LocalClock.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/utility/Serialization.h"

namespace Vantor::Utility {
namespace {

std::optional<std::uint64_t> s_Random;  // the SplitMix64 state; empty until first use

// Seeds from the clock on first use if neither SetSeed nor Load has set a state. Returning a
// reference lets Next advance the state in place.
std::uint64_t& Generator() {
    if (!s_Random) s_Random = static_cast<std::uint32_t>(Engine::LocalClock::Ticks());
    return *s_Random;
}

struct RandomState {
    std::uint64_t state = 0;
};

// Both Save and Load call this before they serialize, and the flag makes repeat calls do nothing.
void RegisterRandomState() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    TypeTagged::Register<RandomState>(
        "Vantor.Utility.RandomState", [](const RandomState& s, TypeTagged::Json& o) { o["state"] = s.state; },
        [](const TypeTagged::Json& o, RandomState& s) { s.state = TypeTagged::FromJson<std::uint64_t>(o.at("state")); });
}

std::filesystem::path SaveFilePath() {
    // Joined as a file-system path: a text join would drop the folder's
    // leading '/' and land the file relative to the working directory.
    return std::filesystem::path(Engine::DataFolder::Path()) / "randomState.bin";
}

}  // namespace

// The cast maps negative seeds to distinct positive states: -1 becomes 4294967295.
void Random::SetSeed(std::int32_t seed) { s_Random = static_cast<std::uint32_t>(seed); }

// The state moves only by the constant added here; the shifts and multiplications scramble a copy,
// so the saved state is enough to resume the sequence.
std::uint64_t Random::Next() {
    std::uint64_t z = (Generator() += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The remainder gives 0 to 2147483646, so the largest int is never returned.
int Random::GetRandom() { return static_cast<int>(Next() % 2147483647ull); }

int Random::GetRandom(int maxValue) { return GetRandom(0, maxValue); }

// `maxValue` is excluded: (-2, 3) has a span of 5 and gives -2 to 2. An empty or reversed range
// returns `minValue` without using up a draw.
int Random::GetRandom(int minValue, int maxValue) {
    if (maxValue <= minValue) return minValue;
    // Widened first, because the distance between two ints can exceed an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
    return static_cast<int>(minValue + static_cast<std::int64_t>(Next() % span));
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales them into 0 up to but not
// including 1.
double Random::GetRandomDouble() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

// One draw fills up to eight bytes, lowest first, so 12 bytes use two draws.
void Random::GetRandomBytes(std::span<std::uint8_t> buffer) {
    for (size_t i = 0; i < buffer.size(); i += 8) {
        std::uint64_t word = Next();
        for (size_t b = i; b < buffer.size() && b < i + 8; ++b, word >>= 8) buffer[b] = static_cast<std::uint8_t>(word);
    }
}

// Each weight owns a stretch of 0 to sum - 1. With {2, 0, 3}, r of 0 or 1 picks index 0 and 2 to 4
// picks index 2; a zero weight is never picked. An empty or all-zero list logs an error and gives
// -1.
int Random::GetWeight(std::span<const int> weights) {
    const std::int64_t sum = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
    const std::int64_t r = sum > 0 ? static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(sum)) : 0;
    std::int64_t high = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        std::int64_t low = high;
        high += weights[i];
        if (low <= r && r < high) return static_cast<int>(i);
    }
    VantorFrameworkLog::Error("There was an error calculating the weight");
    return -1;
}

// `p` is a percentage: 0 never passes and 100 always does.
bool Random::PassedProbability(int p) { return GetRandom(0, 100) < p; }

std::optional<std::vector<int>> Random::GetRadomIndices(int length, int count) {
    // A count equal to the length is refused as well, so callers must handle nullopt there.
    if (count >= length) {
        VantorFrameworkLog::Warning("get error count > list.Length");
        return std::nullopt;
    }
    std::vector<int> indices(static_cast<size_t>(length));
    std::iota(indices.begin(), indices.end(), 0);
    return SelectRandomList(indices, count);
}

bool Random::Save() {
    RegisterRandomState();
    // Generator() seeds the state if nothing has been drawn yet, so there is always one to write.
    std::vector<std::uint8_t> bytes = Serialization::Serialize_Binary(RandomState{Generator()});
    return Engine::Files::WriteAtomic(SaveFilePath(), std::span<const std::uint8_t>(bytes));
}

void Random::Load() {
    RegisterRandomState();
    const std::filesystem::path path = SaveFilePath();
    if (!Engine::Files::Exists(path)) return;
    std::optional<std::vector<std::uint8_t>> bytes = Engine::Files::ReadBytes(path);
    // An empty file is left in place and the current state stays; a file that can't be read or
    // decoded is deleted below.
    if (bytes && bytes->empty()) return;
    std::optional<RandomState> saved;
    if (bytes) saved = Serialization::Deserialize_Binary<RandomState>(*bytes);
    if (!saved) {
        Engine::Files::Delete(path);
        return;
    }
    s_Random = saved->state;
}

void Random::DeleteSaveFile() {
    const std::filesystem::path path = SaveFilePath();
    if (Engine::Files::Exists(path)) Engine::Files::Delete(path);
}

}  // namespace Vantor::Utility

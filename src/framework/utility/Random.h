#pragma once
// The framework's own seeded generator (SplitMix64), apart from the engine's
// shared one so its draws never shift the game's replays. Seeded at first use
// from the local clock's tick count truncated to 32 bits. Its state can be
// kept in "randomState.bin" in the data folder. Main thread only.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Vantor::Utility {

struct Random {
    // Restarts the sequence from `seed`.
    static void SetSeed(std::int32_t seed);
    // An integer in [0, 2^31 - 1).
    static int GetRandom();
    // An integer in [0, maxValue); 0 when maxValue <= 0.
    static int GetRandom(int maxValue);
    // An integer in [minValue, maxValue); minValue when the range is empty.
    static int GetRandom(int minValue, int maxValue);
    // A double in [0, 1).
    static double GetRandomDouble();
    // Fills `buffer` with random bytes.
    static void GetRandomBytes(std::span<std::uint8_t> buffer);
    // The index whose cumulative range holds a draw in [0, sum); -1 with an
    // Error line when none does (no positive total).
    static int GetWeight(std::span<const int> weights);
    // True with a chance of p percent: a draw in [0, 100) below p.
    static bool PassedProbability(int p);

    // Shuffles in place with one swap per element, each with a random position.
    template <class T>
    static void DisorderList(std::vector<T>& list);
    // `count` distinct elements in random order; nullopt when the list is shorter.
    template <class T>
    static std::optional<std::vector<T>> SelectRandomList(std::span<const T> list, int count);
    template <class T>
    static std::optional<std::vector<T>> SelectRandomList(const std::vector<T>& list, int count) {
        return SelectRandomList(std::span<const T>(list), count);
    }
    // `count` distinct random indices into the list; nullopt with the Warning
    // "get error count > list.Length" unless count is below the list's length.
    template <class T>
    static std::optional<std::vector<int>> GetRadoms(const std::vector<T>& list, int count) {
        return GetRadomIndices(static_cast<int>(list.size()), count);
    }

    // Keeps the generator's state in the data folder (atomically replaced).
    static bool Save();
    // Restores a saved state when the file exists and is not empty; a file
    // that cannot be read is deleted and the generator left as it was.
    static void Load();
    // Removes the saved state.
    static void DeleteSaveFile();

private:
    static std::uint64_t Next();
    static std::optional<std::vector<int>> GetRadomIndices(int length, int count);
};

template <class T>
void Random::DisorderList(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        using std::swap;
        swap(list[i], list[GetRandom(0, n)]);
    }
}

template <class T>
std::optional<std::vector<T>> Random::SelectRandomList(std::span<const T> list, int count) {
    if (count > static_cast<int>(list.size())) return std::nullopt;
    // A partial Fisher-Yates over the indices: the first `count` are the pick.
    std::vector<int> order(list.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::vector<T> picked;
    for (int i = 0; i < count; ++i) {
        int j = GetRandom(i, static_cast<int>(order.size()));
        std::swap(order[i], order[j]);
        picked.push_back(list[order[i]]);
    }
    return picked;
}

}  // namespace Vantor::Utility

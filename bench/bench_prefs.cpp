// The preferences store's save: what a pause or quit costs when many keys
// changed. Each save is one SQLite transaction with a full sync (WAL,
// synchronous=FULL), so the figure is bound by the disk's fsync.

#include "engine/storage/Prefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchTempFolder.h"

namespace {

// A fresh store in its own temporary folder, removed afterwards.
class TempStore {
public:
    TempStore() { prefs_.emplace(folder_.Path() / Engine::Prefs::FileName); }
    ~TempStore() { prefs_.reset(); }
    Engine::Prefs& Get() { return *prefs_; }

private:
    Bench::TempFolder folder_;
    std::optional<Engine::Prefs> prefs_;
};

void BM_PrefsSave100ChangedKeys(benchmark::State& state) {
    TempStore store;
    Engine::Prefs& prefs = store.Get();
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("cash_amount_key_" + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A mix of the three types, with new values every round.
        ++round;
        for (int i = 0; i < 100; ++i) {
            switch (i % 3) {
                case 0: prefs.SetInt(keys[i], round * 100 + i); break;
                case 1: prefs.SetFloat(keys[i], static_cast<float>(round) + 0.25f * i); break;
                default: prefs.SetString(keys[i], "2025-01-01 00:00:" + std::to_string(round % 60)); break;
            }
        }
        state.ResumeTiming();
        if (!prefs.Save()) state.SkipWithError("Save failed");
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PrefsSave100ChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

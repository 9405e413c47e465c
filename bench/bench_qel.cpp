// The cash-reward kit's reward decision: QelApi::ShowCollectWithEvent with
// the sample economy, the log off as in play. A passing random amount
// (PayPal "ItemPP": the tier pick from the balance, the rate draw, the
// amount), a rate rule that refuses 30% ("LevelPP"), a cool-down that
// refuses after its first pass ("Wheel") and a fixed amount ("TaskiP1").

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "kits/qel/QelApi.h"
#include "kits/qel/QelSdk.h"

#include "BenchTempFolder.h"

namespace {

// An Application with an open kit on the sample economy and a balance in
// the middle of the first climb.
struct KitWorld {
    Bench::TempFolder folder;  // first in, last out: the kit and the store close before it goes
    KitWorld() {
        Engine::DataFolder::Set(folder.Path().string());
        Engine::Log::SetEnabled(false);
        app = std::make_unique<Engine::Application>();
        kit = Engine::Entity::Create("QelSdk")->AddComponent<Qel::QelSdk>();
        const auto economy =
            Engine::Files::ReadText(std::filesystem::path(CLAWMINER_SOURCE_DIR) / "content/server/economy.json");
        if (!economy) std::abort();
        const nlohmann::json sample = nlohmann::json::parse(*economy);
        const nlohmann::json answer = {{"isSuccess", true}, {"data", {{"mulit_currency", sample["mulit_currency"]}}}};
        kit->LoadConfigFinish(Qel::QelConfig::Parse(answer.dump()));
        if (Qel::QelApi::GetQelStatus() != Qel::QelStatus::QEL_OPEN) std::abort();
        Qel::QelApi::AddCashWithType("PayPal", 30, Qel::CoinRuleType::Rand);
    }
    ~KitWorld() {
        app.reset();
        Engine::Prefs::CloseShared();
    }
    std::unique_ptr<Engine::Application> app;
    Qel::QelSdk* kit = nullptr;
};

void BM_ShowCollectWithEvent(benchmark::State& state, const char* currency, const char* event) {
    KitWorld world;
    const std::string c = currency, e = event;
    int64_t offered = 0;
    for (auto _ : state) {
        Qel::CanShowResult r = Qel::QelApi::ShowCollectWithEvent(c, e);
        offered += r.canShow;
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["offered"] = benchmark::Counter(static_cast<double>(offered) / static_cast<double>(state.iterations()));
}

BENCHMARK_CAPTURE(BM_ShowCollectWithEvent, PayPalItemPP, "PayPal", "ItemPP");
BENCHMARK_CAPTURE(BM_ShowCollectWithEvent, PayPalLevelPP, "PayPal", "LevelPP");
BENCHMARK_CAPTURE(BM_ShowCollectWithEvent, PayPalWheelCoolDown, "PayPal", "Wheel");
BENCHMARK_CAPTURE(BM_ShowCollectWithEvent, IPhoneTaskiP1Fixed, "iPhone12", "TaskiP1");

}  // namespace

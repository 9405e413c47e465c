/*
 * Builds a text snapshot of the running game as one JSON object. StateJson creates the object and
 * fills it section by section: some helpers return a finished value, the others write their own
 * key into the object passed to them. Several of those return early and leave their key out when
 * what they describe does not exist, so a reader must treat a missing section as normal. The
 * object type keeps insertion order, so the order of the calls and assignments is the order of the
 * keys in the output.
 */
#include "app/StateReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/services/AdMediation.h"
#include "game/GameSession.h"
#include "game/data/DataManager.h"
#include "game/level/LevelManager.h"
#include "game/machine/MachineCtrl.h"
#include "game/wheel/LucklySpinPanel.h"
#include "kits/plexa/AdapterInterface.h"
#include "kits/plexa/PlexaKit.h"
#include "kits/plexa/PlexaKitAnalytics.h"
#include "kits/qel/QelApi.h"
#include "reward/BrisaHub.h"
#include "reward/PPCurrencyCofig.h"
#include "ui/manager/UIManager.h"
#include "ui/manager/UIPanelBehaviour.h"

namespace App {
namespace {

// Scales, rounds and scales back: 1.23456 becomes 1234.56, then 1235, then 1.235. Halves round
// away from zero, and a NaN passes through and is dumped as null.
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// Degrees folded into (-180, 180].
double FoldAngle(double degrees) {
    // fmod keeps the sign of its input and lands strictly between -360 and 360, so one correction
    // of a full turn is enough: 270 gives -90, -190 gives 170 and -180 gives 180.
    double a = std::fmod(degrees, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a <= -180.0) a += 360.0;
    return a;
}

nlohmann::ordered_json DataJson() {
    const DataManager& d = DataManager::Instance();
    nlohmann::ordered_json j;
    j["level"] = d.Level();
    j["money"] = d.Money();
    // Four plain values in braces make a JSON array, so the position in it tells the props apart.
    j["props"] = {d.Prop1(), d.Prop2(), d.Prop3(), d.Prop4()};
    j["hooks"] = d.HoolCount();
    j["curState"] = CurStateName(d.CurState);
    j["multiple"] = d.Multiple;
    j["freePP"] = d.FreePP;
    j["freeAM"] = d.FreeAM;
    j["exchangeCount"] = d.ExchangeCount;
    j["lucklySpinCount"] = d.LucklySpinCount();
    return j;
}

// Each part of the machine is checked on its own, so a missing line or state drops just its key.
// With no machine there is no "claw" key.
void AddClaw(nlohmann::ordered_json& j) {
    MachineCtrl* machine = MachineCtrl::instance;
    if (!machine) return;
    nlohmann::ordered_json claw;
    if (MachineStateBase* state = machine->CurState()) claw["state"] = state->Name();
    if (machine->lineRoot) claw["angle"] = Round3(FoldAngle(machine->lineRoot->LocalRotation()));
    if (machine->line) claw["lineY"] = Round3(machine->line->AnchoredPosition().y);
    j["claw"] = std::move(claw);
}

// The level's ores, in list order, at their anchored positions in the pool.
// Only in the game scene: outside it there is no field.
void AddOres(nlohmann::ordered_json& j) {
    if (!GameSession::gameCanvas()) return;
    // Starts as an array, not the default null, so a field without ores is written as [].
    nlohmann::ordered_json ores = nlohmann::ordered_json::array();
    for (const auto& ore : GameSession::levelManager().oreList) {
        // Empty slots are skipped, so an index in the output can be lower than the index in
        // oreList.
        if (!ore) continue;
        nlohmann::ordered_json o;
        o["type"] = ore->data.type;
        // An ore without a view still gets its type and radius, but no x and y.
        if (OreView* view = ore->view.Get()) {
            if (const Engine::RectTransform* rect = view->GetEntity().GetTransform().AsRect()) {
                o["x"] = Round3(rect->AnchoredPosition().x);
                o["y"] = Round3(rect->AnchoredPosition().y);
            }
        }
        o["radius"] = Round3(ore->data.radius);
        ores.push_back(std::move(o));
    }
    j["ores"] = std::move(ores);
}

void AddPanels(nlohmann::ordered_json& j) {
    nlohmann::ordered_json panels = nlohmann::ordered_json::array();
    for (Vantor::IUIPanelBehaviour* panel : Vantor::UIManager::Instance().GetAllPanelList()) {
        if (!panel) continue;
        // Only a panel that casts to UIPanelBehaviour can say it is closing; one of another type
        // is listed regardless.
        if (auto* behaviour = dynamic_cast<Vantor::UIPanelBehaviour*>(panel); behaviour && behaviour->IsClosing()) {
            continue;
        }
        panels.push_back(panel->PanelObject().Name());
    }
    j["panels"] = std::move(panels);
}

// The lucky wheel on view (the last one opened that is not on its way out).
void AddWheel(nlohmann::ordered_json& j) {
    const std::vector<Vantor::IUIPanelBehaviour*>& panels = Vantor::UIManager::Instance().GetAllPanelList();
    // Walks the list from its end, so the latest matching wheel wins. The cast turns a null entry
    // into null, which the next check skips.
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        auto* wheel = dynamic_cast<LucklySpinPanel*>(*it);
        if (!wheel || wheel->IsClosing()) continue;
        // Pairs that start with a string make a JSON object here, unlike the plain values of
        // "props".
        j["wheel"] = {{"variant", wheel->Variant()},
                      {"rotating", wheel->isRotating},
                      {"progress", DataManager::Instance().LucklySpinCount()}};
        return;
    }
}

// What the ads kit has ready and what is on view; only while the kit exists.
void AddAds(nlohmann::ordered_json& j) {
    Plexa::AdapterInterface* adapter = Plexa::PlexaKitAd::Instance();
    if (!adapter) return;
    const std::optional<Engine::AdFormat> showing = Engine::AdMediation::Shared().ShowingFormat();
    nlohmann::ordered_json ads;
    // The empty string stands for no ad on view, so "showing" is present whenever "ads" is.
    ads["showing"] = showing ? Engine::AdFormatName(*showing) : "";
    ads["rewardReady"] = adapter->HasReward();
    ads["interReady"] = adapter->HasInterstitial();
    j["ads"] = std::move(ads);
}

// The cash-reward kit's status and its ledger, which lives in the
// preferences store whether the kit opened or not.
nlohmann::ordered_json KitJson() {
    nlohmann::ordered_json kit;
    kit["status"] = QelStatusName(Brisa::BrisaHub::Instance().PPAds->CurStatus());
    nlohmann::ordered_json cash;
    // Each constant serves both as the lookup name and as the key under "cash".
    for (const char* currency : {PPCurrencyCofig::coin, PPCurrencyCofig::amazon, PPCurrencyCofig::iPhone12}) {
        cash[currency] = Round3(Qel::QelApi::GetCash(currency));
    }
    kit["cash"] = std::move(cash);
    kit["activeDay"] = Qel::QelApi::GetDayActive();
    kit["adsWatched"] = Qel::QelApi::GetShowAdNumber();
    kit["level"] = Qel::QelApi::GetLevel();
    return kit;
}

void AddAnalytics(nlohmann::ordered_json& j) {
    if (!Plexa::PlexaKit::instance) return;
    const Plexa::PlexaKitAnalytics& analytics = Plexa::PlexaKit::instance->Analytics();
    nlohmann::ordered_json a;
    a["queued"] = analytics.queues.size();
    a["sent"] = analytics.Sent();
    a["dropped"] = analytics.Dropped();
    j["analytics"] = std::move(a);
}

}  // namespace

std::string StateJson(Engine::Application& app) {
    nlohmann::ordered_json j;
    j["scene"] = app.Scenes().ActiveSceneName();
    j["frame"] = app.GetTime().Frame();
    j["time"] = Round3(app.GetTime().Now());
    j["data"] = DataJson();
    AddClaw(j);
    AddOres(j);
    AddPanels(j);
    AddWheel(j);
    j["kit"] = KitJson();
    AddAds(j);
    AddAnalytics(j);
    // Indents by two spaces and ends the text with a newline.
    return j.dump(2) + "\n";
}

}  // namespace App

/*
 * Plays the part of an ad service inside the game: units go from empty to loading to ready,
 * full-screen ones on to showing, on game time, with a random draw deciding whether a load finds
 * an ad. Step, run every frame by a kept host entity, completes initialisation and due loads.
 * Results are queued by Raise and handed to the listener in order by one worker thread. The mutex
 * covers the queue, the listener and the delivery flags, not the units. Entry points such as
 * LoadAd and ShowAd begin with Follow, which clears what an earlier application left.
 */
#include "engine/services/AdMediation.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/services/AdBannerStrip.h"
#include "engine/services/AdOverlay.h"

namespace Engine {
namespace {

// Game-time comparisons only absorb rounding; frame times are exact.
constexpr double kEpsilon = 1e-9;

// The service's object in the scene of kept objects, as a real service keeps
// one for its callbacks: it gives the service its frame.
class AdServiceHost : public Component {
protected:
    void Update() override { AdMediation::Shared().Step(); }
};

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "reward";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Banner: return "banner";
    }
    // Reached only by a value outside the enum; leaving out a default case lets compilers warn
    // about a format missing above.
    return "reward";
}

// Created on first use and destroyed at program exit, when the destructor ends the worker thread.
AdMediation& AdMediation::Shared() {
    static AdMediation service;
    return service;
}

// Undelivered notices are dropped, but one being delivered is finished first. The flag is set
// under the lock so the worker can't miss it just before it sleeps, and the join comes after
// unlocking because the worker needs the mutex to wake and leave. Destroying a thread that is
// still joinable would terminate the program.
AdMediation::~AdMediation() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        notices_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void AdMediation::Configure(const AdSettings& settings) { settings_ = settings; }
AdSettings AdMediation::Settings() const { return settings_; }
// Draws are taken only when a load without a held ad completes, so the same seed and order of
// loads repeat the same outcomes.
void AdMediation::Seed(std::uint64_t seed) { random_.seed(seed); }
void AdMediation::WaitForNotices(bool wait) { waitForNotices_ = wait; }

// Returns false when no application is running. A different serial means another application has
// started, so the state of the former one is cleared before anything new is stored.
bool AdMediation::Follow() {
    Application* app = Application::TryCurrent();
    if (!app) return false;
    if (app->Serial() != appSerial_) {
        // Reset sets appSerial_ to 0, so the new serial has to be stored after it; the other way
        // round every call would reset again.
        Reset();
        appSerial_ = app->Serial();
    }
    return true;
}

void AdMediation::EnsureHost() {
    // Callers have run Follow already, so a host that is still set belongs to the present
    // application.
    if (host_ || !Follow()) return;
    Entity* host = Entity::CreateIn(Application::Current().Scenes().KeptScene(), "AdService");
    host->AddComponent<AdServiceHost>();
    host_ = host;
}

// Returns the service to its uninitialised state. Settings, the random sequence, the waiting mode
// and the worker thread are left as they are.
void AdMediation::Reset() {
    {
        // A notice being delivered right now finishes with the listener it has.
        std::unique_lock lock(mutex_);
        notices_.clear();
        listener_.reset();
        // After this the old listener is no longer being called. The worker skips the wait, since
        // it would be waiting for its own delivery to end.
        if (std::this_thread::get_id() != worker_.get_id()) changed_.wait(lock, [this] { return !delivering_; });
    }
    if (Entity* e = overlay_.Get()) Entity::Destroy(e);
    for (auto& [unit, strip] : bannerStrips_) {
        if (Entity* e = strip.Get()) Entity::Destroy(e);
    }
    if (Entity* e = host_.Get()) Entity::Destroy(e);
    overlay_.Reset();
    host_.Reset();
    bannerStrips_.clear();
    units_.clear();
    showingUnit_.clear();
    videoFinished_ = false;
    sdkKey_.clear();
    verbose_ = false;
    initPending_ = false;
    initialized_ = false;
    debuggerShown_ = false;
    nextAdSourceId_ = 1;
    appSerial_ = 0;
}

void AdMediation::SetListener(std::shared_ptr<AdMediationListener> listener) {
    // Has to come before the listener is stored: a reset triggered by a later call would drop it
    // again. The SDK key below follows the same order.
    Follow();
    std::unique_lock lock(mutex_);
    listener_ = std::move(listener);
    // The worker may still be inside the old listener; wait it out, unless
    // this is the worker itself.
    if (std::this_thread::get_id() == worker_.get_id()) return;
    changed_.wait(lock, [this] { return !delivering_; });
}

void AdMediation::SetSdkKey(std::string key) {
    Follow();
    sdkKey_ = std::move(key);
}

void AdMediation::SetVerboseLogging(bool verbose) {
    Follow();
    verbose_ = verbose;
}

// Only marks the start; the next Step completes it and raises OnInitialized. The key must be set
// beforehand, and repeated calls do nothing.
void AdMediation::Initialize() {
    if (!Follow()) return;
    if (sdkKey_.empty()) {
        Log::Error("ad mediation: no SDK key is set; the service stays uninitialised");
        return;
    }
    if (initialized_ || initPending_) return;
    initPending_ = true;
    EnsureHost();
}

bool AdMediation::IsInitialized() const { return initialized_; }

void AdMediation::ShowDebugger() {
    Follow();
    debuggerShown_ = true;
    if (verbose_) Log::Info("ad mediation: debugger opened");
}

// The pointer leads into the units_ vector, so it is good only until a unit is added or erased or
// the service is reset.
AdMediation::Unit* AdMediation::Find(const std::string& unitId) {
    auto it = std::find_if(units_.begin(), units_.end(), [&](const Unit& u) { return u.id == unitId; });
    return it == units_.end() ? nullptr : &*it;
}

const AdMediation::Unit* AdMediation::Find(const std::string& unitId) const {
    auto it = std::find_if(units_.begin(), units_.end(), [&](const Unit& u) { return u.id == unitId; });
    return it == units_.end() ? nullptr : &*it;
}

// A known id keeps the format it was first added with, whatever is passed now. Adding may move the
// other units in memory.
AdMediation::Unit& AdMediation::Add(const std::string& unitId, AdFormat format) {
    if (Unit* unit = Find(unitId)) return *unit;
    Unit unit;
    unit.id = unitId;
    unit.format = format;
    units_.push_back(std::move(unit));
    return units_.back();
}

double AdMediation::Now() const { return Application::Current().GetTime().Now(); }

void AdMediation::LoadAd(AdFormat format, const std::string& unitId) {
    if (!Follow()) return;
    EnsureHost();
    Unit& unit = Add(unitId, format);
    // A repeated request doesn't push back the time the running load is due.
    if (unit.state == UnitState::Loading) return;
    if (unit.state == UnitState::Ready || unit.state == UnitState::Showing) {
        // Already holds an ad: it is reported loaded again with the next frame.
        if (unit.state == UnitState::Ready) {
            // Until that frame IsReady answers false, though the ad is kept. A load requested
            // while the ad is showing is ignored without a notice.
            unit.state = UnitState::Loading;
            unit.dueAt = Now();
        }
        return;
    }
    unit.state = UnitState::Loading;
    unit.dueAt = Now() + settings_.latency;
    if (verbose_) Log::Info("ad mediation: loading " + std::string(AdFormatName(format)) + " " + unitId);
}

bool AdMediation::IsReady(const std::string& unitId) const {
    const Unit* unit = Find(unitId);
    return unit && unit->state == UnitState::Ready;
}

// Also answers for an ad on screen and for one waiting to be reported again, cases where IsReady
// is false.
AdInfo AdMediation::GetAdInfo(const std::string& unitId) const {
    const Unit* unit = Find(unitId);
    if (!unit || unit->state == UnitState::Empty || unit->info.unitId.empty()) return AdInfo{};
    return unit->info;
}

// Each call uses up one ad source id, counted from 1 after a reset: a first interstitial gets id
// 1, "promo-interstitial" and "gold-rush-claw-1". The non-empty unitId later marks the unit as
// holding an ad.
AdInfo AdMediation::MakeInfo(const Unit& unit) {
    AdInfo info;
    info.unitId = unit.id;
    info.format = unit.format;
    info.networkFirmId = kNetworkFirmId;
    info.adSourceId = nextAdSourceId_++;
    info.networkPlacement = std::string("promo-") + AdFormatName(unit.format);
    info.addition = {{"network_name", kNetworkName},
                     {"creative_id", "gold-rush-claw-" + std::to_string(info.adSourceId)}};
    return info;
}

// One full-screen ad can show at a time, and banners are refused here. A refusal reaches the
// listener as OnDisplayFailed and leaves the unit unchanged, so a ready ad can still be shown
// later.
void AdMediation::ShowAd(const std::string& unitId) {
    if (!Follow()) return;
    Unit* unit = Find(unitId);
    AdInfo attempted;
    attempted.unitId = unitId;
    if (unit) attempted.format = unit->format;
    int failure = 0;
    if (!showingUnit_.empty()) {
        failure = AdError::AlreadyShowing;
    } else if (!unit || unit->state != UnitState::Ready || unit->format == AdFormat::Banner) {
        failure = AdError::NotReady;
    }
    if (failure != 0) {
        // Reports the full details of an ad that is held; otherwise the listener gets just the
        // unit id, with the format if the unit is known.
        if (unit && unit->state == UnitState::Ready) attempted = unit->info;
        Raise([attempted, failure](AdMediationListener& l) { l.OnDisplayFailed(attempted, failure); });
        Settle();
        return;
    }
    unit->state = UnitState::Showing;
    showingUnit_ = unitId;
    videoFinished_ = false;
    const double seconds = unit->format == AdFormat::Rewarded ? settings_.video : settings_.interstitialVideo;
    overlay_ = AdOverlay::Open(Application::Current().Scenes().KeptScene(), unit->format, seconds);
    // Copied because the worker may run the notice after the unit has changed or gone; the other
    // notices capture copies for the same reason.
    const AdInfo info = unit->info;
    Raise([info](AdMediationListener& l) { l.OnDisplayed(info); });
    Settle();
}

std::optional<AdFormat> AdMediation::ShowingFormat() const {
    const Unit* unit = showingUnit_.empty() ? nullptr : Find(showingUnit_);
    if (!unit) return std::nullopt;
    return unit->format;
}

bool AdMediation::ShownVideoFinished() const { return !showingUnit_.empty() && videoFinished_; }

void AdMediation::OverlayClicked() {
    const Unit* unit = showingUnit_.empty() ? nullptr : Find(showingUnit_);
    if (!unit) return;
    const AdInfo info = unit->info;
    Raise([info](AdMediationListener& l) { l.OnClicked(info); });
    Settle();
}

void AdMediation::OverlayVideoEnded() {
    const Unit* unit = showingUnit_.empty() ? nullptr : Find(showingUnit_);
    // The flag allows one reward per showing, however often the end of the video is reported. An
    // interstitial only records that its video ended.
    if (!unit || videoFinished_) return;
    videoFinished_ = true;
    if (unit->format != AdFormat::Rewarded) return;
    const AdInfo info = unit->info;
    Raise([info](AdMediationListener& l) { l.OnReceivedReward(info); });
    Settle();
}

void AdMediation::OverlayClosed() {
    Unit* unit = showingUnit_.empty() ? nullptr : Find(showingUnit_);
    if (!unit) return;
    // The details are saved first because OnHidden still needs them. The unit is emptied before
    // the notice goes out, so a listener reacting to it finds nothing showing and can load the
    // next ad.
    const AdInfo info = unit->info;
    unit->state = UnitState::Empty;
    unit->info = AdInfo{};
    showingUnit_.clear();
    videoFinished_ = false;
    if (Entity* e = overlay_.Get()) Entity::Destroy(e);
    overlay_.Reset();
    Raise([info](AdMediationListener& l) { l.OnHidden(info); });
    Settle();
}

void AdMediation::CreateBanner(const std::string& unitId, BannerPosition position) {
    if (!Follow()) return;
    EnsureHost();
    Unit& unit = Add(unitId, AdFormat::Banner);
    unit.position = position;
    // For a banner already loading or loaded only the position is stored, and that is read when a
    // strip is opened. Loading alone shows nothing; ShowBanner has to ask for it.
    if (unit.state != UnitState::Empty) return;
    unit.state = UnitState::Loading;
    unit.dueAt = Now() + settings_.latency;
}

void AdMediation::SetBannerBackground(const std::string& unitId, Color color) {
    if (!Follow()) return;
    if (Unit* unit = Find(unitId)) unit->background = color;
}

void AdMediation::ShowBanner(const std::string& unitId) {
    if (!Follow()) return;
    Unit* unit = Find(unitId);
    if (!unit || unit->format != AdFormat::Banner) return;
    // The request is remembered even before an ad is there; FinishLoad then opens the strip once
    // the load succeeds.
    unit->showRequested = true;
    RefreshBanner(*unit);
}

void AdMediation::HideBanner(const std::string& unitId) {
    if (!Follow()) return;
    Unit* unit = Find(unitId);
    if (!unit || unit->format != AdFormat::Banner) return;
    unit->showRequested = false;
    RefreshBanner(*unit);
}

void AdMediation::DestroyBanner(const std::string& unitId) {
    if (!Follow()) return;
    Unit* unit = Find(unitId);
    if (!unit || unit->format != AdFormat::Banner) return;
    auto strip = std::find_if(bannerStrips_.begin(), bannerStrips_.end(), [&](const auto& s) { return s.first == unitId; });
    if (strip != bannerStrips_.end()) {
        if (Entity* e = strip->second.Get()) Entity::Destroy(e);
        bannerStrips_.erase(strip);
    }
    // The pointer's distance from the start of the vector is its index. Erasing shifts the units
    // after it, so pointers obtained earlier must not be used again.
    units_.erase(units_.begin() + (unit - units_.data()));
}

bool AdMediation::BannerVisible(const std::string& unitId) const {
    for (const auto& [unit, strip] : bannerStrips_) {
        if (unit == unitId) return strip && strip->ActiveSelf();
    }
    return false;
}

// Shows the strip while the banner is asked for and holds an ad.
void AdMediation::RefreshBanner(Unit& unit) {
    const bool visible = unit.showRequested && unit.state == UnitState::Ready;
    auto it = std::find_if(bannerStrips_.begin(), bannerStrips_.end(), [&](const auto& s) { return s.first == unit.id; });
    Entity* strip = it == bannerStrips_.end() ? nullptr : it->second.Get();
    // A strip is opened at first need, and again in the same entry if its entity has gone. Hiding
    // only deactivates it, so showing it again reuses the entity.
    if (visible && !strip) {
        strip = AdBannerStrip::Open(Application::Current().Scenes().KeptScene(), unit.id, unit.position, unit.background);
        if (it == bannerStrips_.end()) {
            bannerStrips_.emplace_back(unit.id, strip);
        } else {
            it->second = strip;
        }
    } else if (strip) {
        strip->SetActive(visible);
    }
}

void AdMediation::BannerClicked(const std::string& unitId) {
    const Unit* unit = Find(unitId);
    if (!unit || unit->state != UnitState::Ready) return;
    const AdInfo info = unit->info;
    Raise([info](AdMediationListener& l) { l.OnClicked(info); });
    Settle();
}

void AdMediation::FinishLoad(Unit& unit) {
    // A load that reports an ad already held keeps that ad.
    if (!unit.info.unitId.empty()) {
        unit.state = UnitState::Ready;
    } else {
        // The shift leaves 53 bits, as many as a double holds exactly. As the draw stays below 1,
        // a fill of 1 always finds an ad and a fill of 0 never does.
        const double draw = static_cast<double>(random_() >> 11) * 0x1.0p-53;  // uniform in [0, 1)
        if (draw < settings_.fill) {
            unit.state = UnitState::Ready;
            unit.info = MakeInfo(unit);
        } else {
            unit.state = UnitState::Empty;
        }
    }
    if (unit.state == UnitState::Ready) {
        const AdInfo info = unit.info;
        Raise([info](AdMediationListener& l) { l.OnLoaded(info); });
        if (unit.format == AdFormat::Banner) RefreshBanner(unit);
    } else {
        const AdFormat format = unit.format;
        const std::string id = unit.id;
        Raise([format, id](AdMediationListener& l) { l.OnLoadFailed(format, id, AdError::NoFill); });
    }
}

void AdMediation::Step() {
    if (!Follow()) return;
    // Comes before the loads, so one due in this same frame already finds the service initialised.
    if (initPending_) {
        initPending_ = false;
        initialized_ = true;
        Raise([](AdMediationListener& l) { l.OnInitialized(); });
    }
    const double now = Now();
    for (size_t i = 0; i < units_.size(); ++i) {
        Unit& unit = units_[i];
        // A load due at 10.5 completes at 10.4999999999 too, instead of slipping a frame through
        // rounding.
        if (unit.state != UnitState::Loading || now + kEpsilon < unit.dueAt) continue;
        // A load that comes due too early is not kept for later: the unit is empty again and has
        // to be loaded anew.
        if (!initialized_) {
            unit.state = UnitState::Empty;
            const AdFormat format = unit.format;
            const std::string id = unit.id;
            Raise([format, id](AdMediationListener& l) { l.OnLoadFailed(format, id, AdError::NotInitialized); });
            continue;
        }
        FinishLoad(unit);
    }
    Settle();
}

void AdMediation::Raise(Notice notice) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        notices_.push_back(std::move(notice));
        // The thread starts with the first notice, under the lock so that two callers can't both
        // start one. It then waits for the mutex until this block ends.
        if (!worker_.joinable()) worker_ = std::thread([this] { RunWorker(); });
    }
    // Worker, Settle and listener changes all wait on this one condition, so waking a single
    // waiter could wake the wrong one.
    changed_.notify_all();
}

// In waiting mode the calling method returns only after the listener has handled everything
// queued. A call made from within a listener returns at once, as the worker can't wait for itself.
void AdMediation::Settle() {
    if (!waitForNotices_) return;
    std::unique_lock lock(mutex_);
    if (std::this_thread::get_id() == worker_.get_id()) return;
    changed_.wait(lock, [this] { return notices_.empty() && !delivering_; });
}

void AdMediation::RunWorker() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !notices_.empty(); });
        if (stopping_) return;
        Notice notice = std::move(notices_.front());
        notices_.pop_front();
        // This copy keeps the listener alive through the call even if it is replaced meanwhile.
        // Without a listener the notice is discarded.
        std::shared_ptr<AdMediationListener> listener = listener_;
        // Set before unlocking, so nobody waiting can see an empty queue while its last notice is
        // still to be delivered. The lock is released because a listener may call back into
        // methods that take it.
        delivering_ = true;
        lock.unlock();
        if (listener) {
            // An exception leaving the thread's function would end the whole program; here it is
            // logged and the next notice follows.
            try {
                notice(*listener);
            } catch (const std::exception& e) {
                Log::Error(std::string("ad mediation: a listener failed: ") + e.what());
            } catch (...) {
                Log::Error("ad mediation: a listener failed");
            }
        }
        // Let go before the flag is cleared, so whoever waits to replace the listener knows the
        // worker no longer holds it. If this was the last reference, its destructor runs without
        // the lock.
        listener.reset();
        lock.lock();
        delivering_ = false;
        changed_.notify_all();
    }
}

}  // namespace Engine

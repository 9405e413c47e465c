#pragma once
// The ad mediation service of a handheld platform, as our own stand-in: per
// ad unit (rewarded, interstitial, banner) load, ready check, show, hide,
// destroy and the ad information, with the notices a real service sends.
//
// Contract:
// - Every operation is main thread only. Outcomes come later as notices on
//   the service's own worker thread, in the order they happened; a listener
//   hands them to the main thread itself (Dispatcher).
// - A load takes `latency` seconds of game time and fills with probability
//   `fill`, drawn from the service's seeded generator; a load that does not
//   fill fails with AdError::NoFill (204).
// - With WaitForNotices on (the default, for the fixed clock) the main thread
//   waits after raising notices until the worker has handed each one to the
//   listener, so a listener that re-queues them onto the dispatcher sees them
//   in the same frame every run: seeded runs repeat exactly. A window run on
//   the real clock switches it off.
// - A shown rewarded video or interstitial is the full-screen overlay
//   "AdOverlay" (AdOverlay.h); a shown banner is a strip at the bottom.
// - One service per process; it follows the current Application: the first
//   call under a new one starts afresh (units, listener, overlay).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/Math.h"
#include "engine/services/AdSettings.h"

namespace Engine {

class Entity;

enum class AdFormat { Rewarded, Interstitial, Banner };
// "reward", "interstitial" or "banner".
const char* AdFormatName(AdFormat format);

enum class BannerPosition { TopCenter, BottomCenter };

// Codes of failed loads and displays.
struct AdError {
    static constexpr int NoFill = 204;
    static constexpr int NotInitialized = -1;
    static constexpr int AlreadyShowing = -23;
    static constexpr int NotReady = -24;
};

// What the service tells about the ad of a unit.
struct AdInfo {
    std::string unitId;
    AdFormat format = AdFormat::Rewarded;
    int networkFirmId = 0;
    int adSourceId = 0;
    std::string networkPlacement;
    // Further facts of the network, in a stable order.
    std::vector<std::pair<std::string, std::string>> addition;
};

// Notices of the service, called on its worker thread, one at a time.
class AdMediationListener {
public:
    virtual ~AdMediationListener() = default;
    virtual void OnInitialized() {}
    virtual void OnLoaded(const AdInfo& /*info*/) {}
    virtual void OnLoadFailed(AdFormat /*format*/, const std::string& /*unitId*/, int /*code*/) {}
    virtual void OnDisplayed(const AdInfo& /*info*/) {}
    virtual void OnDisplayFailed(const AdInfo& /*info*/, int /*code*/) {}
    virtual void OnClicked(const AdInfo& /*info*/) {}
    virtual void OnHidden(const AdInfo& /*info*/) {}
    virtual void OnReceivedReward(const AdInfo& /*info*/) {}
};

class AdMediation {
public:
    // Stand-in network facts reported in every AdInfo.
    static constexpr int kNetworkFirmId = 77;
    static constexpr const char* kNetworkName = "ClawPromo";

    static AdMediation& Shared();
    ~AdMediation();
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // Process-wide settings; they outlast the start afresh under a new Application.
    void Configure(const AdSettings& settings);
    AdSettings Settings() const;
    // Starts the fill draws from this seed (--seed); 0 by default.
    void Seed(std::uint64_t seed);
    void WaitForNotices(bool wait);

    // Where notices go (nullptr: nowhere). Once this returns, the previous
    // listener is not called again.
    void SetListener(std::shared_ptr<AdMediationListener> listener);
    void SetSdkKey(std::string key);
    void SetVerboseLogging(bool verbose);
    // Starts the service; the initialised notice follows in the next frame.
    // Without a key it logs why and stays uninitialised.
    void Initialize();
    bool IsInitialized() const;
    // The platform's debugging view; the stand-in only notes it was asked for.
    void ShowDebugger();
    bool DebuggerShown() const { return debuggerShown_; }

    // Rewarded videos and interstitials. A load of a unit already loading is
    // ignored; of a unit holding an ad, it reports that ad loaded again.
    void LoadAd(AdFormat format, const std::string& unitId);
    bool IsReady(const std::string& unitId) const;
    // Shows the unit's ad over everything; a display failure when it holds
    // none or another ad is showing (the unit keeps its ad then).
    void ShowAd(const std::string& unitId);
    // The unit's current ad (loaded or showing); empty facts when it holds none.
    AdInfo GetAdInfo(const std::string& unitId) const;

    // Banners: made once per unit, loaded at creation, shown as a strip.
    void CreateBanner(const std::string& unitId, BannerPosition position);
    void SetBannerBackground(const std::string& unitId, Color color);
    void ShowBanner(const std::string& unitId);
    void HideBanner(const std::string& unitId);
    void DestroyBanner(const std::string& unitId);
    bool BannerVisible(const std::string& unitId) const;

    // The full-screen ad on view, if any.
    std::optional<AdFormat> ShowingFormat() const;
    // The shown video has run its length (the close button reads "Close").
    bool ShownVideoFinished() const;

    // The frame's work (the service's host object calls it once per frame):
    // finishes due loads and advances the overlay's clock.
    void Step();
    // Forgets every unit, the listener and the overlay; drops unsent notices.
    void Reset();

    // Called by the overlay and the banner strip.
    void OverlayClicked();
    void OverlayVideoEnded();
    void OverlayClosed();
    void BannerClicked(const std::string& unitId);

private:
    enum class UnitState { Empty, Loading, Ready, Showing };
    struct Unit {
        std::string id;
        AdFormat format = AdFormat::Rewarded;
        UnitState state = UnitState::Empty;
        double dueAt = 0;
        AdInfo info;
        // Banners only.
        BannerPosition position = BannerPosition::BottomCenter;
        Color background = Color::White();
        bool showRequested = false;
    };
    using Notice = std::function<void(AdMediationListener&)>;

    AdMediation() = default;
    // Starts afresh under a new Application; false without one.
    bool Follow();
    void EnsureHost();
    Unit* Find(const std::string& unitId);
    const Unit* Find(const std::string& unitId) const;
    Unit& Add(const std::string& unitId, AdFormat format);
    void FinishLoad(Unit& unit);
    AdInfo MakeInfo(const Unit& unit);
    void RefreshBanner(Unit& unit);
    double Now() const;

    // Hands a notice to the worker (any thread holding no lock of ours).
    void Raise(Notice notice);
    // Waits until the worker has delivered every raised notice (when asked to).
    void Settle();
    void RunWorker();

    AdSettings settings_;
    std::mt19937_64 random_{0};
    bool waitForNotices_ = true;

    // Main-thread state of the current Application.
    std::uint64_t appSerial_ = 0;
    std::string sdkKey_;
    bool verbose_ = false;
    bool initPending_ = false;
    bool initialized_ = false;
    bool debuggerShown_ = false;
    int nextAdSourceId_ = 1;
    std::vector<Unit> units_;
    std::string showingUnit_;
    bool videoFinished_ = false;
    Ref<Entity> host_;
    Ref<Entity> overlay_;
    std::vector<std::pair<std::string, Ref<Entity>>> bannerStrips_;

    // Shared with the worker, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Notice> notices_;
    std::shared_ptr<AdMediationListener> listener_;
    bool delivering_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace Engine

#pragma once
// The bot behind --autoplay: it casts when the swinging claw points at an
// ore, takes the level-end panel's free claim, taps the guide when the
// tutorial allows it, collects in the collect dialog, taps the flying gift,
// spends an extra-hooks prop when it runs short of hooks, spins an open lucky
// wheel once (when a video is ready) and claims what it gives, closes or
// continues every other panel, and lets a shown video ad run to its end
// before it presses its "closeBtn", so the game and its rewards play
// themselves for soak runs and demos. It acts through the same taps a player
// makes (pointer down and up in the next frame's input).

#include <cstdint>

#include "engine/core/EngineObject.h"

namespace Engine {
class Application;
class Entity;
}

class LucklySpinPanel;

namespace App {

class ScriptHost;

class AutoPlayer {
public:
    explicit AutoPlayer(ScriptHost& host) : host_(host) {}

    // Looks at the game and taps when a move is due; call before each frame
    // (after the script's steps of that frame).
    void BeforeFrame(Engine::Application& app);

    // How many casts and panel taps it made (progress lines, tests).
    int Casts() const { return casts_; }
    int PanelTaps() const { return panelTaps_; }

private:
    bool HandleShownAd(double now);
    bool HandleTopPanel(double now);
    bool TapFlyingGift(double now);
    bool UseExtraHooks(double now);
    bool ClawPointsAtOre() const;
    bool HandleWheel(LucklySpinPanel& wheel);
    bool TapPart(Engine::Entity& panel, const char* name);

    ScriptHost& host_;
    Engine::Ref<Engine::Entity> seenPanel_;
    // The wheel the bot has spun (it spins each opened wheel once).
    Engine::Ref<Engine::Entity> spunWheel_;
    // The gift tapped last and the level whose extra hooks were asked for,
    // so each is tried once.
    Engine::Ref<Engine::Entity> tappedGift_;
    int hooksLevel_ = 0;
    double panelSeenAt_ = 0;
    double nextActionAt_ = 0;
    double normalSince_ = -1;
    int casts_ = 0;
    int panelTaps_ = 0;
};

}  // namespace App

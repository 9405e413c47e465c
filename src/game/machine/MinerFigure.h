#pragma once
// Draws the miner: the skeletal-animation stand-in only keeps time and names
// the frame to show, so this shows that frame's sprite on the Image beside it.

#include <string>

#include "engine/core/Component.h"

class MinerFigure : public Engine::Component {
protected:
    void Update() override;

private:
    std::string shown;
};

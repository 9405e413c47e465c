#pragma once
// Put on any object that must only show while cash rewards are on: when the
// component is made it hides its object, and shows it again only if the
// cash-reward kit is open at that moment. The check is made once; an object
// made while the kit is closed stays hidden for its life.

#include "framework/scene/BaseBehaviour.h"

namespace Brisa {

class PPCheckOpen : public Vantor::BaseBehaviour {
protected:
    void OnCreate() override;
};

}  // namespace Brisa

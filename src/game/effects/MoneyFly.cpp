#include "game/effects/MoneyFly.h"

void MoneyFly::OnCreate() {}
void MoneyFly::Start() {}
void MoneyFly::OnDestroy() { BaseBehaviour::OnDestroy(); }

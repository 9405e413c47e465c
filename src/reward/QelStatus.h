#pragma once
// The game's name for the cash-reward kit's status: the kit's own enum, so a
// status read from the kit needs no translation. Only QEL_OPEN switches
// cash features on.

#include "kits/qel/QelTypes.h"

using QelStatus = Qel::QelStatus;

using Qel::QelStatusName;

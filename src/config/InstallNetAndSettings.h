#pragma once

namespace Vantor {

// Hands the HTTP controller and the game settings to GI (GI::Http,
// GI::Settings). Nothing is created or read until first use.
void InstallNetAndSettings();

}  // namespace Vantor

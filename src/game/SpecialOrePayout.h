#pragma once
// What a mystery bag or a cash token pays, whether it was reeled in or
// blasted: a bag opens the mystery panel with a prop drawn by weight, a token
// asks the reward hub for its cash pop-up (the free event once per install,
// then the level event). Also the one way the game plays a sound effect.

#include <string>

namespace SpecialOrePayout {

// Pays ore types 8 (bag), 9 (PayPal token) and 10 (Amazon token); returns
// false for every other type, which pays coins instead.
bool Pay(int type);

// Plays a sound effect through the audio manager, when there is one.
void PlaySound(const std::string& key);

}  // namespace SpecialOrePayout

#pragma once
// --seed: a seeded run replays exactly.

namespace App {

// Every generator starts from the seed, and the local clock's tick count
// (which the game reseeds draws from) becomes a value derived from the seed
// and how often it was read, so levels still differ.
void SeedEverything(long long seed);

}  // namespace App

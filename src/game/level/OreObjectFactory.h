#pragma once
// Builds ore objects from their templates, parked off the field until the
// level places them.

#include <memory>

class OreCtrl;

class OreObjectFactory {
public:
    // A new ore of type 1 to 10 under the game canvas's tempPoolRoot, turned
    // to a random whole angle; nullptr (logged) for an unknown type, a
    // template that is not loaded or no game canvas.
    static std::shared_ptr<OreCtrl> Create(int type);
};

#pragma once

#include <string>

// The player's saved progress, members in the order the file holds them.
struct ArchiveData {
    std::string version;
    int level = 0;
    int money = 0;
    int prop1 = 0;
    int prop2 = 0;
    int prop3 = 0;
    int prop4 = 0;
    bool freePP = false;
    bool freeAM = false;
};

#pragma once
// The save archive as the game manager sees it: read at its creation, saved
// on pause, resume and quit.

#include "framework/GameManager.h"

class GameArchive : public Vantor::IArchive {
public:
    // Loads save.dat into DataManager (defaults stay when it is missing or bad).
    void TryReadArchive() override;
    // Snapshots the counters and writes them on the save worker.
    void AsyncSaveArchive() override;
};

/*
 * Forwards the game manager's load and save calls to ArchiveLocalRWTool, dropping the load result.
 */
#include "game/archive/GameArchive.h"

#include "game/archive/ArchiveLocalRWTool.h"

void GameArchive::TryReadArchive() { (void)ArchiveLocalRWTool::TryReadArchive(); }

void GameArchive::AsyncSaveArchive() { ArchiveLocalRWTool::AsyncSaveArchive(); }

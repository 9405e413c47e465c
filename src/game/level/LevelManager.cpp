#include "game/level/LevelManager.h"

LevelManager::LevelManager() {}
void LevelManager::SetLevel(int) {}
void LevelManager::CreateGuidePool() {}
void LevelManager::CreateOrePool() {}
float LevelManager::GetCenterRectPosXByIndex(int n) { return static_cast<float>(((n - 1) % 3) * unit + unit / 2); }
float LevelManager::GetCenterRectPosYByIndex(int n) { return -static_cast<float>(((n - 1) / 3) * unit + unit / 2); }

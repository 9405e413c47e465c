// data_folder_check DIR: checks what a killed game left in its data folder,
// with the game's own readers. Prints "level N" (0 when there is no save.dat
// yet) and "temporaries N" on stdout and every problem on stderr; exits 1
// when there is one.
//
// - save.dat: complete (the record read back writes the very same bytes) and
//   loadable (right version, every member there);
// - SettingData.json: a settings map;
// - prefs.sqlite: PRAGMA integrity_check says "ok";
// - no file was found unusable (no "*.broken-*"), and no target has more
//   than one temporary file left beside it (one a killed write may leave;
//   the next write of that file removes it).

#include <sqlite3.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "config/settings/SettingData.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/archive/ArchiveLocalRWTool.h"

namespace {

int g_problems = 0;

void Problem(const std::string& what) {
    std::cerr << "data_folder_check: " << what << "\n";
    ++g_problems;
}

int CheckSave(const std::filesystem::path& file) {
    Engine::FileRead read = Engine::Files::Read(file, Engine::Files::SavedFileCap);
    if (read.status == Engine::ReadStatus::Missing) return 0;
    if (read.status != Engine::ReadStatus::Ok) {
        Problem(read.error);
        return -1;
    }
    const ArchiveLocalRWTool::ParseResult parsed = ArchiveLocalRWTool::Parse(read.bytes);
    if (parsed.outcome != ArchiveLocalRWTool::ParseResult::Outcome::Read || !parsed.skipped.empty()) {
        Problem("save.dat does not load: " + (parsed.error.empty() ? "wrong version or members missing" : parsed.error));
        return -1;
    }
    if (ArchiveLocalRWTool::Serialize(parsed.data) != read.bytes) Problem("save.dat is not one complete record");
    return parsed.data.level;
}

void CheckSettings(const std::filesystem::path& file) {
    Engine::FileRead read = Engine::Files::Read(file, Engine::Files::SavedFileCap);
    if (read.status == Engine::ReadStatus::Missing) return;
    if (read.status != Engine::ReadStatus::Ok) return Problem(read.error);
    try {
        (void)Vantor::SettingData::Parse(read.bytes);
    } catch (const std::exception& e) {
        Problem("SettingData.json does not load: " + std::string(e.what()));
    }
}

void CheckPrefs(const std::filesystem::path& file) {
    if (!Engine::Files::Exists(file)) return;
    sqlite3* db = nullptr;
    // Read-write, as the next start opens it: a journal left by the kill is
    // rolled back or forward exactly as the game would see it.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Problem("prefs.sqlite does not open: " + std::string(db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* stmt = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        verdict = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (verdict != "ok") Problem("prefs.sqlite integrity_check: " + verdict);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: data_folder_check DATA_DIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int level = CheckSave(folder / "save.dat");
    CheckSettings(folder / Vantor::SettingData::FileName);
    CheckPrefs(folder / Engine::Prefs::FileName);

    std::map<std::string, int> temporaries;  // per target
    int total = 0;
    for (const std::string& name : Engine::Files::List(folder)) {
        if (name.find(".broken-") != std::string::npos) Problem("a file was found unusable and kept as " + name);
        if (const size_t at = name.find(".tmp-"); at != std::string::npos) {
            ++total;
            if (++temporaries[name.substr(0, at)] > 1) Problem("more than one temporary file of " + name.substr(0, at));
        }
    }
    std::cout << "level " << level << "\ntemporaries " << total << "\n";
    return g_problems == 0 ? 0 : 1;
}

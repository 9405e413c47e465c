#pragma once
// The save archive "save.dat" in the data folder: a UTF-8 file with a
// byte-order mark holding one type-tagged JSON object on one line. Saves are
// snapshotted on the calling (main) thread and written on one ordered worker,
// so the last save started is the one left on disk; each write replaces the
// file atomically, so a crash or a failed write keeps the previous save.

#include <mutex>
#include <optional>
#include <string>

#include "game/archive/ArchiveData.h"

class ArchiveLocalRWTool {
public:
    // The only archive version read.
    static inline const std::string fixVersion = "1.0.0";
    // Serialises the writes (the worker holds it for a whole write).
    static inline std::mutex m_writelock;
    // The data folder followed by "/save.dat" (read each time: the folder is
    // a run-time setting).
    static std::string archivePath();
    // The record's type tag: "ArchiveData, " + the module name.
    static inline const std::string typeTag = "ArchiveData, ClawMiner.Game";

    // Snapshots the counters now and writes them on the worker.
    static void AsyncSaveArchive();
    // Writes `_content` over the archive (or over `path`) under m_writelock.
    // A failure keeps the old file and is logged.
    static void WriteInner(const std::string& _content, const std::string& path = archivePath());
    // Loads the archive into DataManager; true when it was applied.
    static bool TryReadArchive();
    // Whether a readable archive of the right version exists; deletes a bad one.
    static bool IsArchiveExsit();
    // Deletes the archive if it exists.
    static void ClearArchive();
    // Blocks until every save started before this call is on disk (quit).
    static void WaitForWrites();

    // The record of the current counters.
    static ArchiveData Snapshot();
    // The file's text for a record: byte-order mark, one JSON line.
    static std::string Serialize(const ArchiveData& data);
    // The record in a file's text; nullopt for a JSON null. Throws
    // std::exception for text that is not an archive (bad JSON, another type
    // tag, a missing or mistyped member).
    static std::optional<ArchiveData> Parse(std::string text);
};

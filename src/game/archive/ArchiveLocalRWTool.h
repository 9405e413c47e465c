#pragma once
// The save archive "save.dat" in the data folder: a UTF-8 file with a
// byte-order mark holding one type-tagged JSON object on one line. Saves are
// snapshotted on the calling (main) thread and written on one ordered worker,
// so the last save started is the one left on disk; each write replaces the
// file atomically, so a crash or a failed write keeps the previous save.
//
// A save the player made is never destroyed unseen:
// - a member that is missing or of the wrong type keeps its default and the
//   others apply; another version, bad JSON, a foreign type tag or a file
//   over Files::SavedFileCap apply nothing;
// - either way, before the first save of the run replaces such a file it is
//   kept as "save.dat.broken-<UTC time>";
// - a file that cannot be opened at all (no permission, an I/O error, a
//   folder) is not replaced in that run, and the player is told once.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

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

    // What the bytes of a save file hold.
    struct ParseResult {
        enum class Outcome {
            Read,          // `data` applies, except the members in `skipped`
            WrongVersion,  // another version, no version, or a JSON null
            Unreadable,    // not JSON, not an object, or another type's tag
        };
        Outcome outcome = Outcome::Unreadable;
        ArchiveData data;
        // Members missing or of the wrong type, in file order; they keep
        // their defaults (their fields in `data` are left at zero).
        std::vector<std::string> skipped;
        // Why, for Unreadable (may quote the file: escape before logging).
        std::string error;
    };

    // Snapshots the counters now and writes them on the worker. When the
    // archive could not be opened at start nothing is written, and the first
    // such save of the run shows the player a toast.
    static void AsyncSaveArchive();
    // Writes `_content` over the archive (or over `path`) under m_writelock,
    // keeping an unreadable archive aside first. A failure keeps the old file
    // and is logged.
    static void WriteInner(const std::string& _content, const std::string& path = archivePath());
    // Loads the archive into DataManager; true when it was applied (also in
    // part). Decides what the saves of this run may do with the file.
    static bool TryReadArchive();
    // Whether a readable archive of the right version exists; one that is
    // not is moved aside as "save.dat.broken-<time>" (one that cannot be
    // opened is left where it is).
    static bool IsArchiveExsit();
    // Deletes the archive if it exists.
    static void ClearArchive();
    // Blocks until every save started before this call is on disk (quit).
    static void WaitForWrites();

    // The record of the current counters.
    static ArchiveData Snapshot();
    // The file's text for a record: byte-order mark, one JSON line.
    static std::string Serialize(const ArchiveData& data);
    // The record in a file's bytes (a leading byte-order mark is skipped).
    // Pure: no files, no log, no DataManager; bad input never throws.
    static ParseResult Parse(std::string_view bytes);
};

#pragma once
// The persistent data folder: where saves, settings and the preferences store
// live. One process-wide setting; safe to read from any thread (the save
// worker builds its paths from it).

#include <string>

namespace Engine {

class DataFolder {
public:
    // Use this folder from now on (the --data-dir option, tests). It is
    // created on the next Path().
    static void Set(const std::string& path);

    // Forget any Set() and go back to the default folder (tests).
    static void Reset();

    // The folder, without a trailing slash. Made (mkdir -p) on first use;
    // a failure is logged and the path is still returned, so the caller's
    // own file operation reports the concrete error.
    static std::string Path();

    // The folder used when nothing was Set: $XDG_DATA_HOME/clawminer, else
    // $HOME/.local/share/clawminer, else ./clawminer-data. Reads the
    // environment on every call and creates nothing.
    static std::string DefaultPath();
};

}  // namespace Engine

#pragma once
// Runs the table-loading procedures once per run, when the manager is first
// read (the global start-up reads it): the language table, then the audio table.

#include <functional>

namespace Vantor {

class IConfigManager {
public:
    virtual ~IConfigManager() = default;
    // Runs `loadProc` (the tables read at start from the packaged content).
    virtual void LoadByStreamingAssets(const std::function<void()>& loadProc) = 0;
    // Runs `loadProc` (the tables read from downloaded bundles).
    virtual void LoadByAssetBundles(const std::function<void()>& loadProc) = 0;
};

class ConfigManager : public IConfigManager {
public:
    // The one manager; the first read runs the loading procedures.
    static ConfigManager& Instance();

    void LoadByStreamingAssets(const std::function<void()>& loadProc) override { loadProc(); }
    void LoadByAssetBundles(const std::function<void()>& loadProc) override { loadProc(); }

private:
    ConfigManager();
    void Init();
};

// The loading procedures.
class ConfigLoader {
public:
    // The language table, then the audio table (both from the bundle "config").
    static void LoadProc_StreamingAssets();
    // Nothing is loaded from downloaded bundles.
    static void LoadProc_AssetBundles() {}
};

}  // namespace Vantor

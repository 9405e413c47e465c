#pragma once
// Which bundles exist and what each needs loaded with it. The build writes
// it as the asset "AssetBundleManifest" of the bundle "AssetBundles":
//
//   { "bundles": {
//       "atlas":  { "dependencies": [], "allDependencies": [] },
//       "effect": { "dependencies": ["atlas"], "allDependencies": ["atlas"] } } }
//
// "dependencies" are the direct ones, "allDependencies" the transitive
// closure; a file without "allDependencies" reports the direct ones, which is
// enough for a loader that loads each dependency's own dependencies in turn.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetBundleManifest {
public:
    // The bundle that holds the manifest, and the manifest's asset name.
    static constexpr const char* kBundleName = "AssetBundles";
    static constexpr const char* kAssetName = "AssetBundleManifest";

    // Absent (logged with `context`) when the text is not a manifest.
    static std::optional<AssetBundleManifest> Parse(std::string_view json, std::string_view context);

    // Bundle names in file order.
    std::vector<std::string> GetAllAssetBundles() const;
    // Empty for a bundle the manifest does not list.
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;

private:
    struct Entry {
        std::string name;
        std::vector<std::string> direct;
        std::vector<std::string> all;
    };
    const Entry* Find(std::string_view bundle) const;

    std::vector<Entry> entries_;
};

}  // namespace Engine

/*
 * Parses the JSON manifest of bundles into a list of entries and answers queries about their
 * dependencies. Parse checks the shape of the whole document and yields either a complete manifest
 * or nothing. The queries look a bundle up by a linear search and return copies, so callers may
 * keep the results after the manifest is gone.
 */
#include "engine/assets/AssetBundleManifest.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// The names in an array of texts; absent when it is anything else.
std::optional<std::vector<std::string>> Names(const nlohmann::ordered_json& list) {
    // One item that is not a string rejects the whole list, while an empty array is a valid list
    // of no names.
    if (!list.is_array()) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& item : list) {
        if (!item.is_string()) return std::nullopt;
        names.push_back(item.get<std::string>());
    }
    return names;
}

}  // namespace

std::optional<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view json, std::string_view context) {
    // Logs the reason and returns nullopt, so each check in Parse can report and leave in one
    // statement. One bad bundle therefore fails the entire manifest.
    auto fail = [&](const std::string& why) {
        Log::Error("bundle manifest " + std::string(context) + ": " + why);
        return std::nullopt;
    };
    // ordered_json keeps object keys in file order, which GetAllAssetBundles passes on; plain
    // nlohmann::json would sort them by name.
    nlohmann::ordered_json root = nlohmann::ordered_json::parse(json, nullptr, false);
    if (root.is_discarded()) return fail("not JSON");
    if (!root.is_object() || !root.contains("bundles") || !root["bundles"].is_object()) {
        return fail("no \"bundles\" object");
    }
    AssetBundleManifest manifest;
    for (const auto& [name, info] : root["bundles"].items()) {
        if (!info.is_object()) return fail("bundle '" + name + "' is not an object");
        Entry entry{name, {}, {}};
        // A bundle without this key is accepted and has no direct dependencies.
        if (info.contains("dependencies")) {
            auto direct = Names(info["dependencies"]);
            if (!direct) return fail("bundle '" + name + "': \"dependencies\" is not a list of names");
            entry.direct = std::move(*direct);
        }
        // Presence of the key decides, not its content: an explicit empty list stays empty.
        // Without the key, a bundle with "dependencies": ["atlas"] reports ["atlas"] for both
        // queries.
        if (info.contains("allDependencies")) {
            auto all = Names(info["allDependencies"]);
            if (!all) return fail("bundle '" + name + "': \"allDependencies\" is not a list of names");
            entry.all = std::move(*all);
        } else {
            entry.all = entry.direct;
        }
        manifest.entries_.push_back(std::move(entry));
    }
    return manifest;
}

// The pointer refers into entries_ and is meant for immediate use inside the query methods;
// nullptr means the bundle is not listed.
const AssetBundleManifest::Entry* AssetBundleManifest::Find(std::string_view bundle) const {
    for (const Entry& e : entries_) {
        if (e.name == bundle) return &e;
    }
    return nullptr;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) names.push_back(e.name);
    return names;
}

// An unlisted bundle and a listed one without dependencies both give an empty list, so the result
// cannot tell them apart.
std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    const Entry* e = Find(bundle);
    return e ? e->direct : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    const Entry* e = Find(bundle);
    return e ? e->all : std::vector<std::string>{};
}

}  // namespace Engine

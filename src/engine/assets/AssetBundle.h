#pragma once
// A packed bundle of assets: a zip archive whose entry paths are the asset
// paths ("Assets/Config/Language.csv"). Opened from a file or from bytes
// already in memory (a download). A file that is missing or not a readable
// archive gives nullptr and a log line naming it; a damaged entry reads as
// absent, with a log line. Main thread only.
//
// Looking up an asset path tries, in order, and takes the first entry (in
// archive order) that matches:
//   1. the entry of exactly that path (after AssetPath::Normalize);
//   2. an entry whose path without its extension is that path
//      ("Assets/Effects/GoldCoinBlast" finds "Assets/Effects/GoldCoinBlast.json");
//   3. for a bare name without '/', an entry whose file name, or file name
//      without extension, is that name ("GoldCoinBlast").

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Entity;

class AssetBundle {
public:
    // The bundle in the zip file at `path`; nullptr (logged) when it is
    // missing or not a readable archive.
    static std::shared_ptr<AssetBundle> FromFile(const std::filesystem::path& path);
    // The bundle in `bytes`, called `name` in log lines; nullptr (logged) when
    // the bytes are not a readable archive.
    static std::shared_ptr<AssetBundle> FromMemory(std::string name, std::vector<uint8_t> bytes);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // The file path or the given name.
    const std::string& Name() const { return name_; }
    // Paths of the file entries in archive order (folder entries left out);
    // empty once unloaded.
    const std::vector<std::string>& EntryNames() const { return entries_; }
    // The entry an asset path resolves to (see the rules above).
    std::optional<std::string> FindEntry(std::string_view assetPath) const;
    bool Contains(std::string_view assetPath) const { return FindEntry(assetPath).has_value(); }

    // The asset's bytes; absent when there is no such asset or it is damaged
    // (logged).
    std::optional<std::vector<uint8_t>> ReadBytes(std::string_view assetPath) const;
    // The same as text, byte for byte (a byte-order mark stays in).
    std::optional<std::string> ReadText(std::string_view assetPath) const;
    // The asset read as a template (a JSON node tree), made once and shared;
    // nullptr (logged) when absent or malformed.
    std::shared_ptr<Entity> LoadTemplate(std::string_view assetPath);

    // Closes the archive and drops every asset made from it; the bundle then
    // reads as empty. Holders of shared assets keep their own references.
    void Unload();
    bool Loaded() const { return archive_ != nullptr; }

    // Entries larger than this are refused as damaged (a forged size field
    // must not make us allocate gigabytes).
    static constexpr uint64_t kMaxEntrySize = 256ull * 1024 * 1024;

private:
    struct Archive;
    AssetBundle(std::string name, std::unique_ptr<Archive> archive);
    std::optional<std::string> ReadEntry(const std::string& entry) const;

    std::string name_;
    std::unique_ptr<Archive> archive_;
    std::vector<std::string> entries_;
    std::unordered_map<std::string, uint64_t> indexOf_;
    std::unordered_map<std::string, std::shared_ptr<Entity>> templates_;
};

}  // namespace Engine
